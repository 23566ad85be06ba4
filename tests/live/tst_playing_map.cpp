// The playing-channel map that the live pages share: which windows play which channel, the
// repeats that change nothing, windows that move to another channel, and the channel trees that
// follow it with one rebuild per burst of reports and show the playing sign.

#include "TestMain.h"
#include "live_form.h"
#include "live_video_chn_panel.h"
#include "video_play.h"

#include "TestSite.h"
#include "TreeSearch.h"

#include <QPointer>
#include <QtTest>

#include <memory>

using testsupport::LoggedInSite;

namespace {

// A live tree that counts its loads and tells whether a rebuild is pending.
class CountingTree : public LiveVideoChnPanel
{
public:
    bool IsRefreshPending() const { return m_bRefreshPending; }
    TreeModel* Model() const { return m_pModel; }

    int nLoads = 0;

protected:
    void LoadTree() override
    {
        ++nLoads;
        LiveVideoChnPanel::LoadTree();
    }
};

std::list<N_HWND> WindowsOf(CHN_ID lChnId)
{
    auto it = LiveForm::PlayingChnMap.find(lChnId);
    return it == LiveForm::PlayingChnMap.end() ? std::list<N_HWND>() : it->second;
}

// The tree node of a channel, or null.
const TreeItem* FindChannel(const QAbstractItemModel* pModel, CHN_ID lChnId)
{
    return testsupport::FindTreeNode(pModel, [lChnId](const TreeItem& item) {
        return item.m_bean.m_nNodeType == TREE_NODE_CAMERA && item.m_bean.m_varData.toLongLong() == lChnId;
    });
}

} // namespace

