// A video window's snapshots and recordings against the stand-in: series lengths, pictures that
// really exist and decode, the area-zoom composition, the manual snapshot dialog's stored format
// (also when the window or the client goes away during it), local recording start refusals and
// failures, a recording file that grows, and central recording.

#include "TestMain.h"
#include "manual_snap.h"
#include "pop_info.h"
#include "txt_err_code.h"
#include "video_play.h"
#include "video_play_ctrl.h"
#include "video_play_status_bean.h"

#include "SimControl.h"
#include "TestSite.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

using testsupport::LoggedInSite;

namespace {

// Drives VideoPlay windows on a logged-in site and checks what their snapshot and recording
// commands leave behind: files announced through snap_finished, messages shown by the PopInfo bar,
// the stored SYS_CFG_SNAPSHOT settings, and the play status both as the window keeps it and as
// AvPlayGetStatus reports it. The cases share those stored settings, so cleanup puts them back to
// format 1, count 3, interval 1 and mode 0, clears injected faults and sets CPU load to 12 after
// every case. Cases needing a picture take a window from PlayingWindow, which waits until the
// channel really plays.
const CHN_ID kLobby = MakeChnId(1, 0);

CServiceManager* Svc()
{
    return CServiceManager::GetInstance();
}

// Reads the whole snapshot record first and changes only these four fields, so the save path and
// every other setting stay as they were; in the cases below format 1 gives .jpg files, format 0
// .bmp, and mode 1 opens the manual snapshot dialog.
void SetSnapshotConfig(int nFormat, int nCount, int nInterval, int nMode)
{
    CSnapshotParam param;
    Svc()->GetSysConfig(SYS_CFG_SNAPSHOT, param);
    param.m_nFormat = nFormat;
    param.m_nSnapCount = nCount;
    param.m_nSnapInterval = nInterval;
    param.m_nSnapMode = nMode;
    Svc()->SetSysConfig(SYS_CFG_SNAPSHOT, param);
}

// Reads a fresh copy on every call, so a check sees what another step wrote in the meantime.
CSnapshotParam SnapshotConfig()
{
    CSnapshotParam param;
    Svc()->GetSysConfig(SYS_CFG_SNAPSHOT, param);
    return param;
}

// Every message the bar shows, in order.
struct Messages
{
    // Interval 1 lets messages reach already_show_msg without waiting, and connecting through ctx
    // ends the connection when this object goes, so a later case's messages never land in a
    // destroyed list.
    Messages()
    {
        // A fresh bar: what earlier cases left waiting is not this case's.
        PopInfo::ReleaseInstance();
        PopInfo::GetInstance()->SetInterval(1);
        QObject::connect(PopInfo::GetInstance(), &PopInfo::already_show_msg, &ctx,
                         [this](PopMsg& msg) { lst.append(msg); });
    }
    // Releasing again on the way out drops whatever this case left queued, so the next case also
    // starts from an empty bar.
    ~Messages() { PopInfo::ReleaseInstance(); }
    // True if a message of this kind with exactly this text was shown; the cases use kind 0 for
    // error texts, 1 for notices such as the CPU refusal and 2 for the snapshot success.
    bool Has(int nKind, const QString& strText) const
    {
        for (const PopMsg& m : lst)
            if (m.nType == nKind && m.strMsg == strText)
                return true;
        return false;
    }
    QObject ctx;
    QList<PopMsg> lst;
};

// The pictures a window announces (their argument is a reference, which a signal spy cannot keep).
struct SnapSpy
{
    // The lambda is tied to ctx, so once the spy is destroyed a later snapshot from the same
    // window no longer writes into its list.
    explicit SnapSpy(VideoPlay* pWnd)
    {
        QObject::connect(pWnd, &VideoPlay::snap_finished, &ctx, [this](QString& strPath) { lst << strPath; });
    }
    int count() const { return lst.size(); }
    void clear() { lst.clear(); }
    QObject ctx;
    QStringList lst;
};

} // namespace

