// The pass-through records page on the demo site: the search and its time check, paging of 33
// records, the grid's columns by its width (never none), the selected tile kept through a resize,
// each record in its own cell through rebuilds and no tile left over from the page before,
// the detail shown by a click and hidden by paging, the page's own result set kept when an export
// counted another, and the export of four columns read back as written.

#include "TestMain.h"
#include "UiWatch.h"
#include "csv_reader.h"
#include "face_filechooser.h"
#include "face_recordpassing.h"
#include "face_recordpassingdetial.h"
#include "face_showpictruewdt.h"
#include "my_messag_box.h"
#include "pictablewidget.h"
#include "txt_err_code.h"

#include "CommonUtil.h"
#include "RecognitionBeans.h"
#include "SimControl.h"
#include "TestSite.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using testsupport::LoggedInSite;
using testsupport::Messages;

namespace {

// Records of a test carry a source of their own and a time it chooses, so the demo site's records
// stay out of its searches.
const N_TIME_T kRecordTime = 1577836800; // 2020-01-01 00:00 UTC, long before the demo site's week

// nCount pass-through records of one source, one second apart; their ids, newest first.
QList<long long> AddRecords(int nCount, const QString& strSrc)
{
    QList<long long> lstId;
    for (int i = 0; i < nCount; ++i) {
        CFaceAlarmLogInfo record;
        record.m_strSrcName = strSrc.toStdString();
        record.m_tTime = kRecordTime + i;
        record.m_strScenePicName = QStringLiteral("scene%1.jpg").arg(i).toStdString();
        record.m_strFacePicName = QStringLiteral("face%1.jpg").arg(i).toStdString();
        lstId.prepend(SimControl::AddFaceRecord(record, FACE_RECORD_PASSING));
    }
    return lstId;
}

// The page hosted in a plain window, so that it can be made narrower than its conditions.
struct Host
{
    Host()
    {
        window.resize(1400, 900);
        pPage = new FaceRecordPassing(&window);
        pPage->setGeometry(0, 0, 1280, 800);
        window.show();
        pGrid = pPage->findChild<PicTableWidget*>(QStringLiteral("tableWidget"));
        pDetail = pPage->findChild<QWidget*>(QStringLiteral("frameDetail"));
        pPage->InitPage();
    }
    // Searches a day around the records' time for one source.
    void Search(const QString& strSrc)
    {
        pPage->findChild<QDateTimeEdit*>(QStringLiteral("oStartTimeEdit"))
            ->setDateTime(QDateTime::fromSecsSinceEpoch(kRecordTime - 3600));
        pPage->findChild<QDateTimeEdit*>(QStringLiteral("oEndTimeEdit"))
            ->setDateTime(QDateTime::fromSecsSinceEpoch(kRecordTime + 3600));
        pPage->findChild<QLineEdit*>(QStringLiteral("oAlarmSrcEdit"))->setText(strSrc);
        Button("btnFirst")->click();
    }
    QPushButton* Button(const char* pszName) const { return pPage->findChild<QPushButton*>(QLatin1String(pszName)); }
    QString Total() const { return pPage->findChild<QLabel*>(QStringLiteral("labelTotal"))->text(); }
    void SetPage(int nPage)
    {
        auto* pEdit = pPage->findChild<QLineEdit*>(QStringLiteral("pageEdit"));
        pEdit->setText(QString::number(nPage));
        emit pEdit->editingFinished();
    }
    // The ids of the tiles, row by row.
    QList<int> TileIds() const
    {
        QList<int> lst;
        for (int r = 0; r < pGrid->rowCount(); ++r) {
            for (int c = 0; c < pGrid->columnCount(); ++c) {
                if (auto* pTile = qobject_cast<FaceShowPictrueWdt*>(pGrid->cellWidget(r, c)))
                    lst << pTile->GetId();
            }
        }
        return lst;
    }
    int CurrentId() const
    {
        auto* pTile = qobject_cast<FaceShowPictrueWdt*>(pGrid->cellWidget(pGrid->currentRow(), pGrid->currentColumn()));
        return pTile ? pTile->GetId() : -1;
    }
    void ClickTile(int nIndex)
    {
        const int nColumns = pGrid->columnCount();
        const QRect rc = pGrid->visualRect(pGrid->model()->index(nIndex / nColumns, nIndex % nColumns));
        QTest::mouseClick(pGrid->viewport(), Qt::LeftButton, Qt::NoModifier, rc.center());
    }
    // Makes the grid nWidth pixels wide.
    void SetGridWidth(int nWidth)
    {
        const int nAround = pPage->width() - pGrid->width();
        pPage->resize(nWidth + nAround, pPage->height());
    }

