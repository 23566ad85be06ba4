// The latest-alarm table's preview: which alarms open a window and in which mode, one window
// per source reused for the next alarm, the Preview icon's hit span, and the windows closing
// when the table is hidden.

#include "TestMain.h"
#include "alarm_delegate.h"
#include "alarm_record_model_ex.h"
#include "alarm_record_view_ex.h"
#include "txt_err_code.h"
#include "video_play.h"
#include "video_play_dlg.h"
#include "widget_form.h"

#include "CommonUtil.h"
#include "NativeWindowWatch.h"
#include "SimControl.h"
#include "TestSite.h"
#include "UiWatch.h"

#include <QDateTime>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

using testsupport::LoggedInSite;
using testsupport::Messages;

namespace {

// Builds an alarm with type 501 and level 1 from seconds since the epoch. The time is cast to int
// before it is turned into local time text.
CAlarmBean Alarm(long long lId, long long lSrcId, qint64 tAlarm)
{
    CAlarmBean alarm;
    alarm.m_lAlarmId = lId;
    alarm.m_nAlarmType = 501;
    alarm.m_nLevel = 1;
    alarm.m_lSrcId = lSrcId;
    alarm.m_strAlarmTime = CCommonUtil::GetLocalTimeString(static_cast<int>(tAlarm));
    alarm.m_strAlarmSrc = "camera";
    return alarm;
}

// A table as the alarm lists set it up: view, model and delegate over one list.
struct Table
{
    // The model and the delegate both hold a pointer to records, so Set must change records first
    // and then call Refresh.
    Table()
    {
        host.resize(900, 400);
        auto* pLayout = new QVBoxLayout(&host);
        view = new AlarmRecordViewEx(&host);
        pLayout->addWidget(view);
        model = new ALarmRecordModelEx(view, &records, &host);
        model->m_lstLevel = {0, 1, 2, 3, 4};
        view->setModel(model);
        view->setItemDelegate(new AlarmDelegate(view, &records, &host));
        // hidingTheTableClosesEveryWindow depends on this connection to reach the model when the
        // view is hidden.
        QObject::connect(view, &AlarmRecordViewEx::hideViewSig, model, &ALarmRecordModelEx::hideViewSlot);
        // The preview column is 100 px wide. The offsets in iconHitSpan are measured from this
        // column's left edge.
        view->setColumnWidth(ALarmRecordModelEx::ColPreview, 100);
        view->horizontalHeader()->setStretchLastSection(true);
    }
    // Replaces the whole list, then makes the model re-read it.
    void Set(const QList<CAlarmBean>& lst)
    {
        records = lst;
        model->Refresh();
    }

    // Owns the layout, view, model and delegate as its children.
    QWidget host;
    // The list that the model and the delegate read through their pointers.
    QList<CAlarmBean> records;
    AlarmRecordViewEx* view = nullptr;
    ALarmRecordModelEx* model = nullptr;
};

// The window the library draws the preview's video into is the preview's own video area, and
// the video plays there.
bool PlaysIntoItsOwnArea(WidgetForm* pWdt)
{
    // Passes only if the play area exists, the play handle is non-zero, the area's native id
    // equals that handle, and Qt maps the handle back to the same area. It then polls
    // AvPlayGetStatus for up to 20 s until the video reports that it is playing.
    VideoPlay* pPlay = pWdt->GetPlayDlg()->GetVideoWidget();
    auto* pArea = pPlay->findChild<QWidget*>(QStringLiteral("oVideoPlayArea"));
    const N_HWND hWnd = pPlay->GetPlayWnd();
    if (pArea == nullptr || hWnd == 0 || pArea->internalWinId() != static_cast<WId>(hWnd) ||
        QWidget::find(static_cast<WId>(hWnd)) != pArea)
        return false;
    return QTest::qWaitFor(
        [hWnd]() {
            CPlayStatusBean status;
            return CServiceManager::GetInstance()->AvPlayGetStatus(hWnd, status) == 0 && status.bPlaying;
        },
        20000);
}

qint64 Now()
{
    return QDateTime::currentSecsSinceEpoch();
}

// The middle of the longest recording the device keeps over the last two days: the simulated
// recordings leave gaps at set hours, so a fixed time before now would find one or not
// depending on when the test runs.
qint64 InsideARecording(CHN_ID lChn)
{
    RECORD_LIST lst;
    // Searches the device's own recordings from two days ago to ten minutes ago. It returns -1 if
    // the search fails, or if every recording has zero length.
    if (CServiceManager::GetInstance()->AvSearchRecord(lChn, RECORD_SRC_DEVICE, RECORD_TYPE_ALL, Now() - 2 * 86400,
                                                       Now() - 600, lst) != 0)
        return -1;
    qint64 tBest = -1;
    qint64 nLongest = 0;
    for (const CRecordBean& rec : lst) {
        if (rec.lEndTime - rec.lBeginTime > nLongest) {
            nLongest = rec.lEndTime - rec.lBeginTime;
            // For example, a recording from 1000 to 1600 gives a length of 600, and the result is
            // 1000 + 300 = 1300.
            tBest = rec.lBeginTime + nLongest / 2;
        }
    }
    return tBest;
}

} // namespace

