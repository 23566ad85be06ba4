// The live plate page against the demo site: vehicles recognised at subscribed channels filling
// the strip and the alarm table, the caps of both, the camera filter, the steps of the detail
// dialogs, the subscriptions and playing signs that follow the grid's windows, the page's start
// and end, and a tree wide enough for its camera names.

#include "CellsFit.h"
#include "TestMain.h"
#include "custom_vehicle_list_widget_item.h"
#include "live_video_chn_panel.h"
#include "live_video_manager.h"
#include "treemodel.h"
#include "treeviewex.h"
#include "vehicle_alarmrecordex.h"
#include "vehicle_livealarmdetail.h"
#include "vehicle_livechnpanel.h"
#include "vehicle_liveform.h"
#include "vehicle_livesnapdetail.h"
#include "vehicle_picture.h"
#include "video_playing_map.h"

#include "SiteLookup.h"
#include "TestSite.h"
#include "TreeSearch.h"
#include "UiWatch.h"

#include "CommonUtil.h"
#include "ServiceManager.h"
#include "SimControl.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>

#include <memory>

using testsupport::LoggedInSite;
using testsupport::VideoChannelNamed;

namespace {

const char* const kPlaying = ":/pic/status/playing_sign.png";
const int kPlateScreen = 11;
// Recognition times: a fixed day, whatever day the test runs on.
const N_TIME_T kT0 = 1700000000;

TreeModel* ModelOf(DevicePanel* pTree)
{
    return qobject_cast<TreeModel*>(pTree->findChild<QTreeView*>()->model());
}

const TreeItem* NodeOf(DevicePanel* pTree, CHN_ID lChnId)
{
    return testsupport::FindTreeNode(ModelOf(pTree), [lChnId](const TreeItem& item) {
        return item.m_bean.m_nNodeType == TREE_NODE_CAMERA && item.m_bean.m_varData.toLongLong() == lChnId;
    });
}

bool HasPlayingSign(DevicePanel* pTree, CHN_ID lChnId)
{
    const TreeItem* pItem = NodeOf(pTree, lChnId);
    return pItem != nullptr && pItem->m_lstStatusIcon.contains(QLatin1String(kPlaying));
}

std::list<CHN_ID> Subscribed(int nKind)
{
    std::list<CHN_ID> lst;
    CServiceManager::GetInstance()->SmartSubscribeGetList(nKind, lst);
    return lst;
}

QList<long long> IdsOf(const QList<CVehicleRecordLogInfo>& lst)
{
    QList<long long> lstId;
    for (const CVehicleRecordLogInfo& record : lst)
        lstId << record.recordId;
    return lstId;
}

QString TimeText(N_TIME_T tTime)
{
    return QString::fromStdString(CCommonUtil::GetLocalTimeString(static_cast<int>(tTime)));
}

} // namespace

class TestVehicleLive : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void plateDevicesOnly();
    void eventsByFlags_data();
    void eventsByFlags();
    void listsKeepTheNewest();
    void stripLaysItemsOutAsMeasured();
    void stripShowsEachVehiclesOwnPicture();
    void listsLookAsTheStyleSheetPaintsThem();
    void cameraFilter();
    void alarmStepsWrap_data();
    void alarmStepsWrap();
    void passingStepsWrap_data();
    void passingStepsWrap();
    void detailsOfARowThatLeftTheAllList();
    void viewDetailsWithNoRowDoesNothing();
    void selectedAlarmStaysSelected();
    void clicksActOnWhatWasPressed_data();
    void clicksActOnWhatWasPressed();
    void gridSubscribesAndSigns();
    void playingSignPerScreen_data();
    void playingSignPerScreen();
    void twoWindowsOneChannel();
    void destroyedPageLeavesNoWindow();
    void initPageKeepsTheFilter();
    void exitPage();
    void hideLowerPart();
    void treeShowsWholeNames_data();
    void treeShowsWholeNames();

private:
    VehicleLiveChnPanel* Tree() const { return m_pPage->findChild<VehicleLiveChnPanel*>(); }
    LiveVideoManager* Grid() const { return m_pPage->findChild<LiveVideoManager*>(); }
    QListWidget* Strip() const { return m_pPage->findChild<QListWidget*>(QStringLiteral("ListWidget")); }
    VehicleAlarmRecordEX* Table() const { return m_pPage->findChild<VehicleAlarmRecordEX*>(); }
    QComboBox* Filter() const { return m_pPage->findChild<QComboBox*>(QStringLiteral("cbxAlarmFilter")); }
    // Subscribes the channel as a window of the grid that starts playing it does.
    void Subscribe(CHN_ID lChnId, N_HWND hWnd) { m_pPage->OnPanelPlayChange(VIDEO_PLAY_LIVE, lChnId, hWnd); }
    // A vehicle at the channel at that second, delivered to the page.
    long long Recognize(CHN_ID lChnId, int nFlags, N_TIME_T tTime);
    void ShowPage();
    void DoubleClick(CHN_ID lChnId);

    std::unique_ptr<LoggedInSite> m_site;
    std::unique_ptr<VehicleLiveForm> m_pPage;
    CHN_ID m_lGate = 0;
    CHN_ID m_lLane = 0;
};