// QtTest runs each slot as one case in declaration order, with cleanup after every one; the site
// from initTestCase is shared by all cases and torn down only in cleanupTestCase.
class TestVideoCapture : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void continuousSeriesLength_data();
    void continuousSeriesLength();
    void snapshotFileDecodes_data();
    void snapshotFileDecodes();
    void snapshotWithoutCapabilityOrFailingIsNoFile();
    void fisheyeSnapshotAnnouncesDewarpedPicture_data();
    void fisheyeSnapshotAnnouncesDewarpedPicture();
    void areaZoomComposition();
    void areaZoomCompositionLeavesFileOnEmptyArea();

    void manualModeForcesBmpAndRestoresFormat();
    void manualFormatRestoredWhenWindowGoesDuringDialog();
    void manualFormatRecoveredAfterClientEnded();

    void localRecordingCpuLimit_data();
    void localRecordingCpuLimit();
    void localRecordingStartFailureReported();
    void localRecordingFileGrows();
    void centralRecordingTogglesAndReports();

private:
    std::unique_ptr<VideoPlay> PlayingWindow(CHN_ID lChn = kLobby);

    std::unique_ptr<LoggedInSite> m_site;
};

void TestVideoCapture::initTestCase()
{
    m_site = std::make_unique<LoggedInSite>();
    QVERIFY(m_site->isLoggedIn());
}

void TestVideoCapture::cleanupTestCase()
{
    m_site.reset();
}

void TestVideoCapture::cleanup()
{
    // Resets what a failed case could leave behind: pending FailNext faults, a raised CPU figure
    // that would refuse local recording, and snapshot settings that would put the next case into
    // manual mode or another format.
    SimControl::ClearFaults();
    SimControl::SetCpuUtilization(12);
    SetSnapshotConfig(1, 3, 1, 0);
}

// Returns null rather than a window that never started when playing does not begin within ten
// seconds, so the caller's QVERIFY(w) fails at once instead of later on a missing picture; 255 is
// the stream value the auto-stream menu entry also sends.
std::unique_ptr<VideoPlay> TestVideoCapture::PlayingWindow(CHN_ID lChn)
{
    auto w = std::make_unique<VideoPlay>(true, 0, 0, nullptr, 3);
    w->resize(352, 288);
    w->show();
    w->PlayChannel(lChn, 255);
    if (!QTest::qWaitFor([&] { return w->GetPlayStatus().bPlaying != 0; }, 10000))
        return nullptr;
    return w;
}

void TestVideoCapture::continuousSeriesLength_data()
{
    QTest::addColumn<int>("nCount");
    QTest::addColumn<int>("nPictures");
    // Counts below 2 never come from the settings page; the series still ends.
    QTest::newRow("count 0: one picture") << 0 << 1;
    QTest::newRow("count 1: one picture") << 1 << 1;
    QTest::newRow("count 2") << 2 << 2;
    QTest::newRow("count 3") << 3 << 3;
}

