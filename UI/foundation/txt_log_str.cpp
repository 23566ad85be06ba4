#include "txt_log_str.h"

TxtLogStr* TxtLogStr::s_pInstance = nullptr;

TxtLogStr::TxtLogStr(QObject* parent) : QObject(parent) {}

TxtLogStr* TxtLogStr::GetInstance()
{
    if (s_pInstance == nullptr) {
        s_pInstance = new TxtLogStr(nullptr);
        s_pInstance->InitLogTexts();
    }
    return s_pInstance;
}

QString TxtLogStr::GetLogText(int nCode) const
{
    return m_mapLog.value(nCode);
}

// Translated once, here, in the language loaded now; the blanks at the end of some templates
// belong to their texts.
void TxtLogStr::InitLogTexts()
{
    m_mapLog.insert(0, tr("User %1 login, result: succeeded"));
    m_mapLog.insert(1, tr("User %1 login, result: failed, cause: incorrect password (%2)"));
    m_mapLog.insert(2, tr("User %1 logout, result: succeeded"));
    m_mapLog.insert(3, tr("add device(%1)(%2)"));
    m_mapLog.insert(4, tr("edit device(%1)(%2)"));
    m_mapLog.insert(5, tr("delete device(%1)(%2)"));
    m_mapLog.insert(6, tr("add group(%1)"));
    m_mapLog.insert(7, tr("modify group(%1)"));
    m_mapLog.insert(8, tr("delete group(%1)"));
    m_mapLog.insert(9, tr("add user(%1)(%2)"));
    m_mapLog.insert(10, tr("delete user(%1)(%2)"));
    m_mapLog.insert(11, tr("edit user(%1)(%2)"));
    m_mapLog.insert(12, tr("alarm-triggered storage(%1)"));
    m_mapLog.insert(13, tr("alarm-triggered live view"));
    m_mapLog.insert(14, tr("alarm-triggered preset(%1)"));
    m_mapLog.insert(15, tr("alarm-triggered alarm output(%1)"));
    m_mapLog.insert(16, tr("alarm-triggered sending email(%1)"));
    m_mapLog.insert(17, tr("add alarm-triggered recording"));
    m_mapLog.insert(18, tr("delete alarm-triggered recording"));
    m_mapLog.insert(19, tr("add alarm record"));
    m_mapLog.insert(20, tr("acknowledge alarm"));
    m_mapLog.insert(21, tr("add %1 alarm-triggered %2 live view configuration"));
    m_mapLog.insert(22, tr("delete %1 alarm-triggered %2 live view configuration"));
    m_mapLog.insert(23, tr("modify %1 alarm-triggered %2 live view configuration"));
    m_mapLog.insert(24, tr("add %1 alarm-triggered %2 preset configuration"));
    m_mapLog.insert(25, tr("delete %1 alarm-triggered %2 preset configuration"));
    m_mapLog.insert(26, tr("modify %1 alarm-triggered %2 preset configuration"));
    m_mapLog.insert(27, tr("add %1 alarm-triggered %2 record configuration"));
    m_mapLog.insert(28, tr("delete %1 alarm-triggered %2 record configuration"));
    m_mapLog.insert(29, tr("modify %1 alarm-triggered %2 record configuration"));
    m_mapLog.insert(30, tr("add %1 alarm-triggered %2 alarm output configuration"));
    m_mapLog.insert(31, tr("delete %1 alarm-triggered %2 alarm output configuration"));
    m_mapLog.insert(32, tr("modify %1 alarm-triggered %2 alarm output configuration"));
    m_mapLog.insert(33, tr("add %1 alarm-triggered sending email configuration"));
    m_mapLog.insert(34, tr("delete %1 alarm-triggered sending email configuration"));
    m_mapLog.insert(35, tr("modify %1 alarm-triggered sending email configuration"));
    m_mapLog.insert(36, tr("add Storage Device(%1)"));
    m_mapLog.insert(37, tr("delete Storage Device(%1)"));
    m_mapLog.insert(38, tr("modify Storage Device(%1)"));
    m_mapLog.insert(39, tr("modify the system configuration items(%1)(%2)"));
    m_mapLog.insert(40, tr("save system configuration"));
    m_mapLog.insert(41, tr("add video records(%1)"));
    m_mapLog.insert(42, tr("start live view(%1)"));
    m_mapLog.insert(43, tr("start reqMode(%1)"));
    m_mapLog.insert(44, tr("stop live view"));
    m_mapLog.insert(45, tr("start playback(%1)(start time:%2 %3, end time:%4 %5)"));
    m_mapLog.insert(46, tr("stop playback"));
    m_mapLog.insert(47, tr("play file(%1)"));
    m_mapLog.insert(48, tr("stop playing file"));
    m_mapLog.insert(49, tr("pause play"));
    m_mapLog.insert(50, tr("start downloading recording(%1)"));
    m_mapLog.insert(51, tr("stop downloading recording"));
    m_mapLog.insert(52, tr("snapshot(%1)"));
    m_mapLog.insert(53, tr("start local recording(%1)"));
    m_mapLog.insert(54, tr("stop local recording"));
    m_mapLog.insert(55, tr("start remote recording(%1)"));
    m_mapLog.insert(56, tr("stop remote recording"));
    m_mapLog.insert(57, tr("start voice broadcast(%1)"));
    m_mapLog.insert(58, tr("stop voice broadcast(%1)"));
    m_mapLog.insert(59, tr("start two-way audio(%1)"));
    m_mapLog.insert(60, tr("stop two-way audio(%1)"));
    m_mapLog.insert(61, tr("set preset(%2) for device[%1]"));
    m_mapLog.insert(62, tr("delete preset(%2) for device[%1]"));
    m_mapLog.insert(63, tr("activate preset (%2) for device [%1]"));
    m_mapLog.insert(64, tr("set home position(%2) for device[%1] "));
    m_mapLog.insert(65, tr("cancel home position"));
    m_mapLog.insert(66, tr("set patrol route(%2) for device[%1]"));
    m_mapLog.insert(67, tr("delete patrol route(%2) for device[%1]"));
    m_mapLog.insert(68, tr("start recording patrol route(%2) for device[%1] "));
    m_mapLog.insert(69, tr("stop recording patrol route(%2) for device[%1] "));
    m_mapLog.insert(70, tr("start patrol route(%2) for device[%1] "));
    m_mapLog.insert(71, tr("stop patrol route(%2) for device[%1] "));
    m_mapLog.insert(72, tr("set patrol plan of device[%1]"));
    m_mapLog.insert(73, tr("start patrol plan of device[%1]"));
    m_mapLog.insert(74, tr("stop patrol plan of device[%1]"));
    m_mapLog.insert(75, tr("set System Time(%2) for device[%1]"));
    m_mapLog.insert(76, tr("set NTP Server(%2) for device[%1] "));
    m_mapLog.insert(77, tr("configure storage resource(%1) for camera(%2)"));
    m_mapLog.insert(78, tr("delete storage resource(%1) of camera(%2)"));
    m_mapLog.insert(79, tr("configure recording plan(%1) of camera(%2)"));
    m_mapLog.insert(80, tr("delete recording schedule(%1) of camera(%2)"));
    m_mapLog.insert(81, tr("add schedule template(%1)"));
    m_mapLog.insert(82, tr("modify schedule template(%1)"));
    m_mapLog.insert(83, tr("delete schedule template(%1)"));
    m_mapLog.insert(84, tr("add video wall(%1)"));
    m_mapLog.insert(85, tr("delete video wall(%1)"));
    m_mapLog.insert(86, tr("modify video wall(%1)"));
    m_mapLog.insert(87, tr("bind video wall(%1) channel"));
    m_mapLog.insert(88, tr("unbind video wall(%1) channel"));
    m_mapLog.insert(89, tr("set layout of video wall(%1)"));
    m_mapLog.insert(90, tr("start live view(%1)"));
    m_mapLog.insert(91, tr("stop live view(%1)"));
    m_mapLog.insert(92, tr("add e-map(%1)"));
    m_mapLog.insert(93, tr("delete e-map(%1)"));
    m_mapLog.insert(94, tr("modify e-map(%1)"));
    m_mapLog.insert(95, tr("add hot spot (%1)"));
    m_mapLog.insert(96, tr("delete hot spot(%1)"));
    m_mapLog.insert(97, tr("modify hot spot(%1)"));
    m_mapLog.insert(98, tr("clear hot spot(%1) alarm"));
    m_mapLog.insert(99, tr("add hot zone(%1)"));
    m_mapLog.insert(100, tr("delete hot zone(%1)"));
    m_mapLog.insert(101, tr("modify hot zone(%1)"));
    m_mapLog.insert(102, tr("modify the system configuration (Video)"));
    m_mapLog.insert(103, tr("modify the system configuration (Audio)"));
    m_mapLog.insert(104, tr("modify the system configuration (Picture)"));
    m_mapLog.insert(105, tr("modify the system configuration (Recording)"));
    m_mapLog.insert(106, tr("modify the system configuration (Startup)"));
    m_mapLog.insert(107, tr("modify the system configuration (Serial Port)"));
    m_mapLog.insert(108, tr("modify the system configuration (Log)"));
    m_mapLog.insert(109, tr("modify the system configuration (Alarm)"));
    m_mapLog.insert(110, tr("modify the system configuration (Service)"));
    m_mapLog.insert(111, tr("modify the system configuration (Email)"));
    m_mapLog.insert(112, tr("modify the system configuration (File Management)"));
    m_mapLog.insert(113, tr("modify the system configuration (Language)"));
    m_mapLog.insert(114, tr("add %1 alarm-triggered %2 playing on video wall configuration"));
    m_mapLog.insert(115, tr("delete %1 alarm-triggered %2 playing on video wall configuration"));
    m_mapLog.insert(116, tr("modify %1 alarm-triggered %2 playing on video wall configuration"));
    m_mapLog.insert(117, tr("alarm triggered playing on video wall(%1)"));
    m_mapLog.insert(118, tr("add %1 alarm-triggered %2 playing on video wall configuration"));
    m_mapLog.insert(119, tr("delete %1 alarm-triggered %2 playing on video wall configuration"));
    m_mapLog.insert(120, tr("modify %1 alarm-triggered %2 playing on video wall configuration"));
    m_mapLog.insert(121, tr("alarm triggered playing on video wall(%1)"));
}