class TestPlayingMap : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_site.reset(new LoggedInSite);
        QVERIFY(m_site->isLoggedIn());
        std::list<CChannelBean> lstChn;
        std::list<CDeviceBean> lstDev;
        QCOMPARE(m_site->svc()->OrgGetDevList(2, lstDev), 0);
        QVERIFY(!lstDev.empty());
        QCOMPARE(m_site->svc()->DevGetChannelList(lstDev.front().m_lDevId, CHN_TYPE_VIDEO, 0, lstChn), 0);
        QVERIFY(lstChn.size() >= 2);
        m_lChnA = lstChn.front().m_lChnId;
        m_lChnB = std::next(lstChn.begin())->m_lChnId;
    }

    void init()
    {
        LiveForm::PlayingChnMap.clear();
        LiveForm::LiveChnPanelList.clear();
    }

    void cleanupTestCase()
    {
        LiveForm::PlayingChnMap.clear();
        LiveForm::LiveChnPanelList.clear();
        m_site.reset();
    }

    // Works before any live page or tree exists.
    void windowsPerChannel()
    {
        LiveForm::AddPlayingChn(m_lChnA, 11);
        LiveForm::AddPlayingChn(m_lChnA, 11);
        LiveForm::AddPlayingChn(m_lChnA, 12);
        QCOMPARE(WindowsOf(m_lChnA), (std::list<N_HWND>{11, 12}));
        QVERIFY(LiveForm::IsChnPlaying(m_lChnA));

        // The channel stays playing until its last window stops.
        LiveForm::RemovePlayingWnd(11);
        QCOMPARE(WindowsOf(m_lChnA), (std::list<N_HWND>{12}));
        LiveForm::RemovePlayingWnd(11);
        QVERIFY(LiveForm::IsChnPlaying(m_lChnA));
        LiveForm::RemovePlayingWnd(12);
        QVERIFY(!LiveForm::IsChnPlaying(m_lChnA));
        QVERIFY(LiveForm::PlayingChnMap.empty());
    }

    // A window reported under a new channel without being removed first leaves no stale mark.
    void windowMovedToAnotherChannel()
    {
        LiveForm::AddPlayingChn(m_lChnA, 21);
        LiveForm::AddPlayingChn(m_lChnB, 21);
        LiveForm::AddPlayingChn(m_lChnB, 22);
        LiveForm::RemovePlayingWnd(21);
        QVERIFY(!LiveForm::IsChnPlaying(m_lChnA));
        QCOMPARE(WindowsOf(m_lChnB), (std::list<N_HWND>{22}));
    }

    // Only a change of the map asks the trees for a rebuild.
    void refreshOnlyOnChange()
    {
        CountingTree tree;
        LiveForm::LiveChnPanelList.append(&tree);
        QVERIFY(!tree.IsRefreshPending());

        LiveForm::RemovePlayingWnd(31);
        QVERIFY2(!tree.IsRefreshPending(), "removing a window that plays nothing");

        LiveForm::AddPlayingChn(m_lChnA, 31);
        QVERIFY(tree.IsRefreshPending());
        QTRY_VERIFY(!tree.IsRefreshPending());

        LiveForm::AddPlayingChn(m_lChnA, 31);
        QVERIFY2(!tree.IsRefreshPending(), "the same window reported twice");

        LiveForm::RemovePlayingWnd(31);
        QVERIFY(tree.IsRefreshPending());
        QTRY_VERIFY(!tree.IsRefreshPending());
    }

    // Many windows reporting at once cost every tree one rebuild.
    void oneRebuildPerBurst()
    {
        CountingTree first;
        CountingTree second;
        LiveForm::LiveChnPanelList.append(&first);
        LiveForm::LiveChnPanelList.append(&second);
        const int nFirst = first.nLoads;
        const int nSecond = second.nLoads;

        for (N_HWND hWnd = 100; hWnd < 164; ++hWnd) {
            LiveForm::RemovePlayingWnd(hWnd);
            LiveForm::AddPlayingChn(hWnd % 2 ? m_lChnA : m_lChnB, hWnd);
        }
        QTRY_COMPARE(first.nLoads, nFirst + 1);
        QTRY_COMPARE(second.nLoads, nSecond + 1);
        QVERIFY(!first.IsRefreshPending());
        QVERIFY(!second.IsRefreshPending());
        // Nothing more follows the burst.
        QTest::qWait(700);
        QCOMPARE(first.nLoads, nFirst + 1);
        QCOMPARE(second.nLoads, nSecond + 1);
    }

    // After the rebuild every tree marks the playing channels and only those.
    void treesShowThePlayingSign()
    {
        CountingTree first;
        CountingTree second;
        LiveForm::LiveChnPanelList.append(&first);
        LiveForm::LiveChnPanelList.append(&second);
        const QString strSign = QStringLiteral(":/pic/status/playing_sign.png");

        // Two windows of different live pages play the same channel.
        LiveForm::AddPlayingChn(m_lChnA, 41);
        LiveForm::AddPlayingChn(m_lChnA, 42);
        for (CountingTree* pTree : {&first, &second}) {
            QTRY_VERIFY(!pTree->IsRefreshPending());
            const TreeItem* pA = FindChannel(pTree->Model(), m_lChnA);
            const TreeItem* pB = FindChannel(pTree->Model(), m_lChnB);
            QVERIFY(pA && pB);
            QVERIFY(pA->m_lstStatusIcon.contains(strSign));
            QVERIFY(!pB->m_lstStatusIcon.contains(strSign));
        }

        LiveForm::RemovePlayingWnd(41);
        QTRY_VERIFY(!first.IsRefreshPending());
        QVERIFY(FindChannel(first.Model(), m_lChnA)->m_lstStatusIcon.contains(strSign));

        LiveForm::RemovePlayingWnd(42);
        QTRY_VERIFY(!first.IsRefreshPending());
        QTRY_VERIFY(!second.IsRefreshPending());
        QVERIFY(!FindChannel(first.Model(), m_lChnA)->m_lstStatusIcon.contains(strSign));
        QVERIFY(!FindChannel(second.Model(), m_lChnA)->m_lstStatusIcon.contains(strSign));
    }

    // A tree destroyed without leaving the list is skipped, not called.
    // The windows of the live screens report what they show; other screens keep out of the
    // map, and a window that goes takes its mark with it.
    void windowsReportWhatTheyShow_data()
    {
        QTest::addColumn<int>("nScreen");
        QTest::addColumn<bool>("bMarked");
        QTest::newRow("live page 1") << 0 << true;
        QTest::newRow("live page 4") << 4 << true;
        QTest::newRow("playback page") << 1 << false;
        QTest::newRow("pop-up video") << 14 << false;
    }

    void windowsReportWhatTheyShow()
    {
        QFETCH(int, nScreen);
        QFETCH(bool, bMarked);
        auto w = std::make_unique<VideoPlay>(true, 0, nScreen, nullptr, 3);
        w->resize(352, 288);
        w->show();
        const N_HWND h = w->GetPlayWnd();
        w->PlayChannel(m_lChnA, 255);
        QTRY_VERIFY(w->GetPlayStatus().bPlaying);
        QTRY_COMPARE(LiveForm::IsChnPlaying(m_lChnA), bMarked);
        if (!bMarked)
            return;
        QCOMPARE(WindowsOf(m_lChnA), std::list<N_HWND>{h});

        // Another channel in the same window moves the mark.
        w->PlayChannel(m_lChnB, 255);
        QTRY_VERIFY(LiveForm::IsChnPlaying(m_lChnB));
        QVERIFY(!LiveForm::IsChnPlaying(m_lChnA));

        w->StopPlay();
        QTRY_VERIFY(!LiveForm::IsChnPlaying(m_lChnB));

        w->PlayChannel(m_lChnA, 255);
        QTRY_VERIFY(LiveForm::IsChnPlaying(m_lChnA));
        w.reset();
        QVERIFY(!LiveForm::IsChnPlaying(m_lChnA));
    }

    void destroyedTreeIsSkipped()
    {
        auto* pTree = new CountingTree;
        CountingTree kept;
        LiveForm::LiveChnPanelList.append(pTree);
        LiveForm::LiveChnPanelList.append(&kept);
        delete pTree;
        LiveForm::AddPlayingChn(m_lChnA, 51);
        QVERIFY(kept.IsRefreshPending());
        QTRY_VERIFY(!kept.IsRefreshPending());
    }

private:
    std::unique_ptr<LoggedInSite> m_site;
    CHN_ID m_lChnA = 0;
    CHN_ID m_lChnB = 0;
};

TORVEL_TEST_MAIN(TestPlayingMap)
#include "tst_playing_map.moc"
