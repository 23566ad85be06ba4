// The Recordings list of the playback page: clipping a searched day, the rows and their look,
// the playing mark and when the tree is rebuilt for it, choosing a recording, and channels the
// service does not know.

#include "TestMain.h"
#include "CellsFit.h"
#include "playback_file_view.h"

#include "CommonUtil.h"
#include "TestSite.h"
#include "UiWatch.h"
#include "file_item_delegate.h"
#include "treemodel.h"
#include "treeviewex.h"

#include <QSignalSpy>
#include <QtTest>

#include <ctime>

using testsupport::LoggedInSite;

namespace {

const QString kPlaying = QStringLiteral(":/pic/status/playback_playing_sign.png");

CRecordBean Rec(CHN_ID lChnId, N_TIME_T lBegin, N_TIME_T lEnd, int enSrc = RECORD_SRC_DEVICE)
{
    CRecordBean rec;
    rec.lChnId = lChnId;
    rec.lBeginTime = lBegin;
    rec.lEndTime = lEnd;
    rec.enSrc = enSrc;
    return rec;
}

struct View
{
    View()
    {
        view.resize(300, 600);
        view.show();
        QTest::qWaitForWindowExposed(&view);
    }
    TreeViewEx* tree() { return view.findChild<TreeViewEx*>(QStringLiteral("RecordTreeList")); }
    QAbstractItemModel* model() { return tree()->model(); }
    QModelIndex channelRow(int n) { return model()->index(n, 0); }
    QModelIndex recordRow(int nChannel, int n) { return model()->index(n, 0, channelRow(nChannel)); }
    const TreeItem* item(const QModelIndex& index) { return static_cast<const TreeItem*>(index.internalPointer()); }
    bool marked(int nChannel, int n) { return item(recordRow(nChannel, n))->m_lstStatusIcon.contains(kPlaying); }
    PlaybackFileView view;
};

} // namespace