// Rows 0 and 1 both expect one picture: the first picture is already the whole series, and the
// timer must not go on producing more.
void TestVideoCapture::continuousSeriesLength()
{
    QFETCH(int, nCount);
    QFETCH(int, nPictures);
    auto w = PlayingWindow();
    QVERIFY(w);
    SetSnapshotConfig(1, nCount, 1, 0);
    SnapSpy spy(w.get());

    w->onClickContinuousSnap();
    // One picture at once; the rest one a tick, the timer stopping at the last one.
    QCOMPARE(spy.count(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(spy.count(), nPictures, 20000);
    // Checked after the last picture, so a timer still running would show here even if no further
    // file arrived.
    QVERIFY(!w->IsSnapSeriesRunning());
    // Every announced path must decode, so an announced but empty or missing file fails.
    for (const QString& strPath : spy.lst)
        QVERIFY2(!QImage(strPath).isNull(), qPrintable(strPath));

    // A new series restarts the count.
    spy.clear();
    // The second series starts through ClickContinuousSnap and must again stop at nPictures; a
    // count carried over from the first series would give too few or too many.
    w->ClickContinuousSnap();
    QTRY_COMPARE_WITH_TIMEOUT(spy.count(), nPictures, 20000);
    QVERIFY(!w->IsSnapSeriesRunning());
}

void TestVideoCapture::snapshotFileDecodes_data()
{
    QTest::addColumn<int>("nFormat");
    QTest::addColumn<QString>("strSuffix");
    QTest::addColumn<QByteArray>("strReaderFormat");
    QTest::newRow("JPEG") << 1 << "jpg" << QByteArray("jpeg");
    QTest::newRow("BMP") << 0 << "bmp" << QByteArray("bmp");
}

void TestVideoCapture::snapshotFileDecodes()
{
    QFETCH(int, nFormat);
    QFETCH(QString, strSuffix);
    QFETCH(QByteArray, strReaderFormat);
    Messages msgs;
    auto w = PlayingWindow();
    QVERIFY(w);
    SetSnapshotConfig(nFormat, 3, 1, 0);
    SnapSpy spy(w.get());

    w->onClickSnap();
    QCOMPARE(spy.count(), 1);
    const QString strPath = spy.lst.at(0);
    QCOMPARE(QFileInfo(strPath).suffix(), strSuffix);
    // The suffix alone proves nothing about the bytes, so the file is also opened with a reader
    // whose format must match the row and whose image must be non-empty.
    QImageReader reader(strPath);
    QCOMPARE(reader.format(), strReaderFormat);
    const QImage img = reader.read();
    QVERIFY(!img.isNull());
    QVERIFY(img.width() > 0 && img.height() > 0);
    // The picture must sit inside the configured save folder; both sides are compared as absolute
    // paths so a relative setting still matches.
    QVERIFY(QFileInfo(strPath).absolutePath().startsWith(
        QDir(QString::fromStdString(SnapshotConfig().m_strSavePath)).absolutePath()));

    // The success message names the file and opens its folder.
    QTRY_VERIFY(!msgs.lst.isEmpty());
    const PopMsg& msg = msgs.lst.first();
    QCOMPARE(msg.nType, 2);
    QVERIFY2(msg.strMsg.contains(QFileInfo(strPath).fileName()), qPrintable(msg.strMsg));
    // The message's folder ends with a forward slash while its file path uses native separators;
    // the test pins both forms.
    QCOMPARE(QString::fromStdString(msg.strPath), QFileInfo(strPath).absolutePath() + QLatin1Char('/'));
    QCOMPARE(QString::fromStdString(msg.strFile), QDir::toNativeSeparators(strPath));
}

void TestVideoCapture::snapshotWithoutCapabilityOrFailingIsNoFile()
{
    Messages msgs;
    // An idle window has no snapshot capability: nothing, not even a message.
    VideoPlay idle(true, 1, 0, nullptr, 3);
    SnapSpy spyIdle(&idle);
    idle.Snap();
    QCOMPARE(spyIdle.count(), 0);

    auto w = PlayingWindow();
    QVERIFY(w);
    SnapSpy spy(w.get());
    // One AvSnapshot call is made to fail: no file may be announced and exactly one message, the
    // kind-0 text for SVC_ERR_FILE_WRITE, is shown.
    SimControl::FailNext("AvSnapshot", 1, SVC_ERR_FILE_WRITE);
    w->Snap();
    QCOMPARE(spy.count(), 0);
    QTRY_VERIFY(msgs.Has(0, TxtErrCode::GetInstance()->GetErrorText(SVC_ERR_FILE_WRITE)));
    QCOMPARE(msgs.lst.size(), 1);
}

void TestVideoCapture::fisheyeSnapshotAnnouncesDewarpedPicture_data()
{
    QTest::addColumn<int>("nDisplay");
    QTest::addColumn<int>("nPictures");
    QTest::newRow("PTZ display mode") << 1 << 2;
    QTest::newRow("no PTZ display mode") << 0 << 1;
}

void TestVideoCapture::fisheyeSnapshotAnnouncesDewarpedPicture()
{
    QFETCH(int, nDisplay);
    QFETCH(int, nPictures);
    CHN_ID lFisheye = -1;
    // Scans devices 1 to 40 and channels 0 to 7 for the first name containing Fisheye; the inner
    // break ends the channel loop and the lFisheye check ends the device loop.
    for (DEV_ID d = 1; d <= 40 && lFisheye < 0; ++d) {
        for (int i = 0; i < 8; ++i) {
            CChannelBean chn;
            if (Svc()->GetChnInfo(MakeChnId(d, i), chn) == 0 && chn.m_strChnName.find("Fisheye") != std::string::npos) {
                lFisheye = MakeChnId(d, i);
                break;
            }
        }
    }
    QVERIFY(lFisheye > 0);
    auto w = PlayingWindow(lFisheye);
    QVERIFY(w);
    // Per the rows, display mode 1 makes one snapshot announce a second, dewarped picture, and
    // mode 0 only the plain one.
    QCOMPARE(Svc()->AvSetFishEyePtzFixMode(w->GetPlayWnd(), nDisplay, 0), 0);
    SnapSpy spy(w.get());
    w->Snap();
    QCOMPARE(spy.count(), nPictures);
    const QStringList paths = spy.lst;
    // The dewarped copy keeps the first picture's folder and suffix and adds _fisheye to its base
    // name, e.g. dir/x.jpg and dir/x_fisheye.jpg.
    if (nPictures == 2) {
        const QFileInfo first(paths.at(0));
        QCOMPARE(paths.at(1), first.path() + QLatin1Char('/') + first.completeBaseName() + QStringLiteral("_fisheye.") +
                                  first.suffix());
    }
    for (const QString& strPath : paths)
        QVERIFY2(!QImage(strPath).isNull(), qPrintable(strPath));
}

void TestVideoCapture::areaZoomComposition()
{
    QTemporaryDir dir;
    const QString strFile = dir.filePath(QStringLiteral("zoom.bmp"));
    // Trace: a 960 x 540 video area over a 1920 x 1080 picture is a factor of 2; the corners
    // (480,270) and (240,135) span 240 x 135 on screen, so the area is the picture's rect at
    // (480,270) sized 480 x 270, exactly the red block.
    QImage src(1920, 1080, QImage::Format_RGB32);
    src.fill(Qt::blue);
    {
        QPainter p(&src);
        // The zoom area's content: red, with a green quarter at its bottom right.
        p.fillRect(QRect(480, 270, 480, 270), Qt::red);
        p.fillRect(QRect(720, 405, 240, 135), Qt::green);
    }
    QVERIFY(src.save(strFile));

    // A 960 x 540 video area showing the picture at half size; corners dragged right to left.
    QVERIFY(VideoPlay::ComposeAreaZoomSnapshot(strFile, QSize(960, 540), QPoint(480, 270), QPoint(240, 135)));
    const QImage out(strFile);
    // The area is enlarged 1080 / 270 = 4 times to 1920 x 1080 and placed beside the 1920-wide
    // original, giving 3840 x 1080.
    QCOMPARE(out.size(), QSize(3840, 1080));
    // Left: the whole picture with a yellow frame round the area.
    QCOMPARE(out.pixelColor(480, 270), QColor(255, 255, 0));
    QCOMPARE(out.pixelColor(700, 300), QColor(Qt::red));
    QCOMPARE(out.pixelColor(100, 100), QColor(Qt::blue));
    // Right: the area enlarged to the picture's height.
    QCOMPARE(out.pixelColor(1920 + 100, 100), QColor(Qt::red));
    // The green quarter starts at area offset (240,135), which at factor 4 is (960,540) in the
    // right half, so (1800,1000) falls inside it and (900,500) in the red before it.
    QCOMPARE(out.pixelColor(1920 + 1800, 1000), QColor(Qt::green));
    QCOMPARE(out.pixelColor(1920 + 900, 500), QColor(Qt::red));
}

void TestVideoCapture::areaZoomCompositionLeavesFileOnEmptyArea()
{
    QTemporaryDir dir;
    const QString strFile = dir.filePath(QStringLiteral("flat.bmp"));
    QImage src(320, 240, QImage::Format_RGB32);
    src.fill(Qt::blue);
    QVERIFY(src.save(strFile));
    // Keeps the exact bytes, so any rewrite is caught even if it decodes to the same picture.
    const QByteArray before = [&] {
        QFile f(strFile);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    // No height, or no video area: the picture stays as the library wrote it.
    QVERIFY(!VideoPlay::ComposeAreaZoomSnapshot(strFile, QSize(320, 240), QPoint(10, 50), QPoint(100, 50)));
    QVERIFY(!VideoPlay::ComposeAreaZoomSnapshot(strFile, QSize(0, 240), QPoint(10, 10), QPoint(100, 100)));
    QFile f(strFile);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), before);
}

void TestVideoCapture::manualModeForcesBmpAndRestoresFormat()
{
    auto w = PlayingWindow();
    QVERIFY(w);
    SetSnapshotConfig(1, 3, 1, 1);
    int nFormatDuring = -1;
    bool bManualDuring = false;
    int nItems = -1;
    // The timer fires inside the modal dialog's event loop, since onClickSnap does not return
    // while the dialog is open; the lambda records the state seen during the dialog and rejects it
    // so the click can return. Without a ManualSnap as active modal widget it does nothing and the
    // checks below fail on the initial -1 and false.
    QTimer::singleShot(0, this, [&] {
        auto* pDlg = qobject_cast<ManualSnap*>(QApplication::activeModalWidget());
        if (!pDlg)
            return;
        // The picture can reach the dialog after it opens, so the lambda waits up to five seconds
        // for the first item.
        QTest::qWaitFor([&] { return !pDlg->Items().isEmpty(); }, 5000);
        nFormatDuring = SnapshotConfig().m_nFormat;
        bManualDuring = w->IsManualSnap();
        nItems = pDlg->Items().size();
        pDlg->reject();
    });
    SnapSpy spy(w.get());
    w->onClickSnap();
    // Format 0 while the dialog runs is the forced BMP, and one item means a single click gave a
    // single picture.
    QCOMPARE(nFormatDuring, 0);
    QVERIFY(bManualDuring);
    QCOMPARE(nItems, 1);
    // The picture reached the dialog as BMP; the operator's format is back; closing deleted it.
    QCOMPARE(spy.count(), 1);
    const QString strPath = spy.lst.at(0);
    QCOMPARE(QFileInfo(strPath).suffix(), QStringLiteral("bmp"));
    QVERIFY(!QFileInfo::exists(strPath));
    QCOMPARE(SnapshotConfig().m_nFormat, 1);
    QVERIFY(!w->IsManualSnap());
}

void TestVideoCapture::manualFormatRestoredWhenWindowGoesDuringDialog()
{
    auto w = PlayingWindow();
    QVERIFY(w);
    SetSnapshotConfig(1, 2, 1, 1);
    // Ownership leaves the unique_ptr because the timer lambda deletes the window; the QPointer
    // then reports that deletion without touching freed memory.
    VideoPlay* pWnd = w.release();
    QPointer<VideoPlay> guard(pWnd);
    QTimer::singleShot(0, this, [&] {
        auto* pDlg = qobject_cast<ManualSnap*>(QApplication::activeModalWidget());
        QVERIFY(pDlg);
        QCOMPARE(SnapshotConfig().m_nFormat, 0);
        // The grid goes while the dialog is open (its page closed, the client logging out).
        delete pWnd;
        pDlg->reject();
    });
    // The call returns only after the dialog ends, when the window it was called on no longer
    // exists; the stored format must still be back at 1.
    pWnd->onClickContinuousSnap();
    QVERIFY(!guard);
    QCOMPARE(SnapshotConfig().m_nFormat, 1);
}

void TestVideoCapture::manualFormatRecoveredAfterClientEnded()
{
    SetSnapshotConfig(1, 3, 1, 1);
    // The client ends while the dialog runs: the guard's restore never happens.
    auto* pLost = new ManualSnap::FormatGuard(SnapshotConfig());
    Q_UNUSED(pLost);
    QCOMPARE(SnapshotConfig().m_nFormat, 0);

    // Puts back the format the lost guard noted, here 1, with no guard object involved.
    ManualSnap::RecoverSnapFormat();
    QCOMPARE(SnapshotConfig().m_nFormat, 1);
    // Nothing is left to recover, and a later operator choice of BMP stays BMP.
    SetSnapshotConfig(0, 3, 1, 1);
    ManualSnap::RecoverSnapFormat();
    QCOMPARE(SnapshotConfig().m_nFormat, 0);

    // A forced BMP met by the next manual snapshot: the noted format is the operator's.
    SetSnapshotConfig(1, 3, 1, 1);
    // A second guard that is never deleted forces format 0 again while noting 1.
    auto* pLostAgain = new ManualSnap::FormatGuard(SnapshotConfig());
    Q_UNUSED(pLostAgain);
    {
        // A guard made while 0 is forced must still report 1 as the format to restore; otherwise
        // leaving its scope would store the forced BMP as the operator's choice.
        ManualSnap::FormatGuard next(SnapshotConfig());
        QCOMPARE(next.Format(), 1);
    }
    QCOMPARE(SnapshotConfig().m_nFormat, 1);
}

void TestVideoCapture::localRecordingCpuLimit_data()
{
    QTest::addColumn<int>("nCpu");
    QTest::addColumn<bool>("bStarts");
    QTest::newRow("85 starts") << 85 << true;
    QTest::newRow("86 refused") << 86 << false;
    QTest::newRow("100 refused") << 100 << false;
}

void TestVideoCapture::localRecordingCpuLimit()
{
    QFETCH(int, nCpu);
    QFETCH(bool, bStarts);
    Messages msgs;
    auto w = PlayingWindow();
    QVERIFY(w);
    // Raised only after the window plays, so only the recording start meets the load; rows 85 and
    // 86 pin the limit, 85 starting and 86 refused.
    SimControl::SetCpuUtilization(nCpu);
    QPushButton* pRec = w->GetCtrl()->findChild<QPushButton*>(QStringLiteral("RecordStart"));
    pRec->setChecked(true); // as the click left it
    w->onClickRec(true);
    // Three views must agree: the window's status copy, the button's state and the status the
    // service returns through AvPlayGetStatus.
    QCOMPARE(w->GetPlayStatus().bLocalRecord != 0, bStarts);
    QCOMPARE(pRec->isChecked(), bStarts);
    CPlayStatusBean st;
    Svc()->AvPlayGetStatus(w->GetPlayWnd(), st);
    QCOMPARE(st.bLocalRecord != 0, bStarts);
    if (!bStarts)
        QTRY_VERIFY(msgs.Has(1, VideoPlay::tr("Failed to start local recording due to insufficient CPU resources.")));
    else
        QCOMPARE(Svc()->AvStopRecord(w->GetPlayWnd()), 0);
}

void TestVideoCapture::localRecordingStartFailureReported()
{
    Messages msgs;
    auto w = PlayingWindow();
    QVERIFY(w);
    SimControl::FailNext("AvStartRecord", 1, SVC_ERR_FILE_WRITE);
    QPushButton* pRec = w->GetCtrl()->findChild<QPushButton*>(QStringLiteral("RecordStart"));
    pRec->setChecked(true);
    // The start fails through the injected fault, and both the window's recording flag and the
    // pre-checked button must end up cleared.
    w->OnRec();
    QCOMPARE(w->GetPlayStatus().bLocalRecord, 0);
    QVERIFY(!pRec->isChecked());
    QTRY_VERIFY(msgs.Has(0, TxtErrCode::GetInstance()->GetErrorText(SVC_ERR_FILE_WRITE)));

    // Stopping what does not run fails too, and is told the same way; the state stays.
    msgs.lst.clear();
    // Asks to stop although nothing records; the test expects a kind-0 message and an unchanged
    // recording flag.
    w->onClickRec(false);
    QTRY_VERIFY(!msgs.lst.isEmpty());
    QCOMPARE(msgs.lst.first().nType, 0);
    QCOMPARE(w->GetPlayStatus().bLocalRecord, 0);
}

void TestVideoCapture::localRecordingFileGrows()
{
    auto w = PlayingWindow();
    QVERIFY(w);
    CRecordParam rec;
    Svc()->GetSysConfig(SYS_CFG_RECORD, rec);
    const QString strFolder = QString::fromStdString(rec.m_strLocalPath);
    // File names present before the start are removed from the later listing, so exactly one new
    // .avi file identifies this recording.
    const QStringList before = QDir(strFolder).entryList({QStringLiteral("*.avi")}, QDir::Files);

    w->OnRec();
    QVERIFY(w->GetPlayStatus().bLocalRecord != 0);
    QVERIFY(w->GetCtrl()->findChild<QPushButton*>(QStringLiteral("RecordStart"))->isChecked());
    QStringList after = QDir(strFolder).entryList({QStringLiteral("*.avi")}, QDir::Files);
    for (const QString& s : before)
        after.removeAll(s);
    QCOMPARE(after.size(), 1);
    const QString strFile = QDir(strFolder).filePath(after.first());
    const qint64 nFirst = QFileInfo(strFile).size();
    // Two successive growths, each within 20 seconds, show data keeps being written rather than
    // only a header.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(strFile).size() > nFirst, 20000);
    const qint64 nLater = QFileInfo(strFile).size();
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(strFile).size() > nLater, 20000);

    w->OnRec();
    QCOMPARE(w->GetPlayStatus().bLocalRecord, 0);
    QVERIFY(!w->GetCtrl()->findChild<QPushButton*>(QStringLiteral("RecordStart"))->isChecked());
    QFile f(strFile);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // After the stop the file must begin with the RIFF tag that every AVI file carries.
    QCOMPARE(f.read(4), QByteArray("RIFF"));
}

