// The pop-up's latest-alarm list: alarms from the library land on top, a hidden list catches up
// when shown, Clear empties it, the list keeps ten (the table of which one goes), a left double
// click on a row asks for the alarm records, and the list leaves the library's observers when it
// goes.

#include "pop_alarm_list.h"

#include "SimControl.h"
#include "TestSite.h"

#include <QDateTime>
#include <QSignalSpy>
#include <QTableView>
#include <QtTest>

using testsupport::LoggedInSite;

namespace {

const int kWaitMs = 20000;

QString Cell(const PopAlarmModel* pModel, int nRow, int nColumn)
{
    return pModel->index(nRow, nColumn).data().toString();
}

} // namespace

class TestPopAlarmList : public QObject
{
    Q_OBJECT

private slots:
    void newestAlarmIsOnTop()
    {
        LoggedInSite site;
        QVERIFY(site.isLoggedIn());
        PopAlarmList list;
        list.show();
        const PopAlarmModel* pModel = list.GetModel();
        QVERIFY(SimControl::RaiseAlarm(501, MakeChnId(1, 2), 0) > 0);
        QTRY_COMPARE_WITH_TIMEOUT(pModel->rowCount(), 1, kWaitMs);
        QVERIFY(SimControl::RaiseAlarm(1200, 2, 4) > 0);
        QTRY_COMPARE_WITH_TIMEOUT(pModel->rowCount(), 2, kWaitMs);

        QCOMPARE(Cell(pModel, 0, PopAlarmModel::ColSource), QStringLiteral("PTZ Dome"));
        QCOMPARE(Cell(pModel, 0, PopAlarmModel::ColType), QStringLiteral("Manual Alarm"));
        QCOMPARE(Cell(pModel, 0, PopAlarmModel::ColLevel), QStringLiteral("Level 5"));
        QCOMPARE(Cell(pModel, 1, PopAlarmModel::ColSource), QStringLiteral("NVR-HQ:Parking Lot"));
        QCOMPARE(Cell(pModel, 1, PopAlarmModel::ColType), QStringLiteral("Motion Detection Started"));
        QCOMPARE(Cell(pModel, 1, PopAlarmModel::ColLevel), QStringLiteral("Level 1"));
        QVERIFY(!Cell(pModel, 1, PopAlarmModel::ColTime).isEmpty());
    }

    void hiddenListCatchesUpWhenShown()
    {
        LoggedInSite site;
        PopAlarmList list;
        QVERIFY(SimControl::RaiseAlarm(501, MakeChnId(1, 2)) > 0);
        QVERIFY(SimControl::WaitEventsDelivered());
        QCoreApplication::processEvents();
        // A hidden list spends nothing on redrawing.
        QCOMPARE(list.GetModel()->rowCount(), 0);
        list.show();
        QCOMPARE(list.GetModel()->rowCount(), 1);
    }

    void clearEmptiesTheList()
    {
        LoggedInSite site;
        PopAlarmList list;
        list.show();
        QVERIFY(SimControl::RaiseAlarm(501, MakeChnId(1, 2)) > 0);
        QTRY_COMPARE_WITH_TIMEOUT(list.GetModel()->rowCount(), 1, kWaitMs);
        list.Clear();
        QCOMPARE(list.GetModel()->rowCount(), 0);
        // What came before the login does not come back with the next alarm.
        QVERIFY(SimControl::RaiseAlarm(1200, 2) > 0);
        QTRY_COMPARE_WITH_TIMEOUT(list.GetModel()->rowCount(), 1, kWaitMs);
        QCOMPARE(Cell(list.GetModel(), 0, PopAlarmModel::ColSource), QStringLiteral("PTZ Dome"));
    }

