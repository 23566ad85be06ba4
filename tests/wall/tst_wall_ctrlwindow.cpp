// The window page of the wall's control panel: which controls each state of the selected pane
// offers, the split buttons by what the decoder supports, the speed slider, the Play button's
// meaning per state, and the channel list acting on the pane it lists.

#include "TestMain.h"
#include "app_lifecycle.h"
#include "grid_item_widget.h"
#include "patrol_list.h"
#include "play_back_timeline_form.h"
#include "play_ctrl_layout.h"
#include "video_play.h"
#include "wall_ctrlwindow.h"
#include "wall_pane.h"
#include "wall_scene.h"
#include "wall_screen.h"

#include "CommonUtil.h"
#include "SimControl.h"
#include "TestSite.h"
#include "WallFixture.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QtTest>

#include <sqlite3.h>

#include <memory>

using namespace testsupport;

namespace {

const unsigned int kLive = CHN_ABILITY_LIVE;
const unsigned int kPlayback = CHN_ABILITY_PLAYBACK;
// A rights word that grants neither live nor playback (the pane keeps its last rights when a
// channel reports none at all).
const unsigned int kNeither = CHN_ABILITY_DOWNLOAD;

template <typename T> T* Find(QWidget* pPage, const char* pName)
{
    return pPage->findChild<T*>(QLatin1String(pName));
}

QPushButton* Btn(QWidget* pPage, const char* pName)
{
    return Find<QPushButton>(pPage, pName);
}

// The four text buttons share one object name; they are told apart by their texts.
QPushButton* TextBtn(QWidget* pPage, const QString& strText)
{
    for (QPushButton* pBtn : pPage->findChildren<QPushButton*>(QStringLiteral("WallbtnPlayback"))) {
        if (pBtn->text() == strText)
            return pBtn;
    }
    return nullptr;
}

QTableWidget* ListTable(QWidget* pPage)
{
    return Find<PatrolList>(pPage, "oPatrolList")->findChild<QTableWidget*>();
}

// The values a signal with an enumeration carried, as ints, for as long as it lives (the
// enumerations are no registered types for a spy).
class ValueLog : public QObject
{
public:
    QList<int> values;
    template <typename Sender, typename Arg> ValueLog(Sender* pSender, void (Sender::*pSignal)(Arg))
    {
        connect(pSender, pSignal, this, [this](Arg value) { values << static_cast<int>(value); });
    }
};

// The layouts the page's picker offers now.
int PickerChoices(WallCtrlWindow* pPage)
{
    int n = 0;
    // the items have no meta-object of their own: a cast tells them from their buttons and captions
    for (QWidget* pChild : pPage->GetLayoutPicker()->findChildren<QWidget*>()) {
        if (dynamic_cast<GridItemWidget*>(pChild) && !pChild->isHidden())
            ++n;
    }
    return n;
}

// Rewrites the split layouts that every decoding output of the site offers, in the stored site,
// and starts the site again on it: the demo decoders all offer more than a test may want.
bool SetDecoderLayouts(TestSite& site, const char* pJsonList)
{
    site.svc()->CleanupService();
    sqlite3* db = nullptr;
    bool ok = sqlite3_open(QString(site.folder() + QStringLiteral("site.db")).toUtf8().constData(), &db) == SQLITE_OK;
    const QByteArray sql = QByteArrayLiteral("UPDATE channel SET data = json_set(data, '$.m_listLayout', json('") +
                           pJsonList + QByteArrayLiteral("')) WHERE json_extract(data, '$.m_nChnType') = 1;");
    ok = ok && sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK && sqlite3_changes(db) > 0;
    sqlite3_close(db);
    return ok && site.restart() == 0 && site.login() == 0;
}

} // namespace

class TestWallCtrlWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void nothingSelected();
    void stateTable_data();
    void stateTable();
    void unboundPaneGrantsNothing();
    void splitButtonsFollowTheDecoder_data();
    void splitButtonsFollowTheDecoder();
    void windowButtonsAndCaps();
    void speedSliderFollowsThePreview();
    void speedCodes_data();
    void speedCodes();
    void playClick_data();
    void playClick();
    void listStreamReplaysThePane();
    void listPresetAndDeleteActOnThePane();
    void listIgnoresAPaneThatIsGone();
    void timelineRows();
    void grabLivePane();

