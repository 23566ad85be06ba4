// Alarm mail from the pop-up list on the demo site: the letter an alarm notice becomes, letters
// leaving one a second in order through the service, and a list destroyed while a letter is
// still being sent.

#include "TestMain.h"
#include "alarm_record_form.h"
#include "pop_alarm_list.h"

#include "SimControl.h"
#include "SiteLookup.h"
#include "TestSite.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QtTest>

#include <memory>

using testsupport::LoggedInSite;
using testsupport::WaitFor;

namespace {

// Returns the .eml files in the site's mail folder sorted by file name; the order test reads
// letters in this name order and expects T1, T2, T3, so it counts on names sorting in the order
// the letters were written.
QFileInfoList Letters(const LoggedInSite& site)
{
    return QDir(site.folder() + QStringLiteral("mail"))
        .entryInfoList({QStringLiteral("*.eml")}, QDir::Files, QDir::Name);
}

// Returns the text after the first blank line (CRLF CRLF), trimmed. It returns an empty string if
// the file cannot be opened. With no blank line, indexOf gives -1, so mid(3) keeps all but the
// first three characters.
QString Body(const QFileInfo& info)
{
    QFile file(info.filePath());
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QString strText = QString::fromUtf8(file.readAll());
    return strText.mid(strText.indexOf(QStringLiteral("\r\n\r\n")) + 4).trimmed();
}

// Builds an EVENT_ALARM_MAIL event whose trap is shared through m_pAlarmTrap. The defaults are
// type 501 and level 1, the values the motion row of letterText uses.
CEventBean Notice(long long lDevId, const std::string& strTime, int nType = 501, int nLevel = 1)
{
    auto pTrap = std::make_shared<CAlarmTrapBean>();
    pTrap->m_lDevId = lDevId;
    pTrap->m_nAlarmType = nType;
    pTrap->m_nLevel = nLevel;
    pTrap->m_strAlarmTime = strTime;
    CEventBean event(EVENT_ALARM_MAIL);
    event.m_pAlarmTrap = pTrap;
    return event;
}

} // namespace

// Each case gets a freshly logged-in site from init, and cleanup drops it.
class TestAlarmMail : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void letterText_data();
    void letterText();
    void lettersLeaveOneASecondInOrder();
    void destroyedWhileSending();

private:
    std::unique_ptr<LoggedInSite> m_pSite;
};

void TestAlarmMail::init()
{
    // A failed login fails the case here, before any mail is raised.
    m_pSite.reset(new LoggedInSite);
    QVERIFY(m_pSite->isLoggedIn());
}

void TestAlarmMail::cleanup()
{
    // Clears faults before dropping the site so a delay set by one case, such as
    // destroyedWhileSending's held SendMail, does not reach the next case.
    SimControl::ClearFaults();
    m_pSite.reset();
}

// The level column is zero-based and the body shows it plus one: 0 gives Level 1, 4 gives Level 5,
// 2 gives Level 3. Angle brackets and ampersands in the device name and time come out escaped. An
// empty device name gives an empty Alarm Source.
void TestAlarmMail::letterText_data()
{
    QTest::addColumn<QString>("strDevice");
    QTest::addColumn<QString>("strTime");
    QTest::addColumn<int>("nType");
    QTest::addColumn<int>("nLevel");
    QTest::addColumn<QString>("strBody");
    QTest::newRow("known device") << "NVR-HQ"
                                  << "2026-12-12 10:00:05" << 501 << 0
                                  << "Alarm Time: 2026-12-12 10:00:05<br>Alarm Source: NVR-HQ<br>"
                                     "Alarm Type: Motion Detection Started<br>Alarm Level: Level 1";
    QTest::newRow("unknown device") << ""
                                    << "2026-12-12 10:00:06" << 1200 << 4
                                    << "Alarm Time: 2026-12-12 10:00:06<br>Alarm Source: <br>"
                                       "Alarm Type: Manual Alarm<br>Alarm Level: Level 5";
    QTest::newRow("markup in a name") << "<b>Lab</b> & Co"
                                      << "<i>now</i>" << 19 << 2
                                      << "Alarm Time: &lt;i&gt;now&lt;/i&gt;<br>Alarm Source: &lt;b&gt;Lab&lt;/b&gt; "
                                         "&amp; Co<br>Alarm Type: Device Offline<br>Alarm Level: Level 3";
}