    QWidget window;
    FaceRecordPassing* pPage;
    PicTableWidget* pGrid;
    QWidget* pDetail;
};

} // namespace

class TestFaceRecordPassing : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void searchAndQuery();
    void startNotBeforeEnd();
    void pagingOf33();
    void pagingFailureKeepsPage();
    void columnsFollowWidth_data();
    void columnsFollowWidth();
    void resizeKeepsSelectedTile();
    void rebuildKeepsRecordsInTheirCells();
    void detailShownAndHidden();
    void exportKeepsThePageSet();
    void exportRoundTrip();
    void exportFailureIsTold();

private:
    QString Export(Host& host, const QString& strCsv);

    std::unique_ptr<LoggedInSite> m_pSite;
    std::unique_ptr<Messages> m_pMessages;
    std::unique_ptr<QTemporaryDir> m_pDir;
};

void TestFaceRecordPassing::init()
{
    m_pSite.reset(new LoggedInSite);
    QVERIFY(m_pSite->isLoggedIn());
    m_pMessages.reset(new Messages);
    m_pDir.reset(new QTemporaryDir);
}

void TestFaceRecordPassing::cleanup()
{
    testsupport::StopWatching();
    FaceFileChooser::SetFileChooser({});
    MyMessagBox::DelInstance();
    SimControl::ClearFaults();
    m_pMessages.reset();
    m_pDir.reset();
    m_pSite.reset();
}

void TestFaceRecordPassing::searchAndQuery()
{
    Host host;
    QCOMPARE(host.Total(), QStringLiteral("Total 0"));
    QVERIFY(host.pDetail->isHidden());
    host.pPage->findChild<QDateTimeEdit*>(QStringLiteral("oStartTimeEdit"))
        ->setDateTime(QDateTime::fromSecsSinceEpoch(kRecordTime));
    host.pPage->findChild<QDateTimeEdit*>(QStringLiteral("oEndTimeEdit"))
        ->setDateTime(QDateTime::fromSecsSinceEpoch(kRecordTime + 60));
    host.pPage->findChild<QLineEdit*>(QStringLiteral("oAlarmSrcEdit"))->setText(QStringLiteral("北门 Gate"));
    CAlarmQueryCond cond;
    host.pPage->BuildQueryCond(cond);
    QStringList lstItem;
    for (const CAlarmQueryCondItem& item : cond.items)
        lstItem << QStringLiteral("%1,%2,%3").arg(item.key).arg(item.op).arg(QString::fromStdString(item.value));
    QCOMPARE(lstItem,
             (QStringList{QStringLiteral("1,3,%1").arg(kRecordTime), QStringLiteral("1,4,%1").arg(kRecordTime + 60),
                          QString::fromUtf8("3,5,北门 Gate"), QStringLiteral("1,7,")}));
    QCOMPARE(cond.pageSize, 16);
    // Without a camera name the item is left out.
    host.pPage->findChild<QLineEdit*>(QStringLiteral("oAlarmSrcEdit"))->clear();
    CAlarmQueryCond condAll;
    host.pPage->BuildQueryCond(condAll);
    QCOMPARE(static_cast<int>(condAll.items.size()), 3);

    const QList<long long> lstId = AddRecords(3, QStringLiteral("Query Cam"));
    host.Search(QStringLiteral("Query Cam"));
    QCOMPARE(m_pMessages->All(), QStringList());
    QCOMPARE(host.pPage->GetTotal(), 3);
    QCOMPARE(host.Total(), QStringLiteral("1 - 3 Total 3"));
    QList<int> lstExpected;
    for (long long lId : lstId)
        lstExpected << static_cast<int>(lId);
    QCOMPARE(host.TileIds(), lstExpected);
    auto* pTile = qobject_cast<FaceShowPictrueWdt*>(host.pGrid->cellWidget(0, 0));
    QCOMPARE(pTile->size(), QSize(222, 272));
    QCOMPARE(host.pGrid->columnWidth(0), 244);
    QCOMPARE(host.pGrid->rowHeight(0), 294);

    // A search that matches nothing.
    host.Search(QStringLiteral("Nobody"));
    QCOMPARE(host.Total(), QStringLiteral("Total 0"));
    QVERIFY(host.TileIds().isEmpty());
    QCOMPARE(host.pPage->GetPageCount(), 1);
    for (const char* pszButton : {"FirstPage", "PrevPage", "NextPage", "LastPage"})
        QVERIFY2(!host.Button(pszButton)->isEnabled(), pszButton);
}

