// The stream information panel: what it shows for idle, unknown and playing windows and for
// each figure the library cannot give, the packet-loss reset, the refresh that runs only while
// the panel shows, and the grid that owns the panel and keeps it on the selected window.

#include "TestMain.h"
#include "video_camera_info.h"
#include "video_manager.h"
#include "video_play.h"
#include "widget_title.h"

#include "SimControl.h"
#include "TestSite.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <memory>

using testsupport::LoggedInSite;

namespace {

// Each case shows a VideoCameraInfo panel and feeds it through SetCameraInfo with a channel, a
// play window handle, a window index and a play type, then reads its six texts by object name.
// Playing windows come from Playing, which waits for playback and then has SimControl set the
// frame rate, bit rate, loss and picture size the library reports for that window. FailNext makes
// one named library call fail, so a case can check which figure turns into "--" or an empty text.
// The refresh timer is taken as the panel's direct QTimer child. The grid case reaches the same
// panel type through VideoManager.
const CHN_ID kLobby = MakeChnId(1, 0);
const CHN_ID kSecond = MakeChnId(1, 1);

CServiceManager* Svc()
{
    return CServiceManager::GetInstance();
}

std::string ChannelName(CHN_ID lChn)
{
    CChannelBean chn;
    Svc()->GetChnInfo(lChn, chn);
    return chn.m_strChnName;
}

// The panel's texts in form order: title, frame rate, resolution, bit rate, compression, loss.
QStringList Texts(VideoCameraInfo& panel)
{
    // Each label is found by its object name in the panel's form; the title comes from the
    // WidgetTitle child.
    auto text = [&](const char* name) { return panel.findChild<QLabel*>(QLatin1String(name))->text(); };
    return {panel.findChild<WidgetTitle*>(QStringLiteral("widgetTitle"))->GetTitle(),
            text("labFrameRate"),
            text("labResolution"),
            text("labBitRate"),
            text("labEncForm"),
            text("labPLR")};
}

QTimer* RefreshTimer(VideoCameraInfo& panel)
{
    // An empty name matches any object name; only direct children are searched, so timers inside
    // child widgets are not picked up.
    return panel.findChild<QTimer*>(QString(), Qt::FindDirectChildrenOnly);
}

// Loss is in hundredths of a percent and bit rate in bits per second, as the expected texts show:
// 125 reads "1.25%" and 1,500,000 reads "1.50Mbps".
CStreamStatBean Figures(int nFrameRate, int nBitRate, int nLoss)
{
    CStreamStatBean stat;
    stat.m_nFrameRate = nFrameRate;
    stat.m_nBitRate = nBitRate;
    stat.m_nLossRate = nLoss;
    return stat;
}

// A live window playing a channel, with the figures the library will report for it.
std::unique_ptr<VideoPlay> Playing(CHN_ID lChn, const CStreamStatBean& stat, int nWidth, int nHeight)
{
    auto w = std::make_unique<VideoPlay>(true, 0, 0, nullptr, 3);
    w->resize(352, 288);
    w->show();
    w->PlayChannel(lChn, 0);
    // Returns nullptr when playback never starts or the figures are refused, so callers QVERIFY
    // the result.
    if (!testsupport::WaitFor([&] { return w->GetPlayStatus().bPlaying != 0; }))
        return nullptr;
    if (SimControl::SetStreamFigures(w->GetPlayWnd(), stat, nWidth, nHeight) != 0)
        return nullptr;
    return w;
}

} // namespace

class TestVideoCameraInfo : public QObject
{
    Q_OBJECT

private slots:
    void hiddenPanelIgnoresRequests()
    {
        LoggedInSite site;
        VideoCameraInfo panel;
        // While hidden the panel ignores the request: every text stays empty and the timer does
        // not start.
        panel.SetCameraInfo(kLobby, 1234, 3, VIDEO_PLAY_LIVE);
        QCOMPARE(Texts(panel), (QStringList{QString(), "", "", "", "", ""}));
        QVERIFY(!RefreshTimer(panel)->isActive());
        // Shown, the next request fills it.
        panel.show();
        panel.SetCameraInfo(kLobby, 1234, 3, VIDEO_PLAY_NONE);
        // The title is the index plus one, so index 3 reads "Window 4".
        QCOMPARE(Texts(panel), (QStringList{"Window 4", "--", "--", "--", "--", "--"}));
        QVERIFY(RefreshTimer(panel)->isActive());
        QCOMPARE(RefreshTimer(panel)->interval(), VideoCameraInfo::kRefreshMs);
    }