private:
    // The first pane of the demo wall's four-pane window, showing kind nKind with rights nRights
    // on its channel.
    WallPane* Pane(int nKind, unsigned int nRights);

    std::unique_ptr<LoggedInSite> m_pSite;
    WallScene* m_pScene = nullptr;
    WallCtrlWindow* m_pPage = nullptr;
};

void TestWallCtrlWindow::init()
{
    m_pSite.reset(new LoggedInSite);
    QVERIFY(m_pSite->isLoggedIn());
    SimControl::ResetCallCounts();
    m_pScene = DemoCanvas(1);
    m_pPage = new WallCtrlWindow;
    m_pPage->SetWallCaps(true, true, 1);
    m_pPage->resize(816, 161);
    m_pPage->show();
}

void TestWallCtrlWindow::cleanup()
{
    delete m_pPage;
    m_pPage = nullptr;
    delete m_pScene;
    m_pScene = nullptr;
    SimControl::ClearFaults();
    m_pSite.reset();
}

WallPane* TestWallCtrlWindow::Pane(int nKind, unsigned int nRights)
{
    WallScreen* pScreen = m_pScene->FindScreen(1);
    WallPane* pPane = pScreen ? pScreen->GetPanes().value(0) : nullptr;
    if (!pPane)
        return nullptr;
    CVideoWallSceneSubWndInfo info = pPane->GetSubWndInfo();
    SimControl::SetChannelAbility(info.m_lChnId, nRights);
    info.m_nPlayKind = nKind;
    pPane->SetSubWndInfo(info);
    pPane->UpdateChnRight(info.m_lChnId);
    return pPane;
}

void TestWallCtrlWindow::nothingSelected()
{
    // a live pane first, so that clearing has something to undo
    m_pPage->SetPane(Pane(2, kLive | kPlayback));
    m_pPage->SetPane(nullptr);

    for (const char* pName : {"WallBtnBottom", "WallBtnLock", "WallFullScreen", "WallScreen1", "WallScreen4",
                              "WallScreen9", "WallScreen16", "WallScreenLayout", "WallBtnPlay", "WallBtnStop"})
        QVERIFY2(!Btn(m_pPage, pName)->isEnabled(), pName);
    QVERIFY(!TextBtn(m_pPage, QStringLiteral("Close Window"))->isEnabled());
    QVERIFY(!TextBtn(m_pPage, QStringLiteral("Status"))->isEnabled());
    QVERIFY(TextBtn(m_pPage, QStringLiteral("Status"))->isHidden());
    QVERIFY(!Btn(m_pPage, "WallBtnLock")->isChecked());
    QVERIFY(!Btn(m_pPage, "WallFullScreen")->isChecked());
    QCOMPARE(Btn(m_pPage, "WallBtnPlay")->toolTip(), QStringLiteral("Start Decoding"));
    QCOMPARE(m_pPage->GetPlayKind(), 0);
    QCOMPARE(ListTable(m_pPage)->rowCount(), 0);
    // without a pane both rights count as missing
    QVERIFY(!TextBtn(m_pPage, QStringLiteral("Playback"))->isEnabled());
}

