// What decides a playback search: the channel tree (which channels each record source lists,
// which devices it leaves out, favourite stars, the in-use mark), the record-type selector and
// the page's helpers that read it, and the range check of range queries.

#include "TestMain.h"
#include "play_back_form.h"
#include "playback_video_chn_panel.h"
#include "rcd_type_combo_box.h"

#include "ServiceManager.h"
#include "SimControl.h"
#include "TestSite.h"
#include "TreeSearch.h"
#include "UiWatch.h"
#include "treeviewex.h"

#include <QTreeWidget>
#include <QtTest>

using testsupport::LoggedInSite;

namespace {

// The panel with its device and channel hooks open to the test.
class OpenPanel : public PlaybackVideoChnPanel
{
public:
    using PlaybackVideoChnPanel::FilterDevice;
    // Reads the model of the panel's first TreeViewEx child, which is the channel tree.
    const QAbstractItemModel* Model() const { return findChild<TreeViewEx*>()->model(); }
    // Searches the whole tree for a camera node whose data equals the id. The tests treat a null
    // result as the channel not being listed.
    const TreeItem* Channel(CHN_ID lChnId) const
    {
        return testsupport::FindTreeNode(Model(), [lChnId](const TreeItem& item) {
            return item.m_bean.m_nNodeType == TREE_NODE_CAMERA && item.m_bean.m_varData.toLongLong() == lChnId;
        });
    }
};

// The selector's items as "value:depth" in tree order.
QStringList Items(const RcdTypeComboBox& box)
{
    // Walks only two levels, top items at depth 0 and their direct children at depth 1, reading
    // each value from Qt::UserRole.
    QStringList lst;
    const QTreeWidget* pTree = qobject_cast<const QTreeWidget*>(box.view());
    for (int i = 0; i < pTree->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* pTop = pTree->topLevelItem(i);
        lst << QStringLiteral("%1:0").arg(pTop->data(0, Qt::UserRole).toInt());
        for (int k = 0; k < pTop->childCount(); ++k)
            lst << QStringLiteral("%1:1").arg(pTop->child(k)->data(0, Qt::UserRole).toInt());
    }
    return lst;
}

} // namespace

