/*
 * Holds one process-wide map from operation-log code to an English sentence template, and returns
 * that template translated into the language loaded now. GetInstance builds the object on its
 * first call and runs InitLogTexts before handing out the pointer, so every caller sees the full
 * table; later calls reuse the same object. The map keeps the raw source pointers that QT_TR_NOOP
 * leaves unchanged, and GetLogText passes them through tr() in the TxtLogStr context. Callers get
 * the placeholders unfilled and put the record's values in with QString::arg.
 */
#include "txt_log_str.h"

// Null until the first GetInstance call; after that it keeps pointing at the same object, since
// nothing in this file resets or deletes it.
TxtLogStr* TxtLogStr::s_pInstance = nullptr;

// Leaves the table empty; only GetInstance fills it, so an instance constructed directly answers
// every code with an empty string.
TxtLogStr::TxtLogStr(QObject* parent) : QObject(parent) {}

TxtLogStr* TxtLogStr::GetInstance()
{
    // Creates the object without a parent, so no QObject tree ever deletes it, and fills the table
    // before returning, so even the first caller already gets every code.
    if (s_pInstance == nullptr) {
        s_pInstance = new TxtLogStr(nullptr);
        s_pInstance->InitLogTexts();
    }
    return s_pInstance;
}

// The lookup uses nullptr as its default, so an unknown code such as 122 or -1 never reaches tr()
// and yields an empty QString instead.
QString TxtLogStr::GetLogText(int nCode) const
{
    // Translated at each lookup, so that the templates follow a language loaded after the table
    // was filled.
    const char* pszSource = m_mapLog.value(nCode, nullptr);
    // tr() searches the installed translators under the TxtLogStr context with the English source
    // as key; when no translation is found it returns the source itself, so an untranslated code
    // still shows its English template.
    return pszSource != nullptr ? tr(pszSource) : QString();
}