void TestWallCtrlWindow::stateTable_data()
{
    QTest::addColumn<int>("kind");     // the pane's play kind; 6 starts a sequence on its window
    QTest::addColumn<bool>("preview"); // a shown local preview (playback)
    QTest::addColumn<bool>("paused");  // the sequence is paused
    QTest::addColumn<uint>("rights");  // on the pane's channel
    QTest::addColumn<int>("mode");     // the canvas mode
    QTest::addColumn<int>("pageKind"); // what the page reads of it
    QTest::addColumn<int>("liveView"); // -1 hidden, 0 shown disabled, 1 shown enabled
    QTest::addColumn<int>("playback"); // the same
    QTest::addColumn<bool>("playOn");  // Play enabled
    QTest::addColumn<bool>("playCheckable");
    QTest::addColumn<bool>("playChecked");
    QTest::addColumn<QString>("playTip");
    QTest::addColumn<bool>("stopOn");
    QTest::addColumn<bool>("speed"); // slider and label shown
    QTest::addColumn<int>("rows");   // the channel list; -1 the sequence's entries

    const uint all = kLive | kPlayback;
    const QString start = QStringLiteral("Start Decoding");
    const QString pause = QStringLiteral("Pause");
    const QString play = QStringLiteral("Play");
    // clang-format off
    QTest::newRow("idle")                    << 0 << false << false << all       << 1 << 0 << -1 <<  1 << true  << false << false << start << false << false << 0;
    QTest::newRow("idle, no rights")         << 0 << false << false << kNeither  << 1 << 0 << -1 <<  0 << false << false << false << start << false << false << 0;
    QTest::newRow("idle, live right only")   << 0 << false << false << kLive     << 1 << 0 << -1 <<  0 << true  << false << false << start << false << false << 0;
    QTest::newRow("idle, alarm task")        << 0 << false << false << all       << 2 << 0 << -1 << -1 << true  << false << false << start << false << false << 0;
    QTest::newRow("live")                    << 2 << false << false << all       << 1 << 2 << -1 <<  1 << false << false << false << start << true  << false << 1;
    QTest::newRow("live, no playback right") << 2 << false << false << kLive     << 1 << 2 << -1 <<  0 << false << false << false << start << true  << false << 1;
    QTest::newRow("live, alarm task")        << 2 << false << false << all       << 2 << 2 << -1 << -1 << false << false << false << start << true  << false << 1;
    QTest::newRow("playback")                << 4 << false << false << all       << 1 << 4 <<  1 << -1 << false << false << false << play  << true  << false << 0;
    QTest::newRow("playback, no live right") << 4 << false << false << kPlayback << 1 << 4 <<  0 << -1 << false << false << false << play  << true  << false << 0;
    QTest::newRow("playback, alarm task")    << 4 << false << false << all       << 2 << 4 <<  1 << -1 << false << false << false << play  << true  << false << 0;
    QTest::newRow("playback with preview")   << 4 << true  << false << all       << 1 << 4 <<  1 << -1 << true  << true  << true  << pause << true  << true  << 0;
    QTest::newRow("sequence")                << 6 << false << false << all       << 1 << 6 << -1 <<  0 << true  << true  << true  << pause << true  << false << -1;
    QTest::newRow("sequence, paused")        << 6 << false << true  << all       << 1 << 6 << -1 <<  0 << true  << true  << false << play  << true  << false << -1;
    QTest::newRow("sequence, no rights")     << 6 << false << false << kNeither  << 1 << 6 << -1 <<  0 << true  << true  << true  << pause << true  << false << -1;
    // an alarm linkage's live shows the idle controls, but Play would start nothing there
    QTest::newRow("alarm live")              << 10 << false << false << all      << 1 << 10 << -1 << 1 << false << false << false << start << false << false << 0;
    // clang-format on
}

void TestWallCtrlWindow::stateTable()
{
    QFETCH(int, kind);
    QFETCH(bool, preview);
    QFETCH(bool, paused);
    QFETCH(uint, rights);
    QFETCH(int, mode);
    QFETCH(int, pageKind);

    m_pPage->SetWallCaps(true, true, mode);
    WallPane* pPane = Pane(kind == 6 ? 2 : kind, rights);
    QVERIFY(pPane);
    std::list<CPatrolBean> lstSeq;
    if (kind == 6) {
        m_pSite->svc()->PatrolQueryElement(lstSeq, 0);
        QVERIFY(!lstSeq.empty());
        QCOMPARE(pPane->GetWindow()->StartPatrol(lstSeq.front().m_lId), 0);
        if (paused)
            pPane->GetWindow()->PausePatrol(true);
        pPane = pPane->GetWindow()->GetPanes().value(0);
        QVERIFY(pPane);
    }
    if (preview) {
        pPane->CreatePreview(false);
        pPane->GetPreview()->show();
    }
    m_pPage->SetPane(pPane);
    QCOMPARE(m_pPage->GetPlayKind(), pageKind);

    auto shown = [](QPushButton* pBtn) { return pBtn->isHidden() ? -1 : (pBtn->isEnabled() ? 1 : 0); };
    QTEST(shown(TextBtn(m_pPage, QStringLiteral("Live View"))), "liveView");
    QTEST(shown(TextBtn(m_pPage, QStringLiteral("Playback"))), "playback");
    QPushButton* pPlay = Btn(m_pPage, "WallBtnPlay");
    QTEST(pPlay->isEnabled(), "playOn");
    QTEST(pPlay->isCheckable(), "playCheckable");
    QTEST(pPlay->isChecked(), "playChecked");
    QTEST(pPlay->toolTip(), "playTip");
    QTEST(Btn(m_pPage, "WallBtnStop")->isEnabled(), "stopOn");
    QTEST(!Find<QSlider>(m_pPage, "PlaybackSpeed")->isHidden(), "speed");
    QTEST(!Find<QLabel>(m_pPage, "WallPlayBackSpeed")->isHidden(), "speed");
    // no playback source is recorded for a pane not played back from the search
    QVERIFY(Find<QWidget>(m_pPage, "oTimeline")->isHidden());

    QFETCH(int, rows);
    if (rows < 0)
        rows = static_cast<int>(lstSeq.front().m_vecRes.size());
    QCOMPARE(ListTable(m_pPage)->rowCount(), rows);
    if (kind == 2)
        QCOMPARE(ListTable(m_pPage)->item(0, PatrolList::ColName)->data(Qt::UserRole).toLongLong(),
                 pPane->GetSubWndInfo().m_lChnId);
}