void TestFaceRecordPassing::startNotBeforeEnd()
{
    Host host;
    auto* pStart = host.pPage->findChild<QDateTimeEdit*>(QStringLiteral("oStartTimeEdit"));
    auto* pEnd = host.pPage->findChild<QDateTimeEdit*>(QStringLiteral("oEndTimeEdit"));
    pEnd->setDateTime(pStart->dateTime());
    SimControl::ResetCallCounts();
    host.Button("btnFirst")->click();
    QCOMPARE(m_pMessages->All(), QStringList{QStringLiteral("The start time should be earlier than the end time.")});
    QCOMPARE(SimControl::CallCount("FaceAlarmQueryElement"), 0);
}

void TestFaceRecordPassing::pagingOf33()
{
    AddRecords(33, QStringLiteral("Paging Cam"));
    Host host;
    host.Search(QStringLiteral("Paging Cam"));
    QCOMPARE(host.Total(), QStringLiteral("1 - 16 Total 33"));
    QCOMPARE(host.pPage->GetPageCount(), 3);
    QCOMPARE(host.pPage->findChild<QLabel*>(QStringLiteral("totalNumberLable"))->text(), QStringLiteral("/3"));
    QVERIFY(!host.Button("FirstPage")->isEnabled());
    QVERIFY(host.Button("NextPage")->isEnabled());

    host.SetPage(3);
    QCOMPARE(host.Total(), QStringLiteral("33 - 33 Total 33"));
    QCOMPARE(host.TileIds().size(), 1);
    QVERIFY(host.Button("FirstPage")->isEnabled());
    QVERIFY(host.Button("PrevPage")->isEnabled());
    QVERIFY(!host.Button("NextPage")->isEnabled());
    QVERIFY(!host.Button("LastPage")->isEnabled());

    // The page box keeps to the pages there are, and the page shown costs no fetch.
    SimControl::ResetCallCounts();
    host.SetPage(3);
    QCOMPARE(SimControl::CallCount("FaceAlarmGetElement"), 0);
    host.SetPage(99);
    QCOMPARE(host.pPage->GetCurPage(), 3);
    host.SetPage(-4);
    QCOMPARE(host.pPage->GetCurPage(), 1);
    QCOMPARE(host.Total(), QStringLiteral("1 - 16 Total 33"));

    // Another page size: back to page 1 without a new count.
    SimControl::ResetCallCounts();
    host.pPage->findChild<QComboBox*>(QStringLiteral("perPageNumberCombo"))->setCurrentIndex(2);
    QCOMPARE(SimControl::CallCount("FaceAlarmQueryElement"), 0);
    QCOMPARE(host.Total(), QStringLiteral("1 - 32 Total 33"));
    QCOMPARE(host.pPage->GetPageCount(), 2);
}

