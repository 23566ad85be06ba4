// The pop-up's latest-alarm list: alarms from the library land on top, a shown list redraws
// once for a burst and a hidden one catches up when shown, Clear empties it, the list keeps ten
// (the table of which one goes), the table's look (columns, level badges, row lines), a left
// double click asks for the alarm records, the Preview icon opens the alarm's video, and the list
// leaves the library's observers when it goes; a resting pointer holds no alarm back, and an
// acknowledged alarm leaves the list.

#include "TestMain.h"
#include "alarm_record_confirm_dlg.h"
#include "alarm_record_form.h"
#include "alarm_record_model_ex.h"
#include "alarm_record_view_ex.h"
#include "pop_alarm_list.h"
#include "widget_form.h"

#include "CommonUtil.h"
#include "SimControl.h"
#include "SiteLookup.h"
#include "TestSite.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using testsupport::LoggedInSite;

namespace {

// Upper limit for every polling wait on alarms delivered from the library.
const int kWaitMs = 20000;

QString Cell(const ALarmRecordModelEx* pModel, int nRow, int nColumn)
{
    // Reads a cell's display text.
    return pModel->index(nRow, nColumn).data().toString();
}

// Builds a type-501 alarm stamped with the current local time. Tests feed it straight to
// OnAlarmReport, bypassing the library.
CAlarmBean Alarm(long long lId, long long lSrcId, int nLevel, const QString& strSource)
{
    CAlarmBean alarm;
    alarm.m_lAlarmId = lId;
    alarm.m_nAlarmType = 501;
    alarm.m_nLevel = nLevel;
    alarm.m_lSrcId = lSrcId;
    alarm.m_strAlarmTime = CCommonUtil::GetLocalTimeString(static_cast<int>(QDateTime::currentSecsSinceEpoch()));
    alarm.m_strAlarmSrc = strSource.toStdString();
    return alarm;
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
        const ALarmRecordModelEx* pModel = list.GetModel();
        // RaiseAlarm returns a positive id. Its third argument comes back as the record's
        // m_nLevel, as the checks below show.
        QVERIFY(SimControl::RaiseAlarm(501, MakeChnId(1, 2), 0) > 0);
        QTRY_COMPARE_WITH_TIMEOUT(pModel->rowCount(), 1, kWaitMs);
        QVERIFY(SimControl::RaiseAlarm(1200, 2, 4) > 0);
        QTRY_COMPARE_WITH_TIMEOUT(pModel->rowCount(), 2, kWaitMs);

        // The later alarm, the manual one from device 2, is on row 0.
        QCOMPARE(Cell(pModel, 0, ALarmRecordModelEx::ColSource), QStringLiteral("PTZ Dome"));
        QCOMPARE(Cell(pModel, 0, ALarmRecordModelEx::ColType), QStringLiteral("Manual Alarm"));
        QCOMPARE(pModel->RecordAt(0)->m_nLevel, 4);
        QCOMPARE(Cell(pModel, 1, ALarmRecordModelEx::ColSource), QStringLiteral("NVR-HQ:Parking Lot"));
        QCOMPARE(Cell(pModel, 1, ALarmRecordModelEx::ColType), QStringLiteral("Motion Detection Started"));
        QCOMPARE(pModel->RecordAt(1)->m_nLevel, 0);
        QVERIFY(!Cell(pModel, 1, ALarmRecordModelEx::ColTime).isEmpty());
        // Every level is shown.
        QVERIFY(!list.GetView()->isRowHidden(0) && !list.GetView()->isRowHidden(1));
    }

    void tableLayout()
    {
        LoggedInSite site;
        PopAlarmList list;
        QCOMPARE(list.findChild<QFrame*>(QStringLiteral("FramePop")), list.GetView()->parentWidget());
        AlarmRecordViewEx* pView = list.GetView();
        QCOMPARE(pView->objectName(), QStringLiteral("alarmList"));
        QCOMPARE(pView->model()->columnCount(), 7);
        QStringList lstHeader;
        for (int column = 0; column < 7; ++column)
            lstHeader << pView->model()->headerData(column, Qt::Horizontal).toString();
        QCOMPARE(lstHeader, (QStringList{QStringLiteral("\u221a"), "Alarm Time", "Alarm Source", "Alarm Type",
                                         "Alarm Level", "Remarks", "Preview"}));
        QVERIFY(pView->isColumnHidden(ALarmRecordModelEx::ColCheck));
        QVERIFY(pView->isColumnHidden(ALarmRecordModelEx::ColRemark));
        QCOMPARE(pView->columnWidth(ALarmRecordModelEx::ColTime), 180);
        QCOMPARE(pView->columnWidth(ALarmRecordModelEx::ColSource), 200);
        QCOMPARE(pView->columnWidth(ALarmRecordModelEx::ColType), 200);
        QCOMPARE(pView->verticalHeader()->defaultSectionSize(), 36);
        // The list keeps arrival order: a header press neither sorts nor shows an indicator.
        QVERIFY(!pView->isSortingEnabled());
        // Emitting the header's sectionPressed signal directly stands in for a press on the time
        // column.
        pView->horizontalHeader()->sectionPressed(ALarmRecordModelEx::ColTime);
        QVERIFY(!pView->horizontalHeader()->isSortIndicatorShown());
    }