void TestWallCtrlWindow::unboundPaneGrantsNothing()
{
    WallPane* pPane = Pane(0, kLive | kPlayback);
    m_pPage->SetPane(pPane);
    QVERIFY(Btn(m_pPage, "WallBtnPlay")->isEnabled());

    // the pane gives its channel up but keeps the rights it read last
    CVideoWallSceneSubWndInfo info = pPane->GetSubWndInfo();
    info.m_lChnId = 0;
    pPane->SetSubWndInfo(info);
    QVERIFY(pPane->GetRights() & kLive);
    m_pPage->SetPane(pPane);
    QVERIFY(!Btn(m_pPage, "WallBtnPlay")->isEnabled());
    QVERIFY(!TextBtn(m_pPage, QStringLiteral("Playback"))->isEnabled());
}

void TestWallCtrlWindow::splitButtonsFollowTheDecoder_data()
{
    QTest::addColumn<QByteArray>("layouts"); // stored for every decoding output; empty: as seeded
    QTest::addColumn<int>("split");          // the decoder's split rule; 0: as seeded
    QTest::addColumn<QString>("enabled");    // the split buttons enabled, of "1 4 9 16"
    QTest::addColumn<int>("choices");        // what More Layout offers

    QTest::newRow("1 and 4 only") << QByteArray("[0,3]") << 0 << QStringLiteral("1 4") << 2;
    QTest::newRow("as seeded") << QByteArray() << 0 << QStringLiteral("1 4 9 16") << 6;
    QTest::newRow("9 and a custom grid") << QByteArray("[11,21]") << 0 << QStringLiteral("9") << 2;
    // a window over more than one screen of a decoder that splits single screens only
    QTest::newRow("window too large to split") << QByteArray() << 1 << QString() << 0;
    // a window over more than one screen of a decoder that splits every window, though it opens
    // windows within one screen only
    QTest::newRow("wide window, every window splits") << QByteArray() << 2 << QStringLiteral("1 4 9 16") << 6;
}

