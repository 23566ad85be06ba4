// The hot-point alarm list: ten lines "time  type" from the point's alarms in the library's order,
// blank lines below them, refreshed while shown; a failed reading keeps what is shown, and a
// hidden list asks the library nothing.

#include "TestMain.h"
#include "alarm_record_form.h"
#include "map_alarmdlg.h"

#include "CellsFit.h"
#include "UiWatch.h"
#include "WallFixture.h"
#include "map_test_kit.h"

#include "SimControl.h"

#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

// Alarm times of the test alarms: a fixed day, one minute apart.
const N_TIME_T kFirstAlarmAt = 1767261600; // 2026-01-01 10:00:00 UTC

QStringList Lines(const QTextEdit* pText)
{
    return pText->toPlainText().split(QLatin1Char('\n'));
}

QStringList Blank(int nCount)
{
    QStringList lst;
    for (int i = 0; i < nCount; ++i)
        lst << QString();
    return lst;
}

// The line the list shows for a stored alarm.
QString LineOf(long long lAlarmId)
{
    CAlarmBean alarm;
    if (CServiceManager::GetInstance()->AlarmGetElement(lAlarmId, alarm) != 0)
        return QStringLiteral("(unreadable alarm %1)").arg(lAlarmId);
    return QString::fromUtf8(alarm.m_strAlarmTime.c_str()) + QStringLiteral("  ") +
           AlarmRecordForm::GetAlarmTypeName(alarm.m_nAlarmType, alarm.m_nSubType);
}

CEmapPointBean PointOf(const QString& strChannel)
{
    CEmapPointBean point;
    const CHN_ID lChn = testsupport::VideoChannelNamed(strChannel);
    if (lChn == 0 || CServiceManager::GetInstance()->EmapGetRelatedPoint(lChn, point) != 0)
        return CEmapPointBean();
    return point;
}

} // namespace

class TestMapAlarmDlg : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void form();
    void lines_data();
    void lines();
    void setPointIdClearsAtOnce();
    void failedReadingKeepsLines();
    void clearedAlarmsEndTheList();
    void hiddenListAsksNothing();
    void grabForTheEye();

private:
    // Raises nCount alarms on the Lobby point's channel, alternating motion and input alarms.
    QList<long long> RaiseAlarms(int nCount);
    // The text of the first refresh after SetPointId.
    QString FirstRefresh(MapAlarmDlg& dlg, COMMON_ID lPointId);

    std::unique_ptr<testsupport::LoggedInSite> m_pSite;
    CEmapPointBean m_oLobby;
};

void TestMapAlarmDlg::init()
{
    m_pSite.reset(new testsupport::LoggedInSite());
    QVERIFY(m_pSite->isLoggedIn());
    m_oLobby = maptest::LobbyPoint();
    QVERIFY2(m_oLobby.m_lId > 0, "the demo site has no hot point of Lobby Entrance");
}

void TestMapAlarmDlg::cleanup()
{
    SimControl::ClearFaults();
    m_pSite.reset();
}

QList<long long> TestMapAlarmDlg::RaiseAlarms(int nCount)
{
    QList<long long> lstIds;
    for (int i = 0; i < nCount; ++i) {
        const int nType = i % 2 == 0 ? ALARM_TYPE_MOTION_START : ALARM_TYPE_INPUT_START;
        lstIds << SimControl::RaiseAlarmAt(nType, m_oLobby.m_lLinkId, 2, kFirstAlarmAt + 60 * i);
    }
    return lstIds;
}

QString TestMapAlarmDlg::FirstRefresh(MapAlarmDlg& dlg, COMMON_ID lPointId)
{
    QTextEdit* pText = dlg.findChild<QTextEdit*>(QStringLiteral("alarmTxt"));
    dlg.SetPointId(lPointId);
    QStringList lstWritten;
    QMetaObject::Connection c =
        connect(pText, &QTextEdit::textChanged, this, [&lstWritten, pText]() { lstWritten << pText->toPlainText(); });
    testsupport::WaitFor([&lstWritten]() { return !lstWritten.isEmpty(); });
    disconnect(c);
    return lstWritten.value(0, QStringLiteral("(no refresh)"));
}

void TestMapAlarmDlg::form()
{
    MapAlarmDlg dlg;
    QTextEdit* pText = dlg.findChild<QTextEdit*>(QStringLiteral("alarmTxt"));
    QVERIFY(pText);
    QVERIFY(pText->isReadOnly());
    QCOMPARE(pText->document()->maximumBlockCount(), 10);
    QCOMPARE(dlg.size(), QSize(315, 212));
    QVERIFY(dlg.windowTitle().isEmpty());
}

void TestMapAlarmDlg::lines_data()
{
    QTest::addColumn<int>("nAlarms");
    QTest::addColumn<bool>("bFirstUnreadable");
    QTest::addColumn<QList<int>>("lstShown"); // indexes of the raised alarms shown, in order

    QTest::newRow("no alarm: 10 blank lines") << 0 << false << QList<int>{};
    QTest::newRow("three alarms above 7 blank lines") << 3 << false << QList<int>{0, 1, 2};
    QTest::newRow("twelve alarms: the first ten") << 12 << false << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    QTest::newRow("an unreadable alarm is dropped") << 3 << true << QList<int>{1, 2};
    QTest::newRow("twelve, the first unreadable: the next ten")
        << 12 << true << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
}