    void burstRedrawsOnce()
    {
        LoggedInSite site;
        PopAlarmList list;
        list.show();
        QSignalSpy spyReset(list.GetModel(), &QAbstractItemModel::modelReset);
        // When the redraw came: never before its second is up, or a flood gets two in one second.
        QElapsedTimer timer;
        timer.start();
        qint64 nResetAt = -1;
        // The timer starts before the first report, so the time recorded at the reset bounds the
        // wait from the start of the burst.
        connect(list.GetModel(), &QAbstractItemModel::modelReset, this, [&]() { nResetAt = timer.elapsed(); });
        for (int i = 0; i < 5; ++i)
            list.OnAlarmReport(Alarm(i + 1, MakeChnId(1, 2), 1, QStringLiteral("A%1").arg(i)));
        // Nothing is drawn before the delay; then one reset brings all five.
        QCOMPARE(list.GetModel()->rowCount(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(list.GetModel()->rowCount(), 5, kWaitMs);
        // All five arrive in one model reset, no earlier than kRefreshDelayMs after the burst
        // began.
        QCOMPARE(spyReset.count(), 1);
        QVERIFY2(nResetAt >= PopAlarmList::kRefreshDelayMs, qPrintable(QString::number(nResetAt)));
        QCOMPARE(Cell(list.GetModel(), 0, ALarmRecordModelEx::ColSource), QStringLiteral("A4"));
    }

    void hiddenListCatchesUpWhenShown()
    {
        LoggedInSite site;
        PopAlarmList list;
        QVERIFY(SimControl::RaiseAlarm(501, MakeChnId(1, 2)) > 0);
        // Waits for the library to hand over the event, then runs the queued delivery on the GUI
        // thread.
        QVERIFY(SimControl::WaitEventsDelivered());
        QCoreApplication::processEvents();
        // The hidden list stores the alarm but leaves the model untouched.
        QCOMPARE(list.GetAlarms().size(), 1);
        // A hidden list spends nothing on redrawing.
        QCOMPARE(list.GetModel()->rowCount(), 0);
        list.show();
        // Showing the list fills the model at once, with no wait for the refresh delay.
        QCOMPARE(list.GetModel()->rowCount(), 1);
    }

    void clearEmptiesTheList()
    {
        LoggedInSite site;
        PopAlarmList list;
        list.show();
        QVERIFY(SimControl::RaiseAlarm(501, MakeChnId(1, 2)) > 0);
        QTRY_COMPARE_WITH_TIMEOUT(list.GetModel()->rowCount(), 1, kWaitMs);
        // Clear empties the model straight away, and later alarms do not bring the cleared ones
        // back.
        list.Clear();
        QCOMPARE(list.GetModel()->rowCount(), 0);
        // What came before the login does not come back with the next alarm.
        QVERIFY(SimControl::RaiseAlarm(1200, 2) > 0);
        // Only the new alarm appears: one row, not two.
        QTRY_COMPARE_WITH_TIMEOUT(list.GetModel()->rowCount(), 1, kWaitMs);
        QCOMPARE(Cell(list.GetModel(), 0, ALarmRecordModelEx::ColSource), QStringLiteral("PTZ Dome"));
    }

    void doubleClickAsksForRecords_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("onRow");
        QTest::addColumn<int>("expected");
        // A left double click emits showAlarmRecSig once, whether it lands on a row or on empty
        // space below the rows. A right double click emits nothing.
        QTest::newRow("left on a row") << int(Qt::LeftButton) << true << 1;
        QTest::newRow("right on a row") << int(Qt::RightButton) << true << 0;
        QTest::newRow("left below the rows") << int(Qt::LeftButton) << false << 1;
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
        list.OnAlarmReport(Alarm(1, MakeChnId(1, 2), 1, QStringLiteral("A")));
        // Redraws at once instead of waiting for the delay.
        list.OnRefreshAllDelay();
        AlarmRecordViewEx* pView = list.GetView();
        const QRect rcRow = pView->visualRect(list.GetModel()->index(0, ALarmRecordModelEx::ColSource));
        QVERIFY(rcRow.isValid());
        // The point below the rows lies three row heights under the row's bottom edge. The next
        // check proves it is still inside the viewport, so the click hits empty table area.
        const QPoint pt = onRow ? rcRow.center() : QPoint(rcRow.center().x(), rcRow.bottom() + 3 * rcRow.height());
        QVERIFY(pView->viewport()->rect().contains(pt));
        QSignalSpy spy(&list, &PopAlarmList::showAlarmRecSig);
        QTest::mouseDClick(pView->viewport(), static_cast<Qt::MouseButton>(button), Qt::NoModifier, pt);
        QCOMPARE(spy.count(), expected);
    }

    // The level column: the name ends left of a 12-pixel badge in the level's colour at the
    // cell's centre; a level outside the scale gets a white badge and no name; every cell has a
    // line along its bottom.
    void levelBadge_data()
    {
        QTest::addColumn<int>("nLevel");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("level 1") << 0 << QColor(255, 0, 0);
        QTest::newRow("level 2") << 1 << QColor(250, 66, 9);
        QTest::newRow("level 3") << 2 << QColor(255, 120, 0);
        QTest::newRow("level 4") << 3 << QColor(254, 173, 16);
        QTest::newRow("level 5") << 4 << QColor(255, 206, 57);
        // Level 7 is outside the scale: its badge is white and it has no name.
        QTest::newRow("outside the scale") << 7 << QColor(255, 255, 255);
    }

    void levelBadge()
    {
        QFETCH(int, nLevel);
        QFETCH(QColor, colour);
        LoggedInSite site;
        PopAlarmList list;
        list.OnAlarmReport(Alarm(1, MakeChnId(1, 2), nLevel, QStringLiteral("A")));
        list.OnRefreshAllDelay();
        // Off the scale the row is not listed at all (the list shows levels 1 to 5); its cells
        // still paint so.
        QCOMPARE(list.GetView()->isRowHidden(0), AlarmRecordForm::GetAlarmLevelName(nLevel).isEmpty());
        // A 150 × 36 cell, the same height as the table's rows.
        const QRect rc(0, 0, 150, 36);
        // Paints one cell through the view's delegate onto a black image. This tests the delegate
        // directly, whether or not the row is hidden.
        auto paintCell = [&](int nColumn) {
            QImage img(rc.size(), QImage::Format_RGB32);
            img.fill(Qt::black);
            QPainter painter(&img);
            QStyleOptionViewItem opt;
            opt.initFrom(list.GetView()->viewport());
            opt.rect = rc;
            list.GetView()->itemDelegate()->paint(&painter, opt, list.GetModel()->index(0, nColumn));
            return img;
        };
        const QImage img = paintCell(ALarmRecordModelEx::ColLevel);
        const int nCentre = (rc.left() + rc.right()) / 2;
        const int nTop = rc.top() + (rc.bottom() - rc.top() - 11) / 2;
        // Centre x = (0 + 149) / 2 = 74 and top = (35 − 11) / 2 = 12. The sample at (74, 18) lies
        // inside the 12-pixel badge.
        QCOMPARE(QColor(img.pixel(nCentre, nTop + 6)), colour);
        // The name is drawn only for a level on the scale, left of the badge.
        bool bInk = false;
        // The background is sampled at (1,1), away from the bottom line and the badge.
        const QRgb background = img.pixel(rc.left() + 1, rc.top() + 1);
        // Scans x 0–65 and y 10–25, the band left of the badge, for any pixel that is not
        // background.
        for (int x = rc.left(); x < nCentre - 8 && !bInk; ++x)
            for (int y = nTop - 2; y <= nTop + 13 && !bInk; ++y)
                bInk = img.pixel(x, y) != background;
        QCOMPARE(bInk, !AlarmRecordForm::GetAlarmLevelName(nLevel).isEmpty());
        // Every cell has its line along the bottom.
        const QImage imgSource = paintCell(ALarmRecordModelEx::ColSource);
        // The bottom row of a cell, y 35, has the line colour (38,48,64). It is checked in both
        // the source cell and the level cell.
        QCOMPARE(QColor(imgSource.pixel(rc.center().x(), rc.bottom())), QColor(38, 48, 64));
        QCOMPARE(QColor(img.pixel(rc.left() + 2, rc.bottom())), QColor(38, 48, 64));
    }

    void previewFromTheList()
    {
        LoggedInSite site;
        const CHN_ID lLobby = testsupport::VideoChannelNamed(QStringLiteral("Lobby Entrance"));
        QVERIFY(lLobby > 0);
        QWidget mainWindow;
        PopAlarmList list;
        list.resize(1000, 300);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        // Preview windows are parented to this widget, not to the pop-up.
        list.GetModel()->SetPreviewParent(&mainWindow);
        list.OnAlarmReport(Alarm(1, lLobby, 1, QStringLiteral("Lobby")));
        list.OnRefreshAllDelay();
        AlarmRecordViewEx* pView = list.GetView();
        pView->viewport()->repaint();
        const QRect rc = pView->visualRect(list.GetModel()->index(0, ALarmRecordModelEx::ColPreview));
        // Clicks 30 pixels into the preview cell, vertically centred.
        const QPoint pt(rc.left() + 30, rc.center().y());
        QTest::mousePress(pView->viewport(), Qt::LeftButton, Qt::NoModifier, pt);
        QTest::mouseRelease(pView->viewport(), Qt::LeftButton, Qt::NoModifier, pt);
        // One preview window, keyed by the alarm's channel id. It is a top-level window that still
        // has mainWindow as its parent.
        QCOMPARE(list.GetModel()->GetPreviewWindows().size(), 1);
        QPointer<WidgetForm> pWdt = list.GetModel()->GetPreviewWindows().value(lLobby);
        QVERIFY(pWdt && pWdt->isVisible());
        QCOMPARE(pWdt->parentWidget(), &mainWindow);
        QVERIFY(pWdt->isWindow());
        // Hiding the pop-up closes the preview.
        list.hide();
        QVERIFY(list.GetModel()->GetPreviewWindows().isEmpty());
        // The map empties as soon as the pop-up hides, but the window itself goes away later,
        // hence the polling wait.
        QTRY_VERIFY(pWdt.isNull());
    }

    // Eleven alarms arrive (in the order given); the one that goes is named by its arrival.
    void capKeepsTen_data()
    {
        // Row data: eleven times and the arrival index of the alarm expected to be dropped.
        QTest::addColumn<QStringList>("lstTimes");
        QTest::addColumn<int>("nGone");
        const QDateTime now = QDateTime::currentDateTime();
        // past(n) is n minutes ago. future(n) is one hour plus n minutes ahead.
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
        // Arrival 6 gets the oldest time (90 minutes ago) and is the one dropped, so the time, not
        // the arrival, decides.
        lstEarliestInside[6] = past(90);
        QTest::newRow("earliest arrived seventh") << lstEarliestInside << 6;
        QTest::newRow("earliest arrived first") << lstPast << 0;
        QStringList lstEqual = lstPast;
        lstEqual[3] = past(90);
        lstEqual[8] = past(90);
        // Arrivals 3 and 8 share the oldest time, and the later arrival, 8, is the one expected to
        // go.
        QTest::newRow("equal times: the later arrival") << lstEqual << 8;
        QStringList lstGarbage = lstPast;
        lstGarbage[5] = QStringLiteral("not a time");
        QTest::newRow("unreadable time") << lstGarbage << 5;
        QStringList lstImpossible = lstPast;
        lstImpossible[4] = QStringLiteral("2026-13-01 08:00:00");
        QTest::newRow("impossible date: unreadable") << lstImpossible << 4;
        QStringList lstDays = lstPast;
        lstDays[2] =
            QDateTime(now.date().addDays(-2), QTime(23, 59, 59)).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        lstDays[7] = QDateTime(now.date().addDays(-1), QTime(0, 0)).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        // Two days ago at 23:59:59 is earlier than yesterday at 00:00, so arrival 2 goes even
        // though its hour is later.
        QTest::newRow("the earlier day wins over the earlier hour") << lstDays << 2;
        QStringList lstFuture;
        for (int i = 0; i < 11; ++i)
            lstFuture << future(i % 3);
        QTest::newRow("all ahead of the clock: the earliest arrival") << lstFuture << 0;
        QStringList lstMixed = lstFuture;
        // A single past time among future ones makes arrival 9 the one dropped.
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
            // Each alarm goes in through Update while the list is hidden. The expected list is
            // built newest first and leaves out the dropped arrival.
            list.Update(alarm);
            QCoreApplication::processEvents();
            if (i != nGone)
                lstExpected.prepend(QStringLiteral("A%1").arg(i));
        }
        // Showing the list brings the model up to date with the ten kept alarms.
        list.show();
        QStringList lstShown;
        for (int row = 0; row < list.GetModel()->rowCount(); ++row)
            lstShown << Cell(list.GetModel(), row, ALarmRecordModelEx::ColSource);
        QCOMPARE(lstShown, lstExpected);
    }