class TestAlarmPreview : public QObject
{
    Q_OBJECT

private slots:
    // Runs once. The site, the seeded device and m_tRecorded are shared by every case.
    void initTestCase()
    {
        QVERIFY(m_site.isLoggedIn());
        // A camera of the kind that records on its own, a cloud account's device under this
        // client's management: its alarms are previewed from its own recordings rather than live.
        const DEV_ID lCloudDev = SimControl::SeedCloudDevice("cloudtest", ALarmRecordModelEx::kRecordingDevType1,
                                                             "Rooftop Cloud Cam", 1, true);
        // Channel 0 of the seeded cloud device.
        m_lCloud = MakeChnId(lCloudDev, 0);
        m_lLobby = testsupport::VideoChannelNamed(QStringLiteral("Lobby Entrance"));
        m_lBackGate = testsupport::VideoChannelNamed(QStringLiteral("Back Gate Cam"));
        m_lDome = testsupport::VideoChannelNamed(QStringLiteral("PTZ Dome"));
        QVERIFY(lCloudDev > 0 && m_lLobby > 0 && m_lBackGate > 0 && m_lDome > 0);
        CDeviceBean dev;
        QCOMPARE(m_site.svc()->DevGetElement(m_lCloud, dev), 0);
        // Confirms the seeded device kept the recording type, which decides whether its alarms are
        // previewed from recordings.
        QCOMPARE(dev.m_nDevType, ALarmRecordModelEx::kRecordingDevType1);
        // Alarms of the recording device are placed inside one of its recordings, two minutes
        // apart, whatever the hour the test runs at.
        m_tRecorded = InsideARecording(m_lCloud);
        // With no recording found, every case that uses the cloud camera would be meaningless, so
        // setup fails here.
        QVERIFY(m_tRecorded > 0);
    }
    void cleanup()
    {
        SimControl::ClearFaults();
        // Some dome rows change the dome's device status, so it is reset to 0 after each case.
        SimControl::SetDeviceStatus(DevIdOfChn(m_lDome), 0);
    }

    // nFault makes the next AvSearchRecord fail. An nAgo of -86400 puts the alarm a day ahead of
    // now, outside any recording, and the window then opens live with the "no recording" text. A
    // failed search also falls back to live but shows the error code's text.
    void opensInTheRightMode_data()
    {
        QTest::addColumn<QString>("strSource");
        QTest::addColumn<int>("nAgo");
        QTest::addColumn<int>("nFault");
        QTest::addColumn<QStringList>("lstMsg");
        QTest::addColumn<bool>("bWindow");
        QTest::addColumn<bool>("bLive");
        const QString strNone = QStringLiteral("No recording found within the specified period of time.");
        // seconds before now; a recording device has recordings over the last days only
        QTest::newRow("device gone") << "gone" << 3600 << 0 << QStringList{"The device does not exist."} << false
                                     << false;
        QTest::newRow("device offline") << "back gate" << 3600 << 0 << QStringList{"The device is offline."} << false
                                        << false;
        QTest::newRow("online in server mode") << "dome 2014" << 3600 << 0 << QStringList{} << true << true;
        QTest::newRow("online, alarm binding failed") << "dome 5095" << 3600 << 0 << QStringList{} << true << true;
        QTest::newRow("ordinary device plays live") << "lobby" << 3600 << 0 << QStringList{} << true << true;
        // 0: a time inside one of the device's recordings
        QTest::newRow("recording device with recordings") << "cloud" << 0 << 0 << QStringList{} << true << false;
        QTest::newRow("recording search failed")
            << "cloud" << 3600 << int(SVC_ERR_TIMEOUT)
            << QStringList{TxtErrCode::GetInstance()->GetErrorText(SVC_ERR_TIMEOUT)} << true << true;
        QTest::newRow("no recording in the span") << "cloud" << -86400 << 0 << QStringList{strNone} << true << true;
    }