void TestMapAlarmDlg::lines()
{
    QFETCH(int, nAlarms);
    QFETCH(bool, bFirstUnreadable);
    QFETCH(QList<int>, lstShown);
    const QList<long long> lstIds = RaiseAlarms(nAlarms);
    QVERIFY(!lstIds.contains(0));

    QStringList lstExpected;
    for (int nIndex : lstShown)
        lstExpected << LineOf(lstIds.at(nIndex));
    lstExpected << Blank(10 - lstExpected.size());

    MapAlarmDlg dlg;
    dlg.show();
    if (bFirstUnreadable)
        SimControl::FailNext("AlarmGetElement", 1, 2020);
    const QString strText = FirstRefresh(dlg, m_oLobby.m_lId);
    QCOMPARE(strText.split(QLatin1Char('\n')), lstExpected);
    if (nAlarms > 0)
        QVERIFY(lstExpected.first().contains(QStringLiteral("2026-01-01")));
}

void TestMapAlarmDlg::setPointIdClearsAtOnce()
{
    const QList<long long> lstIds = RaiseAlarms(3);
    const CEmapPointBean other = PointOf(QStringLiteral("大厅入口"));
    QVERIFY2(other.m_lId > 0, "the demo site has no hot point of 大厅入口");
    MapAlarmDlg dlg;
    dlg.show();
    QTextEdit* pText = dlg.findChild<QTextEdit*>(QStringLiteral("alarmTxt"));
    QCOMPARE(FirstRefresh(dlg, m_oLobby.m_lId).split(QLatin1Char('\n')).first(), LineOf(lstIds.first()));

    dlg.SetPointId(other.m_lId);
    QVERIFY(pText->toPlainText().isEmpty());
    QTRY_COMPARE(Lines(pText), Blank(10));
}

// A reading that fails is no answer "no alarms": the lines stay, the failure is logged once.
void TestMapAlarmDlg::failedReadingKeepsLines()
{
    const QList<long long> lstIds = RaiseAlarms(3);
    MapAlarmDlg dlg;
    dlg.show();
    QTextEdit* pText = dlg.findChild<QTextEdit*>(QStringLiteral("alarmTxt"));
    const QString strListed = FirstRefresh(dlg, m_oLobby.m_lId);
    QCOMPARE(strListed.split(QLatin1Char('\n')).value(2), LineOf(lstIds.at(2)));

    SimControl::ResetCallCounts();
    SimControl::FailNext("EmapGetRelatedAlarm", 3, 2020);
    QTRY_VERIFY(SimControl::CallCount("EmapGetRelatedAlarm") >= 3);
    QCOMPARE(pText->toPlainText(), strListed);
    const QString strLogged = QStringLiteral("EmapGetRelatedAlarm failed for point %1").arg(m_oLobby.m_lId);
    QTRY_COMPARE(testsupport::ClientLog().count(strLogged), 1);
    // Answered again: listed as before.
    QTRY_VERIFY(SimControl::CallCount("EmapGetRelatedAlarm") >= 4);
    QCOMPARE(pText->toPlainText(), strListed);
}

// Only a successful empty answer clears the lines.
void TestMapAlarmDlg::clearedAlarmsEndTheList()
{
    RaiseAlarms(2);
    MapAlarmDlg dlg;
    dlg.show();
    QTextEdit* pText = dlg.findChild<QTextEdit*>(QStringLiteral("alarmTxt"));
    QVERIFY(!FirstRefresh(dlg, m_oLobby.m_lId).startsWith(QLatin1Char('\n')));
    QCOMPARE(m_pSite->svc()->EmapClearAlarm(m_oLobby.m_lId), 0);
    QTRY_COMPARE(Lines(pText), Blank(10));
}

void TestMapAlarmDlg::hiddenListAsksNothing()
{
    RaiseAlarms(1);
    MapAlarmDlg dlg;
    QTimer* pTimer = dlg.findChild<QTimer*>();
    QVERIFY(pTimer);
    QTextEdit* pText = dlg.findChild<QTextEdit*>(QStringLiteral("alarmTxt"));

    // Given a point while hidden: the first tick finds it hidden, stops and asks nothing.
    SimControl::ResetCallCounts();
    dlg.SetPointId(m_oLobby.m_lId);
    QVERIFY(pTimer->isActive());
    QTRY_VERIFY(!pTimer->isActive());
    QCOMPARE(SimControl::CallCount("EmapGetRelatedAlarm"), 0);

    // Shown by the canvas, which restarts the reading.
    dlg.show();
    dlg.StartRefresh();
    QTRY_VERIFY(!Lines(pText).first().isEmpty());
    QVERIFY(SimControl::CallCount("EmapGetRelatedAlarm") >= 1);

    // Hidden (the page is left): the reading stops at once.
    dlg.hide();
    QVERIFY(!pTimer->isActive());
    // StartRefresh keeps a running timer; closing stops it.
    dlg.show();
    dlg.StartRefresh();
    QVERIFY(pTimer->isActive());
    dlg.close();
    QVERIFY(!pTimer->isActive());
}

// A grab for the eye, saved beside the data folder as emap_alarm_list.png: three alarms of the
// Lobby point under the client's look.
void TestMapAlarmDlg::grabForTheEye()
{
    ClientStyle style;
    QVERIFY(style.Loaded());
    const QList<long long> lstIds = RaiseAlarms(3);
    MapAlarmDlg dlg;
    dlg.setWindowFlags(Qt::FramelessWindowHint | Qt::Dialog);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QCOMPARE(FirstRefresh(dlg, m_oLobby.m_lId).split(QLatin1Char('\n')).value(2), LineOf(lstIds.at(2)));
    QVERIFY(dlg.grab().save(testsupport::GrabPath(QStringLiteral("emap_alarm_list.png"))));
}

TORVEL_TEST_MAIN(TestMapAlarmDlg)
#include "tst_map_alarmdlg.moc"