    // The pointer rests over the pop-up's rows (or below them): a new alarm still comes on top
    // at the next redraw.
    void restingPointerSeesNewAlarms_data()
    {
        QTest::addColumn<bool>("bOverARow");
        QTest::newRow("pointer over a row") << true;
        QTest::newRow("pointer below the rows") << false;
    }

    void restingPointerSeesNewAlarms()
    {
        QFETCH(bool, bOverARow);
        LoggedInSite site;
        PopAlarmList list;
        list.resize(600, 300);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QVERIFY(SimControl::RaiseAlarm(501, MakeChnId(1, 2), 0) > 0);
        QTRY_COMPARE_WITH_TIMEOUT(list.GetModel()->rowCount(), 1, kWaitMs);
        AlarmRecordViewEx* pView = list.GetView();
        const QRect rcRow = pView->visualRect(list.GetModel()->index(0, ALarmRecordModelEx::ColSource));
        const QPoint pt = bOverARow ? rcRow.center() : QPoint(rcRow.center().x(), rcRow.bottom() + 2 * rcRow.height());
        // A move with no buttons held, the same as the pointer resting over the row or the empty
        // space below it.
        QMouseEvent move(QEvent::MouseMove, pt, pView->viewport()->mapToGlobal(pt), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(pView->viewport(), &move);

        const qint64 lNew = SimControl::RaiseAlarm(1200, 2, 4);
        QVERIFY(lNew > 0);
        QTRY_COMPARE_WITH_TIMEOUT(list.GetModel()->rowCount(), 2, kWaitMs);
        // The new alarm lands on row 0, and the view has not scrolled: its top row is still row 0.
        QCOMPARE(list.GetModel()->RecordAt(0)->m_lAlarmId, lNew);
        QCOMPARE(pView->rowAt(0), 0);
    }

    // An alarm the operator acknowledges leaves the glance at once, whether the list is shown
    // or catches up when shown; alarms not acknowledged stay.
    void acknowledgedAlarmLeaves_data()
    {
        QTest::addColumn<bool>("bShown");
        QTest::newRow("list shown") << true;
        QTest::newRow("list hidden") << false;
    }

    void acknowledgedAlarmLeaves()
    {
        QFETCH(bool, bShown);
        LoggedInSite site;
        PopAlarmList list;
        list.show();
        QList<qint64> lstIds;
        for (int i = 0; i < 3; ++i)
            lstIds.prepend(SimControl::RaiseAlarm(501, MakeChnId(1, 2), i));
        QVERIFY(!lstIds.contains(0));
        QTRY_COMPARE_WITH_TIMEOUT(list.GetModel()->rowCount(), 3, kWaitMs);
        if (!bShown)
            list.hide();

        AlarmRecordConfirmDlg dlg;
        dlg.SetAlarmIds({lstIds.at(1)});
        // Acknowledges only the middle alarm. The list drops it before this call returns.
        dlg.findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
        QCOMPARE(list.GetAlarms().size(), 2);
        if (!bShown)
            list.show();
        // The rows left are the newest and the oldest, in their original order.
        QCOMPARE(list.GetModel()->rowCount(), 2);
        QCOMPARE(list.GetModel()->RecordAt(0)->m_lAlarmId, lstIds.at(0));
        QCOMPARE(list.GetModel()->RecordAt(1)->m_lAlarmId, lstIds.at(2));
    }

    void leavesTheObserversWhenDestroyed()
    {
        LoggedInSite site;
        auto* pList = new PopAlarmList;
        // The list is an observer of both alarm and event beans. Each pointer is cast to its own
        // interface base, because with more than one base the addresses of those subobjects can
        // differ.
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

// Supplies main() for this test class.
TORVEL_TEST_MAIN(TestPopAlarmList)
#include "tst_pop_alarm_list.moc"