void TestWallCtrlWindow::splitButtonsFollowTheDecoder()
{
    QFETCH(QByteArray, layouts);
    QFETCH(int, split);
    QFETCH(QString, enabled);
    QFETCH(int, choices);

    delete m_pScene;
    m_pScene = nullptr;
    if (!layouts.isEmpty())
        QVERIFY(SetDecoderLayouts(*m_pSite, layouts.constData()));
    if (split != 0) {
        CVideoWallInfo wall;
        m_pSite->svc()->VideoWallGetWall(1, wall);
        CADUCapability cap;
        m_pSite->svc()->VideoWallGetCap(wall, cap);
        cap.m_nWindowSplit = split;
        cap.m_nWndOpenMode = split == 1 ? 3 : 1;
        QCOMPARE(SimControl::SetWallCapability(1, cap), 0);
    }
    m_pScene = DemoCanvas(1);
    // window 2 spans a screen and a half
    WallScreen* pScreen = m_pScene->FindScreen(split != 0 ? 2 : 1);
    QVERIFY(pScreen);
    m_pPage->SetPane(pScreen->GetPanes().value(0));

    const QStringList lstOn = enabled.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString& strN : {QStringLiteral("1"), QStringLiteral("4"), QStringLiteral("9"), QStringLiteral("16")})
        QCOMPARE(Btn(m_pPage, qPrintable(QStringLiteral("WallScreen") + strN))->isEnabled(), lstOn.contains(strN));
    QCOMPARE(Btn(m_pPage, "WallScreenLayout")->isEnabled(), choices > 0);
    QCOMPARE(PickerChoices(m_pPage), choices);

    // each split button asks for its own layout
    ValueLog layout(m_pPage, &WallCtrlWindow::set_layout);
    const QList<QPair<const char*, int>> buttons = {
        {"WallScreen1", 0}, {"WallScreen4", 3}, {"WallScreen9", 11}, {"WallScreen16", 15}};
    QList<int> lstExpected;
    for (const auto& b : buttons) {
        QPushButton* pBtn = Btn(m_pPage, b.first);
        QTest::mouseClick(pBtn, Qt::LeftButton);
        if (pBtn->isEnabled())
            lstExpected << b.second;
    }
    QCOMPARE(layout.values, lstExpected);
}

void TestWallCtrlWindow::windowButtonsAndCaps()
{
    WallPane* pPane = Pane(2, kLive | kPlayback);
    WallScreen* pScreen = pPane->GetWindow();
    pScreen->ToggleLock();
    m_pPage->SetPane(pPane);
    QPushButton* pLock = Btn(m_pPage, "WallBtnLock");
    QVERIFY(pLock->isEnabled());
    QVERIFY(pLock->isChecked());
    QCOMPARE(pLock->toolTip(), QStringLiteral("Unlock"));
    QVERIFY(Btn(m_pPage, "WallBtnBottom")->isEnabled());
    QVERIFY(TextBtn(m_pPage, QStringLiteral("Close Window"))->isEnabled());

    QSignalSpy lock(m_pPage, &WallCtrlWindow::set_lock);
    QSignalSpy bottom(m_pPage, &WallCtrlWindow::set_bottom);
    QSignalSpy maximize(m_pPage, &WallCtrlWindow::maximize);
    QSignalSpy close(m_pPage, &WallCtrlWindow::close_wnd);
    QSignalSpy stop(m_pPage, &WallCtrlWindow::stop_play);
    QSignalSpy back(m_pPage, &WallCtrlWindow::play_back);
    QTest::mouseClick(pLock, Qt::LeftButton);
    QCOMPARE(lock.count(), 1);
    QCOMPARE(pLock->toolTip(), QStringLiteral("Lock"));
    QTest::mouseClick(Btn(m_pPage, "WallBtnBottom"), Qt::LeftButton);
    QCOMPARE(bottom.count(), 1);
    QTest::mouseClick(TextBtn(m_pPage, QStringLiteral("Close Window")), Qt::LeftButton);
    QCOMPARE(close.count(), 1);
    QTest::mouseClick(Btn(m_pPage, "WallBtnStop"), Qt::LeftButton);
    QCOMPARE(stop.count(), 1);
    QTest::mouseClick(TextBtn(m_pPage, QStringLiteral("Playback")), Qt::LeftButton);
    QCOMPARE(back.count(), 1);
    if (Btn(m_pPage, "WallFullScreen")->isEnabled()) {
        QTest::mouseClick(Btn(m_pPage, "WallFullScreen"), Qt::LeftButton);
        QCOMPARE(maximize.count(), 1);
    }

    // a canvas without window operations and full screen hides their buttons
    m_pPage->SetWallCaps(false, false, 1);
    for (const char* pName : {"WallBtnBottom", "WallBtnLock", "WallFullScreen"})
        QVERIFY2(Btn(m_pPage, pName)->isHidden(), pName);
    QVERIFY(TextBtn(m_pPage, QStringLiteral("Close Window"))->isHidden());
    m_pPage->SetWallCaps(true, false, 1);
    QVERIFY(!Btn(m_pPage, "WallFullScreen")->isHidden());
    QVERIFY(Btn(m_pPage, "WallBtnLock")->isHidden());
}