void TestVehicleLive::initTestCase()
{
    m_site.reset(new LoggedInSite);
    QVERIFY(m_site->isLoggedIn());
    m_lGate = VideoChannelNamed(QString::fromUtf8("车牌 Plate Gate"));
    m_lLane = VideoChannelNamed(QStringLiteral("North Gate, Lane 1"));
    QVERIFY(m_lGate != 0 && m_lLane != 0);
}

void TestVehicleLive::init()
{
    SimControl::ClearFaults();
    SimControl::SetNow(kT0);
    m_pPage.reset(new VehicleLiveForm);
    m_pPage->resize(1280, 800);
    m_pPage->InitPage();
}

void TestVehicleLive::cleanup()
{
    testsupport::StopWatching();
    m_pPage.reset();
    VideoPlayingMap::Channels(kPlateScreen).clear();
    VideoPlayingMap::Channels(VideoPlayingMap::kLiveMap).clear();
    CServiceManager::GetInstance()->SmartSubscribeClear();
}

void TestVehicleLive::cleanupTestCase()
{
    m_site.reset();
}

long long TestVehicleLive::Recognize(CHN_ID lChnId, int nFlags, N_TIME_T tTime)
{
    SimControl::SetNow(tTime);
    const long long lId = SimControl::RecognizeVehicle(lChnId, nFlags);
    // the queued copy reaches the page
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    return lId;
}

void TestVehicleLive::ShowPage()
{
    m_pPage->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_pPage.get()));
}

void TestVehicleLive::DoubleClick(CHN_ID lChnId)
{
    QTest::qWait(700);
    const TreeItem* pNode = NodeOf(Tree(), lChnId);
    QVERIFY2(pNode, "the channel is not in the tree");
    QModelIndex index = ModelOf(Tree())->GetItemIndex(const_cast<TreeItem*>(pNode));
    emit Tree()->findChild<TreeViewEx*>()->mouse_double_click(index);
}

// ---- the tree ----

void TestVehicleLive::plateDevicesOnly()
{
    SimControl::ResetCallCounts();
    VehicleLiveForm page;
    // One load, with the plate tree's own filters, before any event is processed.
    QCOMPARE(SimControl::CallCount("OrgGetRootOrgList"), 1);
    // The cameras under the organisations' devices; the site's logical group lists its channels
    // whatever their devices are.
    const TreeModel* pModel = ModelOf(page.findChild<VehicleLiveChnPanel*>());
    QList<CHN_ID> lstShown;
    for (int row = 0; row < pModel->rowCount(); ++row) {
        const QModelIndex index = pModel->index(row, 0);
        if (index.data().toString().startsWith(QLatin1String("Monitoring Center")))
            continue;
        testsupport::FindTreeNode(
            pModel,
            [&lstShown](const TreeItem& item) {
                if (item.m_bean.m_nNodeType == TREE_NODE_CAMERA)
                    lstShown << item.m_bean.m_varData.toLongLong();
                return false;
            },
            index);
    }
    QVERIFY(lstShown.contains(m_lGate));
    QVERIFY(lstShown.contains(m_lLane));
    for (CHN_ID lChnId : lstShown) {
        CChannelBean chn;
        QCOMPARE(CServiceManager::GetInstance()->GetChnInfo(lChnId, chn), 0);
        CDeviceBean dev;
        QCOMPARE(CServiceManager::GetInstance()->DevGetElement(chn.m_lDevId, dev), 0);
        QCOMPARE(dev.m_nDevClass, 5);
    }
    QVERIFY(!lstShown.contains(VideoChannelNamed(QStringLiteral("Back Gate Cam"))));
}

// ---- events ----

void TestVehicleLive::eventsByFlags_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<int>("thumbnails");
    QTest::addColumn<int>("alarms");
    QTest::newRow("passing") << 1 << 1 << 0;
    QTest::newRow("alarm") << 2 << 0 << 1;
    QTest::newRow("both") << 3 << 1 << 1;
    QTest::newRow("neither") << 0 << 0 << 0;
}

void TestVehicleLive::eventsByFlags()
{
    QFETCH(int, flags);
    QFETCH(int, thumbnails);
    QFETCH(int, alarms);
    ShowPage();
    Subscribe(m_lGate, 901);
    // Which part takes the record first.
    QStringList lstOrder;
    connect(Table()->model(), &QAbstractItemModel::modelReset, this, [&lstOrder] { lstOrder << "table"; });
    connect(Strip()->model(), &QAbstractItemModel::rowsInserted, this, [&lstOrder] { lstOrder << "strip"; });
    QVERIFY(Recognize(m_lGate, flags, kT0 + 5) != 0);
    QTRY_COMPARE(Strip()->count() + m_pPage->GetAllAlarms().size(), thumbnails + alarms);
    QCOMPARE(Strip()->count(), thumbnails);
    QCOMPARE(m_pPage->GetAllAlarms().size(), alarms);
    QCOMPARE(Table()->model()->rowCount(), alarms);
    if (flags == 3)
        QCOMPARE(lstOrder, QStringList({"table", "strip"}));
    if (thumbnails == 1) {
        auto* pItem = dynamic_cast<CustomVehicleListWidgetItem*>(Strip()->item(0));
        QVERIFY(pItem);
        QCOMPARE(pItem->text(), TimeText(kT0 + 5));
        // the framed plate, 200 wide
        QCOMPARE(pItem->icon().availableSizes().value(0).width(), 200);
    }

    // Another event of the group carries no record for the page.
    CEventBean other(EVENT_VEHICLE_TASK);
    SimControl::RaiseEvent(EVENT_GROUP_VEHICLE, other);
    QTest::qWait(50);
    QCOMPARE(Strip()->count(), thumbnails);
    QCOMPARE(m_pPage->GetAllAlarms().size(), alarms);
}