void TestAlarmMail::letterText()
{
    QFETCH(QString, strDevice);
    QFETCH(QString, strTime);
    QFETCH(int, nType);
    QFETCH(int, nLevel);
    QFETCH(QString, strBody);
    // Used only when the row has no device name; the expected body then has an empty source, so
    // this id must match no device.
    long long lDevId = 99999;
    if (!strDevice.isEmpty()) {
        // A negative id means no device has that name yet. The device is added, the add must
        // return 0, and the device is then looked up again to get its new id.
        lDevId = testsupport::EncodingDeviceNamed(strDevice.toStdString()).m_lDevId;
        if (lDevId < 0) {
            CDeviceBean dev;
            dev.m_strName = strDevice.toStdString();
            dev.m_strIp = "192.168.9.9";
            dev.m_nDevType = 1;
            QCOMPARE(CServiceManager::GetInstance()->DevAddElement(dev, -1), 0);
            lDevId = testsupport::EncodingDeviceNamed(strDevice.toStdString()).m_lDevId;
        }
    }
    CAlarmTrapBean trap;
    trap.m_lDevId = lDevId;
    trap.m_nAlarmType = nType;
    trap.m_nLevel = nLevel;
    trap.m_strAlarmTime = strTime.toStdString();
    // Calls ComposeMail directly, so this case checks only the letter's text and nothing is sent.
    const CEmailLetter letter = PopAlarmList::ComposeMail(trap);
    QCOMPARE(QString::fromStdString(letter.m_strSubject), QStringLiteral("Alarm Mail"));
    QCOMPARE(QString::fromUtf8(letter.m_strBody.c_str()), strBody);
}

void TestAlarmMail::lettersLeaveOneASecondInOrder()
{
    // The list must exist while the events are raised; all three letters are expected within 10
    // seconds.
    PopAlarmList list;
    for (const char* pszTime : {"T1", "T2", "T3"})
        SimControl::RaiseEvent(EVENT_GROUP_ALARM_MAIL, Notice(1, pszTime));
    QVERIFY(WaitFor([&] { return Letters(*m_pSite).size() == 3; }, 10000));
    const QFileInfoList lst = Letters(*m_pSite);
    QStringList lstTimes;
    for (const QFileInfo& info : lst)
        lstTimes << Body(info).section(QStringLiteral("<br>"), 0, 0);
    QCOMPARE(lstTimes, (QStringList{"Alarm Time: T1", "Alarm Time: T2", "Alarm Time: T3"}));
    // Each letter's file must be modified at least 900 ms after the previous one. For three
    // letters this means at least 1.8 s from the first to the last.
    for (int i = 1; i < lst.size(); ++i)
        QVERIFY2(lst[i - 1].lastModified().msecsTo(lst[i].lastModified()) >= 900,
                 qPrintable(QStringLiteral("letter %1 followed too soon").arg(i + 1)));
}

void TestAlarmMail::destroyedWhileSending()
{
    // Resets the counts so CallCount("SendMail") sees only this case's calls.
    SimControl::ResetCallCounts();
    // Delays the first SendMail so the "held" letter is still being sent when the list is deleted.
    SimControl::DelayNext("SendMail", 1, 10000);
    // Allocated on the heap so it can be deleted in the middle of a send.
    auto* pList = new PopAlarmList;
    SimControl::RaiseEvent(EVENT_GROUP_ALARM_MAIL, Notice(1, "held"));
    SimControl::RaiseEvent(EVENT_GROUP_ALARM_MAIL, Notice(1, "dropped"));
    // Waits until the held send has started and the "dropped" notice is still queued behind it.
    QVERIFY(WaitFor([] { return SimControl::CallCount("SendMail") == 1; }, 5000));
    QElapsedTimer timer;
    timer.start();
    // Deleting the list must return within 3.5 s, well short of the 10 s the held call is delayed.
    delete pList;
    QVERIFY2(timer.elapsed() < 3500, qPrintable(QString::number(timer.elapsed())));
    // The held letter still leaves; the queued one is dropped with the sender.
    QVERIFY(WaitFor([&] { return Letters(*m_pSite).size() == 1; }, 15000));
    // The stop came before the held letter returned: the sender asks for no second one.
    QCOMPARE(SimControl::CallCount("SendMail"), 1);
    // The one letter written is the held one, not the dropped one.
    QVERIFY(Body(Letters(*m_pSite).first()).startsWith(QStringLiteral("Alarm Time: held")));
}

TORVEL_TEST_MAIN(TestAlarmMail)
#include "tst_alarm_mail.moc"