void TestWallCtrlWindow::speedSliderFollowsThePreview()
{
    WallPane* pPane = Pane(4, kLive | kPlayback);
    pPane->CreatePreview(false);
    pPane->GetPreview()->show();
    ValueLog speed(m_pPage, &WallCtrlWindow::speed_play);
    m_pPage->SetPane(pPane);

    auto* pSlider = Find<QSlider>(m_pPage, "PlaybackSpeed");
    auto* pLabel = Find<QLabel>(m_pPage, "WallPlayBackSpeed");
    // the preview plays at normal speed
    QCOMPARE(pSlider->value(), 7);
    QCOMPARE(pLabel->text(), QStringLiteral("1x"));
    QCOMPARE(speed.values, QList<int>({3}));

    // a second refresh at the same speed sends nothing again
    m_pPage->SetPane(pPane);
    QCOMPARE(speed.values.size(), 1);

    pSlider->setValue(0);
    QCOMPARE(speed.values, QList<int>({3, 304}));
    QCOMPARE(pLabel->text(), QStringLiteral("-16x"));
}

void TestWallCtrlWindow::speedCodes_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("pos"); // -1: not on the slider, which stays where it was
    QTest::addColumn<QString>("label");

    QTest::newRow("fastest back") << 304 << 0 << QStringLiteral("-16x");
    QTest::newRow("back at normal speed") << 103 << 4 << QStringLiteral("-1x");
    QTest::newRow("quarter") << 1 << 5 << QStringLiteral("1/4x");
    QTest::newRow("normal") << 3 << 7 << QStringLiteral("1x");
    QTest::newRow("double") << 4 << 8 << QStringLiteral("2x");
    QTest::newRow("fastest") << 204 << 11 << QStringLiteral("16x");
    // the local-file rates are not the wall's
    QTest::newRow("local 4x") << 5 << -1 << QStringLiteral("2x");
    QTest::newRow("nonsense") << 0 << -1 << QStringLiteral("2x");
}

void TestWallCtrlWindow::speedCodes()
{
    QFETCH(int, code);
    QFETCH(int, pos);
    auto* pSlider = Find<QSlider>(m_pPage, "PlaybackSpeed");
    m_pPage->SetSpeed(PLAYBACK_SPEED_2X);
    ValueLog speed(m_pPage, &WallCtrlWindow::speed_play);
    m_pPage->SetSpeed(static_cast<PLAYBACK_SPEED_E>(code));
    QCOMPARE(pSlider->value(), pos < 0 ? 8 : pos);
    QTEST(Find<QLabel>(m_pPage, "WallPlayBackSpeed")->text(), "label");
    QCOMPARE(speed.values, (pos < 0 || pos == 8) ? QList<int>() : QList<int>({code}));
}

void TestWallCtrlWindow::playClick_data()
{
    QTest::addColumn<int>("kind"); // 6: a sequence on the pane's window
    QTest::addColumn<bool>("preview");
    QTest::addColumn<QString>("sent"); // "live", "pause", or nothing
    QTest::addColumn<QString>("tipAfter");

    QTest::newRow("idle starts live") << 0 << false << QStringLiteral("live") << QStringLiteral("Play");
    QTest::newRow("playback pauses") << 4 << true << QStringLiteral("pause") << QStringLiteral("Play");
    QTest::newRow("sequence pauses") << 6 << false << QStringLiteral("pause") << QStringLiteral("Play");
}

