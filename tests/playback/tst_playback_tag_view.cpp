// The tag tree of the playback page: which tags of a day it lists, that every action carries the
// stored tag (whole channel ids, ids holding "$", times of a repeated hour), rename and delete
// results, the keyword filter, the selection of an added tag, and the row painting.

#include "TestMain.h"
#include "playback_tag_view.h"
#include "ui_playback_tag_view.h"

#include "TestSite.h"
#include "UiWatch.h"
#include "record_tag_delegate.h"
#include "treemodel.h"
#include "treeviewex.h"

#include "ServiceManager.h"

#include <QPainter>
#include <QSignalSpy>
#include <QtTest>

#include <ctime>

namespace {

// Fills only the channel, id, time and name; every other field keeps its default value.
CPlaybackTagInfo Tag(CHN_ID lChn, const char* pszId, N_TIME_T lTime, const char* pszName)
{
    CPlaybackTagInfo tag;
    tag.lChnId = lChn;
    tag.strTagId = pszId;
    tag.lTagTime = lTime;
    tag.strTagName = pszName;
    return tag;
}

// Converts in the zone set in initTestCase. A wall time inside the repeated hour is ambiguous,
// which is why those rows give their times as UTC integers instead.
N_TIME_T At(const QDate& date, const QTime& time)
{
    return static_cast<N_TIME_T>(QDateTime(date, time).toSecsSinceEpoch());
}

} // namespace