    void opensInTheRightMode()
    {
        QFETCH(QString, strSource);
        QFETCH(int, nAgo);
        QFETCH(int, nFault);
        QFETCH(QStringList, lstMsg);
        QFETCH(bool, bWindow);
        QFETCH(bool, bLive);
        long long lSrc = 0;
        if (strSource == QLatin1String("gone"))
            lSrc = MakeChnId(9999, 0);
        else if (strSource == QLatin1String("back gate"))
            lSrc = m_lBackGate;
        else if (strSource.startsWith(QLatin1String("dome"))) {
            lSrc = m_lDome;
            // mid(5) skips "dome ", so "dome 2014" sets status 2014 and "dome 5095" sets 5095.
            // Both rows still open a live window with no message.
            QCOMPARE(SimControl::SetDeviceStatus(DevIdOfChn(m_lDome), strSource.mid(5).toInt()), 0);
        } else if (strSource == QLatin1String("lobby"))
            lSrc = m_lLobby;
        else
            lSrc = m_lCloud;
        // Only the "recording search failed" row sets a fault.
        if (nFault != 0)
            SimControl::FailNext("AvSearchRecord", 1, nFault);

        Messages msgs;
        Table t;
        t.host.show();
        qint64 tAlarm = Now() - nAgo;
        if (nAgo == 0) {
            tAlarm = InsideARecording(lSrc);
            QVERIFY(tAlarm > 0);
        }
        t.Set({Alarm(1, lSrc, tAlarm)});
        // Calls the slot directly with the row, without any click.
        t.model->openPreviewSlot(0);
        QCOMPARE(msgs.All(), lstMsg);
        // The preview windows are kept in a map keyed by the source's channel id.
        QCOMPARE(t.model->GetPreviewWindows().size(), bWindow ? 1 : 0);
        if (!bWindow)
            return;
        WidgetForm* pWdt = t.model->GetPreviewWindows().value(lSrc);
        QVERIFY(pWdt && pWdt->isVisible());
        QCOMPARE(pWdt->GetPlayDlg()->IsLive(), bLive);
        QCOMPARE(pWdt->m_lId, lSrc);
        QVERIFY(pWdt->windowFlags() & Qt::WindowStaysOnTopHint);
        // With no other parent set, the window's parent is the view.
        QCOMPARE(pWdt->parentWidget(), static_cast<QWidget*>(t.view));
        CDeviceBean dev;
        QCOMPARE(m_site.svc()->DevGetElement(lSrc, dev), 0);
        // The title is the name of the device that DevGetElement returns for the source id.
        QCOMPARE(pWdt->GetTitle(), QString::fromStdString(dev.m_strName));
        // The window lies beside the table, never above or below it.
        const int nTop = t.view->mapToGlobal(QPoint(0, 0)).y();
        // Passes when the window's top is not above the view's top, or when the window is taller
        // than the view.
        QVERIFY(pWdt->y() >= nTop || pWdt->height() > t.view->height());
    }

    // Live and recorded previews both draw into the window they show, also after a second
    // alarm of the same source reuses the window, whichever window parents them.
    void videoPlaysInThePreview_data()
    {
        QTest::addColumn<bool>("bOtherParent");
        QTest::newRow("under the table") << false;
        QTest::newRow("under the main window") << true;
    }