void TestVehicleLive::listsKeepTheNewest()
{
    Subscribe(m_lGate, 901);
    QList<long long> lstIds;
    for (int i = 0; i < 101; ++i)
        lstIds.prepend(Recognize(m_lGate, 2, kT0 + i));
    lstIds.removeLast();
    QTRY_COMPARE(IdsOf(m_pPage->GetAllAlarms()), lstIds);
    QCOMPARE(IdsOf(m_pPage->GetShownAlarms()), lstIds);

    // The strip holds twenty, newest first: the 21st takes the smallest caption away. The
    // records arrive out of time order.
    for (int i = 0; i < 21; ++i)
        Recognize(m_lGate, 1, kT0 + 1000 + ((i * 5) % 21));
    QStringList lstExpected;
    for (int i = 20; i >= 1; --i)
        lstExpected << TimeText(kT0 + 1000 + i);
    const auto captions = [this] {
        QStringList lst;
        for (int row = 0; row < Strip()->count(); ++row)
            lst << Strip()->item(row)->text();
        return lst;
    };
    QTRY_COMPARE(captions(), lstExpected);
}

// Items keep their measured size while others come and go; the strip's places are those a
// plain item delegate gives, also once the strip's font has changed.
void TestVehicleLive::stripLaysItemsOutAsMeasured()
{
    ShowPage();
    Subscribe(m_lGate, 901);
    // captions of different widths
    for (int i = 0; i < 23; ++i)
        Recognize(m_lGate, 1, kT0 + i * 3671);
    QTRY_COMPARE(Strip()->count(), 20);
    const auto places = [this] {
        Strip()->doItemsLayout();
        QList<QRect> lstRects;
        for (int row = 0; row < Strip()->count(); ++row)
            lstRects << Strip()->visualItemRect(Strip()->item(row));
        return lstRects;
    };
    QAbstractItemDelegate* pOwn = Strip()->itemDelegate();
    const auto plainPlaces = [&] {
        QStyledItemDelegate plain;
        Strip()->setItemDelegate(&plain);
        const QList<QRect> lstRects = places();
        Strip()->setItemDelegate(pOwn);
        return lstRects;
    };
    QCOMPARE(places(), plainPlaces());
    Strip()->setStyleSheet(QStringLiteral("font-size: 30px;"));
    QCOMPARE(places(), plainPlaces());
}

// Pictures are decoded on the thread that reports the vehicles; each thumbnail is its own
// vehicle's plate, framed at the strip's width, also when vehicles come faster than the page
// takes them.
void TestVehicleLive::stripShowsEachVehiclesOwnPicture()
{
    Subscribe(m_lGate, 901);
    for (int i = 0; i < 12; ++i) {
        SimControl::SetNow(kT0 + i);
        SimControl::RecognizeVehicle(m_lGate, 1);
    }
    QTRY_COMPARE(Strip()->count(), 12);
    QSet<QString> setPlates;
    for (int row = 0; row < Strip()->count(); ++row) {
        const auto* pItem = dynamic_cast<const CustomVehicleListWidgetItem*>(Strip()->item(row));
        QVERIFY(pItem != nullptr);
        setPlates.insert(QString::fromStdString(pItem->m_info.plateNumber));
        const QImage expected = VehiclePicture::Prepare(pItem->m_info.platePic,
                                                        QStringLiteral(":/pic/status/vehicle_unidentified_snap.png"),
                                                        200, Qt::black)
                                    .toImage();
        const QIcon icon = pItem->icon();
        QVERIFY(!icon.availableSizes().isEmpty());
        const QImage shown = icon.pixmap(icon.availableSizes().first()).toImage();
        QCOMPARE(shown.size(), expected.size());
        QVERIFY2(shown.convertToFormat(QImage::Format_RGB32) == expected.convertToFormat(QImage::Format_RGB32),
                 qPrintable(QStringLiteral("row %1").arg(row)));
    }
    // the plates differ, so a picture shown under another vehicle would be caught
    QVERIFY(setPlates.size() > 1);
}