void TestFaceRecordPassing::pagingFailureKeepsPage()
{
    AddRecords(20, QStringLiteral("Fail Cam"));
    Host host;
    host.Search(QStringLiteral("Fail Cam"));
    const QList<int> lstShown = host.TileIds();
    SimControl::FailNext("FaceAlarmGetElement", 1, 8);
    host.Button("NextPage")->click();
    QCOMPARE(m_pMessages->All(), QStringList{TxtErrCode::GetInstance()->GetErrorText(8)});
    QCOMPARE(host.TileIds(), lstShown);
    QCOMPARE(host.Total(), QStringLiteral("1 - 16 Total 20"));
}

void TestFaceRecordPassing::columnsFollowWidth_data()
{
    QTest::addColumn<int>("nWidth");
    QTest::addColumn<int>("nColumns");
    QTest::newRow("narrower than a tile") << 245 << 1;
    QTest::newRow("two tiles") << 700 << 2;
    QTest::newRow("three tiles") << 738 << 3;
}

void TestFaceRecordPassing::columnsFollowWidth()
{
    QFETCH(int, nWidth);
    QFETCH(int, nColumns);
    AddRecords(16, QStringLiteral("Width Cam"));
    Host host;
    host.Search(QStringLiteral("Width Cam"));
    host.SetGridWidth(nWidth);
    QCOMPARE(host.pGrid->width(), nWidth);
    QCOMPARE(host.pGrid->columnCount(), nColumns);
    QCOMPARE(host.pGrid->rowCount(), (16 + nColumns - 1) / nColumns);
    QCOMPARE(host.TileIds().size(), 16);
}

void TestFaceRecordPassing::resizeKeepsSelectedTile()
{
    AddRecords(16, QStringLiteral("Resize Cam"));
    Host host;
    host.Search(QStringLiteral("Resize Cam"));
    const int nId = host.TileIds().value(5);
    host.ClickTile(5);
    QCOMPARE(host.pPage->GetSelectedId(), nId);
    QVERIFY(host.pDetail->isVisible());
    QCOMPARE(host.CurrentId(), nId);
    for (int nWidth : {1000, 600, 1280}) {
        host.pPage->resize(nWidth, host.pPage->height());
        QCOMPARE(host.CurrentId(), nId);
    }
}

void TestFaceRecordPassing::rebuildKeepsRecordsInTheirCells()
{
    AddRecords(20, QStringLiteral("Rebuild Cam"));
    Host host;
    host.Search(QStringLiteral("Rebuild Cam"));
    QList<int> lstId;
    for (const CFaceAlarmLogInfo& record : host.pPage->GetRecords())
        lstId << static_cast<int>(record.m_lId);
    QCOMPARE(host.TileIds(), lstId);
    for (int nWidth : {1000, 760, 600, 1280}) {
        host.pPage->resize(nWidth, host.pPage->height());
        QCoreApplication::processEvents();
        const int nColumns = host.pGrid->columnCount();
        // Row by row in the page's order, each tile on its own cell.
        QCOMPARE(host.TileIds(), lstId);
        for (int i = 0; i < lstId.size(); ++i) {
            QWidget* pTile = host.pGrid->cellWidget(i / nColumns, i % nColumns);
            QVERIFY(pTile->isVisible());
            QCOMPARE(pTile->geometry().topLeft(),
                     host.pGrid->visualRect(host.pGrid->model()->index(i / nColumns, i % nColumns)).topLeft());
        }
    }
    // A click after the rebuilds reports the record of the cell clicked.
    host.ClickTile(7);
    QCOMPARE(host.pPage->GetSelectedId(), lstId.at(7));
    QCOMPARE(host.CurrentId(), lstId.at(7));

    // The next page holds fewer records: no tile of the first page is left in the grid.
    host.Button("NextPage")->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(host.TileIds().size(), 4);
    QCOMPARE(host.pGrid->viewport()->findChildren<FaceShowPictrueWdt*>().size(), 4);
}