void TestWallCtrlWindow::playClick()
{
    QFETCH(int, kind);
    QFETCH(bool, preview);
    QFETCH(QString, sent);
    WallPane* pPane = Pane(kind == 6 ? 2 : kind, kLive | kPlayback);
    if (kind == 6) {
        std::list<CPatrolBean> lst;
        m_pSite->svc()->PatrolQueryElement(lst, 0);
        QVERIFY(!lst.empty());
        QCOMPARE(pPane->GetWindow()->StartPatrol(lst.front().m_lId), 0);
        pPane = pPane->GetWindow()->GetPanes().value(0);
    }
    if (preview) {
        pPane->CreatePreview(false);
        pPane->GetPreview()->show();
    }
    m_pPage->SetPane(pPane);
    QSignalSpy live(m_pPage, &WallCtrlWindow::live_view);
    QSignalSpy pause(m_pPage, &WallCtrlWindow::pause_play);
    QPushButton* pPlay = Btn(m_pPage, "WallBtnPlay");
    QVERIFY(pPlay->isEnabled());

    QTest::mouseClick(pPlay, Qt::LeftButton);
    QCOMPARE(live.count(), sent == QLatin1String("live") ? 1 : 0);
    if (sent != QLatin1String("pause")) {
        QVERIFY(pause.isEmpty());
        return;
    }
    QCOMPARE(pause.count(), 1);
    QCOMPARE(pause.last().at(0).toBool(), true);
    QTEST(pPlay->toolTip(), "tipAfter");
    // the second click resumes
    QTest::mouseClick(pPlay, Qt::LeftButton);
    QCOMPARE(pause.count(), 2);
    QCOMPARE(pause.last().at(0).toBool(), false);
    QCOMPARE(pPlay->toolTip(), QStringLiteral("Pause"));
}

void TestWallCtrlWindow::listStreamReplaysThePane()
{
    WallPane* pPane = Pane(2, kLive | kPlayback);
    const CHN_ID lChn = pPane->GetSubWndInfo().m_lChnId;
    QCOMPARE(SimControl::SetChannelStreamCount(lChn, 2), 0);
    m_pPage->SetPane(pPane);
    QTableWidget* pTable = ListTable(m_pPage);
    QCOMPARE(pTable->rowCount(), 1);
    auto* pBox = qobject_cast<QComboBox*>(pTable->cellWidget(0, PatrolList::ColStream));
    QVERIFY(pBox);
    const int nSub = pBox->findData(1);
    QVERIFY(nSub >= 0);

    SimControl::ResetCallCounts();
    pBox->setCurrentIndex(nSub);
    emit pBox->activated(nSub);
    QTRY_COMPARE(pPane->GetSubWndInfo().m_nStream, 1);
    QCOMPARE(pPane->GetSubWndInfo().m_lChnId, lChn);
    QCOMPARE(pPane->GetSubWndInfo().m_nPlayKind, 2);
    QCOMPARE(SimControl::CallCount("VideoWallRealPlay"), 1);
}

void TestWallCtrlWindow::listPresetAndDeleteActOnThePane()
{
    const CHN_ID lDome = VideoChannelNamed(QStringLiteral("PTZ Dome"));
    QVERIFY(lDome > 0);
    WallPane* pPane = Pane(2, kLive | kPlayback);
    CVideoWallSceneSubWndInfo info = pPane->GetSubWndInfo();
    info.m_lChnId = lDome;
    pPane->SetSubWndInfo(info);
    m_pPage->SetPane(pPane);
    auto* pList = Find<PatrolList>(m_pPage, "oPatrolList");
    QVERIFY(ListTable(m_pPage)->cellWidget(0, PatrolList::ColPreset));

    SimControl::ClearPtzJournal();
    emit pList->change_preset(pPane, lDome, 3);
    QCOMPARE(pPane->GetSubWndInfo().m_nPreset, 3);
    bool bWent = false;
    for (const SimControl::PtzCall& call : SimControl::PtzJournal())
        bWent = bWent || (call.lTarget == lDome && call.nValue == 3);
    QVERIFY(bWent);

    // the list's delete stops the pane and gives its channel up
    SimControl::ResetCallCounts();
    // (view mode keeps the button out of sight; its action is still the list's to give)
    pList->findChild<QPushButton*>(QStringLiteral("btnDel"))->click();
    QCOMPARE(ListTable(m_pPage)->rowCount(), 0);
    QCOMPARE(SimControl::CallCount("VideoWallSubWndBindChn"), 1);
    QCOMPARE(pPane->GetSubWndInfo().m_lChnId, CHN_ID(0));
    QCOMPARE(pPane->GetSubWndInfo().m_nPlayKind, 0);
}

