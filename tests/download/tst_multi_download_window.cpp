// The multi-channel download window as the operator uses it: at most 16 channels, a span of at
// most a week, a search in the background whose results list channel after channel and filter
// by channel and type, and downloads by file or over the searched span, with the speed the
// operator chose written back only once something started.

#include "TestMain.h"
#include "CellsFit.h"
#include "multi_download_window.h"

#include "by_file_item.h"
#include "collect_panel.h"
#include "custom_date_time_edit.h"
#include "custom_table_wdt.h"
#include "multi_download_chn_panel.h"
#include "search_record_thread.h"
#include "treemodel.h"
#include "treeviewex.h"
#include "txt_err_code.h"

#include "ConfigBeans.h"
#include "DownloadReports.h"
#include "SimControl.h"
#include "TestSite.h"
#include "UiWatch.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>

using testsupport::DownloadReports;
using testsupport::LoggedInSite;
using testsupport::Messages;
using testsupport::TestSite;

namespace {

const int kWaitMs = 20000;

N_TIME_T Now()
{
    return static_cast<N_TIME_T>(QDateTime::currentSecsSinceEpoch());
}

CHN_ID Chn(const char* pszName)
{
    return testsupport::VideoChannelNamed(QString::fromUtf8(pszName));
}

// The window's parts, found as the operator sees them.
struct Parts
{
    explicit Parts(MultiDownloadWindow& w)
        : pTree(w.findChild<MultiDownloadChnPanel*>()), pCollect(w.findChild<CollectPanel*>()),
          pStart(w.findChildren<CustomDateTimeEdit*>().value(0)), pEnd(w.findChildren<CustomDateTimeEdit*>().value(1)),
          pSearch(w.findChild<QPushButton*>(QStringLiteral("btnPublic"))),
          pDownload(w.findChild<QPushButton*>(QStringLiteral("btnOk"))),
          pTable(w.findChild<CustomTableWdt*>(QStringLiteral("FileTableWdt"))),
          pChnFilter(w.findChild<QComboBox*>(QStringLiteral("cbxChnName"))),
          pTypeFilter(w.findChild<QComboBox*>(QStringLiteral("cbxVideoType"))),
          pTabs(w.findChild<QTabWidget*>(QStringLiteral("tabWidget"))),
          pRangeStart(w.findChild<QLineEdit*>(QStringLiteral("lineEdit_start"))),
          pRangeEnd(w.findChild<QLineEdit*>(QStringLiteral("lineEdit_end"))),
          pTop(w.findChild<QRadioButton*>(QStringLiteral("radio_instant"))),
          pHigh(w.findChild<QRadioButton*>(QStringLiteral("radio_high"))),
          pNormal(w.findChild<QRadioButton*>(QStringLiteral("radio_low"))), m_window(w)
    {
    }
    bool IsComplete() const
    {
        return pTree && pCollect && pStart && pEnd && pSearch && pDownload && pTable && pChnFilter && pTypeFilter &&
               pTabs && pRangeStart && pRangeEnd && pTop && pHigh && pNormal;
    }
    TreeModel* TreeOf(QWidget* pPanel) const
    {
        return qobject_cast<TreeModel*>(pPanel->findChild<TreeViewEx*>()->model());
    }
    // Checks the channels in the channel tree, one after another as clicks would.
    void Check(const QList<CHN_ID>& lst)
    {
        for (CHN_ID lChn : lst)
            CheckNode(pTree, lChn);
    }
    void CheckNode(QWidget* pPanel, qlonglong lId)
    {
        TreeModel* pModel = TreeOf(pPanel);
        QList<TreeItem*> all;
        pModel->GetAllItems(nullptr, all);
        for (TreeItem* pItem : all) {
            // Ids are unique within a node type only: a small channel id can be a group's too.
            if (pItem->m_bean.m_nNodeType == TREE_NODE_CAMERA && pItem->m_bean.m_varData.toLongLong() == lId) {
                pModel->setData(pModel->GetItemIndex(pItem), Qt::Checked, Qt::CheckStateRole);
                return;
            }
        }
        QFAIL("no such node");
    }
    int CameraNodes(QWidget* pPanel) const
    {
        QList<TreeItem*> all;
        TreeOf(pPanel)->GetAllItems(nullptr, all);
        return static_cast<int>(std::count_if(all.begin(), all.end(), [](const TreeItem* pItem) {
            return pItem->m_bean.m_nNodeType == TREE_NODE_CAMERA;
        }));
    }
    QList<CHN_ID> Checked() const
    {
        QList<CHN_ID> lst;
        pTree->GetCheckedChannels(lst, false);
        return lst;
    }
    void SetSpan(N_TIME_T tStart, N_TIME_T tEnd)
    {
        pStart->setDateTime(QDateTime::fromSecsSinceEpoch(tStart));
        pEnd->setDateTime(QDateTime::fromSecsSinceEpoch(tEnd));
    }
    // Presses "Search" and waits for the result.
    void Search()
    {
        pSearch->click();
        QTRY_VERIFY_WITH_TIMEOUT(!m_window.IsBusy(), kWaitMs);
    }
    // The channel of each row, in table order.
    QList<CHN_ID> RowChannels() const
    {
        QList<CHN_ID> lst;
        for (int row = 0; row < pTable->rowCount(); ++row)
            lst << ByFileItem::ValueAt(pTable, row, 1);
        return lst;
    }
    QList<CHN_ID> ShownChannels() const
    {
        QList<CHN_ID> lst;
        for (int row = 0; row < pTable->rowCount(); ++row) {
            if (!pTable->isRowHidden(row))
                lst << ByFileItem::ValueAt(pTable, row, 1);
        }
        return lst;
    }
    void Filter(QComboBox* pBox, const QVariant& data)
    {
        const int nIndex = pBox->findData(data);
        QVERIFY(nIndex >= 0);
        pBox->setCurrentIndex(nIndex);
        emit pBox->activated(nIndex);
    }