class TestPlaybackFileView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A zone with clock changes, so that the rows' local times can be checked across them.
        qputenv("TZ", "Europe/Berlin");
        tzset();
        QVERIFY(m_site.isLoggedIn());
        m_lChn = testsupport::VideoChannelNamed(QStringLiteral("Lobby Entrance"));
        m_lChn2 = testsupport::VideoChannelNamed(QStringLiteral("Parking Lot"));
        QVERIFY(m_lChn && m_lChn2);
        m_day = QDate::currentDate().addDays(-1);
        CCommonUtil::GetDayBeginEndTime(m_day, m_nDayBegin, m_nDayEnd);
    }

    void clipToDay_data()
    {
        // Times as offsets from the day's begin; an end offset of "E" + n is dayEnd + n.
        QTest::addColumn<int>("begin");
        QTest::addColumn<int>("end");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<int>("clippedBegin");
        QTest::addColumn<int>("clippedEnd");
        const int E = 86399;
        QTest::newRow("inside") << 3600 << 7200 << true << 3600 << 7200;
        QTest::newRow("from the day before") << -600 << 600 << true << 0 << 600;
        QTest::newRow("into the next day") << E - 600 << E + 600 << true << E - 600 << E;
        QTest::newRow("over both edges") << -600 << E + 600 << true << 0 << E;
        QTest::newRow("ends at the day's begin") << -600 << 0 << false << 0 << 0;
        QTest::newRow("starts at the day's end") << E << E + 600 << false << 0 << 0;
        QTest::newRow("the day before") << -7200 << -3600 << false << 0 << 0;
    }
    void clipToDay()
    {
        QFETCH(int, begin);
        QFETCH(int, end);
        QFETCH(bool, shown);
        QFETCH(int, clippedBegin);
        QFETCH(int, clippedEnd);
        View v;
        QMap<RECORD_SRC_E, RECORD_LIST> records;
        records[RECORD_SRC_DEVICE].push_back(Rec(m_lChn, m_nDayBegin + begin, m_nDayBegin + end));
        Listen(v.view);
        v.view.SetRecordData(m_lChn, m_day, &records);

        QMap<CHN_ID, QMap<RECORD_SRC_E, RECORD_LIST>> out;
        v.view.GetRecordMap(out);
        QCOMPARE(out.keys(), QList<CHN_ID>{m_lChn});
        // The source stays, empty when nothing of it falls into the day.
        QVERIFY(out[m_lChn].contains(RECORD_SRC_DEVICE));
        const RECORD_LIST& lst = out[m_lChn][RECORD_SRC_DEVICE];
        QCOMPARE(int(lst.size()), shown ? 1 : 0);
        QCOMPARE(v.model()->rowCount(v.channelRow(0)), shown ? 1 : 0);
        if (!shown)
            return;
        QCOMPARE(lst.front().lBeginTime, m_nDayBegin + clippedBegin);
        QCOMPARE(lst.front().lEndTime, m_nDayBegin + clippedEnd);
        // The row reads start over end, and a double click hands out the clipped record.
        const QString strText = v.model()->data(v.recordRow(0, 0)).toString();
        QCOMPARE(strText, QDateTime::fromSecsSinceEpoch(m_nDayBegin + clippedBegin).toString("yyyy/MM/dd  hh:mm:ss") +
                              "~" +
                              QDateTime::fromSecsSinceEpoch(m_nDayBegin + clippedEnd).toString("yyyy/MM/dd  hh:mm:ss"));
        QTest::mouseDClick(v.tree()->viewport(), Qt::LeftButton, {}, v.tree()->visualRect(v.recordRow(0, 0)).center());
        QCOMPARE(m_nChosen, 1);
        QCOMPARE(m_lastBegin, m_nDayBegin + clippedBegin);
    }

    void rowTextsInLocalTime_data()
    {
        QTest::addColumn<QDate>("day");
        QTest::newRow("ordinary day") << QDate(2026, 6, 10);
        QTest::newRow("clocks go forward") << QDate(2026, 3, 29);
        QTest::newRow("clocks go back") << QDate(2026, 10, 25);
    }
    void rowTextsInLocalTime()
    {
        QFETCH(QDate, day);
        int nBegin = 0;
        int nEnd = 0;
        CCommonUtil::GetDayBeginEndTime(day, nBegin, nEnd);
        QMap<RECORD_SRC_E, RECORD_LIST> records;
        for (int t = nBegin; t < nEnd; t += 1234)
            records[RECORD_SRC_DEVICE].push_back(Rec(m_lChn, t, t + 599));
        View v;
        v.view.SetRecordData(m_lChn, day, &records);
        const QString strFormat = QStringLiteral("yyyy/MM/dd  hh:mm:ss");
        int nRow = 0;
        for (const CRecordBean& rec : records[RECORD_SRC_DEVICE]) {
            const QString strExpected = QDateTime::fromSecsSinceEpoch(rec.lBeginTime).toString(strFormat) + "~" +
                                        QDateTime::fromSecsSinceEpoch(qMin(rec.lEndTime, nEnd)).toString(strFormat);
            QCOMPARE(v.model()->data(v.recordRow(0, nRow++)).toString(), strExpected);
        }
    }

    void rowsAndIcons()
    {
        View v;
        QMap<CHN_ID, QMap<RECORD_SRC_E, RECORD_LIST>> map;
        map[m_lChn][RECORD_SRC_BACKUP].push_back(Rec(m_lChn, m_nDayBegin + 300, m_nDayBegin + 400, 4));
        map[m_lChn][RECORD_SRC_CENTER].push_back(Rec(m_lChn, m_nDayBegin + 100, m_nDayBegin + 200, 1));
        map[m_lChn][RECORD_SRC_LOCAL].push_back(Rec(m_lChn, m_nDayBegin + 500, m_nDayBegin + 600, 8));
        map[m_lChn][RECORD_SRC_E(16)].push_back(Rec(m_lChn, m_nDayBegin + 700, m_nDayBegin + 800, 16));
        map[m_lChn2][RECORD_SRC_DEVICE].push_back(Rec(m_lChn2, m_nDayBegin, m_nDayBegin + 60));
        v.view.SetRecordMap(map);

        QCOMPARE(v.model()->rowCount(), 2);
        // Sources in ascending key order; a key other than 1, 2, 4, 8 has no icon.
        const QStringList icons{":/pic/button/center_record.png", ":/pic/button/backup_record.png",
                                ":/pic/button/device_record.png", ""};
        for (int i = 0; i < 4; ++i)
            QCOMPARE(v.item(v.recordRow(0, i))->m_strIcon, icons[i]);
        QCOMPARE(v.item(v.recordRow(0, 0))->m_lstButton.size(), 1);
        // Two text lines with an icon, one without; channel rows one line.
        QCOMPARE(v.tree()->visualRect(v.recordRow(0, 0)).height(), 48);
        QCOMPARE(v.tree()->visualRect(v.recordRow(0, 3)).height(), 34);
        QCOMPARE(v.tree()->visualRect(v.channelRow(0)).height(), 34);
        // Nothing is marked after a map until a play time arrives.
        for (int i = 0; i < 4; ++i)
            QVERIFY(!v.marked(0, i));

        // The look: a channel row's plate, a record row's background, a selected row's frame.
        const QImage img = v.tree()->viewport()->grab().toImage();
        const QRect rcChannel = v.tree()->visualRect(v.channelRow(0));
        QCOMPARE(img.pixelColor(rcChannel.right() - 2, rcChannel.center().y()), QColor("#293A4C"));
        const QRect rcRecord = v.tree()->visualRect(v.recordRow(0, 0));
        QCOMPARE(img.pixelColor(rcRecord.right() - 60, rcRecord.center().y()), QColor("#0F1721"));
        v.tree()->setCurrentIndex(v.recordRow(0, 0));
        const QImage imgSel = v.tree()->viewport()->grab().toImage();
        QCOMPARE(imgSel.pixelColor(rcRecord.right() - 60, rcRecord.center().y()), QColor("#3597E8"));
        QCOMPARE(imgSel.pixelColor(rcRecord.right(), rcRecord.center().y()), QColor("#81A2C9"));
    }

    void markFollowsPlayTime()
    {
        View v;
        QMap<RECORD_SRC_E, RECORD_LIST> records;
        records[RECORD_SRC_DEVICE].push_back(Rec(m_lChn, m_nDayBegin + 1000, m_nDayBegin + 2000));
        records[RECORD_SRC_DEVICE].push_back(Rec(m_lChn, m_nDayBegin + 3000, m_nDayBegin + 4000));
        records[RECORD_SRC_CENTER].push_back(Rec(m_lChn, m_nDayBegin + 1000, m_nDayBegin + 2000, 1));
        v.view.SetRecordData(m_lChn, m_day, &records);
        v.view.SetPlaySource(RECORD_SRC_DEVICE);
        QSignalSpy resets(v.model(), &QAbstractItemModel::modelReset);

        // Before any mark every time rebuilds; then only times outside the marked span.
        v.view.SetPlayTime(m_nDayBegin + 1500);
        QCOMPARE(resets.count(), 1);
        QVERIFY(v.marked(0, 1));  // device source, first record (center comes first)
        QVERIFY(!v.marked(0, 0)); // same span, not the playing source
        v.view.SetPlayTime(m_nDayBegin + 1000);
        v.view.SetPlayTime(m_nDayBegin + 1800);
        v.view.SetPlayTime(m_nDayBegin + 2000);
        QCOMPARE(resets.count(), 1);
        v.view.SetPlayTime(m_nDayBegin + 2001);
        QCOMPARE(resets.count(), 2);
        QVERIFY(!v.marked(0, 1));
        v.view.SetPlayTime(m_nDayBegin + 3500);
        QCOMPARE(resets.count(), 3);
        QVERIFY(v.marked(0, 2));
        v.view.SetPlayTime(m_nDayBegin + 999);
        QCOMPARE(resets.count(), 4);

        // Clearing keeps the play time and the span: a time inside the old span rebuilds nothing.
        v.view.SetPlayTime(m_nDayBegin + 3500);
        const int nBefore = resets.count();
        v.view.ClearRecords();
        QCOMPARE(resets.count(), nBefore + 1);
        v.view.SetPlayTime(m_nDayBegin + 3600);
        QCOMPARE(resets.count(), nBefore + 1);
    }

    void overlappingRecordsBothMarked()
    {
        View v;
        QMap<CHN_ID, QMap<RECORD_SRC_E, RECORD_LIST>> map;
        map[m_lChn][RECORD_SRC_DEVICE].push_back(Rec(m_lChn, m_nDayBegin + 100, m_nDayBegin + 500));
        map[m_lChn][RECORD_SRC_DEVICE].push_back(Rec(m_lChn, m_nDayBegin + 300, m_nDayBegin + 900));
        v.view.SetRecordMap(map);
        v.view.SetPlaySource(RECORD_SRC_DEVICE);
        v.view.SetPlayTime(m_nDayBegin + 400);
        QVERIFY(v.marked(0, 0) && v.marked(0, 1));
        // The later record's span is kept: a time inside it but past the first rebuilds nothing.
        QSignalSpy resets(v.model(), &QAbstractItemModel::modelReset);
        v.view.SetPlayTime(m_nDayBegin + 800);
        QCOMPARE(resets.count(), 0);
    }

    void choosingMovesTheMark()
    {
        View v;
        QMap<RECORD_SRC_E, RECORD_LIST> records;
        records[RECORD_SRC_DEVICE].push_back(Rec(m_lChn, m_nDayBegin + 1000, m_nDayBegin + 2000));
        records[RECORD_SRC_DEVICE].push_back(Rec(m_lChn, m_nDayBegin + 3000, m_nDayBegin + 4000));
        v.view.SetRecordData(m_lChn, m_day, &records);
        Listen(v.view);
        // Buttons are hit where the last paint put them.
        v.tree()->viewport()->repaint();

        // The channel row and a press beside the play button do nothing.
        QTest::mouseDClick(v.tree()->viewport(), Qt::LeftButton, {}, v.tree()->visualRect(v.channelRow(0)).center());
        const QRect rcSecond = v.tree()->visualRect(v.recordRow(0, 1));
        QTest::mouseClick(v.tree()->viewport(), Qt::LeftButton, {},
                          QPoint(rcSecond.left() + 40, rcSecond.center().y()));
        QCOMPARE(m_nChosen, 0);
        QVERIFY(v.tree()->isExpanded(v.channelRow(0)));

        // The play button (at the row's right edge) chooses; the mark follows without a play time.
        QTest::mouseClick(v.tree()->viewport(), Qt::LeftButton, {},
                          QPoint(v.tree()->viewport()->width() - 10, rcSecond.center().y()));
        QCOMPARE(m_nChosen, 1);
        QCOMPARE(m_lastBegin, m_nDayBegin + 3000);
        QVERIFY(v.marked(0, 1));
        QVERIFY(!v.marked(0, 0));
        QTest::mouseDClick(v.tree()->viewport(), Qt::LeftButton, {}, v.tree()->visualRect(v.recordRow(0, 0)).center());
        QCOMPARE(m_nChosen, 2);
        QCOMPARE(m_lastBegin, m_nDayBegin + 1000);
        QVERIFY(v.marked(0, 0));
        QVERIFY(!v.marked(0, 1));

        // A single click on a channel row folds it.
        QTest::mouseClick(v.tree()->viewport(), Qt::LeftButton, {}, v.tree()->visualRect(v.channelRow(0)).center());
        QVERIFY(!v.tree()->isExpanded(v.channelRow(0)));
    }

    void rowsOutliveCopiesOfTheRecords()
    {
        View v;
        QMap<RECORD_SRC_E, RECORD_LIST> records;
        records[RECORD_SRC_DEVICE].push_back(Rec(m_lChn, m_nDayBegin + 1000, m_nDayBegin + 2000));
        v.view.SetRecordData(m_lChn, m_day, &records);
        {
            // A caller's copy shares the records and then goes away after the view's own are
            // replaced by equal ones.
            auto* pCopy = new QMap<CHN_ID, QMap<RECORD_SRC_E, RECORD_LIST>>;
            v.view.GetRecordMap(*pCopy);
            QMap<CHN_ID, QMap<RECORD_SRC_E, RECORD_LIST>> again = *pCopy;
            QMap<RECORD_SRC_E, RECORD_LIST> same = records;
            v.view.SetRecordData(m_lChn, m_day, &same);
            delete pCopy;
            again.clear();
        }
        Listen(v.view);
        QTest::mouseDClick(v.tree()->viewport(), Qt::LeftButton, {}, v.tree()->visualRect(v.recordRow(0, 0)).center());
        QCOMPARE(m_nChosen, 1);
        QCOMPARE(m_lastBegin, m_nDayBegin + 1000);
        QCOMPARE(m_lastChn, m_lChn);
    }

    // At its narrowest the list still leaves a recording's start and end whole beside the scroll
    // bar, in the client's font and style.
    void recordTimesShowWhole()
    {
        const ClientStyle style;
        QVERIFY(style.Loaded());
        PlaybackFileView view;
        view.resize(view.minimumSizeHint().width(), 400);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QMap<CHN_ID, QMap<RECORD_SRC_E, RECORD_LIST>> map;
        for (int i = 0; i < 40; ++i)
            map[m_lChn][RECORD_SRC_DEVICE].push_back(Rec(m_lChn, m_nDayBegin + i * 600, m_nDayBegin + i * 600 + 599));
        view.SetRecordMap(map);
        TreeViewEx* pTree = view.findChild<TreeViewEx*>(QStringLiteral("RecordTreeList"));
        QAbstractItemModel* pModel = pTree->model();
        const QFontMetrics fm(pTree->font());
        // The painter starts a recording's times 54 px into the row.
        const QStringList lstTimes =
            pModel->index(0, 0, pModel->index(0, 0)).data(Qt::DisplayRole).toString().split(QLatin1Char('~'));
        QCOMPARE(lstTimes.size(), 2);
        for (const QString& strTime : lstTimes)
            QVERIFY2(54 + fm.horizontalAdvance(strTime) <= pTree->viewport()->width(), qPrintable(strTime));
    }

    void unknownChannelLeftOut()
    {
        View v;
        const CHN_ID lUnknown = MakeChnId(9999, 3);
        const QString strLine = QStringLiteral("Fail to Get (chn: %1) channel bean").arg(lUnknown);
        const int nBefore = testsupport::ClientLog().count(strLine);
        QMap<CHN_ID, QMap<RECORD_SRC_E, RECORD_LIST>> map;
        map[lUnknown][RECORD_SRC_DEVICE].push_back(Rec(lUnknown, m_nDayBegin, m_nDayBegin + 60));
        map[m_lChn][RECORD_SRC_DEVICE].push_back(Rec(m_lChn, m_nDayBegin, m_nDayBegin + 60));
        map[-1][RECORD_SRC_DEVICE].push_back(Rec(-1, m_nDayBegin, m_nDayBegin + 60));
        v.view.SetRecordMap(map);
        QCOMPARE(v.model()->rowCount(), 1);
        QCOMPARE(v.item(v.channelRow(0))->m_bean.m_varData.toLongLong(), m_lChn);
        QCOMPARE(testsupport::ClientLog().count(strLine), nBefore + 1);
        // Still in the map the page reads back.
        QMap<CHN_ID, QMap<RECORD_SRC_E, RECORD_LIST>> out;
        v.view.GetRecordMap(out);
        QVERIFY(out.contains(lUnknown));
    }

    void delegateWithoutNode()
    {
        FileItemDelegate delegate(false, false);
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, 150, 20);
        QCOMPARE(delegate.sizeHint(option, QModelIndex()), QSize(150, 48));
        QVERIFY(testsupport::ClientLog().contains(QStringLiteral("pTreeItem is null")));
    }

private:
    // Records what each playRecord carries, while it is delivered (the record lives only then).
    void Listen(PlaybackFileView& view)
    {
        m_nChosen = 0;
        connect(&view, &PlaybackFileView::playRecord, this, [this](CRecordBean* pRec) {
            ++m_nChosen;
            m_lastBegin = pRec->lBeginTime;
            m_lastChn = pRec->lChnId;
        });
    }

    LoggedInSite m_site;
    CHN_ID m_lChn = 0;
    CHN_ID m_lChn2 = 0;
    QDate m_day;
    int m_nDayBegin = 0;
    int m_nDayEnd = 0;
    N_TIME_T m_lastBegin = -1;
    CHN_ID m_lastChn = -1;
    int m_nChosen = 0;
};

TORVEL_TEST_MAIN(TestPlaybackFileView)
#include "tst_playback_file_view.moc"