// SetCustomizedInfo changes the site's audio and analysis options, so cleanup resets them to keep
// one test's choice out of the next.
class TestPlaybackSelectors : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_site.isLoggedIn()); }
    void cleanup() { SimControl::ResetCustomizedInfo(); }

    // Audio adds 3001 as a child after 1003, inside the group under 1000. Analysis adds 3000 as a
    // new top item with 3002 to 3007 under it. With both on, 3001 still sits in the first group,
    // before the analysis group.
    void selectorItems_data()
    {
        QTest::addColumn<bool>("audio");
        QTest::addColumn<bool>("vca");
        QTest::addColumn<QStringList>("items");
        const QStringList base{"0:0", "1000:0", "1001:1", "1002:1", "1003:1"};
        const QStringList vca{"3000:0", "3002:1", "3003:1", "3004:1", "3005:1", "3006:1", "3007:1"};
        QTest::newRow("neither") << false << false << base;
        QTest::newRow("audio") << true << false << (base + QStringList{"3001:1"});
        QTest::newRow("analysis") << false << true << (base + vca);
        QTest::newRow("both") << true << true << (base + QStringList{"3001:1"} + vca);
    }
    void selectorItems()
    {
        QFETCH(bool, audio);
        QFETCH(bool, vca);
        QFETCH(QStringList, items);
        CCustomizedInfo info;
        info.m_bAudio = audio ? 1 : 0;
        info.m_bVca = vca ? 1 : 0;
        SimControl::SetCustomizedInfo(info);
        RcdTypeComboBox box;
        QCOMPARE(Items(box), items);
        // Whatever the options, the combo box starts on value 0.
        QCOMPARE(box.currentData(Qt::UserRole).toInt(), 0);
        QCOMPARE(box.currentText(), QStringLiteral("Normal Recording Playback"));
    }

    void childChoiceReadsItsValue()
    {
        RcdTypeComboBox box;
        // A choice in the drop-down makes the child current, as a click in the tree does.
        QTreeWidget* pTree = qobject_cast<QTreeWidget*>(box.view());
        // Takes child row 0 of top-level row 1, the group under 1000, which is the motion item.
        const QModelIndex motion = pTree->model()->index(0, 0, pTree->model()->index(1, 0));
        // A combo box can make current only items under its root index. The root is moved to the
        // child's parent for the selection and then restored.
        box.setRootModelIndex(motion.parent());
        box.setCurrentIndex(motion.row());
        box.setRootModelIndex(QModelIndex());
        const int nValue = box.currentData(Qt::UserRole).toInt();
        QCOMPARE(nValue, 1001);
        QCOMPARE(box.currentText(), QStringLiteral("Motion Detection"));
        QCOMPARE(PlayBackForm::GetPlaybackType(nValue), 1000);
        QCOMPARE(PlayBackForm::GetSearchRecordType(nValue), 2);
    }

    // The unknown and negative values fall back to playback type 0 and search type 18, the same
    // result as normal recording. Audio (3001) maps to the event type 1000, not to analysis.
    void valueTables_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("playbackType");
        QTest::addColumn<int>("searchType");
        QTest::newRow("normal") << 0 << 0 << 18;
        QTest::newRow("all events") << 1000 << 1000 << 1;
        QTest::newRow("motion") << 1001 << 1000 << 2;
        QTest::newRow("alarm input") << 1002 << 1000 << 3;
        QTest::newRow("video loss") << 1003 << 1000 << 4;
        QTest::newRow("audio") << 3001 << 1000 << 11;
        QTest::newRow("all analysis") << 3000 << 3000 << 10;
        QTest::newRow("face") << 3002 << 3000 << 12;
        QTest::newRow("auto tracking") << 3007 << 3000 << 17;
        QTest::newRow("unknown") << 3008 << 0 << 18;
        QTest::newRow("negative") << -1 << 0 << 18;
    }
    void valueTables()
    {
        QFETCH(int, value);
        QFETCH(int, playbackType);
        QFETCH(int, searchType);
        QCOMPARE(PlayBackForm::GetPlaybackType(value), playbackType);
        QCOMPARE(PlayBackForm::GetSearchRecordType(value), searchType);
    }

    // The two helpers log unknown values in different formats: one puts the value after "value:",
    // the other after the words.
    void unknownValueIsLogged()
    {
        PlayBackForm::GetPlaybackType(4242);
        PlayBackForm::GetSearchRecordType(4243);
        const QString strLog = testsupport::ClientLog();
        QVERIFY(strLog.contains(QStringLiteral("Invalid playback type (value: 4242)")));
        QVERIFY(strLog.contains(QStringLiteral("Invalid playback type 4243")));
    }

    // The one-week limit of 604800 seconds is inclusive: exactly that passes, one second more
    // fails. A zero or negative span fails with the order message instead. Each failure shows one
    // message of kind 1.
    void searchTimeRange_data()
    {
        QTest::addColumn<int>("span");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("message");
        QTest::newRow("one week") << 604800 << true << QString();
        QTest::newRow("a second more") << 604801 << false << "The search time should not exceed one week.";
        QTest::newRow("equal") << 0 << false << "The start time should be earlier than the end time.";
        QTest::newRow("reversed") << -60 << false << "The start time should be earlier than the end time.";
    }
    void searchTimeRange()
    {
        QFETCH(int, span);
        QFETCH(bool, ok);
        QFETCH(QString, message);
        testsupport::Messages msgs;
        const N_TIME_T t = 1760000000;
        QCOMPARE(PlayBackForm::CheckSearchTime(t, t + span, 604800), ok);
        QCOMPARE(msgs.All(), message.isEmpty() ? QStringList() : QStringList{message});
        if (!message.isEmpty())
            QCOMPARE(msgs.Kinds(), QList<int>{1});
    }

    void extremeTimesDoNotWrap()
    {
        testsupport::Messages msgs;
        // The span is 4000000000 seconds, more than a 32-bit int holds. The expected message is
        // the week limit, not the order message, so the difference is not wrapped to a negative
        // number.
        QVERIFY(!PlayBackForm::CheckSearchTime(-2000000000, 2000000000, 604800));
        QCOMPARE(msgs.All(), QStringList{QStringLiteral("The search time should not exceed one week.")});
    }

    void treeListsBySource()
    {
        const CHN_ID lStoredOnly = testsupport::VideoChannelNamed(QStringLiteral("Parking Lot"));
        const CHN_ID lLocalOnly = testsupport::VideoChannelNamed(QStringLiteral("Server Room"));
        const CHN_ID lBoth = testsupport::VideoChannelNamed(QStringLiteral("Loading Dock"));
        QVERIFY(lStoredOnly && lLocalOnly && lBoth);
        // Parking Lot gets only the playback ability and Server Room only local recording, while
        // Loading Dock keeps its own abilities. SetChannelAbility returns 0 when it succeeds.
        QCOMPARE(SimControl::SetChannelAbility(lStoredOnly, CHN_ABILITY_LIVE | CHN_ABILITY_PLAYBACK), 0);
        QCOMPARE(SimControl::SetChannelAbility(lLocalOnly, CHN_ABILITY_LIVE | CHN_ABILITY_LOCAL_RECORD), 0);

        OpenPanel panel;
        // The panel starts on source 2, which lists the stored-only channel and leaves out the
        // local-only one.
        QCOMPARE(panel.m_nRecordSource, 2);
        QVERIFY(panel.Channel(lStoredOnly));
        QVERIFY(!panel.Channel(lLocalOnly));
        QVERIFY(panel.Channel(lBoth));
        // Only video channels: the recorder's alarm inputs and audio stay out.
        const int nOtherChannels = TREE_NODE_DECODE | TREE_NODE_ALARM_IN | TREE_NODE_ALARM_OUT | TREE_NODE_DEV_AUDIO |
                                   TREE_NODE_CAM_AUDIO | TREE_NODE_ACCESS_POINT | TREE_NODE_DOOR;
        QVERIFY(!testsupport::FindTreeNode(panel.Model(), [nOtherChannels](const TreeItem& item) {
            return (item.m_bean.m_nNodeType & nOtherChannels) != 0;
        }));

        // Changing the field alone rebuilds nothing; Reload builds the tree again for source 8,
        // which reverses the first two results.
        panel.m_nRecordSource = 8;
        panel.Reload();
        QVERIFY(!panel.Channel(lStoredOnly));
        QVERIFY(panel.Channel(lLocalOnly));
        QVERIFY(panel.Channel(lBoth));
    }

    // The decoding, alarm host and access classes are left out; the other three are listed.
    void deviceClasses_data()
    {
        QTest::addColumn<int>("devClass");
        QTest::addColumn<bool>("listed");
        QTest::newRow("encoding") << 0 << true;
        QTest::newRow("decoding") << 1 << false;
        QTest::newRow("video") << 4 << true;
        QTest::newRow("vehicle") << 5 << true;
        QTest::newRow("alarm host") << 6 << false;
        QTest::newRow("access") << 7 << false;
    }
    void deviceClasses()
    {
        QFETCH(int, devClass);
        QFETCH(bool, listed);
        OpenPanel panel;
        CDeviceBean dev;
        dev.m_nDevClass = devClass;
        bool bForce = true;
        // bForce starts true so that a listed device shows it was cleared to false; rows that are
        // left out do not check it.
        QCOMPARE(panel.FilterDevice(dev, bForce), listed);
        if (listed)
            QVERIFY(!bForce);
    }

    void favouriteStars()
    {
        const CHN_ID lFavourite = testsupport::VideoChannelNamed(QStringLiteral("Lobby Entrance"));
        const CHN_ID lOther = testsupport::VideoChannelNamed(QStringLiteral("Loading Dock"));
        OpenPanel panel;
        const TreeItem* pFav = panel.Channel(lFavourite);
        const TreeItem* pOther = panel.Channel(lOther);
        QVERIFY(pFav && pOther);
        // The favourite has an orange star with id 1 and the other channel a white one with id 0.
        QCOMPARE(pFav->m_lstButton, (QList<TreeItemButton>{{1, ":/pic/button/star_orange.png"}}));
        QCOMPARE(pOther->m_lstButton, (QList<TreeItemButton>{{0, ":/pic/button/star_white.png"}}));

        // Without a favourites root the stars go at the next build.
        panel.OnShowColFlag(false);
        QVERIFY(!panel.Channel(lFavourite)->m_lstButton.isEmpty());
        panel.Reload();
        QVERIFY(panel.Channel(lFavourite)->m_lstButton.isEmpty());
        QVERIFY(panel.Channel(lOther)->m_lstButton.isEmpty());
        panel.OnShowColFlag(true);
        panel.Reload();
        QCOMPARE(panel.Channel(lOther)->m_lstButton.size(), 1);
    }

    void inUseMarkAfterDelayedRefresh()
    {
        const CHN_ID lChn = testsupport::VideoChannelNamed(QStringLiteral("Loading Dock"));
        const QString strBound = QStringLiteral(":/pic/status/res_bind.png");
        OpenPanel panel;
        QVERIFY(!panel.Channel(lChn)->m_lstStatusIcon.contains(strBound));
        panel.m_lstInUseChn << lChn;
        // DelayRefresh rebuilds later, not during the call, so the mark is still absent right
        // after it. The retried checks allow for the channel's node to be briefly missing while
        // the tree is rebuilt.
        panel.DelayRefresh();
        QVERIFY(!panel.Channel(lChn)->m_lstStatusIcon.contains(strBound));
        QTRY_VERIFY(panel.Channel(lChn) && panel.Channel(lChn)->m_lstStatusIcon.contains(strBound));
        panel.m_lstInUseChn.clear();
        panel.DelayRefresh();
        QTRY_VERIFY(panel.Channel(lChn) && !panel.Channel(lChn)->m_lstStatusIcon.contains(strBound));
    }

private:
    LoggedInSite m_site;
};

TORVEL_TEST_MAIN(TestPlaybackSelectors)
#include "tst_playback_selectors.moc"