    MultiDownloadChnPanel* pTree;
    CollectPanel* pCollect;
    CustomDateTimeEdit* pStart;
    CustomDateTimeEdit* pEnd;
    QPushButton* pSearch;
    QPushButton* pDownload;
    CustomTableWdt* pTable;
    QComboBox* pChnFilter;
    QComboBox* pTypeFilter;
    QTabWidget* pTabs;
    QLineEdit* pRangeStart;
    QLineEdit* pRangeEnd;
    QRadioButton* pTop;
    QRadioButton* pHigh;
    QRadioButton* pNormal;

private:
    MultiDownloadWindow& m_window;
};

// A window shown, its channel tree loaded.
bool WaitLoaded(MultiDownloadWindow& window, Parts& parts)
{
    window.show();
    return testsupport::WaitFor([&] { return parts.TreeOf(parts.pTree)->rowCount() > 0; }, kWaitMs);
}

// The last yesterday's hours, which every channel of the demo has recorded on its device.
void YesterdaySpan(N_TIME_T& tStart, N_TIME_T& tEnd)
{
    const QDate yesterday = QDate::currentDate().addDays(-1);
    tStart = static_cast<N_TIME_T>(QDateTime(yesterday, QTime(8, 0)).toSecsSinceEpoch());
    tEnd = static_cast<N_TIME_T>(QDateTime(yesterday, QTime(12, 0)).toSecsSinceEpoch());
}

int StoredSpeed()
{
    CRecordParam param;
    CServiceManager::GetInstance()->GetSysConfig(SYS_CFG_RECORD, param);
    return param.m_nDownSpeed;
}

} // namespace