// Under the client's style sheet the strip and the table fill their own backgrounds and draw rows
// that only moved from what they painted before: what they show, rows and the bare ground below
// them, is what the style sheet's painting behind freshly painted rows shows.
void TestVehicleLive::listsLookAsTheStyleSheetPaintsThem()
{
    ClientStyle style;
    QVERIFY(style.Loaded());
    m_pPage.reset(new VehicleLiveForm);
    m_pPage->resize(1280, 800);
    m_pPage->InitPage();
    ShowPage();
    Subscribe(m_lGate, 901);
    // each vehicle painted before the next moves it
    for (int i = 0; i < 3; ++i) {
        Recognize(m_lGate, 3, kT0 + i);
        QTRY_COMPARE(Strip()->count(), i + 1);
        QTest::qWait(20);
    }
    QTRY_COMPARE(m_pPage->GetShownAlarms().size(), 3);
    QAbstractScrollArea* const areas[] = {Strip(), Table()};
    for (QAbstractScrollArea* pArea : areas) {
        QVERIFY(pArea->viewport()->autoFillBackground());
        const QImage own = pArea->grab().toImage();
        pArea->viewport()->setAutoFillBackground(false);
        const QImage styled = pArea->grab().toImage();
        pArea->viewport()->setAutoFillBackground(true);
        QCOMPARE(own, styled);
    }
}

void TestVehicleLive::cameraFilter()
{
    QSignalSpy spyReset(Table()->model(), &QAbstractItemModel::modelReset);
    // All to All: nothing at all.
    m_pPage->OnAlarmFilter();
    QCOMPARE(spyReset.size(), 0);

    Subscribe(m_lGate, 901);
    Subscribe(m_lLane, 902);
    const long long lFirst = Recognize(m_lGate, 2, kT0 + 1);
    const long long lSecond = Recognize(m_lLane, 2, kT0 + 2);
    QTRY_COMPARE(m_pPage->GetAllAlarms().size(), 2);

    // Current with nothing subscribed empties the table.
    m_pPage->OnPanelPlayChange(VIDEO_PLAY_NONE, m_lGate, 901);
    m_pPage->OnPanelPlayChange(VIDEO_PLAY_NONE, m_lLane, 902);
    QVERIFY(m_pPage->GetSubscribedChannels().isEmpty());
    Filter()->setCurrentIndex(Filter()->findData(1));
    QCOMPARE(m_pPage->GetFilterMode(), 1);
    QVERIFY(m_pPage->GetShownAlarms().isEmpty());
    QCOMPARE(Table()->model()->rowCount(), 0);

    // A change of the subscriptions under Current filters again.
    Subscribe(m_lGate, 901);
    QCOMPARE(IdsOf(m_pPage->GetShownAlarms()), QList<long long>({lFirst}));
    Subscribe(m_lLane, 902);
    QCOMPARE(IdsOf(m_pPage->GetShownAlarms()), QList<long long>({lSecond, lFirst}));
    m_pPage->OnPanelPlayChange(VIDEO_PLAY_NONE, m_lLane, 902);
    QCOMPARE(IdsOf(m_pPage->GetShownAlarms()), QList<long long>({lFirst}));

    // The lane reported by the library for another page's window: its alarm enters the all list
    // only.
    QVERIFY(CServiceManager::GetInstance()->SmartSubscribe(SMART_SUBSCRIBE_VEHICLE, m_lLane, 903) != 0);
    const long long lThird = Recognize(m_lLane, 2, kT0 + 3);
    const long long lFourth = Recognize(m_lGate, 2, kT0 + 4);
    QTRY_COMPARE(m_pPage->GetAllAlarms().size(), 4);
    QCOMPARE(IdsOf(m_pPage->GetAllAlarms()), QList<long long>({lFourth, lThird, lSecond, lFirst}));
    QCOMPARE(IdsOf(m_pPage->GetShownAlarms()), QList<long long>({lFourth, lFirst}));

    // All shows every alarm at once, in time order.
    Filter()->setCurrentIndex(Filter()->findData(0));
    QCOMPARE(m_pPage->GetFilterMode(), 0);
    QCOMPARE(IdsOf(m_pPage->GetShownAlarms()), QList<long long>({lFourth, lThird, lSecond, lFirst}));
    QCOMPARE(Table()->model()->rowCount(), 4);
}

// ---- stepping the dialogs ----

void TestVehicleLive::alarmStepsWrap_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("previous");
    QTest::addColumn<int>("next");
    QTest::newRow("middle of three") << 3 << 1 << 2 << 0;
    QTest::newRow("last of three") << 3 << 2 << 0 << 1;
    QTest::newRow("first of three") << 3 << 0 << 1 << 2;
    QTest::newRow("a single one") << 1 << 0 << 0 << 0;
}