void TestVideoCapture::centralRecordingTogglesAndReports()
{
    Messages msgs;
    auto w = PlayingWindow();
    QVERIFY(w);
    // Each OnManualRec call flips central recording: the first starts it, the second stops it, and
    // each shows a kind-1 notice.
    w->OnManualRec();
    QVERIFY(w->GetPlayStatus().bCentralRecord != 0);
    QTRY_VERIFY(msgs.Has(1, VideoPlay::tr("Central recording started.")));
    w->OnManualRec();
    QCOMPARE(w->GetPlayStatus().bCentralRecord, 0);
    QTRY_VERIFY(msgs.Has(1, VideoPlay::tr("Central recording stopped.")));

    // A refused start changes nothing and says why.
    SimControl::FailNext("AvStartManualRec", 1, SVC_ERR_NO_PERMISSION);
    w->OnManualRec();
    QCOMPARE(w->GetPlayStatus().bCentralRecord, 0);
    QTRY_VERIFY(msgs.Has(0, TxtErrCode::GetInstance()->GetErrorText(SVC_ERR_NO_PERMISSION)));
}

// The class is declared in this .cpp, so its meta-object code comes from the .moc include that
// follows the test entry macro.
TORVEL_TEST_MAIN(TestVideoCapture)
#include "tst_video_capture.moc"