void TestWallCtrlWindow::listIgnoresAPaneThatIsGone()
{
    WallScreen* pScreen = m_pScene->FindScreen(1);
    QVERIFY(pScreen);
    WallPane* pLast = pScreen->GetPanes().value(3);
    QVERIFY(pLast);
    CVideoWallSceneSubWndInfo info = pLast->GetSubWndInfo();
    info.m_nPlayKind = 2;
    pLast->SetSubWndInfo(info);
    m_pPage->SetPane(pLast);
    QCOMPARE(ListTable(m_pPage)->rowCount(), 1);

    // one pane only: the listed pane is deleted before the panel refreshes the page
    pScreen->SetLayout(0);
    QCOMPARE(pScreen->GetPanes().size(), 1);
    SimControl::ResetCallCounts();
    auto* pList = Find<PatrolList>(m_pPage, "oPatrolList");
    pList->findChild<QPushButton*>(QStringLiteral("btnDel"))->click();
    emit pList->change_stream(pLast, 1);
    emit pList->change_preset(pLast, info.m_lChnId, 2);
    QCOMPARE(SimControl::CallCount("VideoWallSubWndBindChn"), 0);
    QCOMPARE(SimControl::CallCount("VideoWallRealPlay"), 0);
    QCOMPARE(SimControl::CallCount("VideoWallStopPlay"), 0);
}

void TestWallCtrlWindow::timelineRows()
{
    auto* pTimeline = Find<QWidget>(m_pPage, "oTimeline");
    m_pPage->SetPane(Pane(2, kLive | kPlayback));
    QVERIFY(pTimeline->isHidden());
    m_pPage->SetSourceRows(0);
    m_pPage->SetSourceRows(65535);
    QVERIFY(pTimeline->isHidden());
    m_pPage->SetSourceRows(RECORD_SRC_DEVICE | RECORD_SRC_BACKUP);
    QVERIFY(!pTimeline->isHidden());

    // the timeline's own requests leave the page as the panel expects them
    QList<QPair<int, int>> lstRecord;
    QObject guard;
    connect(m_pPage, &WallCtrlWindow::play_record, &guard,
            [&lstRecord](N_TIME_T lTime, RECORD_SRC_E enSrc) { lstRecord << qMakePair(int(lTime), int(enSrc)); });
    QSignalSpy time(m_pPage, &WallCtrlWindow::get_play_time);
    QSignalSpy back(m_pPage, &WallCtrlWindow::play_back);
    auto* pForm = qobject_cast<PlayBackTimelineForm*>(pTimeline);
    QVERIFY(pForm);
    emit pForm->playRecord(1000, RECORD_SRC_DEVICE);
    emit pForm->get_play_time();
    emit pForm->click_search();
    const QList<QPair<int, int>> lstWanted = {qMakePair(1000, int(RECORD_SRC_DEVICE))};
    QCOMPARE(lstRecord, lstWanted);
    QCOMPARE(time.count(), 1);
    QCOMPARE(back.count(), 1);
}

void TestWallCtrlWindow::grabLivePane()
{
    // the page under its canvas, dressed as the program dresses it, with a live pane selected
    const QString strSheet =
        AppLifecycle::ReadStyleSheet(CCommonUtil::GetModulePath() + QStringLiteral("res/style_torvel.qss"));
    qApp->setStyleSheet(strSheet);
    QWidget host;
    host.setObjectName(QStringLiteral("PanelBackgroud"));
    auto* pLayout = new QVBoxLayout(&host);
    pLayout->addWidget(m_pScene, 1);
    pLayout->addWidget(m_pPage);
    host.resize(1000, 620);
    host.show();
    WallPane* pPane = Pane(2, kLive | kPlayback);
    pPane->SetSelected(true);
    m_pPage->SetPane(pPane);
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QVERIFY(Btn(m_pPage, "WallBtnStop")->isEnabled());
    QVERIFY(TextBtn(m_pPage, QStringLiteral("Live View"))->isHidden());
    QCOMPARE(ListTable(m_pPage)->rowCount(), 1);
    QVERIFY(host.grab().save(GrabPath(QStringLiteral("wall_ctrlwindow.png"))));
    pLayout->removeWidget(m_pPage);
    pLayout->removeWidget(m_pScene);
    m_pPage->setParent(nullptr);
    m_pScene->setParent(nullptr);
    qApp->setStyleSheet(QString());
}

TORVEL_TEST_MAIN(TestWallCtrlWindow)
#include "tst_wall_ctrlwindow.moc"