void TestVehicleLive::alarmStepsWrap()
{
    QFETCH(int, count);
    QFETCH(int, current);
    QFETCH(int, previous);
    QFETCH(int, next);
    ShowPage();
    Subscribe(m_lGate, 901);
    for (int i = 0; i < count; ++i)
        Recognize(m_lGate, 2, kT0 + i);
    QTRY_COMPARE(m_pPage->GetShownAlarms().size(), count);
    auto* pDialog = m_pPage->findChild<VehicleLiveAlarmDetail*>();
    QLabel* pPlate = pDialog->findChild<QLabel*>(QStringLiteral("labelPlateNum"));
    const auto plateAt = [this](int nRow) {
        return QString::fromStdString(m_pPage->GetShownAlarms().at(nRow).plateNumber);
    };

    Table()->selectRow(current);
    QCOMPARE(pPlate->text(), plateAt(current));
    QCOMPARE(pDialog->findChild<QLabel*>(QStringLiteral("labelPassingTime"))->text(), TimeText(kT0 + count - 1 - current));
    m_pPage->OnAlarmPreDetailShow();
    QCOMPARE(Table()->currentIndex().row(), previous);
    QCOMPARE(pDialog->findChild<QLabel*>(QStringLiteral("labelPassingTime"))->text(),
             TimeText(kT0 + count - 1 - previous));
    Table()->selectRow(current);
    m_pPage->OnAlarmNextDetailShow();
    QCOMPARE(Table()->currentIndex().row(), next);
    QCOMPARE(pDialog->findChild<QLabel*>(QStringLiteral("labelPassingTime"))->text(), TimeText(kT0 + count - 1 - next));
}

void TestVehicleLive::passingStepsWrap_data()
{
    alarmStepsWrap_data();
}

void TestVehicleLive::passingStepsWrap()
{
    QFETCH(int, count);
    QFETCH(int, current);
    QFETCH(int, previous);
    QFETCH(int, next);
    Subscribe(m_lGate, 901);
    for (int i = 0; i < count; ++i)
        Recognize(m_lGate, 1, kT0 + i);
    QTRY_COMPARE(Strip()->count(), count);
    QLabel* pTime = m_pPage->findChild<VehicleLiveSnapDetail*>()->findChild<QLabel*>(QStringLiteral("labelPassingTime"));

    Strip()->setCurrentRow(current);
    m_pPage->OnPassingPreDetailShow();
    QCOMPARE(Strip()->currentRow(), previous);
    QCOMPARE(pTime->text(), Strip()->item(previous)->text());
    Strip()->setCurrentRow(current);
    m_pPage->OnPassingNextDetailShow();
    QCOMPARE(Strip()->currentRow(), next);
    QCOMPARE(pTime->text(), Strip()->item(next)->text());
}

// Under "Current" the shown list keeps alarms the all list has let go: the dialog still shows
// the row's alarm, not an empty record.
void TestVehicleLive::detailsOfARowThatLeftTheAllList()
{
    ShowPage();
    Subscribe(m_lGate, 901);
    Filter()->setCurrentIndex(Filter()->findData(1));
    const long long lOld = Recognize(m_lGate, 2, kT0);
    QTRY_COMPARE(m_pPage->GetShownAlarms().size(), 1);
    // A hundred alarms of another channel push it out of the all list only.
    Subscribe(m_lLane, 902);
    m_pPage->OnPanelPlayChange(VIDEO_PLAY_NONE, m_lLane, 902);
    CServiceManager::GetInstance()->SmartSubscribe(1, m_lLane, 902);
    for (int i = 1; i <= 100; ++i)
        Recognize(m_lLane, 2, kT0 + i);
    QTRY_COMPARE(IdsOf(m_pPage->GetAllAlarms()).contains(lOld), false);
    QCOMPARE(IdsOf(m_pPage->GetShownAlarms()), QList<long long>({lOld}));

    auto* pDialog = m_pPage->findChild<VehicleLiveAlarmDetail*>();
    Table()->selectRow(0);
    QCOMPARE(pDialog->findChild<QLabel*>(QStringLiteral("labelPassingTime"))->text(), TimeText(kT0));
    QCOMPARE(pDialog->findChild<QLabel*>(QStringLiteral("labelPlateNum"))->text(),
             QString::fromStdString(m_pPage->GetShownAlarms().at(0).plateNumber));
    m_pPage->OnGetAlarmDetials(lOld);
    QCOMPARE(pDialog->findChild<QLabel*>(QStringLiteral("labelPassingTime"))->text(), TimeText(kT0));
    // the stored scene shows beside the table, 196 high
    const QPixmap scene = m_pPage->findChild<QLabel*>(QStringLiteral("widgetPic"))->pixmap(Qt::ReturnByValue);
    QCOMPARE(scene.height(), 196);
}

void TestVehicleLive::viewDetailsWithNoRowDoesNothing()
{
    ShowPage();
    testsupport::WhenShown<VehicleLiveAlarmDetail>([](VehicleLiveAlarmDetail* pDialog) { pDialog->reject(); });
    QSignalSpy spyFinished(m_pPage->findChild<VehicleLiveAlarmDetail*>(), &QDialog::finished);
    m_pPage->findChild<QPushButton*>(QStringLiteral("QuickSearchBtn"))->click();
    m_pPage->OnAlarmPreDetailShow();
    m_pPage->OnAlarmNextDetailShow();
    QCOMPARE(spyFinished.size(), 0);
}