class TestPlaybackTagView : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before all the tests. It sets TZ and calls tzset before any time conversion, so
    // that both QDateTime and the C library use the same zone.
    void initTestCase()
    {
        // A zone with a clock change, for the repeated hour.
        qputenv("TZ", "Europe/Berlin");
        tzset();
        QVERIFY(m_site.isLoggedIn());
        qRegisterMetaType<N_TIME_T>("N_TIME_T");
        // Two channels with numbers above 0: their ids do not fit in 32 bits.
        std::list<DEV_ID> lstDev;
        // Channels are collected across every listed device in list order; the loop stops adding
        // once two are held.
        m_site.svc()->DevGetDeviceList(0, lstDev);
        for (DEV_ID lDev : lstDev) {
            std::list<CChannelBean> lst;
            m_site.svc()->DevGetChannelList(lDev, 0, 6, lst);
            for (const CChannelBean& chn : lst) {
                // The shift is done in qint64 so that 1 << 31 does not overflow. Only channels
                // whose ids exceed it are taken, so ids must survive the whole 64-bit path through
                // the view.
                if (chn.m_lChnId > (qint64(1) << 31) && m_lstChn.size() < 2)
                    m_lstChn << chn.m_lChnId;
            }
        }
        // Fewer than two such channels fails the whole test case here, before any test runs.
        QCOMPARE(m_lstChn.size(), 2);
        CChannelBean chn;
        // The first channel's name is kept for the filter rows, which match on a channel name
        // known only at run time.
        m_site.svc()->GetChnInfo(m_lstChn[0], chn);
        m_strChnName = QString::fromUtf8(chn.m_strChnName.c_str());
    }
    // Each test gets a fresh view, shown and exposed, so that the tree has real geometry for
    // painting and hit tests.
    void init()
    {
        m_pView = std::make_unique<PlaybackTagView>(nullptr);
        m_pView->resize(262, 437);
        m_pView->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_pView.get()));
    }
    // The testsupport watcher is stopped before the view it may be watching is destroyed.
    void cleanup()
    {
        testsupport::StopWatching();
        m_pView.reset();
    }

    // Both ends of 2024-03-05 are inclusive, from 00:00:00 through 23:59:59, while the last second
    // of the day before and the first second of the day after are left out.
    void dayListKeepsBothEnds_data()
    {
        QTest::addColumn<int>("dayOffset");
        QTest::addColumn<QTime>("time");
        QTest::addColumn<bool>("listed");
        QTest::newRow("00:00:00") << 0 << QTime(0, 0, 0) << true;
        QTest::newRow("00:00:01") << 0 << QTime(0, 0, 1) << true;
        QTest::newRow("23:59:59") << 0 << QTime(23, 59, 59) << true;
        QTest::newRow("day before") << -1 << QTime(23, 59, 59) << false;
        QTest::newRow("day after") << 1 << QTime(0, 0, 0) << false;
    }
    void dayListKeepsBothEnds()
    {
        QFETCH(int, dayOffset);
        QFETCH(QTime, time);
        QFETCH(bool, listed);
        const QDate day(2024, 3, 5);
        const RECORDTAG_LIST lst{Tag(m_lstChn[0], "x", At(day.addDays(dayOffset), time), "Gate")};
        // SetTagList always builds one row for the channel; the number of its children shows
        // whether the tag counts as part of the day.
        m_pView->SetTagList(m_lstChn[0], day, &lst, RECORD_SRC_CENTER);
        TreeModel* pModel = m_pView->m_pModel;
        QCOMPARE(pModel->rowCount(), 1);
        QCOMPARE(pModel->rowCount(pModel->index(0, 0)), listed ? 1 : 0);
        std::map<CHN_ID, RECORDTAG_LIST> mapOut;
        // GetTagMap must give the same filtered result as the tree.
        m_pView->GetTagMap(mapOut);
        QCOMPARE(mapOut[m_lstChn[0]].size(), size_t(listed ? 1 : 0));
    }

    // With type 100 a double click plays the tag and remembers it as the played one, and its row
    // is highlighted. An empty list for the same day must then forget the tag while keeping the
    // channel row.
    void emptyDayForgetsThePlayedTag()
    {
        m_pView->SetPlaybackType(100);
        const QDate day(2024, 3, 5);
        const RECORDTAG_LIST lst{Tag(m_lstChn[0], "x", At(day, QTime(8, 0)), "Gate")};
        m_pView->SetTagList(m_lstChn[0], day, &lst, RECORD_SRC_CENTER);
        // The tag row is the first child of the single channel row.
        QModelIndex tagRow = m_pView->m_pModel->index(0, 0, m_pView->m_pModel->index(0, 0));
        m_pView->OnTreeDoubleClicked(tagRow);
        QCOMPARE(m_pView->m_oPlayedTag.strTagId, std::string("x"));
        tagRow = m_pView->m_pModel->index(0, 0, m_pView->m_pModel->index(0, 0));
        QVERIFY(static_cast<TreeItem*>(tagRow.internalPointer())->m_bHighlight);
        const RECORDTAG_LIST empty;
        m_pView->SetTagList(m_lstChn[0], day, &empty, RECORD_SRC_CENTER);
        QVERIFY(m_pView->m_oPlayedTag.strTagId.empty());
        QCOMPARE(m_pView->m_pModel->rowCount(), 1);
    }

    // The two repeated-hour values are exactly 3600 s apart, yet in this zone they show the same
    // local wall time.
    void actionsCarryTheStoredTag_data()
    {
        QTest::addColumn<QByteArray>("tagId");
        QTest::addColumn<qint64>("utc");
        QTest::newRow("plain") << QByteArray("t1") << qint64(1709625600);
        QTest::newRow("id with $") << QByteArray("a$b$c") << qint64(1709625600);
        // 02:30 local time happens twice on 27 October 2024 in this zone.
        QTest::newRow("repeated hour, first") << QByteArray("r1") << qint64(1729989000);
        QTest::newRow("repeated hour, second") << QByteArray("r2") << qint64(1729992600);
    }
    // Every action's output is compared field by field with the stored tag. An id holding "$" or a
    // time in the repeated hour must therefore come back unchanged.
    void actionsCarryTheStoredTag()
    {
        QFETCH(QByteArray, tagId);
        QFETCH(qint64, utc);
        // The second channel is used; its id is above 2^31, so any cut to 32 bits would show up in
        // lChnId.
        const CHN_ID lChn = m_lstChn[1];
        const CPlaybackTagInfo stored = Tag(lChn, tagId.constData(), N_TIME_T(utc), "Dock");
        m_pView->SetTagMap({{lChn, {stored}}});
        QModelIndex tagRow = m_pView->m_pModel->index(0, 0, m_pView->m_pModel->index(0, 0));
        QVERIFY(tagRow.isValid());

        // Play at its time (type 0) and as a span (type 100).
        QSignalSpy spyTime(m_pView.get(), &PlaybackTagView::playRecTag);
        m_pView->SetPlaybackType(0);
        // Button 0 with playback type 0 emits playRecTag carrying the tag's time.
        m_pView->on_pushTreeItemButton(0, tagRow);
        QCOMPARE(spyTime.count(), 1);
        QCOMPARE(spyTime.at(0).at(0).value<N_TIME_T>(), N_TIME_T(utc));
        CPlaybackTagInfo spanned;
        // The lambda copies what the pointer shows at the moment of emission.
        connect(m_pView.get(), &PlaybackTagView::play_RecTag, this, [&](CPlaybackTagInfo* p) { spanned = *p; });
        m_pView->SetPlaybackType(100);
        m_pView->OnTreeDoubleClicked(tagRow);
        QCOMPARE(spanned.lChnId, lChn);
        QCOMPARE(spanned.strTagId, std::string(tagId.constData()));
        QCOMPARE(spanned.lTagTime, N_TIME_T(utc));

        // Rename and delete take the selected tag whole.
        m_pView->SetAddedTag(stored);
        m_pView->RefreshTree(false);
        CPlaybackTagInfo selected;
        QVERIFY(m_pView->GetSelectedTag(selected));
        QCOMPARE(selected.lChnId, lChn);
        QCOMPARE(selected.strTagId, std::string(tagId.constData()));
        QCOMPARE(selected.lTagTime, N_TIME_T(utc));
        QCOMPARE(selected.strTagName, std::string("Dock"));
    }

    // A double click on the channel row, buttons -1 and 1, and a double click under type 1000 all
    // leave playRecTag unemitted.
    void otherButtonsAndRowsPlayNothing()
    {
        m_pView->SetTagMap({{m_lstChn[0], {Tag(m_lstChn[0], "x", 1709625600, "Gate")}}});
        QSignalSpy spyTime(m_pView.get(), &PlaybackTagView::playRecTag);
        QModelIndex chnRow = m_pView->m_pModel->index(0, 0);
        QModelIndex tagRow = m_pView->m_pModel->index(0, 0, chnRow);
        m_pView->OnTreeDoubleClicked(chnRow);
        m_pView->on_pushTreeItemButton(-1, tagRow);
        m_pView->on_pushTreeItemButton(1, tagRow);
        m_pView->SetPlaybackType(1000);
        m_pView->OnTreeDoubleClicked(tagRow);
        QCOMPARE(spyTime.count(), 0);
        // Collects the texts of the messages shown while it is alive.
        testsupport::Messages msgs;
        // Makes the channel row current, passing its id as qlonglong with TREE_NODE_DEVICE. No tag
        // is selected, so exactly one prompt appears.
        m_pView->m_pModel->SetCurrentItem(static_cast<qlonglong>(m_lstChn[0]), TREE_NODE_DEVICE);
        CPlaybackTagInfo tag;
        QVERIFY(!m_pView->GetSelectedTag(tag));
        QCOMPARE(msgs.All(), QStringList{QStringLiteral("Please select a tag.")});
    }

    // Two tags share the id "same". A finished rename or delete touches only the first of them in
    // list order, which leaves "Two" in place each time.
    void finishedRenameAndDelete()
    {
        const CHN_ID lChn = m_lstChn[0];
        m_pView->SetTagMap({{lChn,
                             {Tag(lChn, "same", 1709625600, "One"), Tag(lChn, "same", 1709625700, "Two"),
                              Tag(lChn, "other", 1709625800, "Three")}}});
        // The false flag renames, as the name change shows; true deletes, as the drop in count
        // below shows.
        m_pView->FinishTagModifyDel(Tag(lChn, "same", 0, "Renamed"), false);
        std::map<CHN_ID, RECORDTAG_LIST> mapOut;
        m_pView->GetTagMap(mapOut);
        QStringList names;
        for (const CPlaybackTagInfo& t : mapOut[lChn])
            names << QString::fromStdString(t.strTagName);
        QCOMPARE(names, (QStringList{"Renamed", "Two", "Three"}));

        m_pView->FinishTagModifyDel(Tag(lChn, "same", 0, ""), true);
        // mapOut still holds the older lists, yet the size is 2, so GetTagMap replaces a channel's
        // list rather than appending to it.
        m_pView->GetTagMap(mapOut);
        QCOMPARE(mapOut[lChn].size(), size_t(2));
        QCOMPARE(mapOut[lChn].front().strTagName, std::string("Two"));

        // An unknown id rebuilds unchanged; an unknown channel only logs.
        m_pView->FinishTagModifyDel(Tag(lChn, "none", 0, "X"), true);
        m_pView->GetTagMap(mapOut);
        QCOMPARE(mapOut[lChn].size(), size_t(2));
        // A channel the view does not hold changes nothing; a log line names the channel id and
        // the tag id joined by "~".
        m_pView->FinishTagModifyDel(Tag(m_lstChn[1], "same", 0, "X"), true);
        QVERIFY(
            testsupport::ClientLog().contains(QStringLiteral(" modify or del tag not find %1~same").arg(m_lstChn[1])));
    }

    void filter_data()
    {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QString>("shownTags"); // tags shown under the first channel
        QTest::addColumn<bool>("secondChannelShown");
        // An empty keyword hides nothing, not even the second channel.
        QTest::newRow("empty") << ""
                               << "Gate,Dock" << true;
        // The first channel's name in upper case matches all its tags and hides the other channel,
        // so matching ignores case.
        QTest::newRow("channel name, other case") << "CHANNEL"
                                                  << "Gate,Dock" << false;
        // "doc" matches "Dock" as part of the name, whatever the case, and hides "Gate".
        QTest::newRow("one tag") << "doc"
                                 << "Dock" << false;
        // When nothing matches, the first channel's row is hidden, so the loop below collects no
        // tags.
        QTest::newRow("nothing") << "zzz"
                                 << "" << false;
    }
    void filter()
    {
        QFETCH(QString, keyword);
        QFETCH(QString, shownTags);
        QFETCH(bool, secondChannelShown);
        // The "CHANNEL" row is replaced here by the real name, known only at run time, in upper
        // case.
        if (keyword == QLatin1String("CHANNEL"))
            keyword = m_strChnName.toUpper();
        m_pView->SetTagMap(
            {{m_lstChn[0], {Tag(m_lstChn[0], "1", 1709625600, "Gate"), Tag(m_lstChn[0], "2", 1709625700, "Dock")}},
             {m_lstChn[1], {Tag(m_lstChn[1], "3", 1709625800, "Roof")}}});
        m_pView->OnFilter(keyword);
        TreeViewEx* pTree = m_pView->ui->treeView_tag;
        TreeModel* pModel = m_pView->m_pModel;
        // The test expects channel rows in ascending id order, so the first channel sits at row 0
        // or row 1.
        const int nFirst = m_lstChn[0] < m_lstChn[1] ? 0 : 1;
        const QModelIndex first = pModel->index(nFirst, 0);
        QStringList shown;
        // If the channel row itself is hidden, the loop stops before reading any tag.
        for (int r = 0; r < pModel->rowCount(first) && !pTree->isRowHidden(nFirst, QModelIndex()); ++r) {
            if (!pTree->isRowHidden(r, first))
                shown << pModel->index(r, 0, first).data().toString();
        }
        QCOMPARE(shown.join(QLatin1Char(',')), shownTags);
        QCOMPARE(!pTree->isRowHidden(1 - nFirst, QModelIndex()), secondChannelShown);
        // A filter that keeps some tags also expands their channel row.
        if (!keyword.isEmpty() && !shownTags.isEmpty())
            QVERIFY(pTree->isExpanded(first));
    }

    void addedTagIsSelectedAfterTheRebuild()
    {
        const CHN_ID lChn = m_lstChn[0];
        const QDate day(2024, 3, 5);
        RECORDTAG_LIST lst{Tag(lChn, "1", At(day, QTime(8, 0)), "Gate")};
        m_pView->SetTagList(lChn, day, &lst, RECORD_SRC_CENTER);
        const CPlaybackTagInfo added = Tag(lChn, "2", At(day, QTime(9, 0)), "TAG");
        lst.push_back(added);
        // The added tag is set before the rebuild that first contains it; the rebuild then selects
        // it instead of keeping the earlier current row.
        m_pView->SetAddedTag(added);
        m_pView->SetTagList(lChn, day, &lst, RECORD_SRC_CENTER);
        CPlaybackTagInfo selected;
        QVERIFY(m_pView->GetSelectedTag(selected));
        QCOMPARE(selected.strTagId, std::string("2"));
        // The key is spent: the next rebuild keeps the current row, not the added one.
        QVERIFY(m_pView->m_strAddedKey.isEmpty());
    }

    void rowGeometry()
    {
        m_pView->SetTagMap({{m_lstChn[0], {Tag(m_lstChn[0], "1", 1709625600, "Gate")}}});
        TreeModel* pModel = m_pView->m_pModel;
        RecordTagDelegate delegate(false, false);
        QStyleOptionViewItem option;
        option.rect = QRect(20, 0, 200, 48);
        // A channel row is 34 high and a tag row keeps the option's 48. Both are 222 wide, which
        // is the option's left edge of 20 plus its width of 200 plus 2. An invalid index returns
        // the option's size, 200 by 48.
        QCOMPARE(delegate.sizeHint(option, pModel->index(0, 0)), QSize(222, 34));
        QCOMPARE(delegate.sizeHint(option, pModel->index(0, 0, pModel->index(0, 0))), QSize(222, 48));
        QCOMPARE(delegate.sizeHint(option, QModelIndex()), QSize(200, 48));
        // The painted rectangle starts at the viewport's edge, where the button hit test counts.
        QImage img(240, 48, QImage::Format_RGB32);
        QPainter painter(&img);
        option.state |= QStyle::State_Selected;
        const QModelIndex tagRow = pModel->index(0, 0, pModel->index(0, 0));
        delegate.paint(&painter, option, tagRow);
        painter.end();
        // The stored paint rectangle runs from x 0 to 220, that is 20 + 200, whatever the option's
        // left edge.
        QCOMPARE(static_cast<TreeItem*>(tagRow.internalPointer())->m_rcPaint, QRect(0, 0, 220, 48));
        // The selected tag row: light frame, blue inside.
        QCOMPARE(QColor(img.pixel(100, 1)), QColor(0x81A2C9));
        QCOMPARE(QColor(img.pixel(2, 45)), QColor(0x3597E8));
    }

private:
    testsupport::LoggedInSite m_site;
    std::unique_ptr<PlaybackTagView> m_pView;
    QList<CHN_ID> m_lstChn;
    QString m_strChnName;
};

TORVEL_TEST_MAIN(TestPlaybackTagView)
#include "tst_playback_tag_view.moc"