    void nothingKnown_data()
    {
        QTest::addColumn<qlonglong>("channel");
        QTest::addColumn<int>("playType");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("title");
        QTest::newRow("idle first window") << qlonglong(kLobby) << int(VIDEO_PLAY_NONE) << 0 << "Window 1";
        // Index 63 reads "Window 64"; an unknown channel or no channel gets placeholders even when
        // the play type is live or requested, and the refresh still starts.
        QTest::newRow("idle last window") << qlonglong(-1) << int(VIDEO_PLAY_NONE) << 63 << "Window 64";
        QTest::newRow("unknown channel") << qlonglong(MakeChnId(999, 9)) << int(VIDEO_PLAY_LIVE) << 5 << "Window 6";
        QTest::newRow("no channel") << qlonglong(-1) << int(VIDEO_PLAY_LIVE_REQUESTED) << 1 << "Window 2";
    }

    void nothingKnown()
    {
        QFETCH(qlonglong, channel);
        QFETCH(int, playType);
        QFETCH(int, index);
        QFETCH(QString, title);
        LoggedInSite site;
        VideoCameraInfo panel;
        panel.show();
        panel.SetCameraInfo(channel, 0, index, playType);
        QCOMPARE(Texts(panel), (QStringList{title, "--", "--", "--", "--", "--"}));
        QVERIFY(RefreshTimer(panel)->isActive());
    }

    void playingWindow_data()
    {
        QTest::addColumn<int>("bitRate");
        QTest::addColumn<int>("loss");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("failing");
        QTest::addColumn<QStringList>("texts"); // without the title
        QTest::newRow("everything known")
            << 1500000 << 125 << 1920 << QString() << QStringList{"25fps", "1920x1080", "1.50Mbps", "H.264", "1.25%"};
        // Kilobits are cut to whole numbers: 1,000,999 / 1000 = 1000 reads "1000kbps", while
        // 1,001,000 gives 1001, which switches to "1.00Mbps". Likewise 64,999 reads "64kbps".
        QTest::newRow("kilobits, nothing lost")
            << 1000999 << 0 << 1280 << QString() << QStringList{"25fps", "1280x1080", "1000kbps", "H.264", "0.00%"};
        QTest::newRow("no loss figure") << 1001000 << -1 << 1920 << QString()
                                        << QStringList{"25fps", "1920x1080", "1.00Mbps", "H.264", "--"};
        // A width of 0 makes the resolution "--"; the height is always 1080.
        QTest::newRow("picture size unknown")
            << 64999 << 3 << 0 << QString() << QStringList{"25fps", "--", "64kbps", "H.264", "0.03%"};
        // A failed encode type leaves compression empty, while a failed statistics call turns all
        // five figures into "--".
        QTest::newRow("compression unknown") << 512000 << 0 << 1920 << "AvVideoGetEncodeType"
                                             << QStringList{"25fps", "1920x1080", "512kbps", "", "0.00%"};
        QTest::newRow("statistics unknown")
            << 512000 << 0 << 1920 << "AvVideoGetStatistics" << QStringList{"--", "--", "--", "--", "--"};
    }

    void playingWindow()
    {
        QFETCH(int, bitRate);
        QFETCH(int, loss);
        QFETCH(int, width);
        QFETCH(QString, failing);
        QFETCH(QStringList, texts);
        LoggedInSite site;
        auto w = Playing(kLobby, Figures(25, bitRate, loss), width, 1080);
        QVERIFY(w);
        VideoCameraInfo panel;
        panel.show();
        if (!failing.isEmpty())
            SimControl::FailNext(failing.toStdString(), 1, SVC_ERR_NOT_FOUND);
        panel.SetCameraInfo(kLobby, w->GetPlayWnd(), 0, w->GetPlayStatus().enPlayType);
        SimControl::ClearFaults();
        // A playing window's title is its channel name, not the window number.
        texts.prepend(QString::fromStdString(ChannelName(kLobby)));
        QCOMPARE(Texts(panel), texts);
    }