// New alarms keep the operator's alarm selected, without fetching it again, so that "View
// Details" still finds its row while alarms keep coming.
void TestVehicleLive::selectedAlarmStaysSelected()
{
    ShowPage();
    Subscribe(m_lGate, 901);
    const long long lFirst = Recognize(m_lGate, 2, kT0 + 1);
    Recognize(m_lGate, 2, kT0 + 2);
    QTRY_COMPARE(m_pPage->GetShownAlarms().size(), 2);
    Table()->selectRow(1);
    SimControl::ResetCallCounts();
    Recognize(m_lGate, 2, kT0 + 3);
    QTRY_COMPARE(m_pPage->GetShownAlarms().size(), 3);
    QCOMPARE(Table()->currentIndex().row(), 2);
    QCOMPARE(Table()->currentIndex().data(Qt::UserRole).toLongLong(), lFirst);
    QCOMPARE(SimControl::CallCount("VehicleGetRecordPicSingle"), 0);

    QString strShown;
    testsupport::WhenShown<VehicleLiveAlarmDetail>([&strShown](VehicleLiveAlarmDetail* pDialog) {
        strShown = pDialog->findChild<QLabel*>(QStringLiteral("labelPassingTime"))->text();
        pDialog->reject();
    });
    m_pPage->findChild<QPushButton*>(QStringLiteral("QuickSearchBtn"))->click();
    QCOMPARE(strShown, TimeText(kT0 + 1));

    // With nothing selected, nothing is selected afterwards either.
    Table()->clearSelection();
    Table()->setCurrentIndex(QModelIndex());
    Recognize(m_lGate, 2, kT0 + 4);
    QTRY_COMPARE(m_pPage->GetShownAlarms().size(), 4);
    QVERIFY(!Table()->currentIndex().isValid());
}

// Vehicles arrive while the pointer rests on the alarm rows or on the strip, and between the
// clicks of a double click on a row or the press and release of a click on the strip: the
// resting pointer holds nothing back, the click opens what was pressed, and what came during the
// press is counted over the list and goes in once the press is over.
void TestVehicleLive::clicksActOnWhatWasPressed_data()
{
    QTest::addColumn<bool>("bRows");
    QTest::newRow("alarm rows, double click") << true;
    QTest::newRow("strip, click") << false;
}

