// The latest-alarm list: a burst keeps the newest 300 and costs one redraw, a hidden list
// catches up when shown, the level filter, acknowledgement by button and by double click (also
// while alarms arrive), new alarms under a resting pointer, rows kept for an operator scrolled
// down, the top row whole, the check marks that never outlive their rows, and the alarm-sound
// switch kept in step.

#include "TestMain.h"
#include "alarm_level_check.h"
#include "alarm_record_confirm_dlg.h"
#include "alarm_record_latest.h"
#include "alarm_record_model_ex.h"
#include "alarm_record_view_ex.h"
#include "custom_check.h"
#include "frame_pop.h"
#include "live_list_hold.h"

#include "SimControl.h"
#include "TestSite.h"
#include "UiWatch.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

using testsupport::LoggedInSite;
using testsupport::Messages;

namespace {

const int kWaitMs = 20000;

AlarmRecordViewEx* View(AlarmRecordLatest& w)
{
    return w.findChild<AlarmRecordViewEx*>(QStringLiteral("latestTableView"));
}

QPushButton* AckButton(AlarmRecordLatest& w)
{
    return w.findChild<QPushButton*>(QStringLiteral("btnPublic"));
}

// The record ids of the rows, top to bottom.
QList<qint64> RowIds(AlarmRecordLatest& w)
{
    ALarmRecordModelEx* pModel = w.GetModel();
    const QList<qint64> lstBefore = pModel->GetCheckedIds();
    QList<qint64> lstIds;
    for (int row = 0; row < pModel->rowCount(); ++row) {
        pModel->ClearChecked();
        pModel->setData(pModel->index(row, 0), Qt::Checked, Qt::CheckStateRole);
        lstIds << pModel->GetCheckedIds().value(0, -1);
    }
    pModel->ClearChecked();
    for (qint64 lId : lstBefore) {
        const int row = lstIds.indexOf(lId);
        pModel->setData(pModel->index(row, 0), Qt::Checked, Qt::CheckStateRole);
    }
    return lstIds;
}

void Tick(AlarmRecordLatest& w, int nRow)
{
    ALarmRecordModelEx* pModel = w.GetModel();
    pModel->setData(pModel->index(nRow, 0), Qt::Checked, Qt::CheckStateRole);
}

int ShownRows(AlarmRecordLatest& w)
{
    int nShown = 0;
    for (int row = 0; row < w.GetModel()->rowCount(); ++row)
        nShown += View(w)->isRowHidden(row) ? 0 : 1;
    return nShown;
}

// The pointer moves onto the rows, as the operator's mouse does.
void Hover(AlarmRecordViewEx* pView, const QPoint& pt)
{
    QMouseEvent move(QEvent::MouseMove, pt, pView->viewport()->mapToGlobal(pt), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(pView->viewport(), &move);
}

// The pointer leaves the rows.
void Leave(AlarmRecordViewEx* pView)
{
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(pView->viewport(), &leave);
}

bool Acknowledged(long long lId)
{
    CAlarmBean alarm;
    return CServiceManager::GetInstance()->AlarmGetElement(lId, alarm) == 0 && alarm.m_bChecked != 0;
}

// n alarm levels, 0 to 4 in turn.
QList<int> Levels(int n)
{
    QList<int> lst;
    for (int i = 0; i < n; ++i)
        lst << i % 5;
    return lst;
}

// Raises alarms and lets them reach the list, whose redraw then comes as its timer would bring
// it; returns their ids, newest first.
QList<qint64> Arrive(AlarmRecordLatest& w, const QList<int>& lstLevel)
{
    QList<qint64> lstIds;
    for (int nLevel : lstLevel)
        lstIds.prepend(SimControl::RaiseAlarm(501, MakeChnId(1, 2), nLevel));
    if (!SimControl::WaitEventsDelivered())
        return {};
    QCoreApplication::processEvents();
    w.OnRefreshAllDelay();
    return lstIds;
}

// Raises alarms and lets the list take them in; returns their ids, newest first.
QList<qint64> Raise(AlarmRecordLatest& w, const QList<int>& lstLevel)
{
    const int nWanted = qMin(AlarmRecordLatest::kMaxAlarms, w.GetModel()->rowCount() + lstLevel.size());
    const QList<qint64> lstIds = Arrive(w, lstLevel);
    return w.GetModel()->rowCount() == nWanted ? lstIds : QList<qint64>();
}

} // namespace

class TestAlarmLatest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_site.isLoggedIn());
        m_nDoubleClickMs = QApplication::doubleClickInterval();
    }
    void cleanup()
    {
        QApplication::setDoubleClickInterval(m_nDoubleClickMs);
        SimControl::ClearFaults();
        SimControl::SetUserPermission("admin", AlarmRecordLatest::kAckPermission, true);
        testsupport::StopWatching();
    }

    void burstKeepsTheNewest300InOneRedraw()
    {
        AlarmRecordLatest w;
        w.resize(1000, 600);
        w.show();
        QSignalSpy spyReset(w.GetModel(), &QAbstractItemModel::modelReset);
        // When the redraw came: never before its second is up, or a flood gets two in one second.
        QElapsedTimer timer;
        timer.start();
        qint64 nResetAt = -1;
        connect(w.GetModel(), &QAbstractItemModel::modelReset, this, [&]() {
            if (nResetAt < 0)
                nResetAt = timer.elapsed();
        });
        // The alarms queue up behind the test; the list takes them all in before the timer ends.
        QList<qint64> lstRaised;
        for (int i = 0; i < 500; ++i)
            lstRaised << SimControl::RaiseAlarm(501, MakeChnId(1, i % 8), i % 5);
        QVERIFY(!lstRaised.contains(0));
        QVERIFY(SimControl::WaitEventsDelivered());
        QTRY_COMPARE_WITH_TIMEOUT(w.GetModel()->rowCount(), 300, kWaitMs);
        QCOMPARE(spyReset.count(), 1);
        QVERIFY2(nResetAt >= AlarmRecordLatest::kRefreshDelayMs, qPrintable(QString::number(nResetAt)));
        QList<qint64> lstShown = RowIds(w);
        std::sort(lstShown.begin(), lstShown.end());
        QCOMPARE(lstShown, lstRaised.mid(200));

        // A hidden list spends nothing on drawing, and catches up when shown.
        w.hide();
        spyReset.clear();
        QVERIFY(SimControl::RaiseAlarm(1200, 2, 4) > 0);
        QVERIFY(SimControl::WaitEventsDelivered());
        QTest::qWait(1200);
        QCOMPARE(spyReset.count(), 0);
        w.show();
        QCOMPARE(spyReset.count(), 1);
        QCOMPARE(w.GetModel()->index(0, ALarmRecordModelEx::ColSource).data().toString(), QStringLiteral("PTZ Dome"));
        QCOMPARE(w.GetModel()->rowCount(), 300);
    }

    void levelFilter_data()
    {
        QTest::addColumn<bool>("bSelectAllOff");
        QTest::addColumn<QList<int>>("lstClicked");
        QTest::addColumn<int>("nShown");
        QTest::addColumn<bool>("bSelectAll");
        // Alarms of levels 0, 1, 2, 2 and 4 are listed; every box starts checked.
        QTest::newRow("all levels") << false << QList<int>{} << 5 << true;
        QTest::newRow("a level without alarms off") << false << QList<int>{3} << 5 << false;
        QTest::newRow("level 3 off and on again") << false << QList<int>{3, 3} << 5 << true;
        QTest::newRow("only level 3") << false << QList<int>{0, 1, 2, 4} << 0 << false;
        QTest::newRow("every box off") << false << QList<int>{0, 1, 2, 3, 4} << 0 << false;
        QTest::newRow("Select All off") << true << QList<int>{} << 0 << false;
        QTest::newRow("Select All off, level 2 on") << true << QList<int>{2} << 2 << false;
        QTest::newRow("Select All off, every box on") << true << QList<int>{0, 1, 2, 3, 4} << 5 << true;
    }

    void levelFilter()
    {
        QFETCH(bool, bSelectAllOff);
        QFETCH(QList<int>, lstClicked);
        QFETCH(int, nShown);
        QFETCH(bool, bSelectAll);
        AlarmRecordLatest w;
        w.Reset();
        w.show();
        QVERIFY(!Raise(w, {0, 1, 2, 2, 4}).isEmpty());
        const QList<AlarmLevelCheck*> lstBox = w.findChildren<AlarmLevelCheck*>();
        QCOMPARE(lstBox.size(), 5);
        auto* pSelectAll = w.findChild<CustomCheck*>();
        QVERIFY(pSelectAll);
        if (bSelectAllOff)
            pSelectAll->findChild<QCheckBox*>()->click();
        for (int nLevel : lstClicked)
            lstBox.at(nLevel)->findChild<QCheckBox*>()->click();
        QCOMPARE(ShownRows(w), nShown);
        QCOMPARE(pSelectAll->isChecked(), bSelectAll);
        // A redraw keeps the filter.
        w.OnRefreshAllDelay();
        QCOMPARE(ShownRows(w), nShown);
        // The next login shows every level again.
        w.Reset();
        QVERIFY(pSelectAll->isChecked());
        for (AlarmLevelCheck* pBox : lstBox)
            QVERIFY(pBox->isChecked());
    }

    void acknowledgeNeedsATick()
    {
        Messages msgs;
        AlarmRecordLatest w;
        w.Reset();
        w.show();
        QVERIFY(!Raise(w, {1, 2}).isEmpty());
        bool bDialog = false;
        testsupport::WhenShown<AlarmRecordConfirmDlg>([&bDialog](AlarmRecordConfirmDlg* pDlg) {
            bDialog = true;
            pDlg->reject();
        });
        AckButton(w)->click();
        QCOMPARE(msgs.All(), QStringList{QStringLiteral("Please select at least one record.")});
        QVERIFY(!bDialog);
        QCOMPARE(w.GetModel()->rowCount(), 2);
    }

    void acknowledgeCancelOrAccept_data()
    {
        QTest::addColumn<bool>("bAccept");
        QTest::newRow("cancel") << false;
        QTest::newRow("accept") << true;
    }

    void acknowledgeCancelOrAccept()
    {
        QFETCH(bool, bAccept);
        AlarmRecordLatest w;
        w.Reset();
        w.show();
        QVERIFY(!Raise(w, {0, 1, 2}).isEmpty());
        const QList<qint64> lstRows = RowIds(w);
        Tick(w, 0);
        Tick(w, 2);
        const QList<qint64> lstTicked = w.GetModel()->GetCheckedIds();
        QCOMPARE(lstTicked, (QList<qint64>{lstRows.at(0), lstRows.at(2)}));
        testsupport::WhenShown<AlarmRecordConfirmDlg>([bAccept](AlarmRecordConfirmDlg* pDlg) {
            pDlg->findChild<QPushButton*>(QLatin1String(bAccept ? "btnOk" : "btnCancel"))->click();
        });
        AckButton(w)->click();
        if (bAccept) {
            QCOMPARE(RowIds(w), QList<qint64>{lstRows.at(1)});
            QVERIFY(w.GetModel()->GetCheckedIds().isEmpty());
        } else {
            QCOMPARE(RowIds(w), lstRows);
            QCOMPARE(w.GetModel()->GetCheckedIds(), lstTicked);
        }
        // Read back from the store.
        QCOMPARE(Acknowledged(lstRows.at(0)), bAccept);
        QCOMPARE(Acknowledged(lstRows.at(2)), bAccept);
        QVERIFY(!Acknowledged(lstRows.at(1)));
    }

    void doubleClickAcknowledgesItsRowOnly()
    {
        AlarmRecordLatest w;
        w.Reset();
        w.resize(1000, 600);
        w.show();
        QVERIFY(!Raise(w, {0, 1, 2}).isEmpty());
        const QList<qint64> lstRows = RowIds(w);
        Tick(w, 0);
        Tick(w, 2);
        testsupport::WhenShown<AlarmRecordConfirmDlg>(
            [](AlarmRecordConfirmDlg* pDlg) { pDlg->findChild<QPushButton*>(QStringLiteral("btnOk"))->click(); });
        emit View(w)->doubleClicked(w.GetModel()->index(1, ALarmRecordModelEx::ColSource));
        QCOMPARE(RowIds(w), (QList<qint64>{lstRows.at(0), lstRows.at(2)}));
        QVERIFY(Acknowledged(lstRows.at(1)));
        QVERIFY(!Acknowledged(lstRows.at(0)));
        // The other ticks stay on their rows.
        QCOMPARE(w.GetModel()->GetCheckedIds(), (QList<qint64>{lstRows.at(0), lstRows.at(2)}));
    }

    // New alarms arrive while the operator aims at an alarm: between the press and the release
    // of the click, or between the click and the Acknowledge button. The click, its check mark
    // and the acknowledgement act on the alarm that was pressed: the rows stay while the button
    // is held, the alarms that wait are counted over them, and they come once the press is over.
    void clickActsOnThePressedAlarm_data()
    {
        QTest::addColumn<int>("nRows");
        QTest::addColumn<bool>("bWhilePressed");
        QTest::newRow("long list, alarms between press and release") << 30 << true;
        QTest::newRow("long list, alarms between click and Acknowledge") << 30 << false;
        QTest::newRow("short list, alarms between press and release") << 3 << true;
        QTest::newRow("short list, alarms between click and Acknowledge") << 3 << false;
    }

    void clickActsOnThePressedAlarm()
    {
        QFETCH(int, nRows);
        QFETCH(bool, bWhilePressed);
        AlarmRecordLatest w;
        w.Reset();
        w.resize(1000, 600);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(!Raise(w, Levels(nRows)).isEmpty());
        AlarmRecordViewEx* pView = View(w);
        const qint64 lPressed = RowIds(w).at(1);
        const QPoint pt = pView->visualRect(w.GetModel()->index(1, ALarmRecordModelEx::ColSource)).center();
        Hover(pView, pt);
        QTest::mousePress(pView->viewport(), Qt::LeftButton, Qt::NoModifier, pt);
        if (bWhilePressed) {
            // The redraw waits for the button: the rows do not change under the press, and the
            // marker over them counts the alarms that wait.
            Arrive(w, {3, 4});
            QCOMPARE(w.GetModel()->rowCount(), nRows);
            QVERIFY(pView->GetHold()->Marker()->isVisible());
            QCOMPARE(pView->GetHold()->Marker()->text(), QStringLiteral("New alarms: 2"));
        }
        QTest::mouseRelease(pView->viewport(), Qt::LeftButton, Qt::NoModifier, pt);
        if (bWhilePressed)
            QCOMPARE(RowIds(w).at(pView->rowAt(pt.y())), lPressed);
        else
            Arrive(w, {3, 4});
        QCOMPARE(w.GetModel()->GetCheckedIds(), QList<qint64>{lPressed});
        // The pointer leaves for the Acknowledge button: every alarm is listed by then, and the
        // pressed one is still the selected and checked row.
        Leave(pView);
        QVERIFY(!pView->GetHold()->Marker()->isVisible());
        QCOMPARE(w.GetModel()->rowCount(), nRows + 2);
        QCOMPARE(w.GetModel()->GetCheckedIds(), QList<qint64>{lPressed});
        const QModelIndexList lstSelected = pView->selectionModel()->selectedRows();
        QCOMPARE(lstSelected.size(), 1);
        QCOMPARE(RowIds(w).at(lstSelected.first().row()), lPressed);

        testsupport::WhenShown<AlarmRecordConfirmDlg>(
            [](AlarmRecordConfirmDlg* pDlg) { pDlg->findChild<QPushButton*>(QStringLiteral("btnOk"))->click(); });
        AckButton(w)->click();
        QVERIFY(Acknowledged(lPressed));
        for (qint64 lId : RowIds(w))
            QVERIFY(!Acknowledged(lId));
        QCOMPARE(w.GetModel()->rowCount(), nRows + 1);
    }

    // The second click of a double click comes after new alarms have arrived: it still lands
    // on the alarm pressed first, which the double click acknowledges.
    void doubleClickActsOnThePressedAlarm_data()
    {
        QTest::addColumn<int>("nRows");
        QTest::newRow("short list") << 3;
        QTest::newRow("long list") << 30;
    }

    void doubleClickActsOnThePressedAlarm()
    {
        QFETCH(int, nRows);
        // However slowly the test runs, the second click comes within the double-click time.
        QApplication::setDoubleClickInterval(60000);
        AlarmRecordLatest w;
        w.Reset();
        w.resize(1000, 600);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(!Raise(w, Levels(nRows)).isEmpty());
        AlarmRecordViewEx* pView = View(w);
        const qint64 lPressed = RowIds(w).at(1);
        const QPoint pt = pView->visualRect(w.GetModel()->index(1, ALarmRecordModelEx::ColType)).center();
        Hover(pView, pt);
        QTest::mouseClick(pView->viewport(), Qt::LeftButton, Qt::NoModifier, pt);
        const QList<qint64> lstNew = Arrive(w, {2, 3});
        QVERIFY(!lstNew.isEmpty());
        testsupport::WhenShown<AlarmRecordConfirmDlg>(
            [](AlarmRecordConfirmDlg* pDlg) { pDlg->findChild<QPushButton*>(QStringLiteral("btnOk"))->click(); });
        // The second click: its press comes as a double click.
        QTest::mouseDClick(pView->viewport(), Qt::LeftButton, Qt::NoModifier, pt);
        QTest::mouseRelease(pView->viewport(), Qt::LeftButton, Qt::NoModifier, pt);
        QVERIFY(Acknowledged(lPressed));
        for (qint64 lId : lstNew)
            QVERIFY(!Acknowledged(lId));
        Leave(pView);
        QTRY_COMPARE(w.GetModel()->rowCount(), nRows + 1);
        QVERIFY(!RowIds(w).contains(lPressed));
    }

    // The pointer rests over the list, over a row or beside the rows, with a row selected or
    // not: a new alarm is on top at the next redraw, and the selected alarm stays selected.
    void newAlarmsShowUnderARestingPointer_data()
    {
        QTest::addColumn<int>("nRows");
        QTest::addColumn<bool>("bOverARow");
        QTest::addColumn<bool>("bSelected");
        QTest::newRow("short list, pointer over a row") << 2 << true << false;
        QTest::newRow("short list, pointer below the rows") << 2 << false << false;
        QTest::newRow("short list, a row selected") << 2 << true << true;
        QTest::newRow("long list, pointer over a row") << 30 << true << false;
        QTest::newRow("long list, a row selected") << 30 << true << true;
    }

    void newAlarmsShowUnderARestingPointer()
    {
        QFETCH(int, nRows);
        QFETCH(bool, bOverARow);
        QFETCH(bool, bSelected);
        AlarmRecordLatest w;
        w.Reset();
        w.resize(1000, 600);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(!Raise(w, Levels(nRows)).isEmpty());
        AlarmRecordViewEx* pView = View(w);
        const qint64 lSelected = RowIds(w).at(1);
        if (bSelected)
            pView->selectRow(1);
        const QPoint pt = bOverARow ? pView->visualRect(w.GetModel()->index(1, ALarmRecordModelEx::ColTime)).center()
                                    : QPoint(pView->viewport()->width() / 2, pView->viewport()->height() - 5);
        Hover(pView, pt);
        QCOMPARE(pView->rowAt(pt.y()) >= 0, bOverARow);

        // The library raises the alarm; the list's own timer draws it.
        const qint64 lNew = SimControl::RaiseAlarm(1200, 2, 4);
        QVERIFY(lNew > 0);
        QTRY_COMPARE_WITH_TIMEOUT(RowIds(w).value(0), lNew, kWaitMs);
        QCOMPARE(w.GetModel()->rowCount(), nRows + 1);
        QCOMPARE(pView->verticalScrollBar()->value(), 0);
        QCOMPARE(pView->rowAt(0), 0);
        QVERIFY(!pView->GetHold()->Marker()->isVisible());
        if (bSelected) {
            const QModelIndexList lstRows = pView->selectionModel()->selectedRows();
            QCOMPARE(lstRows.size(), 1);
            QCOMPARE(RowIds(w).at(lstRows.first().row()), lSelected);
        }
    }

    // An operator who has scrolled down to older alarms keeps them on screen while new ones come
    // above: the marker counts those, and its click brings the newest up.
    void scrolledDownCountsTheNewAbove()
    {
        AlarmRecordLatest w;
        w.Reset();
        w.resize(1000, 600);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(!Raise(w, Levels(40)).isEmpty());
        AlarmRecordViewEx* pView = View(w);
        const int nRowHeight = pView->rowHeight(0);
        pView->verticalScrollBar()->setValue(5 * nRowHeight);
        const QPoint pt = pView->visualRect(w.GetModel()->index(7, ALarmRecordModelEx::ColType)).center();
        Hover(pView, pt);
        const qint64 lUnder = RowIds(w).at(7);
        const qint64 lTop = RowIds(w).at(5);

        const QList<qint64> lstNew = Raise(w, {1, 2, 3});
        QVERIFY(!lstNew.isEmpty());
        QCOMPARE(RowIds(w).at(pView->rowAt(pt.y())), lUnder);
        QCOMPARE(RowIds(w).at(pView->rowAt(0)), lTop);
        QToolButton* pMarker = pView->GetHold()->Marker();
        QVERIFY(pMarker->isVisible());
        QCOMPARE(pMarker->text(), QStringLiteral("New alarms: 3"));
        // It stands over the rows, not over the header.
        QVERIFY(pView->viewport()->geometry().contains(pMarker->geometry().topLeft()));

        QTest::mouseClick(pMarker, Qt::LeftButton);
        QCOMPARE(pView->verticalScrollBar()->value(), 0);
        QCOMPARE(RowIds(w).mid(0, 3), lstNew);
        QVERIFY(!pMarker->isVisible());
        // Back at the top, new alarms come on top again.
        const QList<qint64> lstNewer = Raise(w, {4});
        QCOMPARE(RowIds(w).value(0), lstNewer.value(0));
        QVERIFY(!pMarker->isVisible());
    }

    // The top row shows whole after alarms come above rows kept in place and after alarms at
    // the end of a scrolled list are acknowledged.
    void topRowWholeAfterInsertOrAcknowledgement_data()
    {
        QTest::addColumn<bool>("bAcknowledge");
        QTest::newRow("insert with the top row cut") << false;
        QTest::newRow("acknowledgement at the end of the list") << true;
    }

    void topRowWholeAfterInsertOrAcknowledgement()
    {
        QFETCH(bool, bAcknowledge);
        AlarmRecordLatest w;
        w.Reset();
        w.resize(1000, 600);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(!Raise(w, Levels(30)).isEmpty());
        AlarmRecordViewEx* pView = View(w);
        QScrollBar* pBar = pView->verticalScrollBar();
        const int nRowHeight = pView->rowHeight(0);
        if (bAcknowledge) {
            // At the end of the list the top row is cut unless the rows happen to fill the
            // table exactly.
            for (int nHeight = 600; nHeight < 640; nHeight += 7) {
                w.resize(1000, nHeight);
                QCoreApplication::processEvents();
                pBar->setValue(pBar->maximum());
                if (pView->rowViewportPosition(pView->rowAt(0)) != 0)
                    break;
            }
            QVERIFY(pView->rowViewportPosition(pView->rowAt(0)) != 0);
            const int nLast = w.GetModel()->rowCount() - 1;
            Tick(w, nLast);
            Tick(w, nLast - 1);
            testsupport::WhenShown<AlarmRecordConfirmDlg>([](AlarmRecordConfirmDlg* pDlg) {
                pDlg->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
            });
            AckButton(w)->click();
            QCOMPARE(w.GetModel()->rowCount(), 28);
        } else {
            pBar->setValue(5 * nRowHeight + nRowHeight / 4);
            QVERIFY(pView->rowViewportPosition(pView->rowAt(0)) < 0);
            QVERIFY(!Raise(w, {2}).isEmpty());
        }
        QVERIFY(pBar->value() > 0);
        QCOMPARE(pView->rowViewportPosition(pView->rowAt(0)), 0);
    }

    // Alarms acknowledged elsewhere (the history page) leave the list too.
    void acknowledgedElsewhereLeaves()
    {
        AlarmRecordLatest w;
        w.Reset();
        w.show();
        const QList<qint64> lstIds = Raise(w, {0, 1, 2});
        QVERIFY(!lstIds.isEmpty());
        AlarmRecordConfirmDlg dlg;
        dlg.SetAlarmIds({lstIds.at(1)});
        dlg.findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
        QVERIFY(Acknowledged(lstIds.at(1)));
        QCOMPARE(RowIds(w), (QList<qint64>{lstIds.at(0), lstIds.at(2)}));
    }

    void permissionGovernsAcknowledgement_data()
    {
        QTest::addColumn<bool>("bPermitted");
        QTest::newRow("permitted") << true;
        QTest::newRow("not permitted") << false;
    }

    void permissionGovernsAcknowledgement()
    {
        QFETCH(bool, bPermitted);
        Messages msgs;
        AlarmRecordLatest w;
        SimControl::SetUserPermission("admin", AlarmRecordLatest::kAckPermission, bPermitted);
        w.Reset();
        w.show();
        QCOMPARE(AckButton(w)->isEnabled(), bPermitted);
        QVERIFY(!Raise(w, {3}).isEmpty());
        bool bDialog = false;
        testsupport::WhenShown<AlarmRecordConfirmDlg>([&bDialog](AlarmRecordConfirmDlg* pDlg) {
            bDialog = true;
            pDlg->reject();
        });
        emit View(w)->doubleClicked(w.GetModel()->index(0, ALarmRecordModelEx::ColType));
        if (bPermitted) {
            QTRY_VERIFY(bDialog);
            QVERIFY(msgs.All().isEmpty());
        } else {
            QCOMPARE(msgs.All(), QStringList{QStringLiteral("You do not have permission for this operation.")});
            QVERIFY(!bDialog);
        }
        QCOMPARE(w.GetModel()->rowCount(), 1);
    }

    void ticksNeverOutliveTheirRows()
    {
        AlarmRecordLatest w;
        w.Reset();
        w.show();
        QVERIFY(!Raise(w, {0, 1}).isEmpty());
        // The oldest alarm, ticked, is pushed out by 300 newer ones: its tick goes with it.
        Tick(w, 1);
        Tick(w, 0);
        const qint64 lNewer = RowIds(w).at(0);
        QList<int> lstLevels;
        for (int i = 0; i < 299; ++i)
            lstLevels << i % 5;
        QVERIFY(!Raise(w, lstLevels).isEmpty());
        QCOMPARE(w.GetModel()->rowCount(), 300);
        QCOMPARE(w.GetModel()->GetCheckedIds(), QList<qint64>{lNewer});
        // A new login starts without the last user's ticks.
        w.Reset();
        QCOMPARE(w.GetModel()->rowCount(), 0);
        QVERIFY(w.GetModel()->GetCheckedIds().isEmpty());
    }

    void headerTicksTheShownRows()
    {
        AlarmRecordLatest w;
        w.Reset();
        w.show();
        QVERIFY(!Raise(w, {0, 1, 2}).isEmpty());
        // Level 1 is filtered out: the header ticks the two shown rows, and again on a second
        // press, since not every record is ticked.
        w.findChildren<AlarmLevelCheck*>().at(1)->findChild<QCheckBox*>()->click();
        const QList<qint64> lstRows = RowIds(w);
        auto* pHeader = View(w)->horizontalHeader();
        const QPoint pt(pHeader->sectionViewportPosition(0) + 5, pHeader->height() / 2);
        QTest::mousePress(pHeader->viewport(), Qt::LeftButton, Qt::NoModifier, pt);
        QTest::mouseRelease(pHeader->viewport(), Qt::LeftButton, Qt::NoModifier, pt);
        QCOMPARE(w.GetModel()->GetCheckedIds(), (QList<qint64>{lstRows.at(0), lstRows.at(2)}));
        QTest::mousePress(pHeader->viewport(), Qt::LeftButton, Qt::NoModifier, pt);
        QTest::mouseRelease(pHeader->viewport(), Qt::LeftButton, Qt::NoModifier, pt);
        QCOMPARE(w.GetModel()->GetCheckedIds(), (QList<qint64>{lstRows.at(0), lstRows.at(2)}));
    }

    void soundSwitchFollowsTheTitleBar()
    {
        CAlarmParam param;
        QCOMPARE(m_site.svc()->GetSysConfig(SYS_CFG_ALARM, param), 0);
        param.m_bAlarmSound = 1;
        QCOMPARE(m_site.svc()->SetSysConfig(SYS_CFG_ALARM, param), 0);
        QVERIFY(SimControl::WaitEventsDelivered());
        AlarmRecordLatest w;
        FramePop pop(nullptr);
        auto* pButton = w.findChild<QPushButton*>(QStringLiteral("btnAlarmSound"));
        auto* pPopButton = pop.findChild<QPushButton*>(QStringLiteral("btnAlarmSound"));
        QVERIFY(pButton && pPopButton);
        QVERIFY(w.IsAlarmSoundOn());
        QVERIFY(pButton->styleSheet().contains(QStringLiteral("sound_on_normal.png")));

        // The title bar's switch turns it off: this list follows.
        pPopButton->click();
        QTRY_VERIFY(!w.IsAlarmSoundOn());
        QVERIFY(pButton->styleSheet().contains(QStringLiteral("sound_off_normal.png")));
        // And the reverse: the stored state and the title bar follow this list's switch.
        pButton->click();
        QTRY_VERIFY(pPopButton->styleSheet().contains(QStringLiteral("sound_on_normal.png")));
        QCOMPARE(m_site.svc()->GetSysConfig(SYS_CFG_ALARM, param), 0);
        QCOMPARE(param.m_bAlarmSound, 1);
        QVERIFY(w.IsAlarmSoundOn());
    }

    void leavesTheObserversWhenDestroyed()
    {
        auto* pList = new AlarmRecordLatest;
        const void* pAlarm = static_cast<IObserver<CAlarmBean>*>(pList);
        const void* pSound = static_cast<IObserver<int>*>(pList);
        QVERIFY(SimControl::IsObserverAttached(pAlarm));
        QVERIFY(SimControl::IsObserverAttached(pSound));
        // Copies still on their way die with the list.
        QVERIFY(SimControl::RaiseAlarm(501, MakeChnId(1, 2)) > 0);
        QVERIFY(SimControl::WaitEventsDelivered());
        delete pList;
        QCoreApplication::processEvents();
        QVERIFY(!SimControl::IsObserverAttached(pAlarm));
        QVERIFY(!SimControl::IsObserverAttached(pSound));
    }

private:
    LoggedInSite m_site;
    int m_nDoubleClickMs = 400;
};

TORVEL_TEST_MAIN(TestAlarmLatest)
#include "tst_alarm_latest.moc"