void TestFaceRecordPassing::detailShownAndHidden()
{
    AddRecords(20, QStringLiteral("Detail Cam"));
    Host host;
    host.Search(QStringLiteral("Detail Cam"));
    const int nColumnsWide = host.pGrid->columnCount();
    host.ClickTile(0);
    QVERIFY(host.pDetail->isVisible());
    // The detail takes its width from the grid, which holds fewer tiles a row.
    QVERIFY(host.pGrid->columnCount() < nColumnsWide);
    const CFaceAlarmLogInfo& record = host.pPage->GetRecords().first();
    QCOMPARE(host.pDetail->findChild<QLineEdit*>(QStringLiteral("oAlarmSrc"))->text(), QStringLiteral("Detail Cam"));
    QCOMPARE(host.pDetail->findChild<QLineEdit*>(QStringLiteral("oTime"))->text(),
             QString::fromStdString(CCommonUtil::GetLocalTimeString(record.m_tTime)));
    // The fetch completed the page's own copy with the scene.
    QVERIFY(!record.m_baScenePic.isEmpty());

    // A click on a record that is not on the page hides the detail.
    host.pPage->OnCellClicked(-77);
    QVERIFY(host.pDetail->isHidden());
    QCOMPARE(host.pGrid->columnCount(), nColumnsWide);
    host.ClickTile(1);
    QVERIFY(host.pDetail->isVisible());
    // Paging hides it again and unselects.
    host.Button("NextPage")->click();
    QVERIFY(host.pDetail->isHidden());
    QCOMPARE(host.pPage->GetSelectedId(), -1);
    QCOMPARE(host.pGrid->columnCount(), nColumnsWide);
}

QString TestFaceRecordPassing::Export(Host& host, const QString& strCsv)
{
    FaceFileChooser::SetFileChooser([strCsv](QWidget*, FaceFileChooser::Purpose, const QString&, const QString&,
                                             const QString&) { return strCsv; });
    auto pAnswer = std::make_shared<QString>();
    testsupport::WhenShown<MyMessagBox>([pAnswer](MyMessagBox* pBox) {
        *pAnswer = pBox->findChild<QLabel*>(QStringLiteral("Poplabel"))->text();
        pBox->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
    });
    host.pPage->findChild<QPushButton*>(QStringLiteral("exportBtn"))->click();
    if (!QTest::qWaitFor([&host]() { return !host.pPage->IsBusy(); }, 20000))
        return QStringLiteral("still busy");
    // The box, when there is one, shows as the task is delivered.
    if (!QTest::qWaitFor([pAnswer]() { return !pAnswer->isEmpty(); }, 300))
        return QString();
    return *pAnswer;
}

void TestFaceRecordPassing::exportKeepsThePageSet()
{
    const QList<long long> lstOwn = AddRecords(33, QStringLiteral("Own Cam"));
    AddRecords(2, QStringLiteral("Other Cam"));
    Host host;
    host.Search(QStringLiteral("Own Cam"));
    // The export follows the inputs as they stand, and counts its own set.
    host.pPage->findChild<QLineEdit*>(QStringLiteral("oAlarmSrcEdit"))->setText(QStringLiteral("Other Cam"));
    QCOMPARE(Export(host, m_pDir->filePath(QStringLiteral("other.csv"))), QStringLiteral("Export finished."));
    QList<QStringList> lstRows;
    QVERIFY(CsvReader::ReadFile(m_pDir->filePath(QStringLiteral("other.csv")), lstRows));
    QCOMPARE(lstRows.size(), 3);

    host.Button("NextPage")->click();
    QCOMPARE(host.pPage->GetTotal(), 33);
    QCOMPARE(host.Total(), QStringLiteral("17 - 32 Total 33"));
    QCOMPARE(host.TileIds().first(), static_cast<int>(lstOwn.at(16)));
}