// The English sources, translated at each lookup; the blanks at the end of some templates belong
// to their texts.
void TxtLogStr::InitLogTexts()
{
    // QT_TR_NOOP only marks each literal for the translation tools and yields the same pointer;
    // string literals have static storage, so the map can keep these pointers for the life of the
    // process. Every key from 0 to 121 is inserted exactly once, so no insert replaces an earlier
    // one.
    m_mapLog.insert(0, QT_TR_NOOP("User %1 login, result: succeeded"));
    m_mapLog.insert(1, QT_TR_NOOP("User %1 login, result: failed, cause: incorrect password (%2)"));
    m_mapLog.insert(2, QT_TR_NOOP("User %1 logout, result: succeeded"));
    m_mapLog.insert(3, QT_TR_NOOP("add device(%1)(%2)"));
    m_mapLog.insert(4, QT_TR_NOOP("edit device(%1)(%2)"));
    m_mapLog.insert(5, QT_TR_NOOP("delete device(%1)(%2)"));
    m_mapLog.insert(6, QT_TR_NOOP("add group(%1)"));
    m_mapLog.insert(7, QT_TR_NOOP("modify group(%1)"));
    m_mapLog.insert(8, QT_TR_NOOP("delete group(%1)"));
    m_mapLog.insert(9, QT_TR_NOOP("add user(%1)(%2)"));
    // Codes with the same English source, such as 42 and 90, get the same translation, because
    // tr() finds a translation by context and source text, not by code.
    m_mapLog.insert(10, QT_TR_NOOP("delete user(%1)(%2)"));
    m_mapLog.insert(11, QT_TR_NOOP("edit user(%1)(%2)"));
    m_mapLog.insert(12, QT_TR_NOOP("alarm-triggered storage(%1)"));
    m_mapLog.insert(13, QT_TR_NOOP("alarm-triggered live view"));
    m_mapLog.insert(14, QT_TR_NOOP("alarm-triggered preset(%1)"));
    m_mapLog.insert(15, QT_TR_NOOP("alarm-triggered alarm output(%1)"));
    m_mapLog.insert(16, QT_TR_NOOP("alarm-triggered sending email(%1)"));
    m_mapLog.insert(17, QT_TR_NOOP("add alarm-triggered recording"));
    m_mapLog.insert(18, QT_TR_NOOP("delete alarm-triggered recording"));
    m_mapLog.insert(19, QT_TR_NOOP("add alarm record"));
    m_mapLog.insert(20, QT_TR_NOOP("acknowledge alarm"));
    m_mapLog.insert(21, QT_TR_NOOP("add %1 alarm-triggered %2 live view configuration"));
    m_mapLog.insert(22, QT_TR_NOOP("delete %1 alarm-triggered %2 live view configuration"));
    m_mapLog.insert(23, QT_TR_NOOP("modify %1 alarm-triggered %2 live view configuration"));
    m_mapLog.insert(24, QT_TR_NOOP("add %1 alarm-triggered %2 preset configuration"));
    m_mapLog.insert(25, QT_TR_NOOP("delete %1 alarm-triggered %2 preset configuration"));
    m_mapLog.insert(26, QT_TR_NOOP("modify %1 alarm-triggered %2 preset configuration"));
    m_mapLog.insert(27, QT_TR_NOOP("add %1 alarm-triggered %2 record configuration"));
    m_mapLog.insert(28, QT_TR_NOOP("delete %1 alarm-triggered %2 record configuration"));
    m_mapLog.insert(29, QT_TR_NOOP("modify %1 alarm-triggered %2 record configuration"));
    m_mapLog.insert(30, QT_TR_NOOP("add %1 alarm-triggered %2 alarm output configuration"));
    m_mapLog.insert(31, QT_TR_NOOP("delete %1 alarm-triggered %2 alarm output configuration"));
    m_mapLog.insert(32, QT_TR_NOOP("modify %1 alarm-triggered %2 alarm output configuration"));
    m_mapLog.insert(33, QT_TR_NOOP("add %1 alarm-triggered sending email configuration"));
    m_mapLog.insert(34, QT_TR_NOOP("delete %1 alarm-triggered sending email configuration"));
    m_mapLog.insert(35, QT_TR_NOOP("modify %1 alarm-triggered sending email configuration"));
    m_mapLog.insert(36, QT_TR_NOOP("add Storage Device(%1)"));
    m_mapLog.insert(37, QT_TR_NOOP("delete Storage Device(%1)"));
    // Codes 118 to 121 carry the same texts as 114 to 117 word for word, so both ranges show
    // identical sentences in every language.
    m_mapLog.insert(38, QT_TR_NOOP("modify Storage Device(%1)"));
    m_mapLog.insert(39, QT_TR_NOOP("modify the system configuration items(%1)(%2)"));
    m_mapLog.insert(40, QT_TR_NOOP("save system configuration"));
    m_mapLog.insert(41, QT_TR_NOOP("add video records(%1)"));
    m_mapLog.insert(42, QT_TR_NOOP("start live view(%1)"));
    m_mapLog.insert(43, QT_TR_NOOP("start reqMode(%1)"));
    m_mapLog.insert(44, QT_TR_NOOP("stop live view"));
    // This template takes five values: arg("A", "B", "C", "D", "E") gives "start playback(A)(start
    // time:B C, end time:D E)".
    m_mapLog.insert(45, QT_TR_NOOP("start playback(%1)(start time:%2 %3, end time:%4 %5)"));
    m_mapLog.insert(46, QT_TR_NOOP("stop playback"));
    m_mapLog.insert(47, QT_TR_NOOP("play file(%1)"));
    m_mapLog.insert(48, QT_TR_NOOP("stop playing file"));
    m_mapLog.insert(49, QT_TR_NOOP("pause play"));
    m_mapLog.insert(50, QT_TR_NOOP("start downloading recording(%1)"));
    m_mapLog.insert(51, QT_TR_NOOP("stop downloading recording"));
    m_mapLog.insert(52, QT_TR_NOOP("snapshot(%1)"));
    m_mapLog.insert(53, QT_TR_NOOP("start local recording(%1)"));
    m_mapLog.insert(54, QT_TR_NOOP("stop local recording"));
    m_mapLog.insert(55, QT_TR_NOOP("start remote recording(%1)"));
    m_mapLog.insert(56, QT_TR_NOOP("stop remote recording"));
    m_mapLog.insert(57, QT_TR_NOOP("start voice broadcast(%1)"));
    m_mapLog.insert(58, QT_TR_NOOP("stop voice broadcast(%1)"));
    m_mapLog.insert(59, QT_TR_NOOP("start two-way audio(%1)"));
    m_mapLog.insert(60, QT_TR_NOOP("stop two-way audio(%1)"));
    // Several templates here, such as 61 to 64 and 66 to 71, name %2 before %1; arg() fills by
    // number, not by position, so arg("A", "B") gives "set preset(B) for device[A]" and the first
    // value is always the device.
    m_mapLog.insert(61, QT_TR_NOOP("set preset(%2) for device[%1]"));
    m_mapLog.insert(62, QT_TR_NOOP("delete preset(%2) for device[%1]"));
    m_mapLog.insert(63, QT_TR_NOOP("activate preset (%2) for device [%1]"));
    m_mapLog.insert(64, QT_TR_NOOP("set home position(%2) for device[%1] "));
    m_mapLog.insert(65, QT_TR_NOOP("cancel home position"));
    m_mapLog.insert(66, QT_TR_NOOP("set patrol route(%2) for device[%1]"));
    m_mapLog.insert(67, QT_TR_NOOP("delete patrol route(%2) for device[%1]"));
    m_mapLog.insert(68, QT_TR_NOOP("start recording patrol route(%2) for device[%1] "));
    m_mapLog.insert(69, QT_TR_NOOP("stop recording patrol route(%2) for device[%1] "));
    m_mapLog.insert(70, QT_TR_NOOP("start patrol route(%2) for device[%1] "));
    m_mapLog.insert(71, QT_TR_NOOP("stop patrol route(%2) for device[%1] "));
    m_mapLog.insert(72, QT_TR_NOOP("set patrol plan of device[%1]"));
    m_mapLog.insert(73, QT_TR_NOOP("start patrol plan of device[%1]"));
    m_mapLog.insert(74, QT_TR_NOOP("stop patrol plan of device[%1]"));
    m_mapLog.insert(75, QT_TR_NOOP("set System Time(%2) for device[%1]"));
    m_mapLog.insert(76, QT_TR_NOOP("set NTP Server(%2) for device[%1] "));
    m_mapLog.insert(77, QT_TR_NOOP("configure storage resource(%1) for camera(%2)"));
    m_mapLog.insert(78, QT_TR_NOOP("delete storage resource(%1) of camera(%2)"));
    m_mapLog.insert(79, QT_TR_NOOP("configure recording plan(%1) of camera(%2)"));
    m_mapLog.insert(80, QT_TR_NOOP("delete recording schedule(%1) of camera(%2)"));
    m_mapLog.insert(81, QT_TR_NOOP("add schedule template(%1)"));
    m_mapLog.insert(82, QT_TR_NOOP("modify schedule template(%1)"));
    m_mapLog.insert(83, QT_TR_NOOP("delete schedule template(%1)"));
    m_mapLog.insert(84, QT_TR_NOOP("add video wall(%1)"));
    m_mapLog.insert(85, QT_TR_NOOP("delete video wall(%1)"));
    m_mapLog.insert(86, QT_TR_NOOP("modify video wall(%1)"));
    m_mapLog.insert(87, QT_TR_NOOP("bind video wall(%1) channel"));
    m_mapLog.insert(88, QT_TR_NOOP("unbind video wall(%1) channel"));
    m_mapLog.insert(89, QT_TR_NOOP("set layout of video wall(%1)"));
    m_mapLog.insert(90, QT_TR_NOOP("start live view(%1)"));
    m_mapLog.insert(91, QT_TR_NOOP("stop live view(%1)"));
    m_mapLog.insert(92, QT_TR_NOOP("add e-map(%1)"));
    m_mapLog.insert(93, QT_TR_NOOP("delete e-map(%1)"));
    m_mapLog.insert(94, QT_TR_NOOP("modify e-map(%1)"));
    m_mapLog.insert(95, QT_TR_NOOP("add hot spot (%1)"));
    m_mapLog.insert(96, QT_TR_NOOP("delete hot spot(%1)"));
    m_mapLog.insert(97, QT_TR_NOOP("modify hot spot(%1)"));
    m_mapLog.insert(98, QT_TR_NOOP("clear hot spot(%1) alarm"));
    m_mapLog.insert(99, QT_TR_NOOP("add hot zone(%1)"));
    m_mapLog.insert(100, QT_TR_NOOP("delete hot zone(%1)"));
    m_mapLog.insert(101, QT_TR_NOOP("modify hot zone(%1)"));
    m_mapLog.insert(102, QT_TR_NOOP("modify the system configuration (Video)"));
    m_mapLog.insert(103, QT_TR_NOOP("modify the system configuration (Audio)"));
    m_mapLog.insert(104, QT_TR_NOOP("modify the system configuration (Picture)"));
    m_mapLog.insert(105, QT_TR_NOOP("modify the system configuration (Recording)"));
    m_mapLog.insert(106, QT_TR_NOOP("modify the system configuration (Startup)"));
    m_mapLog.insert(107, QT_TR_NOOP("modify the system configuration (Serial Port)"));
    m_mapLog.insert(108, QT_TR_NOOP("modify the system configuration (Log)"));
    m_mapLog.insert(109, QT_TR_NOOP("modify the system configuration (Alarm)"));
    m_mapLog.insert(110, QT_TR_NOOP("modify the system configuration (Service)"));
    m_mapLog.insert(111, QT_TR_NOOP("modify the system configuration (Email)"));
    m_mapLog.insert(112, QT_TR_NOOP("modify the system configuration (File Management)"));
    m_mapLog.insert(113, QT_TR_NOOP("modify the system configuration (Language)"));
    m_mapLog.insert(114, QT_TR_NOOP("add %1 alarm-triggered %2 playing on video wall configuration"));
    m_mapLog.insert(115, QT_TR_NOOP("delete %1 alarm-triggered %2 playing on video wall configuration"));
    m_mapLog.insert(116, QT_TR_NOOP("modify %1 alarm-triggered %2 playing on video wall configuration"));
    m_mapLog.insert(117, QT_TR_NOOP("alarm triggered playing on video wall(%1)"));
    m_mapLog.insert(118, QT_TR_NOOP("add %1 alarm-triggered %2 playing on video wall configuration"));
    m_mapLog.insert(119, QT_TR_NOOP("delete %1 alarm-triggered %2 playing on video wall configuration"));
    m_mapLog.insert(120, QT_TR_NOOP("modify %1 alarm-triggered %2 playing on video wall configuration"));
    // 121 is the last code filled; GetLogText returns an empty string for any code above it.
    m_mapLog.insert(121, QT_TR_NOOP("alarm triggered playing on video wall(%1)"));
}