    void encodeNames_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("name");
        QTest::newRow("MJPEG") << 0 << "MJPEG";
        QTest::newRow("H.264") << 1 << "H.264";
        QTest::newRow("H.265") << 2 << "H.265";
        // Any type other than 0, 1 or 2, including negative ones, gives an empty name.
        QTest::newRow("unreported") << 3 << "";
        QTest::newRow("negative") << -1 << "";
    }

    void encodeNames()
    {
        QFETCH(int, type);
        QFETCH(QString, name);
        QCOMPARE(VideoCameraInfo::GetEncodeName(type), name);
    }

    void helpersLeaveTextOnFailure()
    {
        LoggedInSite site;
        QString strRate = QStringLiteral("kept");
        QString strSize = QStringLiteral("kept");
        // Handle 4321 plays nothing, so both helpers return nonzero and leave the text as it was.
        QVERIFY(VideoCameraInfo::GetBitRate(4321, strRate) != 0);
        QVERIFY(VideoCameraInfo::GetResolution(4321, strSize) != 0);
        QCOMPARE(strRate, QStringLiteral("kept"));
        QCOMPARE(strSize, QStringLiteral("kept"));
        auto w = Playing(kLobby, Figures(25, 4096000, 0), 2560, 1440);
        QVERIFY(w);
        QCOMPARE(VideoCameraInfo::GetBitRate(w->GetPlayWnd(), strRate), 0);
        QCOMPARE(VideoCameraInfo::GetResolution(w->GetPlayWnd(), strSize), 0);
        // 4,096,000 bits per second is 4.096 Mbps, shown rounded to two places.
        QCOMPARE(strRate, QStringLiteral("4.10Mbps"));
        QCOMPARE(strSize, QStringLiteral("2560x1440"));
    }

    void resetShowsZeroAtOnce()
    {
        LoggedInSite site;
        auto w = Playing(kLobby, Figures(25, 2000000, 480), 1920, 1080);
        QVERIFY(w);
        VideoCameraInfo panel;
        panel.show();
        panel.SetCameraInfo(kLobby, w->GetPlayWnd(), 0, VIDEO_PLAY_LIVE);
        auto* labPLR = panel.findChild<QLabel*>(QStringLiteral("labPLR"));
        // The loss of 480 reads "4.80%".
        QCOMPARE(labPLR->text(), QStringLiteral("4.80%"));
        auto* btnReset = panel.findChild<QPushButton*>(QStringLiteral("CommandLinkBtn"));
        QVERIFY(btnReset);
        // A refused reset changes nothing.
        SimControl::FailNext("AvVideoResetLostPacketRate", 1, SVC_ERR_NOT_FOUND);
        // The refused reset leaves the old figure; the next reset shows "0.00%" at once, without
        // waiting for a refresh.
        btnReset->click();
        QCOMPARE(labPLR->text(), QStringLiteral("4.80%"));
        btnReset->click();
        QCOMPARE(labPLR->text(), QStringLiteral("0.00%"));
        // The library restarted its count: the next refresh agrees.
        panel.OnUpdateTimeout();
        QCOMPARE(labPLR->text(), QStringLiteral("0.00%"));
    }

    // The refresh re-reads the figures of the window it was given, and ends for good at its
    // first tick after the panel hid.
    void refreshFollowsTheLibraryWhileShown()
    {
        LoggedInSite site;
        auto w = Playing(kLobby, Figures(25, 2000000, 0), 1920, 1080);
        QVERIFY(w);
        VideoCameraInfo panel;
        panel.show();
        panel.SetCameraInfo(kLobby, w->GetPlayWnd(), 2, VIDEO_PLAY_LIVE);
        QCOMPARE(Texts(panel).at(3), QStringLiteral("2.00Mbps"));

        SimControl::SetStreamFigures(w->GetPlayWnd(), Figures(12, 640000, 7), 704, 576);
        // OnUpdateTimeout is called directly so the new figures appear without waiting 2 seconds.
        panel.OnUpdateTimeout();
        QCOMPARE(Texts(panel).mid(1), (QStringList{"12fps", "704x576", "640kbps", "H.264", "0.07%"}));
        QVERIFY(RefreshTimer(panel)->isActive());
        // The timer itself drives the same refresh (brought forward rather than waited for),
        // and the refresh sets it back to the 2-second period.
        SimControl::SetStreamFigures(w->GetPlayWnd(), Figures(30, 3000000, 0), 704, 576);
        // An interval of 0 fires the timer on the next pass of the event loop, so QTRY_COMPARE
        // waits for it; the refresh then sets the interval back to kRefreshMs.
        RefreshTimer(panel)->start(0);
        QTRY_COMPARE(Texts(panel).at(1), QStringLiteral("30fps"));
        QCOMPARE(RefreshTimer(panel)->interval(), VideoCameraInfo::kRefreshMs);

        QSignalSpy closed(&panel, &VideoCameraInfo::wdtClosed);
        // OK both emits wdtClosed and hides the panel.
        panel.findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
        QCOMPARE(closed.count(), 1);
        QVERIFY(panel.isHidden());
        SimControl::SetStreamFigures(w->GetPlayWnd(), Figures(5, 100000, 0), 704, 576);
        // The first refresh after hiding stops the timer and leaves the last figures, so 5 fps is
        // never shown.
        panel.OnUpdateTimeout();
        QVERIFY(!RefreshTimer(panel)->isActive());
        QCOMPARE(Texts(panel).at(1), QStringLiteral("30fps"));
    }

    void titleBarCloseClosesPanel()
    {
        LoggedInSite site;
        VideoCameraInfo panel;
        panel.show();
        QSignalSpy closed(&panel, &VideoCameraInfo::wdtClosed);
        // The title bar's close signal is emitted directly, and it closes the panel the same way
        // OK does.
        emit panel.findChild<WidgetTitle*>(QStringLiteral("widgetTitle"))->closeWdtSig();
        QCOMPARE(closed.count(), 1);
        QVERIFY(panel.isHidden());
    }

    // The grid owns one panel: a window's request opens it over the grid's centre for that
    // window, the selection moves it along, and hiding the grid closes it.
    void gridKeepsPanelOnSelection()
    {
        LoggedInSite site;
        QWidget page;
        page.resize(800, 600);
        auto* grid = new VideoManager(&page);
        grid->resize(800, 600);
        grid->Init(0, true, 4);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        VideoCameraInfo* panel = grid->GetCameraInfoPanel();
        QVERIFY(panel);
        QVERIFY(panel->isHidden());
        QVERIFY(panel->windowFlags() & Qt::WindowStaysOnTopHint);

        VideoPlay* w1 = grid->GetPane(1);
        w1->PlayChannel(kSecond, 0);
        QTRY_VERIFY(w1->GetPlayStatus().bPlaying);
        grid->SetSelPane(0);
        // The request names window 1 while window 0 is selected; the panel shows window 1's
        // channel.
        emit w1->view_CameraInfo(1);
        QVERIFY(panel->isVisible());
        QCOMPARE(Texts(*panel).at(0), QString::fromStdString(ChannelName(kSecond)));
        const QPoint gridCentre = grid->mapToGlobal(grid->rect().center());
        // The centres may differ by up to 2 pixels, which allows for integer rounding of the
        // geometry.
        QVERIFY((panel->geometry().center() - gridCentre).manhattanLength() <= 2);

        // Selecting the idle window 3 shows its placeholder figures.
        grid->SetSelPane(3);
        // Moving the selection to idle window 3 refills the open panel with its placeholders.
        QCOMPARE(Texts(*panel), (QStringList{"Window 4", "--", "--", "--", "--", "--"}));

        page.hide();
        QVERIFY(panel->isHidden());
        // Hidden, the selection no longer reaches it.
        grid->SetSelPane(1);
        // Once the grid is hidden and the panel closed, selecting window 1 leaves the old title.
        QCOMPARE(Texts(*panel).at(0), QStringLiteral("Window 4"));
    }
};

TORVEL_TEST_MAIN(TestVideoCameraInfo)
#include "tst_video_camera_info.moc"