void TestFaceRecordPassing::exportRoundTrip()
{
    // Awkward texts for a CSV file: a comma, quotes, a line break, a formula.
    const QStringList lstSrc = {QString::fromUtf8("南门, \"East\""), QStringLiteral("Line\nbreak"),
                                QStringLiteral("=1+1")};
    QList<long long> lstId;
    for (int i = 0; i < lstSrc.size(); ++i) {
        CFaceAlarmLogInfo record;
        record.m_strSrcName = lstSrc.at(i).toStdString();
        record.m_tTime = kRecordTime + i;
        record.m_strScenePicName = i == 1 ? "" : "../scene.jpg";
        record.m_strFacePicName = "face.jpg";
        lstId.prepend(SimControl::AddFaceRecord(record, FACE_RECORD_PASSING));
    }
    Host host;
    host.pPage->findChild<QDateTimeEdit*>(QStringLiteral("oStartTimeEdit"))
        ->setDateTime(QDateTime::fromSecsSinceEpoch(kRecordTime - 10));
    host.pPage->findChild<QDateTimeEdit*>(QStringLiteral("oEndTimeEdit"))
        ->setDateTime(QDateTime::fromSecsSinceEpoch(kRecordTime + 10));
    const QString strCsv = m_pDir->filePath(QStringLiteral("passing.csv"));
    QCOMPARE(Export(host, strCsv), QStringLiteral("Export finished."));

    QList<QStringList> lstRows;
    QString strError;
    QVERIFY2(CsvReader::ReadFile(strCsv, lstRows, &strError), qPrintable(strError));
    // Only the records of this test lie in that range of 2026.
    QCOMPARE(lstRows.size(), 4);
    QCOMPARE(lstRows.first(), (QStringList{QStringLiteral("Alarm Time"), QStringLiteral("Alarm Source"),
                                           QStringLiteral("Snapshot Image"), QStringLiteral("Face Image")}));
    const QString strImage = QDir(m_pDir->path()).absoluteFilePath(QStringLiteral("Image")) + QLatin1Char('/');
    QStringList lstFace;
    QStringList lstScene;
    for (int nRow = 1; nRow < lstRows.size(); ++nRow) {
        const QStringList& row = lstRows.at(nRow);
        const int i = lstSrc.size() - nRow; // newest first
        QCOMPARE(row.size(), 4);
        QCOMPARE(row.at(0), QString::fromStdString(CCommonUtil::GetLocalTimeString(kRecordTime + i)));
        // The cell as written; the formula comes back marked as text.
        QCOMPARE(row.at(1), i == 2 ? QStringLiteral("'=1+1") : lstSrc.at(i));
        // The scene the detail shows is written too, under the record's own name for it; a
        // record without one has an empty cell.
        if (i == 1) {
            QCOMPARE(row.at(2), QString());
        } else {
            QVERIFY2(row.at(2).startsWith(strImage + QStringLiteral("scene")), qPrintable(row.at(2)));
            QVERIFY(row.at(2).endsWith(QStringLiteral(".jpg")));
            QVERIFY(QImage(row.at(2)).width() > 0);
            lstScene << row.at(2);
        }
        QVERIFY2(row.at(3).startsWith(strImage), qPrintable(row.at(3)));
        QVERIFY(QFileInfo::exists(row.at(3)));
        lstFace << row.at(3);
    }
    // One name for three faces: three files, none overwritten.
    lstFace.removeDuplicates();
    QCOMPARE(lstFace.size(), 3);
    lstScene.removeDuplicates();
    QCOMPARE(lstScene.size(), 2);
}

void TestFaceRecordPassing::exportFailureIsTold()
{
    Host host;
    const QString strCsv = m_pDir->filePath(QStringLiteral("missing/folder/passing.csv"));
    QCOMPARE(Export(host, strCsv), QString());
    QCOMPARE(m_pMessages->All(), QStringList{QStringLiteral("Export failed: passing.csv could not be written.")});
    QVERIFY(!QFileInfo::exists(strCsv));

    // A failed count starts no export.
    SimControl::FailNext("FaceAlarmQueryElement", 1, 8);
    m_pMessages->Clear();
    QCOMPARE(Export(host, m_pDir->filePath(QStringLiteral("never.csv"))), QString());
    QCOMPARE(m_pMessages->All(), QStringList{TxtErrCode::GetInstance()->GetErrorText(8)});
    QVERIFY(!QFileInfo::exists(m_pDir->filePath(QStringLiteral("never.csv"))));
}

TORVEL_TEST_MAIN(TestFaceRecordPassing)
#include "tst_face_passing.moc"