void TestVehicleLive::clicksActOnWhatWasPressed()
{
    QFETCH(bool, bRows);
    // However slowly the test runs, the second click comes within the double-click time.
    const int nDoubleClickMs = QApplication::doubleClickInterval();
    QApplication::setDoubleClickInterval(60000);
    ShowPage();
    Subscribe(m_lGate, 901);
    const int nFlag = bRows ? 2 : 1;
    for (int i = 0; i < 3; ++i)
        Recognize(m_lGate, nFlag, kT0 + i);
    auto Count = [this, bRows]() { return bRows ? m_pPage->GetShownAlarms().size() : Strip()->count(); };
    QTRY_COMPARE(Count(), 3);
    QAbstractItemView* pList = bRows ? static_cast<QAbstractItemView*>(Table()) : Strip();
    QWidget* pItems = pList->viewport();
    const QPoint pt = pList->visualRect(pList->model()->index(1, bRows ? 1 : 0)).center();
    QMouseEvent move(QEvent::MouseMove, pt, pItems->mapToGlobal(pt), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(pItems, &move);
    Recognize(m_lGate, nFlag, kT0 + 3);
    QTRY_COMPARE(Count(), 4);
    // Row 1 is now the vehicle of kT0 + 2.
    const QString strPressed = TimeText(kT0 + 2);

    QString strOpened;
    auto ReadOpened = [&strOpened](QDialog* pDialog) {
        strOpened = pDialog->findChild<QLabel*>(QStringLiteral("labelPassingTime"))->text();
        pDialog->reject();
    };
    if (bRows)
        testsupport::WhenShown<VehicleLiveAlarmDetail>(ReadOpened);
    else
        testsupport::WhenShown<VehicleLiveSnapDetail>(ReadOpened);
    QTest::mousePress(pItems, Qt::LeftButton, Qt::NoModifier, pt);
    Recognize(m_lGate, nFlag, kT0 + 4);
    QToolButton* pMarker = pList->findChild<QToolButton*>(QStringLiteral("LiveListMarker"));
    QVERIFY(pMarker);
    QTRY_VERIFY(pMarker->isVisible());
    QCOMPARE(Count(), 4);
    QCOMPARE(pMarker->text(), bRows ? QStringLiteral("New alarms: 1") : QStringLiteral("New vehicles: 1"));
    QTest::mouseRelease(pItems, Qt::LeftButton, Qt::NoModifier, pt);
    if (bRows) {
        // One more vehicle before the second click.
        Recognize(m_lGate, nFlag, kT0 + 5);
        QTRY_COMPARE(pMarker->text(), QStringLiteral("New alarms: 2"));
        QTest::mouseDClick(pItems, Qt::LeftButton, Qt::NoModifier, pt);
        QTest::mouseRelease(pItems, Qt::LeftButton, Qt::NoModifier, pt);
    }
    QCOMPARE(strOpened, strPressed);

    // The pointer leaves: everything that came is listed, newest on top.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(pItems, &leave);
    QTRY_COMPARE(Count(), bRows ? 6 : 5);
    QVERIFY(!pMarker->isVisible());
    if (bRows)
        QCOMPARE(m_pPage->GetShownAlarms().first().snapTime, kT0 + 5);
    else
        QCOMPARE(Strip()->item(0)->text(), TimeText(kT0 + 4));
    QApplication::setDoubleClickInterval(nDoubleClickMs);
}

// ---- the grid, the subscriptions and the playing signs ----

void TestVehicleLive::gridSubscribesAndSigns()
{
    ShowPage();
    DoubleClick(m_lGate);
    QTRY_COMPARE(Subscribed(1), std::list<CHN_ID>{m_lGate});
    QCOMPARE(m_pPage->GetSubscribedChannels(), QList<qint64>({m_lGate}));
    QTRY_VERIFY_WITH_TIMEOUT(HasPlayingSign(Tree(), m_lGate), 600);

    m_pPage->findChild<QPushButton*>(QStringLiteral("CloseAll"))->click();
    QTRY_VERIFY(Subscribed(1).empty());
    QTRY_VERIFY(m_pPage->GetSubscribedChannels().isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(!HasPlayingSign(Tree(), m_lGate), 600);
}

void TestVehicleLive::playingSignPerScreen_data()
{
    QTest::addColumn<int>("screen");
    QTest::addColumn<bool>("plateSign");
    QTest::addColumn<bool>("liveSign");
    QTest::newRow("a window of the plate grid") << kPlateScreen << true << false;
    QTest::newRow("a window of a live page") << 0 << false << true;
}

void TestVehicleLive::playingSignPerScreen()
{
    QFETCH(int, screen);
    QFETCH(bool, plateSign);
    QFETCH(bool, liveSign);
    LiveVideoChnPanel liveTree;
    QVERIFY2(NodeOf(&liveTree, m_lGate), "the gate is not in the live tree");
    VideoPlayingMap::Report(screen, 901, m_lGate, true);
    liveTree.DelayRefresh();
    Tree()->DelayRefresh();
    QTest::qWait(700);
    QCOMPARE(HasPlayingSign(Tree(), m_lGate), plateSign);
    QCOMPARE(HasPlayingSign(&liveTree, m_lGate), liveSign);
    QCOMPARE(VehicleLiveForm::IsChannelPlaying(m_lGate), plateSign);
}

void TestVehicleLive::twoWindowsOneChannel()
{
    QSignalSpy spyChanged(VideoPlayingMap::Notifier(), &VideoPlayingMap::map_changed);
    VehicleLiveForm::AddPlayWnd(m_lGate, 901);
    VehicleLiveForm::AddPlayWnd(m_lGate, 901);
    VehicleLiveForm::AddPlayWnd(m_lGate, 902);
    QTRY_VERIFY(HasPlayingSign(Tree(), m_lGate));
    VehicleLiveForm::RemovePlayWnd(901);
    Tree()->DelayRefresh();
    QTest::qWait(700);
    QVERIFY(VehicleLiveForm::IsChannelPlaying(m_lGate));
    QVERIFY(HasPlayingSign(Tree(), m_lGate));
    VehicleLiveForm::RemovePlayWnd(902);
    QVERIFY(!VehicleLiveForm::IsChannelPlaying(m_lGate));
    QTRY_VERIFY(!HasPlayingSign(Tree(), m_lGate));
    // a window no list holds changes nothing
    spyChanged.clear();
    VehicleLiveForm::RemovePlayWnd(903);
    QTest::qWait(50);
    QCOMPARE(spyChanged.size(), 0);
}

void TestVehicleLive::destroyedPageLeavesNoWindow()
{
    ShowPage();
    DoubleClick(m_lGate);
    QTRY_VERIFY(VehicleLiveForm::IsChannelPlaying(m_lGate));
    QTRY_COMPARE(Subscribed(1), std::list<CHN_ID>{m_lGate});
    m_pPage.reset();
    QVERIFY(VideoPlayingMap::Channels(kPlateScreen).empty());
    QVERIFY(Subscribed(1).empty());
    // A late report finds no tree to rebuild.
    VehicleLiveForm::AddPlayWnd(m_lGate, 921);
    QTest::qWait(700);
    QVERIFY(VehicleLiveForm::IsChannelPlaying(m_lGate));
}

// ---- page life ----

void TestVehicleLive::initPageKeepsTheFilter()
{
    Subscribe(m_lGate, 901);
    Recognize(m_lGate, 3, kT0);
    QTRY_COMPARE(Strip()->count(), 1);
    Filter()->setCurrentIndex(Filter()->findData(1));
    m_pPage->InitPage();
    QCOMPARE(Strip()->count(), 0);
    QVERIFY(m_pPage->GetAllAlarms().isEmpty());
    QVERIFY(m_pPage->GetShownAlarms().isEmpty());
    QCOMPARE(Table()->model()->rowCount(), 0);
    QCOMPARE(m_pPage->GetFilterMode(), 1);
    QCOMPARE(Filter()->currentData().toInt(), 1);
    QCOMPARE(m_pPage->GetSubscribedChannels(), QList<qint64>({m_lGate}));
}

void TestVehicleLive::exitPage()
{
    ShowPage();
    m_pPage->findChild<QPushButton*>(QStringLiteral("Screen1"))->click();
    QCOMPARE(Grid()->GetLayout(), static_cast<VIDEO_LAYOUT_E>(0));
    DoubleClick(m_lGate);
    QTRY_COMPARE(Subscribed(1), std::list<CHN_ID>{m_lGate});
    // The face page's subscription of another window.
    CServiceManager::GetInstance()->SmartSubscribe(0, m_lGate, 777);

    m_pPage->ExitPage();
    QVERIFY(Subscribed(1).empty());
    QCOMPARE(Subscribed(0), std::list<CHN_ID>{m_lGate});
    QCOMPARE(Grid()->GetLayout(), static_cast<VIDEO_LAYOUT_E>(3));
    QTRY_VERIFY(!VehicleLiveForm::IsChannelPlaying(m_lGate));
    // the next play subscribes again
    DoubleClick(m_lGate);
    QTRY_COMPARE(Subscribed(1), std::list<CHN_ID>{m_lGate});
}

void TestVehicleLive::hideLowerPart()
{
    ShowPage();
    auto* pButton = m_pPage->findChild<QPushButton*>(QStringLiteral("btnHideHorizontal"));
    QWidget* pLower = m_pPage->findChild<QWidget*>(QStringLiteral("frame_3"));
    QVERIFY(pButton->isChecked() && pLower->isVisible());
    pButton->click();
    QVERIFY(!pButton->isChecked());
    QVERIFY(!pLower->isVisible());
    // alarms arriving meanwhile are there when it shows again
    Subscribe(m_lGate, 901);
    Recognize(m_lGate, 2, kT0);
    QTRY_COMPARE(m_pPage->GetShownAlarms().size(), 1);
    pButton->click();
    QVERIFY(pButton->isChecked() && pLower->isVisible());
    QCOMPARE(Table()->model()->rowCount(), 1);
}

void TestVehicleLive::treeShowsWholeNames_data()
{
    QTest::addColumn<QString>("strLanguage");
    QTest::newRow("English") << QString();
    QTest::newRow("Chinese") << QStringLiteral("Chs");
}

// Every camera and organisation name of the tree, expanded, reads whole beside its icon in the
// page as it opens at 1280 pixels; the splitter still moves, and the tree keeps the width the
// operator gave it when the page is initialised again.
void TestVehicleLive::treeShowsWholeNames()
{
    QFETCH(QString, strLanguage);
    ClientStyle style(strLanguage);
    QVERIFY(style.Loaded());
    VehicleLiveForm page;
    page.resize(1280, 800);
    page.InitPage();
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    auto* pPanel = page.findChild<VehicleLiveChnPanel*>();
    auto* pView = pPanel->findChild<TreeViewEx*>();
    const TreeModel* pModel = ModelOf(pPanel);
    pView->expandAll();
    const QFontMetrics fm(pView->font());
    QStringList lstCut;
    QList<QModelIndex> lstPending{QModelIndex()};
    int nNodes = 0;
    while (!lstPending.isEmpty()) {
        const QModelIndex parent = lstPending.takeLast();
        for (int nRow = 0; nRow < pModel->rowCount(parent); ++nRow) {
            const QModelIndex index = pModel->index(nRow, 0, parent);
            const TreeItem* pItem = pModel->ItemOf(index);
            const int nNeed = (pItem->m_strIcon.isEmpty() ? 0 : 24) + fm.horizontalAdvance(pItem->m_bean.m_strText);
            if (pView->visualRect(index).width() < nNeed)
                lstCut << QStringLiteral("%1 (%2 of %3 px)")
                              .arg(pItem->m_bean.m_strText)
                              .arg(pView->visualRect(index).width())
                              .arg(nNeed);
            lstPending << index;
            ++nNodes;
        }
    }
    QVERIFY(nNodes > 10);
    QCOMPARE(lstCut, QStringList());

    auto* pSplitter = page.findChild<QSplitter*>(QStringLiteral("splitter"));
    const int nTree = pSplitter->sizes().at(0);
    QWidget* pHandle = pSplitter->handle(1);
    const QPoint ptGrip = pHandle->rect().center();
    QMouseEvent press(QEvent::MouseButtonPress, ptGrip, pHandle->mapToGlobal(ptGrip), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pHandle, &press);
    const QPoint ptTo = ptGrip - QPoint(60, 0);
    QMouseEvent move(QEvent::MouseMove, ptTo, pHandle->mapToGlobal(ptTo), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(pHandle, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, ptTo, pHandle->mapToGlobal(ptTo), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(pHandle, &release);
    const int nDragged = pSplitter->sizes().at(0);
    QVERIFY2(nDragged < nTree, qPrintable(QStringLiteral("%1 after %2").arg(nDragged).arg(nTree)));
    page.InitPage();
    QCOMPARE(pSplitter->sizes().at(0), nDragged);
}

TORVEL_TEST_MAIN(TestVehicleLive)
#include "tst_vehicle_live.moc"