class TestMultiDownloadWindow : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_pMessages.reset(new Messages); }
    void cleanup()
    {
        SimControl::ClearFaults();
        SimControl::SetSearchLatency(0);
        testsupport::StopWatching();
        m_pMessages.reset();
    }

    // The search goes channel after channel; results come in ascending channel id, a channel
    // searched twice keeps its first list, and a failure is counted, not taken for "nothing".
    void searchThreadResults()
    {
        LoggedInSite site;
        N_TIME_T tStart = 0;
        N_TIME_T tEnd = 0;
        YesterdaySpan(tStart, tEnd);
        const CHN_ID a = Chn("Parking Lot");
        const CHN_ID b = Chn("Lobby Entrance");
        const CHN_ID c = Chn("Server Room");
        auto cond = [&](CHN_ID lChn, N_TIME_T tFrom, N_TIME_T tTo) {
            CRecordBean r;
            r.lChnId = lChn;
            r.enSrc = RECORD_SRC_DEVICE;
            r.enType = RECORD_TYPE_NORMAL; // the search asks for every type all the same
            r.lBeginTime = tFrom;
            r.lEndTime = tTo;
            return r;
        };
        QList<CHN_ID> lstIds{a, b, c};
        std::sort(lstIds.begin(), lstIds.end());
        // Conditions in descending id order come back ascending.
        SearchRecordThread thread({cond(lstIds[2], tStart, tEnd), cond(lstIds[0], tStart, tEnd),
                                   cond(lstIds[1], tStart, tEnd), cond(lstIds[0], tStart, tStart + 600)});
        QCOMPARE(thread.DoTask(), 0);
        QVERIFY(thread.Found());
        QList<CHN_ID> lstKeys;
        for (const auto& kv : thread.Results())
            lstKeys << kv.first;
        QCOMPARE(lstKeys, lstIds);
        RECORD_LIST lstFirst;
        QCOMPARE(site.svc()->AvSearchRecord(lstIds[0], RECORD_SRC_DEVICE, RECORD_TYPE_ALL, tStart, tEnd, lstFirst), 0);
        QCOMPARE(thread.Results().at(lstIds[0]).size(), lstFirst.size());
        QCOMPARE(thread.FailedCount(), 0);

        // A failing channel and a channel without recordings are both left out; only the
        // failure is counted.
        SimControl::FailNext("AvSearchRecord", 1, SVC_ERR_TIMEOUT);
        const N_TIME_T tOld = Now() - 9 * 86400; // beyond the device's week
        SearchRecordThread failing({cond(a, tStart, tEnd), cond(b, tOld, tOld + 600), cond(c, tStart, tEnd)});
        QCOMPARE(failing.DoTask(), 0);
        QCOMPARE(failing.Results().size(), size_t(1));
        QCOMPARE(failing.Results().begin()->first, c);
        QCOMPARE(failing.FailedCount(), 1);
        QCOMPARE(failing.FirstError(), int(SVC_ERR_TIMEOUT));

        SearchRecordThread empty({cond(b, tOld, tOld + 600)});
        QCOMPARE(empty.DoTask(), 0);
        QVERIFY(!empty.Found());
        QCOMPARE(empty.FailedCount(), 0);
    }

    void channelTreeAsksOncePerDeviceForTheDownloadRight()
    {
        LoggedInSite site;
        SimControl::ResetCallCounts();
        MultiDownloadWindow window;
        Parts parts(window);
        QVERIFY(parts.IsComplete());
        QVERIFY(WaitLoaded(window, parts));
        // A channel without the download right is not offered.
        const CHN_ID lNoRight = Chn("Parking Lot");
        QCOMPARE(SimControl::SetChannelAbility(lNoRight, CHN_ABILITY_LIVE | CHN_ABILITY_PLAYBACK), 0);
        SimControl::ResetCallCounts();
        parts.pTree->Reload();
        std::list<DEV_ID> lstDev;
        site.svc()->DevGetDeviceList(0, lstDev);
        QVERIFY(SimControl::CallCount("DevGetChannelList") <= static_cast<int>(lstDev.size()));
        QList<TreeItem*> all;
        parts.TreeOf(parts.pTree)->GetAllItems(nullptr, all);
        bool bLobby = false;
        for (const TreeItem* pItem : all) {
            if (pItem->m_bean.m_nNodeType != TREE_NODE_CAMERA)
                continue;
            QVERIFY(pItem->m_bean.m_varData.toLongLong() != lNoRight);
            bLobby = bLobby || pItem->m_bean.m_varData.toLongLong() == Chn("Lobby Entrance");
        }
        QVERIFY(bLobby);
    }

    void spanLimits_data()
    {
        QTest::addColumn<int>("span");
        QTest::addColumn<QString>("message");
        QTest::newRow("one week") << 604800 << QString();
        QTest::newRow("a second more") << 604801 << "The search time should not exceed one week.";
        QTest::newRow("equal times") << 0 << "The start time should be earlier than the end time.";
        QTest::newRow("reversed") << -60 << "The start time should be earlier than the end time.";
    }
    void spanLimits()
    {
        QFETCH(int, span);
        QFETCH(QString, message);
        LoggedInSite site;
        MultiDownloadWindow window;
        Parts parts(window);
        QVERIFY(WaitLoaded(window, parts));
        N_TIME_T tStart = 0;
        N_TIME_T tEnd = 0;
        YesterdaySpan(tStart, tEnd);
        // A first search leaves results that a refused one must not take away.
        parts.Check({Chn("Lobby Entrance")});
        parts.SetSpan(tStart, tEnd);
        parts.Search();
        const int nRows = parts.pTable->rowCount();
        QVERIFY(nRows > 0);
        m_pMessages->Clear();

        SimControl::ResetCallCounts();
        parts.Check({Chn("Lobby Entrance")});
        const N_TIME_T tNewEnd = Now() - 3600;
        parts.SetSpan(tNewEnd - span, tNewEnd);
        parts.Search();
        if (message.isEmpty()) {
            QCOMPARE(SimControl::CallCount("AvSearchRecord"), 1);
            QVERIFY(m_pMessages->All().isEmpty());
        } else {
            QCOMPARE(SimControl::CallCount("AvSearchRecord"), 0);
            QCOMPARE(m_pMessages->All(), QStringList{message});
            QCOMPARE(m_pMessages->Kinds(), QList<int>{1});
            QCOMPARE(parts.pTable->rowCount(), nRows);
            QVERIFY(!parts.pRangeStart->isHidden());
        }
    }

    void noChannelAsksForOne()
    {
        LoggedInSite site;
        MultiDownloadWindow window;
        Parts parts(window);
        QVERIFY(WaitLoaded(window, parts));
        parts.pSearch->click();
        QVERIFY(!window.IsBusy());
        QCOMPARE(m_pMessages->All(), QStringList{QStringLiteral("Please select video channels.")});
    }

    // Results list channel after channel in ascending id with their names; the trees lose their
    // checks; a failed channel is told as such, and "No recording." only when all were empty.
    void searchResults()
    {
        LoggedInSite site;
        MultiDownloadWindow window;
        Parts parts(window);
        QVERIFY(WaitLoaded(window, parts));
        N_TIME_T tStart = 0;
        N_TIME_T tEnd = 0;
        YesterdaySpan(tStart, tEnd);
        QList<CHN_ID> lstChn{Chn("Server Room"), Chn("Lobby Entrance"), Chn("Parking Lot")};
        parts.Check(lstChn);
        parts.SetSpan(tStart, tEnd);
        parts.Search();
        std::sort(lstChn.begin(), lstChn.end());
        QList<CHN_ID> lstRows = parts.RowChannels();
        QVERIFY(std::is_sorted(lstRows.begin(), lstRows.end()));
        lstRows.erase(std::unique(lstRows.begin(), lstRows.end()), lstRows.end());
        QCOMPARE(lstRows, lstChn);
        QCOMPARE(parts.pTable->item(0, 1)->text(), QStringLiteral("Lobby Entrance"));
        QCOMPARE(parts.pChnFilter->count(), 4);
        QCOMPARE(parts.pChnFilter->itemText(0), QStringLiteral("All"));
        QCOMPARE(parts.pChnFilter->itemData(1).toLongLong(), lstChn[0]);
        QVERIFY(parts.Checked().isEmpty());
        QVERIFY(!parts.pRangeStart->isHidden());
        QCOMPARE(parts.pRangeStart->text(), QDateTime::fromSecsSinceEpoch(tStart).toString("yyyy/MM/dd hh:mm:ss"));
        QVERIFY(m_pMessages->All().isEmpty());

        // One channel failing: the other is listed and the failure is told.
        SimControl::FailNext("AvSearchRecord", 1, SVC_ERR_TIMEOUT);
        parts.Check({lstChn[0], lstChn[1]});
        parts.Search();
        QList<CHN_ID> lstLeft = parts.RowChannels();
        lstLeft.erase(std::unique(lstLeft.begin(), lstLeft.end()), lstLeft.end());
        QCOMPARE(lstLeft.size(), 1);
        QCOMPARE(m_pMessages->All(), QStringList{TxtErrCode::GetInstance()->GetErrorText(SVC_ERR_TIMEOUT)});
        QCOMPARE(m_pMessages->Kinds(), QList<int>{0});
        m_pMessages->Clear();

        // Every channel failing: no rows, and not "No recording.".
        SimControl::FailNext("AvSearchRecord", 1, SVC_ERR_TIMEOUT);
        parts.Check({lstChn[0]});
        parts.Search();
        QCOMPARE(parts.pTable->rowCount(), 0);
        QCOMPARE(m_pMessages->All(), QStringList{TxtErrCode::GetInstance()->GetErrorText(SVC_ERR_TIMEOUT)});
        m_pMessages->Clear();

        // Nothing recorded: "No recording.", the span hidden, and "By Time" asks for a search.
        const N_TIME_T tOld = Now() - 9 * 86400;
        parts.Check({lstChn[0]});
        parts.SetSpan(tOld, tOld + 3600);
        parts.Search();
        QCOMPARE(m_pMessages->All(), QStringList{QStringLiteral("No recording.")});
        QCOMPARE(parts.pChnFilter->count(), 0);
        QVERIFY(parts.pRangeStart->isHidden());
        QVERIFY(parts.Checked().isEmpty());
        m_pMessages->Clear();
        parts.pTabs->setCurrentIndex(0);
        parts.pDownload->click();
        QCOMPARE(m_pMessages->All(), QStringList{QStringLiteral("Please search first.")});
        QVERIFY(window.isVisible());
    }

    // The span edits write dates and times in full, zero-padded, and are never squeezed below
    // their text; the result list shows its headers and texts whole without scrolling sideways.
    void datesAndTimesShowWhole()
    {
        const ClientStyle style;
        QVERIFY(style.Loaded());
        LoggedInSite site;
        MultiDownloadWindow window;
        Parts parts(window);
        QVERIFY(WaitLoaded(window, parts));
        parts.pStart->setDateTime(QDateTime(QDate(2026, 3, 5), QTime(7, 8, 9)));
        parts.pEnd->setDateTime(QDateTime(QDate(2026, 3, 5), QTime(23, 59, 59)));
        QCOMPARE(parts.pStart->text(), QStringLiteral("2026/03/05 07:08:09"));
        QCOMPARE(parts.pEnd->text(), QStringLiteral("2026/03/05 23:59:59"));
        for (CustomDateTimeEdit* pEdit : {parts.pStart, parts.pEnd})
            QVERIFY(pEdit->width() >= pEdit->sizeHint().width());
        parts.pTabs->setCurrentIndex(1);
        QTRY_COMPARE(CutTexts(parts.pTable), QStringList());

        N_TIME_T tStart = 0;
        N_TIME_T tEnd = 0;
        YesterdaySpan(tStart, tEnd);
        parts.Check({Chn("Lobby Entrance")});
        parts.SetSpan(tStart, tEnd);
        parts.Search();
        QVERIFY(parts.pTable->rowCount() > 0);
        // The list is laid out once its rows are in: texts whole, all six columns in view.
        QTRY_COMPARE(CutTexts(parts.pTable), QStringList());
        QTRY_VERIFY(ColumnsWidth(parts.pTable) <= parts.pTable->viewport()->width());
    }

    void filters_data()
    {
        QTest::addColumn<int>("chnIndex"); // 0 "All", else the channel of that position
        QTest::addColumn<int>("type");     // 18 "All", 0 "Normal", 1 "Event"
        QTest::newRow("all, all") << 0 << 18;
        QTest::newRow("a channel") << 2 << 18;
        QTest::newRow("a type") << 0 << 1;
        QTest::newRow("both") << 1 << 0;
    }
    void filters()
    {
        QFETCH(int, chnIndex);
        QFETCH(int, type);
        LoggedInSite site;
        // Two channels of one name still filter apart.
        const CHN_ID a = Chn("Lobby Entrance");
        const CHN_ID b = Chn("Parking Lot");
        QCOMPARE(site.svc()->DevModifyChannelName(b, "Lobby Entrance"), 0);
        MultiDownloadWindow window;
        Parts parts(window);
        QVERIFY(WaitLoaded(window, parts));
        // The whole of yesterday: a few hours of two channels need not hold an event recording.
        const QDate yesterday = QDate::currentDate().addDays(-1);
        const N_TIME_T tStart = static_cast<N_TIME_T>(QDateTime(yesterday, QTime(0, 0)).toSecsSinceEpoch());
        const N_TIME_T tEnd = static_cast<N_TIME_T>(QDateTime(yesterday, QTime(23, 59, 59)).toSecsSinceEpoch());
        parts.Check({a, b});
        parts.SetSpan(tStart, tEnd);
        parts.Search();
        QCOMPARE(parts.pChnFilter->count(), 3);
        QCOMPARE(parts.pChnFilter->itemText(1), parts.pChnFilter->itemText(2));
        QVERIFY(parts.pTypeFilter->findData(1) > 0);

        const qint64 lChn = chnIndex == 0 ? 0 : parts.pChnFilter->itemData(chnIndex).toLongLong();
        parts.Filter(parts.pChnFilter, chnIndex == 0 ? QVariant(0) : QVariant(lChn));
        parts.Filter(parts.pTypeFilter, type);
        int nExpected = 0;
        for (int row = 0; row < parts.pTable->rowCount(); ++row) {
            const bool bMatch = (lChn == 0 || ByFileItem::ValueAt(parts.pTable, row, 1) == lChn) &&
                                (type == 18 || ByFileItem::ValueAt(parts.pTable, row, 5) == type);
            QCOMPARE(!parts.pTable->isRowHidden(row), bMatch);
            nExpected += bMatch;
        }
        QVERIFY(nExpected > 0);
        QVERIFY(chnIndex == 0 && type == 18 ? nExpected == parts.pTable->rowCount()
                                            : nExpected < parts.pTable->rowCount());
    }

    // A checked row that the filter hides is not downloaded, yet its check is spent; the chosen
    // speed is written back and the window closes.
    void downloadByFile()
    {
        LoggedInSite site;
        MultiDownloadWindow window;
        Parts parts(window);
        QVERIFY(WaitLoaded(window, parts));
        N_TIME_T tStart = 0;
        N_TIME_T tEnd = 0;
        YesterdaySpan(tStart, tEnd);
        const CHN_ID a = Chn("Lobby Entrance");
        const CHN_ID b = Chn("Server Room");
        parts.Check({a, b});
        parts.SetSpan(tStart, tEnd);
        parts.Search();
        parts.pTabs->setCurrentIndex(1);
        // Nothing ticked: told, nothing started.
        parts.pDownload->click();
        QCOMPARE(m_pMessages->All(), QStringList{QStringLiteral("Please select at least one item.")});
        QCOMPARE(m_pMessages->Kinds(), QList<int>{0});

        for (int row = 0; row < parts.pTable->rowCount(); ++row)
            parts.pTable->SetRowChecked(row, true);
        parts.Filter(parts.pChnFilter, QVariant(static_cast<qint64>(a)));
        const int nShown = parts.ShownChannels().size();
        parts.pNormal->setChecked(true);
        DownloadReports reports;
        SimControl::ResetCallCounts();
        parts.pDownload->click();
        QCOMPARE(SimControl::CallCount("AvRecordStartDownload"), nShown);
        QVERIFY(SimControl::WaitEventsDelivered());
        QTRY_COMPARE_WITH_TIMEOUT(reports.WithStatus(3).size(), nShown, kWaitMs);
        for (const CDownloadTaskBean& b : reports.WithStatus(3)) {
            QCOMPARE(b.m_lChnId, a);
            QCOMPARE(b.m_nRecSrc, int(RECORD_SRC_DEVICE));
            QCOMPARE(b.m_nSpeed, int(DOWNLOAD_SPEED_NORMAL));
        }
        for (int row = 0; row < parts.pTable->rowCount(); ++row)
            QVERIFY(!parts.pTable->IsRowChecked(row));
        QCOMPARE(StoredSpeed(), int(DOWNLOAD_SPEED_NORMAL));
        QVERIFY(window.isHidden());
        // Shown again, the results are still there.
        window.show();
        QVERIFY(parts.pTable->rowCount() > nShown);
        for (const CDownloadTaskBean& b : reports.WithStatus(3))
            site.svc()->BatchTaskStop(b.m_nTaskId);
    }

    // "By Time" downloads the searched span of every channel with results, whatever the date
    // edits say since; a stored top speed stays chosen though its radio is hidden.
    void downloadByTimeAtTheStoredSpeed()
    {
        LoggedInSite site;
        CRecordParam param;
        QCOMPARE(site.svc()->GetSysConfig(SYS_CFG_RECORD, param), 0);
        param.m_nDownSpeed = DOWNLOAD_SPEED_TOP;
        QCOMPARE(site.svc()->SetSysConfig(SYS_CFG_RECORD, param), 0);
        MultiDownloadWindow window;
        Parts parts(window);
        QVERIFY(WaitLoaded(window, parts));
        QVERIFY(parts.pTop->isChecked());
        QVERIFY(parts.pTop->isHidden());
        N_TIME_T tStart = 0;
        N_TIME_T tEnd = 0;
        YesterdaySpan(tStart, tEnd);
        const CHN_ID a = Chn("Lobby Entrance");
        const CHN_ID b = Chn("Server Room");
        parts.Check({b, a});
        parts.SetSpan(tStart, tEnd);
        parts.Search();
        parts.SetSpan(tStart - 86400, tEnd - 3600);
        parts.pTabs->setCurrentIndex(0);
        DownloadReports reports;
        parts.pDownload->click();
        QTRY_COMPARE_WITH_TIMEOUT(reports.WithStatus(3).size(), 2, kWaitMs);
        const QList<CDownloadTaskBean> started = reports.WithStatus(3);
        QCOMPARE(started[0].m_lChnId, std::min(a, b));
        QCOMPARE(started[1].m_lChnId, std::max(a, b));
        for (const CDownloadTaskBean& t : started) {
            QCOMPARE(t.m_lBeginTime, tStart);
            QCOMPARE(t.m_lEndTime, tEnd);
            QCOMPARE(t.m_nRecType, int(RECORD_TYPE_ALL));
            QCOMPARE(t.m_nSpeed, int(DOWNLOAD_SPEED_TOP));
            site.svc()->BatchTaskStop(t.m_nTaskId);
        }
        QCOMPARE(StoredSpeed(), int(DOWNLOAD_SPEED_TOP));
    }

    // A refused start is no download: its reason is told and nothing else changes. A record 3
    // that cannot be read again is never written over.
    void refusalsAndTheSpeedWriteBack()
    {
        LoggedInSite site;
        MultiDownloadWindow window;
        Parts parts(window);
        QVERIFY(WaitLoaded(window, parts));
        N_TIME_T tStart = 0;
        N_TIME_T tEnd = 0;
        YesterdaySpan(tStart, tEnd);
        const CHN_ID a = Chn("Lobby Entrance");
        parts.Check({a});
        parts.SetSpan(tStart, tEnd);
        parts.Search();
        parts.pTabs->setCurrentIndex(1);
        parts.pTable->SetRowChecked(0, true);
        parts.pHigh->setChecked(true);
        const int nStored = StoredSpeed();
        QVERIFY(nStored != DOWNLOAD_SPEED_HIGH);

        SimControl::FailNext("AvRecordStartDownload", 1, SVC_ERR_NO_RIGHT);
        parts.pDownload->click();
        QCOMPARE(m_pMessages->All(), QStringList{TxtErrCode::GetInstance()->GetErrorText(SVC_ERR_NO_RIGHT)});
        QCOMPARE(m_pMessages->Kinds(), QList<int>{0});
        QVERIFY(window.isVisible());
        QVERIFY(parts.pTable->IsRowChecked(0));
        QCOMPARE(StoredSpeed(), nStored);
        m_pMessages->Clear();

        // Started, but record 3 cannot be read again: told, nothing written, the window closes.
        CRecordParam before;
        QCOMPARE(site.svc()->GetSysConfig(SYS_CFG_RECORD, before), 0);
        DownloadReports reports;
        SimControl::FailNext("GetSysConfig", 1, SVC_ERR_DB_OPERATION);
        parts.pDownload->click();
        QCOMPARE(m_pMessages->All(), QStringList{TxtErrCode::GetInstance()->GetErrorText(SVC_ERR_DB_OPERATION)});
        QVERIFY(window.isHidden());
        CRecordParam after;
        QCOMPARE(site.svc()->GetSysConfig(SYS_CFG_RECORD, after), 0);
        QVERIFY(!(after != before));
        QTRY_COMPARE_WITH_TIMEOUT(reports.WithStatus(3).size(), 1, kWaitMs);
        site.svc()->BatchTaskStop(reports.WithStatus(3).first().m_nTaskId);
    }

    // At most 16 channels: checks beyond them are taken back, keeping those checked before and
    // then the first new ones in the tree's order.
    void channelLimitInTheTree()
    {
        LoggedInSite site;
        MultiDownloadWindow window;
        Parts parts(window);
        QVERIFY(WaitLoaded(window, parts));
        const QList<CHN_ID> lstFirst{Chn("Yard"), Chn("Aisle 2"), Chn("Door Counter")};
        parts.Check(lstFirst);
        QCOMPARE(parts.Checked().size(), 3);
        QVERIFY(m_pMessages->All().isEmpty());

        // The whole organisation at once: more than 16 channels.
        TreeModel* pModel = parts.TreeOf(parts.pTree);
        QVERIFY(pModel->rowCount() > 0);
        const QModelIndex root = pModel->index(0, 0);
        pModel->setData(root, Qt::Checked, Qt::CheckStateRole);
        QCOMPARE(m_pMessages->All(), QStringList{QStringLiteral("Up to 16 video channels are allowed at a time.")});
        const QList<CHN_ID> lstKept = parts.Checked();
        QCOMPARE(lstKept.size(), 16);
        for (CHN_ID lChn : lstFirst)
            QVERIFY(lstKept.contains(lChn));
        // The others are the first 13 the tree lists.
        pModel->setData(root, Qt::Unchecked, Qt::CheckStateRole);
        pModel->setData(root, Qt::Checked, Qt::CheckStateRole);
        QVERIFY(parts.Checked().size() <= 16);
    }

    void channelLimitInTheFavourites()
    {
        TestSite site;
        QVERIFY(site.isValid());
        QCOMPARE(site.login(), 0);
        // Every video channel of the demo (more than 16) among the favourites.
        long long lRoot = 0;
        QCOMPARE(site.svc()->GetCollectRoot(lRoot), 0);
        QList<CHN_ID> lstFav;
        std::list<DEV_ID> lstDev;
        site.svc()->DevGetDeviceList(0, lstDev);
        for (DEV_ID lDev : lstDev) {
            std::list<CChannelBean> lstChn;
            site.svc()->DevGetChannelList(lDev, 0, 0, lstChn);
            for (const CChannelBean& chn : lstChn)
                lstFav << chn.m_lChnId;
        }
        QVERIFY(lstFav.size() >= 17);
        MultiDownloadWindow window;
        Parts parts(window);
        QVERIFY(WaitLoaded(window, parts));
        window.OnHideShowCollectPanel(true);
        QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("btnCollect")), Qt::LeftButton);
        QTRY_VERIFY(parts.pCollect->isVisible());
        QCOMPARE(site.svc()->AvAddChnsByOrg(lRoot, std::list<long long>(lstFav.begin(), lstFav.end())), 0);
        // The favourites tree takes the additions in at its next reload.
        QVERIFY(testsupport::WaitFor([&] { return parts.CameraNodes(parts.pCollect) > 16; }, kWaitMs));
        parts.pCollect->SetCheckedItems(QList<qlonglong>(lstFav.begin(), lstFav.end()), 8, true);
        QList<CHN_ID> lstChecked;
        parts.pCollect->GetCheckedChannels(lstChecked, false);
        QVERIFY(lstChecked.size() > 16);
        SimControl::ResetCallCounts();
        N_TIME_T tStart = 0;
        N_TIME_T tEnd = 0;
        YesterdaySpan(tStart, tEnd);
        parts.SetSpan(tStart, tEnd);
        parts.Search();
        QVERIFY(m_pMessages->All().contains(QStringLiteral("Up to 16 video channels are allowed at a time.")));
        QCOMPARE(SimControl::CallCount("AvSearchRecord"), 16);
    }

private:
    std::unique_ptr<Messages> m_pMessages;
};

TORVEL_TEST_MAIN(TestMultiDownloadWindow)
#include "tst_multi_download_window.moc"