    void videoPlaysInThePreview()
    {
        QFETCH(bool, bOtherParent);
        QWidget mainWindow;
        Table t;
        if (bOtherParent)
            t.model->SetPreviewParent(&mainWindow);
        t.host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&t.host));
        // Alarms 2 and 3 share the cloud source. Only alarm 2 is opened at first, and alarm 3
        // later reuses its window.
        t.Set({Alarm(1, m_lLobby, Now() - 60), Alarm(2, m_lCloud, m_tRecorded), Alarm(3, m_lCloud, m_tRecorded - 120)});
        // Started before the windows open, so any native window replaced around a play area while
        // opening is recorded. The list must stay empty.
        NativeWindowWatch watch;
        t.model->openPreviewSlot(0);
        t.model->openPreviewSlot(1);
        WidgetForm* pLive = t.model->GetPreviewWindows().value(m_lLobby);
        WidgetForm* pRecorded = t.model->GetPreviewWindows().value(m_lCloud);
        QVERIFY(pLive && pRecorded);
        QCOMPARE(pLive->parentWidget(), bOtherParent ? &mainWindow : static_cast<QWidget*>(t.view));
        QVERIFY(pLive->isWindow());
        QVERIFY(QTest::qWaitForWindowExposed(pLive));
        for (WidgetForm* pWdt : {pLive, pRecorded}) {
            const QStringList lst = watch.ReplacedAround(
                pWdt->GetPlayDlg()->GetVideoWidget()->findChild<QWidget*>(QStringLiteral("oVideoPlayArea")));
            QVERIFY2(lst.isEmpty(), qPrintable(lst.join(QLatin1Char(' '))));
        }
        QVERIFY(PlaysIntoItsOwnArea(pLive));
        QVERIFY(PlaysIntoItsOwnArea(pRecorded));
        t.model->openPreviewSlot(2);
        // Alarm 3 reuses the recorded window, and the video must still play into that same area.
        QVERIFY(PlaysIntoItsOwnArea(pRecorded));
    }

    void oneWindowPerSourceReused()
    {
        Table t;
        t.host.show();
        t.Set({Alarm(1, m_lCloud, m_tRecorded), Alarm(2, m_lCloud, m_tRecorded - 120), Alarm(3, m_lLobby, Now() - 60)});
        t.model->openPreviewSlot(0);
        // QPointer turns null once the window is deleted, which the QTRY checks below wait for.
        QPointer<WidgetForm> pFirst = t.model->GetPreviewWindows().value(m_lCloud);
        QVERIFY(pFirst);
        t.model->openPreviewSlot(1);
        // A second alarm from the same source leaves one window in the map, and it is the same
        // window.
        QCOMPARE(t.model->GetPreviewWindows().size(), 1);
        QCOMPARE(t.model->GetPreviewWindows().value(m_lCloud), pFirst.data());
        t.model->openPreviewSlot(2);
        QCOMPARE(t.model->GetPreviewWindows().size(), 2);

        // Closed by the operator: the window leaves the map and goes once its close is over.
        pFirst->close();
        QCOMPARE(t.model->GetPreviewWindows().size(), 1);
        QTRY_VERIFY(pFirst.isNull());
        // Reopening alarm 1 after the close makes a new window, so the map holds two again.
        t.model->openPreviewSlot(0);
        QCOMPARE(t.model->GetPreviewWindows().size(), 2);
    }

    void hidingTheTableClosesEveryWindow()
    {
        Table t;
        t.host.show();
        t.Set({Alarm(1, m_lCloud, m_tRecorded), Alarm(2, m_lLobby, Now() - 60)});
        t.model->openPreviewSlot(0);
        t.model->openPreviewSlot(1);
        QPointer<WidgetForm> pA = t.model->GetPreviewWindows().value(m_lCloud);
        QPointer<WidgetForm> pB = t.model->GetPreviewWindows().value(m_lLobby);
        QVERIFY(pA && pB);
        t.host.hide();
        // The map must be empty right after the hide; the windows themselves are deleted later,
        // hence the QTRY that follows.
        QVERIFY(t.model->GetPreviewWindows().isEmpty());
        QTRY_VERIFY(pA.isNull() && pB.isNull());
    }

    void lostVideoClosesTheWindow()
    {
        Messages msgs;
        Table t;
        t.host.show();
        t.Set({Alarm(1, m_lLobby, Now() - 60)});
        t.model->openPreviewSlot(0);
        QPointer<WidgetForm> pWdt = t.model->GetPreviewWindows().value(m_lLobby);
        QVERIFY(pWdt);
        // Emitting closePlayView stands for lost video. The message names the source's device,
        // here NVR-HQ, and the window leaves the map and is deleted.
        emit pWdt->closePlayView();
        QCOMPARE(msgs.All(), QStringList{QStringLiteral("NVR-HQ is disconnected from the network.")});
        QVERIFY(t.model->GetPreviewWindows().isEmpty());
        QTRY_VERIFY(pWdt.isNull());
    }

    // Offsets are measured from the preview column's left edge. Offsets 27 to 41 hit and 26 and 42
    // miss, so the icon spans the 15 px from 27 up to but not including 42.
    void iconHitSpan_data()
    {
        QTest::addColumn<int>("nOffset");
        QTest::addColumn<bool>("bHit");
        QTest::newRow("left of the icon") << 10 << false;
        QTest::newRow("on its left edge") << 26 << false;
        QTest::newRow("just inside") << 27 << true;
        QTest::newRow("middle") << 30 << true;
        QTest::newRow("last pixel") << 41 << true;
        QTest::newRow("on its right edge") << 42 << false;
    }

    void iconHitSpan()
    {
        QFETCH(int, nOffset);
        QFETCH(bool, bHit);
        Table t;
        t.host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&t.host));
        t.Set({Alarm(1, m_lLobby, Now() - 60)});
        // Repaints so the delegate has drawn the icon before the mouse moves over it.
        t.view->viewport()->repaint();
        const QRect rc = t.view->visualRect(t.model->index(0, ALarmRecordModelEx::ColPreview));
        const QPoint pt(rc.left() + nOffset, rc.center().y());
        QMouseEvent move(QEvent::MouseMove, pt, t.view->viewport()->mapToGlobal(pt), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(t.view->viewport(), &move);
        // The hover row is 0 on a hit and -1 otherwise, and the cursor becomes a pointing hand
        // only on a hit.
        QCOMPARE(t.view->GetHoverIconRow(), bHit ? 0 : -1);
        QCOMPARE(t.view->cursor().shape(), bHit ? Qt::PointingHandCursor : Qt::ArrowCursor);
        QSignalSpy spy(t.view, &AlarmRecordViewEx::openPreviewSig);
        // A press emits openPreviewSig once on a hit and not at all elsewhere.
        QTest::mousePress(t.view->viewport(), Qt::LeftButton, Qt::NoModifier, pt);
        QCOMPARE(spy.count(), bHit ? 1 : 0);
        QTest::mouseRelease(t.view->viewport(), Qt::LeftButton, Qt::NoModifier, pt);
    }

    // Every row's icon answers a press where it is drawn, whichever cell was painted last and
    // without the mouse having moved over it first; so does a row that changed and is not
    // painted yet.
    void everyRowsIconAnswersAPress()
    {
        Table t;
        t.host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&t.host));
        t.Set({Alarm(1, m_lLobby, Now() - 60), Alarm(2, m_lBackGate, Now() - 61), Alarm(3, m_lDome, Now() - 62)});
        t.view->viewport()->repaint();
        QSignalSpy spy(t.view, &AlarmRecordViewEx::openPreviewSig);
        auto press = [&t](int nRow) {
            const QRect rc = t.view->visualRect(t.model->index(nRow, ALarmRecordModelEx::ColPreview));
            // Offset 30 lies inside the icon span that iconHitSpan checks.
            const QPoint pt(rc.left() + 30, rc.center().y());
            QTest::mousePress(t.view->viewport(), Qt::LeftButton, Qt::NoModifier, pt);
            QTest::mouseRelease(t.view->viewport(), Qt::LeftButton, Qt::NoModifier, pt);
        };
        // Presses rows out of order so that the row pressed is often not the cell painted last.
        for (int nRow : {0, 2, 1}) {
            press(nRow);
            QCOMPARE(spy.count(), 1);
            QCOMPARE(spy.takeFirst().at(0).toInt(), nRow);
        }
        // Adding a newer alarm at the top shifts the rows down. Row 3 is pressed with no repaint
        // in between.
        t.Set({Alarm(4, m_lLobby, Now() - 59), Alarm(1, m_lLobby, Now() - 60), Alarm(2, m_lBackGate, Now() - 61),
               Alarm(3, m_lDome, Now() - 62)});
        press(3);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.takeFirst().at(0).toInt(), 3);
    }

    void rowsBeyond300HaveNoIcon()
    {
        Table t;
        QList<CAlarmBean> lst;
        // 301 alarms, one second apart, give rows 0 to 300.
        for (int i = 0; i < 301; ++i)
            lst << Alarm(i + 1, m_lLobby, Now() - i);
        t.Set(lst);
        t.host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&t.host));
        t.view->scrollToBottom();
        // Lets the scroll take effect before row 300's rectangle is read.
        QCoreApplication::processEvents();
        const QRect rcLast = t.view->visualRect(t.model->index(300, ALarmRecordModelEx::ColPreview));
        const QPoint pt(rcLast.left() + 30, rcLast.center().y());
        QSignalSpy spy(t.view, &AlarmRecordViewEx::openPreviewSig);
        QTest::mousePress(t.view->viewport(), Qt::LeftButton, Qt::NoModifier, pt);
        // Row 300, the 301st row, sends no preview signal when pressed.
        QCOMPARE(spy.count(), 0);
    }

private:
    // Logged in once, together with the test object, and used by every case.
    LoggedInSite m_site;
    CHN_ID m_lCloud = 0;
    CHN_ID m_lLobby = 0;
    CHN_ID m_lBackGate = 0;
    CHN_ID m_lDome = 0;
    qint64 m_tRecorded = 0;
};

TORVEL_TEST_MAIN(TestAlarmPreview)
#include "tst_alarm_preview.moc"