    void doubleClickAsksForRecords_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("onRow");
        QTest::addColumn<int>("expected");
        QTest::newRow("left on a row") << int(Qt::LeftButton) << true << 1;
        QTest::newRow("right on a row") << int(Qt::RightButton) << true << 0;
        QTest::newRow("left below the rows") << int(Qt::LeftButton) << false << 0;
    }

    void doubleClickAsksForRecords()
    {
        QFETCH(int, button);
        QFETCH(bool, onRow);
        QFETCH(int, expected);
        LoggedInSite site;
        PopAlarmList list;
        list.resize(600, 300);
        list.show();
        QVERIFY(SimControl::RaiseAlarm(501, MakeChnId(1, 2)) > 0);
        QTRY_COMPARE_WITH_TIMEOUT(list.GetModel()->rowCount(), 1, kWaitMs);
        auto* pView = list.findChild<QTableView*>(QStringLiteral("alarmList"));
        QVERIFY(pView);
        const QRect rcRow = pView->visualRect(list.GetModel()->index(0, PopAlarmModel::ColSource));
        QVERIFY(rcRow.isValid());
        const QPoint pt = onRow ? rcRow.center() : QPoint(rcRow.center().x(), rcRow.bottom() + 3 * rcRow.height());
        QVERIFY(pView->viewport()->rect().contains(pt));
        QSignalSpy spy(&list, &PopAlarmList::showAlarmRecSig);
        QTest::mouseDClick(pView->viewport(), static_cast<Qt::MouseButton>(button), Qt::NoModifier, pt);
        QCOMPARE(spy.count(), expected);
    }

    // Eleven alarms arrive (in the order given); the one that goes is named by its arrival.
    void capKeepsTen_data()
    {
        QTest::addColumn<QStringList>("lstTimes");
        QTest::addColumn<int>("nGone");
        const QDateTime now = QDateTime::currentDateTime();
        auto past = [&](int nMinutes) {
            return now.addSecs(-60 * nMinutes).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        };
        auto future = [&](int nMinutes) {
            return now.addSecs(3600 + 60 * nMinutes).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        };
        QStringList lstPast;
        for (int i = 0; i < 11; ++i)
            lstPast << past(20 - i);
        QStringList lstEarliestInside = lstPast;
        lstEarliestInside[6] = past(90);
        QTest::newRow("earliest arrived seventh") << lstEarliestInside << 6;
        QTest::newRow("earliest arrived first") << lstPast << 0;
        QStringList lstEqual = lstPast;
        lstEqual[3] = past(90);
        lstEqual[8] = past(90);
        QTest::newRow("equal times: the later arrival") << lstEqual << 8;
        QStringList lstGarbage = lstPast;
        lstGarbage[5] = QStringLiteral("not a time");
        QTest::newRow("unreadable time") << lstGarbage << 5;
        QStringList lstFuture;
        for (int i = 0; i < 11; ++i)
            lstFuture << future(i % 3);
        QTest::newRow("all ahead of the clock: the earliest arrival") << lstFuture << 0;
        QStringList lstMixed = lstFuture;
        lstMixed[9] = past(1);
        QTest::newRow("one in the past among future ones") << lstMixed << 9;
    }

    void capKeepsTen()
    {
        QFETCH(QStringList, lstTimes);
        QFETCH(int, nGone);
        LoggedInSite site;
        PopAlarmList list;
        QStringList lstExpected;
        for (int i = 0; i < lstTimes.size(); ++i) {
            CAlarmBean alarm;
            alarm.m_lAlarmId = i + 1;
            alarm.m_nAlarmType = 501;
            alarm.m_strAlarmTime = lstTimes[i].toStdString();
            alarm.m_strAlarmSrc = "A" + std::to_string(i);
            list.Update(alarm);
            QCoreApplication::processEvents();
            if (i != nGone)
                lstExpected.prepend(QStringLiteral("A%1").arg(i));
        }
        list.show();
        QStringList lstShown;
        for (int row = 0; row < list.GetModel()->rowCount(); ++row)
            lstShown << Cell(list.GetModel(), row, PopAlarmModel::ColSource);
        QCOMPARE(lstShown, lstExpected);
    }

    void leavesTheObserversWhenDestroyed()
    {
        LoggedInSite site;
        auto* pList = new PopAlarmList;
        const void* pAlarmObserver = static_cast<IObserver<CAlarmBean>*>(pList);
        const void* pEventObserver = static_cast<IObserver<CEventBean>*>(pList);
        QVERIFY(SimControl::IsObserverAttached(pAlarmObserver));
        QVERIFY(SimControl::IsObserverAttached(pEventObserver));
        // Deleted while reports are on their way: none may reach the deleted list.
        SimControl::RaiseAlarm(501, MakeChnId(1, 2));
        delete pList;
        QVERIFY(!SimControl::IsObserverAttached(pAlarmObserver));
        QVERIFY(!SimControl::IsObserverAttached(pEventObserver));
        QVERIFY(SimControl::WaitEventsDelivered());
        QCoreApplication::processEvents();
    }
};

QTEST_MAIN(TestPopAlarmList)
#include "tst_pop_alarm_list.moc"
