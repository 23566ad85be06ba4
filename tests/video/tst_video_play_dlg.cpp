// The pop-up video dialog: one video window on its own library screen that always fills the
// dialog, live play on the sub stream that replaces what played before, recordings handed in
// by the caller, and no drops.

#include "TestMain.h"
#include "video_play.h"
#include "video_play_dlg.h"

#include "TestSite.h"

#include <QMimeData>
#include <QtTest>

using testsupport::LoggedInSite;

namespace {

const CHN_ID kLobby = MakeChnId(1, 0);
const CHN_ID kSecond = MakeChnId(1, 1);

CPlayStatusBean LibraryStatus(N_HWND h)
{
    CPlayStatusBean st;
    CServiceManager::GetInstance()->AvPlayGetStatus(h, st);
    return st;
}

} // namespace

class TestVideoPlayDlg : public QObject
{
    Q_OBJECT

private slots:
    void windowFillsDialog()
    {
        LoggedInSite site;
        QWidget parent;
        auto* pDlg = new VideoPlayDlg(true, &parent);
        QCOMPARE(pDlg->objectName(), QStringLiteral("VideoPlayDlg"));
        QVERIFY(!pDlg->isWindow());
        VideoPlay* pPlay = pDlg->GetVideoWidget();
        QCOMPARE(pPlay->GetScreenId(), VideoPlayDlg::kScreenId);
        QCOMPARE(pPlay->GetWndIndex(), 0);
        QVERIFY(pPlay->IsLive());
        QVERIFY(!pPlay->acceptDrops());
        parent.resize(640, 480);
        parent.show();
        const QList<QSize> sizes{QSize(400, 300), QSize(333, 211), QSize(801, 599)};
        for (const QSize& size : sizes) {
            pDlg->resize(size);
            QTRY_COMPARE(pPlay->geometry(), QRect(QPoint(0, 0), size));
        }
    }

    void recordWindowIsNotLive()
    {
        LoggedInSite site;
        VideoPlayDlg dlg(false);
        QVERIFY(!dlg.IsLive());
        QVERIFY(!dlg.GetVideoWidget()->IsLive());
    }

    void secondLivePlayReplacesFirst()
    {
        LoggedInSite site;
        VideoPlayDlg dlg(true);
        dlg.resize(400, 300);
        dlg.show();
        VideoPlay* pPlay = dlg.GetVideoWidget();
        dlg.PlayLive(kLobby);
        dlg.PlayLive(kSecond);
        QTRY_VERIFY(pPlay->GetPlayStatus().bPlaying && pPlay->GetPlayStatus().lChnId == kSecond);
        const CPlayStatusBean st = LibraryStatus(pPlay->GetPlayWnd());
        QCOMPARE(st.lChnId, kSecond);
        QCOMPARE(st.nStream, 1);
    }

    void recordsHandedInArePlayed()
    {
        LoggedInSite site;
        VideoPlayDlg dlg(false);
        dlg.resize(400, 300);
        dlg.show();
        // Recordings have gaps that depend on the hour: search a whole day before now, so that
        // the test finds some whatever time it runs, and play the first one found.
        const N_TIME_T lNow = QDateTime::currentSecsSinceEpoch();
        RECORD_LIST lstRecord;
        QCOMPARE(
            CServiceManager::GetInstance()->AvSearchRecord(kLobby, 2, 18, lNow - 25 * 3600, lNow - 3600, lstRecord), 0);
        QVERIFY(!lstRecord.empty());
        const CRecordBean first = lstRecord.front();
        lstRecord = RECORD_LIST{first};
        VideoPlay* pPlay = dlg.GetVideoWidget();
        dlg.PlayRecord(kLobby, first.lBeginTime, first.lEndTime, lstRecord);
        QTRY_VERIFY(pPlay->GetPlayStatus().bPlaying);
        QCOMPARE(pPlay->GetPlayStatus().lChnId, kLobby);
        QVERIFY(pPlay->GetPlayStatus().enPlayType >= 3);
    }
};

TORVEL_TEST_MAIN(TestVideoPlayDlg)
#include "tst_video_play_dlg.moc"
