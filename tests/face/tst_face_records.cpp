// The face records page on the demo site: the blacklist and whitelist tabs' conditions, the time
// check, paging, the tabs' own result sets when another search or an export ran in between,
// the tiles, the detail panels, the page's reset, and a walk through a search, a detail and an
// export. Records of a test carry an alarm source of their own, so the demo site's alarms stay
// out of their searches, and a time the test chooses.

#include "TestMain.h"
#include "UiWatch.h"
#include "csv_reader.h"
#include "face_filechooser.h"
#include "face_recordblack.h"
#include "face_recordblackdetail.h"
#include "face_recordform.h"
#include "face_recordpictures.h"
#include "face_recordwhite.h"
#include "face_recordwhitedetail.h"
#include "face_showpictruewdt.h"
#include "my_messag_box.h"
#include "pictablewidget.h"

#include "CommonUtil.h"
#include "RecognitionBeans.h"
#include "SimControl.h"
#include "TestSite.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <list>
#include <memory>

using testsupport::LoggedInSite;
using testsupport::Messages;

namespace facerecords {

// A fixed time for stored records: the tests search without the time condition.
const N_TIME_T kRecordTime = 1767225600; // 2026-01-01 00:00 UTC

// Encodes an image as PNG bytes in memory, so a test can give a record picture bytes that the code
// under test has to decode.
QByteArray Png(const QImage& image)
{
    QByteArray baData;
    QBuffer buffer(&baData);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return baData;
}

// A single-colour picture as PNG bytes. After any scaling, each pixel can be checked against that
// one colour.
QByteArray Solid(int nWidth, int nHeight, const QColor& color)
{
    QImage image(nWidth, nHeight, QImage::Format_RGB32);
    image.fill(color);
    return Png(image);
}

// Stores nCount alarms of a library type from the source strSrc, one second apart; returns the
// ids, newest first as the library lists them.
QList<long long> AddAlarms(int nCount, int nLibType, const QString& strSrc)
{
    QList<long long> lstId;
    for (int i = 0; i < nCount; ++i) {
        CFaceAlarmLogInfo record;
        record.m_nLibType = nLibType;
        record.m_strSrcName = strSrc.toStdString();
        // Each record is one second newer than the one before, so the order by time is fixed. For
        // nCount 3 the times are kRecordTime+0, +1 and +2, and the returned list is id2, id1, id0.
        record.m_tTime = kRecordTime + i;
        // Similarity runs from 80 to 99 and starts again at 80 after twenty records. Names and ID
        // numbers carry the loop index, so "Person 1" belongs to the second record stored.
        record.m_nSimilarity = 80 + i % 20;
        record.m_strName = QStringLiteral("Person %1").arg(i).toStdString();
        record.m_strIdNo = QStringLiteral("ID%1").arg(i).toStdString();
        record.m_strScenePicName = QStringLiteral("scene%1.jpg").arg(i).toStdString();
        record.m_strFacePicName = QStringLiteral("face%1.jpg").arg(i).toStdString();
        // Prepending puts the newest id at index 0. Slices such as lstId.mid(16) then match the
        // order in which the tabs page through the same source.
        lstId.prepend(SimControl::AddFaceRecord(record, 1));
    }
    return lstId;
}

// Reduces records to their ids, so the order and content of two pages can be compared with one
// QCOMPARE.
QList<long long> Ids(const QList<CFaceAlarmLogInfo>& lstRecord)
{
    QList<long long> lstId;
    for (const CFaceAlarmLogInfo& record : lstRecord)
        lstId << record.m_lId;
    return lstId;
}

// Searches the tab for the records of one alarm source, without other conditions.
void SearchSource(FaceRecordQuery& tab, const QString& strSrc)
{
    // The callers read totals, records and tiles right after this click, without waiting. The test
    // therefore depends on the search having finished when click() returns.
    tab.findChild<QCheckBox*>("oAlarmSrcChk")->setChecked(true);
    tab.findChild<QLineEdit*>("oAlarmSrcEdit")->setText(strSrc);
    tab.findChild<QPushButton*>("btnFirst")->click();
}

// Formats each item as "key,op,value" in the order the condition list holds them. A comparison
// against the expected list therefore checks the order of the items as well as their values.
QStringList Items(const CAlarmQueryCond& cond)
{
    QStringList lst;
    for (const CAlarmQueryCondItem& item : cond.items)
        lst << QStringLiteral("%1,%2,%3").arg(item.key).arg(item.op).arg(QString::fromStdString(item.value));
    return lst;
}

// Walks the grid row by row, left to right, and keeps only cells that hold a tile widget. Empty
// cells in a short last row are skipped, so the count equals the number of records shown.
QList<FaceShowPictrueWdt*> Tiles(PicTableWidget* pGrid)
{
    QList<FaceShowPictrueWdt*> lst;
    for (int r = 0; r < pGrid->rowCount(); ++r) {
        for (int c = 0; c < pGrid->columnCount(); ++c) {
            if (auto* pTile = qobject_cast<FaceShowPictrueWdt*>(pGrid->cellWidget(r, c)))
                lst << pTile;
        }
    }
    return lst;
}

// Collects every non-empty label text of a tile in findChildren order. Labels that only carry a
// picture have empty text and drop out.
QStringList Texts(QWidget* pTile)
{
    QStringList lst;
    for (QLabel* pLabel : pTile->findChildren<QLabel*>()) {
        if (!pLabel->text().isEmpty())
            lst << pLabel->text();
    }
    return lst;
}

// Collects the images of labels that hold a non-null pixmap. Caption-only labels are left out, so
// the size of the list is the number of pictures on the tile.
QList<QImage> Pictures(QWidget* pTile)
{
    QList<QImage> lst;
    for (QLabel* pLabel : pTile->findChildren<QLabel*>()) {
        if (pLabel->pixmap() && !pLabel->pixmap()->isNull())
            lst << pLabel->pixmap()->toImage();
    }
    return lst;
}

// Loose thresholds, so a scaled or blended red box edge still counts. For example, pure red
// qRgb(255, 0, 0) passes, while blue, white or green fail on at least one channel.
bool Reddish(QRgb rgb)
{
    return qRed(rgb) > 200 && qGreen(rgb) < 60 && qBlue(rgb) < 60;
}

} // namespace facerecords

using namespace facerecords;

// QTest runs init before each private slot and cleanup after it. Every slot ending in _data
// supplies the rows for the slot of the same name without that suffix.
class TestFaceRecords : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void blackQueryCond_data();
    void blackQueryCond();
    void whiteQueryCond();
    void timeCheck_data();
    void timeCheck();
    void paging_data();
    void paging();
    void searchStartsAtPageOne();
    void failedFetchKeepsPage();
    void pagingAfterOtherTabsSearch();
    void pagingAfterExportWithOtherConditions();
    void tileRows_data();
    void tileRows();
    void blackTileContents();
    void faceCutFromSnapshot();
    void blackDetail();
    void detailWithoutScene();
    void detailAttributes();
    void tileClickShowsDetail();
    void recordsPageReset();
    void walkThrough();

private:
    // A new logged-in site for each test, built in init and released last in cleanup.
    std::unique_ptr<LoggedInSite> m_pSite;
    // Records the message boxes the code under test raises. Tests read them with All() for the
    // texts and Kinds() for their kinds.
    std::unique_ptr<Messages> m_pMessages;
};

void TestFaceRecords::init()
{
    m_pSite.reset(new LoggedInSite);
    // QVERIFY ends the test function at once if the login failed, so no test runs against a site
    // that is not logged in.
    QVERIFY(m_pSite->isLoggedIn());
    m_pMessages.reset(new Messages);
    // Call counts start at zero in every test. timeCheck depends on this, because it expects
    // exactly zero or one query call.
    SimControl::ResetCallCounts();
}

void TestFaceRecords::cleanup()
{
    testsupport::StopWatching();
    // Removes the chooser that the export tests install. Its lambda returns a path inside a
    // QTemporaryDir that no longer exists once that test returns.
    FaceFileChooser::SetFileChooser({});
    m_pMessages.reset();
    MyMessagBox::DelInstance();
    // Drops faults queued with FailNext, so a fault one test did not use up cannot hit the next
    // test.
    SimControl::ClearFaults();
    m_pSite.reset();
}

void TestFaceRecords::blackQueryCond_data()
{
    QTest::addColumn<QStringList>("lstTick");
    QTest::addColumn<QString>("strText");
    QTest::addColumn<bool>("bFemale");
    QTest::addColumn<QStringList>("lstItems");
    // lstClose holds the two items that end every expected list, whatever is ticked.
    const QStringList lstClose = {"2,0,909", "1,7,"};
    // The expected values are built with the same local-time conversion the edits receive. The
    // comparison therefore holds in any time zone.
    const QString strStart = QString::number(QDateTime(QDate(2026, 5, 1), QTime(8, 0)).toTime_t());
    const QString strEnd = QString::number(QDateTime(QDate(2026, 5, 2), QTime(9, 30, 15)).toTime_t());
    // Rows check that unticked boxes add nothing, that ticked text boxes with empty text add
    // nothing, and that each radio button gives its own value.
    QTest::newRow("nothing ticked") << QStringList() << "x" << false << lstClose;
    QTest::newRow("texts empty") << QStringList{"oNameChk", "oAlarmSrcChk", "oIdChk"} << "" << false << lstClose;
    QTest::newRow("female") << QStringList{"oGenderChk"} << "" << true << (QStringList{"13,0,0"} + lstClose);
    QTest::newRow("male") << QStringList{"oGenderChk"} << "" << false << (QStringList{"13,0,1"} + lstClose);
    QTest::newRow("birth") << QStringList{"oBirthChk"} << "" << false << (QStringList{"14,5,1990/5/3"} + lstClose);
    // The boxes are ticked in an order different from the expected items, so this row shows that
    // the order of the condition list is fixed. The text keeps its surrounding spaces, which shows
    // it is not trimmed.
    QTest::newRow("all, in order") << QStringList{"oIdChk",       "oGenderChk", "oBirthChk",
                                                  "oAlarmSrcChk", "oNameChk",   "oTimeChk"}
                                   << QString::fromUtf8(" 王 ") << false
                                   << (QStringList{"1,3," + strStart, "1,4," + strEnd, QString::fromUtf8("11,5, 王 "),
                                                   QString::fromUtf8("3,5, 王 "), "14,5,1990/5/3", "13,0,1",
                                                   QString::fromUtf8("12,5, 王 ")} +
                                       lstClose);
}

void TestFaceRecords::blackQueryCond()
{
    QFETCH(QStringList, lstTick);
    QFETCH(QString, strText);
    QFETCH(bool, bFemale);
    QFETCH(QStringList, lstItems);
    FaceRecordBlack tab;
    // Every edit gets a value before the ticks are applied, so only the ticked boxes decide which
    // items appear.
    tab.findChild<QDateTimeEdit*>("oStartTimeEdit")->setDateTime(QDateTime(QDate(2026, 5, 1), QTime(8, 0)));
    tab.findChild<QDateTimeEdit*>("oEndTimeEdit")->setDateTime(QDateTime(QDate(2026, 5, 2), QTime(9, 30, 15)));
    tab.findChild<QDateEdit*>("oBrithEdit")->setDate(QDate(1990, 5, 3));
    for (const char* pszEdit : {"oNameEdit", "oAlarmSrcEdit", "oIdEdit"})
        tab.findChild<QLineEdit*>(pszEdit)->setText(strText);
    tab.findChild<QRadioButton*>(bFemale ? "oRadioFemale" : "oRadioMale")->setChecked(true);
    for (const QString& strChk : lstTick)
        tab.findChild<QCheckBox*>(strChk)->setChecked(true);
    // The third page size entry, which gives a page size of 32 according to the comparison below.
    tab.findChild<QComboBox*>("perPageNumberCombo")->setCurrentIndex(2);
    CAlarmQueryCond cond;
    tab.BuildQueryCond(cond);
    QCOMPARE(Items(cond), lstItems);
    QCOMPARE(cond.pageSize, 32);
    // Building a condition always starts at the first record, whatever page is shown.
    QCOMPARE(cond.pageStart, 0);
}

void TestFaceRecords::whiteQueryCond()
{
    FaceRecordWhite tab;
    CAlarmQueryCond cond;
    tab.BuildQueryCond(cond);
    // With nothing ticked, the whitelist tab adds only its two closing items, and its page size
    // defaults to 16.
    QCOMPARE(Items(cond), (QStringList{"2,0,911", "1,7,"}));
    QCOMPARE(cond.pageSize, 16);
    const QDateTime start(QDate(2026, 3, 1), QTime(0, 0));
    tab.findChild<QDateTimeEdit*>("oStartTimeEdit")->setDateTime(start);
    tab.findChild<QDateTimeEdit*>("oEndTimeEdit")->setDateTime(start.addSecs(60));
    tab.findChild<QCheckBox*>("oTimeChk")->setChecked(true);
    tab.findChild<QCheckBox*>("oAlarmSrcChk")->setChecked(true);
    // The comma and the quotes must reach the item value verbatim. Items() joins with commas, so
    // the expected string shows the raw value.
    tab.findChild<QLineEdit*>("oAlarmSrcEdit")->setText("Gate, \"B\"");
    CAlarmQueryCond cond2;
    tab.BuildQueryCond(cond2);
    // The time items come first, then the source item, then the closing items. The end value is
    // the start plus 60 seconds.
    QCOMPARE(Items(cond2),
             (QStringList{QStringLiteral("1,3,%1").arg(start.toTime_t()),
                          QStringLiteral("1,4,%1").arg(start.toTime_t() + 60), "3,5,Gate, \"B\"", "2,0,911", "1,7,"}));
}

// A search is refused only while the time box is ticked and the end is not later than the start. A
// span of 0 or -1 is refused, 1 is accepted, and an unticked box is never checked, even when the
// times are reversed.
void TestFaceRecords::timeCheck_data()
{
    QTest::addColumn<bool>("bWhite");
    QTest::addColumn<bool>("bTicked");
    QTest::addColumn<int>("nSpanSecs");
    QTest::addColumn<bool>("bRefused");
    QTest::newRow("black, equal") << false << true << 0 << true;
    QTest::newRow("black, reversed") << false << true << -1 << true;
    QTest::newRow("black, one second") << false << true << 1 << false;
    QTest::newRow("black, unticked equal") << false << false << 0 << false;
    QTest::newRow("white, equal") << true << true << 0 << true;
    QTest::newRow("white, unticked reversed") << true << false << -5 << false;
}

void TestFaceRecords::timeCheck()
{
    QFETCH(bool, bWhite);
    QFETCH(bool, bTicked);
    QFETCH(int, nSpanSecs);
    QFETCH(bool, bRefused);
    std::unique_ptr<FaceRecordQuery> pTab(bWhite ? static_cast<FaceRecordQuery*>(new FaceRecordWhite)
                                                 : static_cast<FaceRecordQuery*>(new FaceRecordBlack));
    const QDateTime start(QDate(2026, 4, 10), QTime(12, 0));
    pTab->findChild<QDateTimeEdit*>("oStartTimeEdit")->setDateTime(start);
    pTab->findChild<QDateTimeEdit*>("oEndTimeEdit")->setDateTime(start.addSecs(nSpanSecs));
    pTab->findChild<QCheckBox*>("oTimeChk")->setChecked(bTicked);
    // A refused search makes no count query and shows exactly one message. An accepted one makes
    // exactly one query call.
    pTab->findChild<QPushButton*>("btnFirst")->click();
    QCOMPARE(SimControl::CallCount("FaceAlarmQueryElement"), bRefused ? 0 : 1);
    QCOMPARE(m_pMessages->All(),
             bRefused ? QStringList{"The start time should be earlier than the end time."} : QStringList());
}

// 3 totals × 3 page sizes × 4 typed values give 36 rows. They cover an empty result, a result that
// fits on one page, and results split across several pages.
void TestFaceRecords::paging_data()
{
    QTest::addColumn<int>("nTotal");
    QTest::addColumn<int>("nPageSize");
    QTest::addColumn<QString>("strTyped");
    for (int nTotal : {0, 20, 33}) {
        for (int nSize : {16, 24, 32}) {
            for (const char* pszTyped : {"0", "-3", "", "99"}) {
                QTest::addRow("%d records, %d a page, typed \"%s\"", nTotal, nSize, pszTyped)
                    << nTotal << nSize << QString::fromLatin1(pszTyped);
            }
        }
    }
}

void TestFaceRecords::paging()
{
    QFETCH(int, nTotal);
    QFETCH(int, nPageSize);
    QFETCH(QString, strTyped);
    AddAlarms(nTotal, 0, "Paging Gate");
    FaceRecordBlack tab;
    SearchSource(tab, "Paging Gate");
    tab.findChild<QComboBox*>("perPageNumberCombo")->setCurrentText(QString::number(nPageSize));
    // Ceiling division with a floor of 1. For 33 records at 16 a page: (33 + 15) / 16 = 3 pages.
    // For 0 records: 0, raised to 1.
    const int nPages = qMax(1, (nTotal + nPageSize - 1) / nPageSize);
    QCOMPARE(tab.GetTotal(), nTotal);
    // The first page holds min(nTotal, nPageSize) records, e.g. 20 records at 32 a page shows all
    // 20.
    QCOMPARE(tab.GetRecords().size(), qMin(nTotal, nPageSize));

    // Taken after the search and the size change, so the difference below counts only fetches
    // caused by the page edit.
    const int nFetches = SimControl::CallCount("FaceAlarmGetElement");
    auto* pPageEdit = tab.findChild<QLineEdit*>("pageEdit");
    pPageEdit->setText(strTyped);
    // Emitting the signal directly runs the tab's page-jump handling without moving the keyboard
    // focus.
    emit pPageEdit->editingFinished();

    // Nothing typed, 0 or less is page 1; more than there are is the last page.
    const int nPage = strTyped == "99" ? nPages : 1;
    QCOMPARE(pPageEdit->text(), QString::number(nPage));
    // The label shows the page count, e.g. "/3" for 33 records at 16 a page, and "/1" when there
    // are no records.
    QCOMPARE(tab.findChild<QLabel*>("totalNumberLable")->text(), QStringLiteral("/%1").arg(nPages));
    // Page 1 was on show already: only another page is fetched.
    QCOMPARE(SimControl::CallCount("FaceAlarmGetElement") - nFetches, nPage == 1 ? 0 : 1);
    QCOMPARE(tab.GetCurPage(), nPage);
    QCOMPARE(tab.findChild<QPushButton*>("FirstPage")->isEnabled(), nPage != 1);
    QCOMPARE(tab.findChild<QPushButton*>("PrevPage")->isEnabled(), nPage != 1);
    QCOMPARE(tab.findChild<QPushButton*>("NextPage")->isEnabled(), nPage != nPages);
    QCOMPARE(tab.findChild<QPushButton*>("LastPage")->isEnabled(), nPage != nPages);
    std::list<CFaceAlarmLogInfo> lstExpected;
    // Reads the expected page straight from the service, starting at offset nPageSize × (nPage -
    // 1). For example, page 3 at 16 a page starts at 32. It relies on the tab's search being the
    // last query made.
    QCOMPARE(m_pSite->svc()->FaceAlarmGetElement(nPageSize * (nPage - 1), nPageSize, 1, lstExpected), 0);
    QCOMPARE(Ids(tab.GetRecords()), Ids(QList<CFaceAlarmLogInfo>(lstExpected.begin(), lstExpected.end())));
    // Exactly one tile per record on the page.
    QCOMPARE(Tiles(tab.findChild<PicTableWidget*>("tableWidget")).size(), int(lstExpected.size()));
}

void TestFaceRecords::searchStartsAtPageOne()
{
    // 40 records at the default 16 a page give three pages. The last page holds the 8 oldest
    // records, lstId.mid(32).
    const QList<long long> lstId = AddAlarms(40, 0, "Page One Gate");
    FaceRecordBlack tab;
    SearchSource(tab, "Page One Gate");
    tab.findChild<QPushButton*>("LastPage")->click();
    QCOMPARE(tab.GetCurPage(), 3);
    QCOMPARE(Ids(tab.GetRecords()), lstId.mid(32));
    // Next on the last page and previous on page 1 do nothing.
    const int nFetches = SimControl::CallCount("FaceAlarmGetElement");
    tab.findChild<QPushButton*>("NextPage")->click();
    QCOMPARE(SimControl::CallCount("FaceAlarmGetElement"), nFetches);
    // A new search goes back to page 1 even though page 3 was on show.
    tab.findChild<QPushButton*>("btnFirst")->click();
    QCOMPARE(tab.findChild<QLineEdit*>("pageEdit")->text(), QStringLiteral("1"));
    QCOMPARE(Ids(tab.GetRecords()), lstId.mid(0, 16));
    tab.findChild<QPushButton*>("PrevPage")->click();
    // The +1 is the fetch made by the search for page 1. The PrevPage click on page 1 adds no
    // fetch.
    QCOMPARE(SimControl::CallCount("FaceAlarmGetElement"), nFetches + 1);
    // Another page size shows page 1 of the same result.
    tab.findChild<QPushButton*>("NextPage")->click();
    // Changing the size from page 2 shows page 1 at 24 a page. Ceil(40 / 24) gives 2 pages, hence
    // "/2".
    tab.findChild<QComboBox*>("perPageNumberCombo")->setCurrentText("24");
    QCOMPARE(Ids(tab.GetRecords()), lstId.mid(0, 24));
    QCOMPARE(tab.findChild<QLabel*>("totalNumberLable")->text(), QStringLiteral("/2"));
    // No match: one empty page, every paging button off.
    tab.findChild<QLineEdit*>("oAlarmSrcEdit")->setText("No Such Gate");
    tab.findChild<QPushButton*>("btnFirst")->click();
    QCOMPARE(tab.GetTotal(), 0);
    QCOMPARE(tab.findChild<PicTableWidget*>("tableWidget")->rowCount(), 0);
    // An empty result still counts as one page, so the label reads "/1" and not "/0".
    QCOMPARE(tab.findChild<QLabel*>("totalNumberLable")->text(), QStringLiteral("/1"));
    for (const char* pszBtn : {"FirstPage", "PrevPage", "NextPage", "LastPage"})
        QVERIFY2(!tab.findChild<QPushButton*>(pszBtn)->isEnabled(), pszBtn);
}

void TestFaceRecords::failedFetchKeepsPage()
{
    const QList<long long> lstId = AddAlarms(20, 0, "Failing Gate");
    FaceRecordBlack tab;
    SearchSource(tab, "Failing Gate");
    // The next page fetch fails. The tab must show one message and keep both its records and its
    // page number.
    SimControl::FailNext("FaceAlarmGetElement", 1, 8);
    tab.findChild<QPushButton*>("NextPage")->click();
    QCOMPARE(m_pMessages->Kinds(), QList<int>{0});
    QCOMPARE(Ids(tab.GetRecords()), lstId.mid(0, 16));
    QCOMPARE(tab.GetCurPage(), 1);
    // A failed search keeps the page too.
    SimControl::FailNext("FaceAlarmQueryElement", 1, 8);
    // The source text changes, but the query fails. The tab keeps the records and the total of 20
    // from its last successful search.
    tab.findChild<QLineEdit*>("oAlarmSrcEdit")->setText("Other");
    tab.findChild<QPushButton*>("btnFirst")->click();
    QCOMPARE(Ids(tab.GetRecords()), lstId.mid(0, 16));
    QCOMPARE(tab.GetTotal(), 20);
}

void TestFaceRecords::pagingAfterOtherTabsSearch()
{
    const QList<long long> lstBlack = AddAlarms(20, 0, "F1 Gate Black");
    AddAlarms(30, 1, "F1 Gate White");
    // Both tabs belong to one form. Each search replaces the service's latest result set.
    FaceRecordForm page;
    FaceRecordBlack* pBlack = page.GetBlackForm();
    FaceRecordWhite* pWhite = page.GetWhiteForm();
    SearchSource(*pBlack, "F1 Gate Black");
    SearchSource(*pWhite, "F1 Gate White");
    QCOMPARE(pWhite->GetTotal(), 30);
    const int nCounts = SimControl::CallCount("FaceAlarmQueryElement");
    // The white search came last, so the black tab queries again before it fetches page 2. That is
    // the one extra query call, and page 2 holds the four oldest black records.
    pBlack->findChild<QPushButton*>("NextPage")->click();
    QCOMPARE(Ids(pBlack->GetRecords()), lstBlack.mid(16));
    QCOMPARE(pBlack->findChild<QLabel*>("totalNumberLable")->text(), QStringLiteral("/2"));
    QCOMPARE(SimControl::CallCount("FaceAlarmQueryElement"), nCounts + 1);
    // The blacklist tab's own set is kept again: the whitelist tab recounts its own.
    pWhite->findChild<QPushButton*>("NextPage")->click();
    // After the black recount, the white tab recounts for itself. Its second page holds 30 - 16 =
    // 14 records, all from its own source.
    QCOMPARE(pWhite->GetRecords().size(), 14);
    for (const CFaceAlarmLogInfo& record : pWhite->GetRecords())
        QCOMPARE(record.m_strSrcName, std::string("F1 Gate White"));
    // While a tab's set is still kept, paging reads it without counting again.
    pWhite->findChild<QPushButton*>("FirstPage")->click();
    // FirstPage adds no query: the total stays at the two recounts made above.
    QCOMPARE(SimControl::CallCount("FaceAlarmQueryElement"), nCounts + 2);
}

void TestFaceRecords::pagingAfterExportWithOtherConditions()
{
    const QList<long long> lstOwn = AddAlarms(20, 0, "Export Gate Own");
    AddAlarms(3, 0, "Export Gate Other");
    QTemporaryDir dir;
    FaceRecordBlack tab;
    SearchSource(tab, "Export Gate Own");
    // The edit now shows another source, but no search runs. The export uses the current text,
    // while the tab's paging still belongs to its last search.
    tab.findChild<QLineEdit*>("oAlarmSrcEdit")->setText("Export Gate Other");
    const QString strCsv = dir.filePath("other.csv");
    FaceFileChooser::SetFileChooser([strCsv](QWidget*, FaceFileChooser::Purpose, const QString&, const QString&,
                                             const QString&) { return strCsv; });
    QString strAnswer;
    // Answers yes to the question that the export asks, and stores the text of its closing message
    // in strAnswer.
    testsupport::AnswerQuestion(true, &strAnswer);
    tab.findChild<QPushButton*>("exportBtn")->click();
    // The export finishes later, so QTRY polls until the closing message appears and then until
    // the tab is no longer busy.
    QTRY_COMPARE(strAnswer, QStringLiteral("Export finished."));
    QTRY_VERIFY(!tab.IsBusy());
    QList<QStringList> lstRows;
    QVERIFY(CsvReader::ReadFile(strCsv, lstRows));
    // A header row plus the three records of the other source.
    QCOMPARE(lstRows.size(), 4);
    tab.findChild<QPushButton*>("NextPage")->click();
    // Paging still uses the conditions of the tab's own search: page 2 holds records 16 to 19 of
    // the own source.
    QCOMPARE(Ids(tab.GetRecords()), lstOwn.mid(16));
    QCOMPARE(tab.GetTotal(), 20);
}

void TestFaceRecords::tileRows_data()
{
    QTest::addColumn<bool>("bWhite");
    QTest::addColumn<int>("nRecords");
    QTest::addColumn<int>("nColumns");
    QTest::addColumn<int>("nRows");
    // Rows are ceil(records / columns): 4 records in 4 columns fill 1 row, 5 need 2. The whitelist
    // grid is 8 columns wide.
    QTest::newRow("black, 4") << false << 4 << 4 << 1;
    QTest::newRow("black, 5") << false << 5 << 4 << 2;
    QTest::newRow("white, 8") << true << 8 << 8 << 1;
    QTest::newRow("white, 9") << true << 9 << 8 << 2;
}

void TestFaceRecords::tileRows()
{
    QFETCH(bool, bWhite);
    QFETCH(int, nRecords);
    QFETCH(int, nColumns);
    QFETCH(int, nRows);
    AddAlarms(nRecords, bWhite ? 1 : 0, "Tile Gate");
    std::unique_ptr<FaceRecordQuery> pTab(bWhite ? static_cast<FaceRecordQuery*>(new FaceRecordWhite)
                                                 : static_cast<FaceRecordQuery*>(new FaceRecordBlack));
    SearchSource(*pTab, "Tile Gate");
    auto* pGrid = pTab->findChild<PicTableWidget*>("tableWidget");
    QCOMPARE(pGrid->columnCount(), nColumns);
    QCOMPARE(pGrid->rowCount(), nRows);
    QCOMPARE(Tiles(pGrid).size(), nRecords);
    // The last row holds what is left over.
    QVERIFY(pGrid->cellWidget(nRows - 1, (nRecords - 1) % nColumns));
    for (FaceShowPictrueWdt* pTile : Tiles(pGrid)) {
        // Tiles here have no check box. Blacklist tiles carry two pictures and whitelist tiles
        // one, each 154 × 186.
        QCOMPARE(pTile->GetCheckBox(), nullptr);
        QCOMPARE(Pictures(pTile).size(), bWhite ? 1 : 2);
        for (const QImage& image : Pictures(pTile))
            QCOMPARE(image.size(), QSize(154, 186));
    }
}

void TestFaceRecords::blackTileContents()
{
    CFaceAlarmLogInfo record;
    record.m_lId = 77;
    record.m_strName = "Li Lei";
    record.m_nGender = 1;
    record.m_nSimilarity = 87;
    record.m_strIdNo = "X-1";
    record.m_tTime = kRecordTime;
    record.m_baLibPhoto = Solid(300, 400, Qt::white);
    // The caption reads name, gender in brackets, then similarity with a percent sign. Gender 1
    // gives Male and 0 gives Female.
    QCOMPARE(FaceRecordBlack::CaptionText(record), QStringLiteral("Li Lei (Male) 87%"));
    record.m_nGender = 0;
    QCOMPARE(FaceRecordBlack::CaptionText(record), QStringLiteral("Li Lei (Female) 87%"));

    // The caption band darkens the bottom of the photo and leaves the rest.
    const QImage photo = facerecord::CaptionedTile(record.m_baLibPhoto, "Li Lei (Male) 87%");
    // A 300 × 400 photo comes back at tile size. Rows 157 and 183 are darkened, rows 153 and 100
    // stay white, so the band starts between rows 154 and 157.
    QCOMPARE(photo.size(), QSize(154, 186));
    QCOMPARE(QColor(photo.pixel(5, 100)), QColor(Qt::white));
    QVERIFY(qRed(photo.pixel(2, 183)) < 140);
    QVERIFY(qRed(photo.pixel(2, 157)) < 140);
    QCOMPARE(QColor(photo.pixel(2, 153)), QColor(Qt::white));

    // A record without an ID number shows only its time under the pictures.
    const long long lId = AddAlarms(1, 0, "Caption Gate").first();
    FaceRecordBlack tab;
    SearchSource(tab, "Caption Gate");
    const QList<FaceShowPictrueWdt*> lstTile = Tiles(tab.findChild<PicTableWidget*>("tableWidget"));
    QCOMPARE(lstTile.size(), 1);
    // GetId returns an int, so the stored id is narrowed before the comparison.
    QCOMPARE(lstTile.first()->GetId(), int(lId));
    // The tile's texts are the ID number and the record time, formatted with the same helper the
    // code under test is expected to use.
    QCOMPARE(Texts(lstTile.first()),
             (QStringList{"ID0", QString::fromStdString(CCommonUtil::GetLocalTimeString(int(kRecordTime)))}));
}

void TestFaceRecords::faceCutFromSnapshot()
{
    // A scene of 1000 x 500, red where the box is (200..399, 100..299), blue around it.
    QImage scene(1000, 500, QImage::Format_RGB32);
    scene.fill(Qt::blue);
    for (int y = 100; y < 300; ++y) {
        for (int x = 200; x < 400; ++x)
            scene.setPixel(x, y, qRgb(255, 0, 0));
    }
    CFaceAlarmLogInfo record;
    // Bytes that do not decode, so TileFace has to cut the face out of the scene.
    record.m_baFacePic = QByteArray("not a picture");
    record.m_baScenePic = Png(scene);
    // The box values work as parts of 10000 of the scene's size. Left 2000 of width 1000 is 200,
    // and bottom 5980 of height 500 is 299, which matches the red square.
    record.m_nFaceLeft = 2000;
    record.m_nFaceTop = 2000;
    record.m_nFaceRight = 3990;
    record.m_nFaceBottom = 5980;
    const QImage face = facerecord::TileFace(record);
    QCOMPARE(face.size(), QSize(154, 186));
    // The corners and the centre are all red. The cut therefore stays inside the box and is
    // stretched over the whole tile.
    for (const QPoint& pt : {QPoint(0, 0), QPoint(153, 0), QPoint(77, 93), QPoint(0, 185), QPoint(153, 185)})
        QVERIFY2(Reddish(face.pixel(pt)), qPrintable(QStringLiteral("%1,%2").arg(pt.x()).arg(pt.y())));
    // A decodable face picture wins over the snapshot.
    record.m_baFacePic = Solid(50, 60, Qt::green);
    // A valid face picture is used as it is: its green fills the centre of the tile.
    QCOMPARE(QColor(facerecord::TileFace(record).pixel(77, 93)), QColor(Qt::green));
    // Neither: the fail picture, stretched to the tile.
    record.m_baFacePic.clear();
    record.m_baScenePic.clear();
    // The expected image uses the same stretch and transformation that TileFace must use, because
    // the comparison is pixel for pixel.
    const QImage fail = QImage(facerecord::FailPicturePath())
                            .scaled(154, 186, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                            .convertToFormat(QImage::Format_RGB32);
    QCOMPARE(facerecord::TileFace(record).convertToFormat(QImage::Format_RGB32), fail);
}

void TestFaceRecords::blackDetail()
{
    CFaceAlarmLogInfo record;
    // A scene of other proportions: the box is found in the stretched 380 x 250 picture.
    record.m_baScenePic = Solid(800, 400, Qt::blue);
    record.m_nFaceLeft = 2500;
    record.m_nFaceTop = 2000;
    record.m_nFaceRight = 5000;
    record.m_nFaceBottom = 6000;
    record.m_strName = "Han Meimei";
    record.m_nGender = 0;
    record.m_strBirth = "1990/5/3";
    record.m_strCountry = "CN";
    record.m_strIdNo = "ID-9";
    record.m_strSrcName = "North Gate";
    record.m_tTime = kRecordTime;
    record.m_nSimilarity = 91;
    FaceRecordBlackDetail detail;
    detail.SetAlarmInfo(record);
    const QImage pic = detail.findChild<QLabel*>("labelPic")->pixmap()->toImage();
    QCOMPARE(pic.size(), QSize(380, 250));
    // Box corners (95, 50) and (190, 150).
    QVERIFY(Reddish(pic.pixel(95, 100)));
    QVERIFY(Reddish(pic.pixel(190, 100)));
    QVERIFY(Reddish(pic.pixel(140, 50)));
    QVERIFY(Reddish(pic.pixel(140, 150)));
    // The box is drawn as an outline only: the point inside it and the point outside it both stay
    // blue.
    QCOMPARE(QColor(pic.pixel(140, 100)), QColor(Qt::blue));
    QCOMPARE(QColor(pic.pixel(300, 200)), QColor(Qt::blue));
    auto text = [&detail](const char* pszName) { return detail.findChild<QLabel*>(pszName)->text(); };
    QCOMPARE(text("oName"), QStringLiteral("Han Meimei"));
    QCOMPARE(text("oGender"), QStringLiteral("Female"));
    QCOMPARE(text("oBirth"), QStringLiteral("1990/5/3"));
    // Empty parts of the native place keep their spaces.
    QCOMPARE(text("oOrigo"), QStringLiteral("CN  "));
    QCOMPARE(text("oId"), QStringLiteral("ID-9"));
    QCOMPARE(text("oAlarmSrc"), QStringLiteral("North Gate"));
    QCOMPARE(text("oTime"), QString::fromStdString(CCommonUtil::GetLocalTimeString(int(kRecordTime))));
    QCOMPARE(text("oSimilar"), QStringLiteral("91%"));
    // Another record replaces every field.
    CFaceAlarmLogInfo other;
    // A default record clears every text. Similarity reads "0%", and without a scene the fail
    // picture shows at its own 174 × 120.
    detail.SetAlarmInfo(other);
    QCOMPARE(text("oName"), QString());
    QCOMPARE(text("oSimilar"), QStringLiteral("0%"));
    QCOMPARE(detail.findChild<QLabel*>("labelPic")->pixmap()->size(), QSize(174, 120));
}

void TestFaceRecords::detailWithoutScene()
{
    CFaceAlarmLogInfo record;
    // Scene bytes that do not decode, so both panels fall back to the fail picture.
    record.m_baScenePic = QByteArray("broken");
    record.m_strSrcName = "East Gate";
    record.m_tTime = kRecordTime;
    FaceRecordBlackDetail black;
    black.SetAlarmInfo(record);
    FaceRecordWhiteDetail white;
    white.SetAlarmInfo(record);
    const QImage fail = QImage(facerecord::FailPicturePath()).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(fail.size(), QSize(174, 120));
    for (QWidget* pDetail : {static_cast<QWidget*>(&black), static_cast<QWidget*>(&white)}) {
        auto* pPic = pDetail->findChild<QLabel*>("labelPic");
        // The picture label keeps its 380 × 250 size, while the fail picture inside it stays at
        // 174 × 120 and is not stretched.
        QCOMPARE(pPic->size(), QSize(380, 250));
        QCOMPARE(pPic->pixmap()->toImage().convertToFormat(QImage::Format_RGB32), fail);
        QCOMPARE(pDetail->findChild<QLabel*>("oAlarmSrc")->text(), QStringLiteral("East Gate"));
    }
    // The blacklist panel keeps a small picture at the left, the whitelist one centres it.
    QVERIFY(black.findChild<QLabel*>("labelPic")->alignment() & Qt::AlignLeft);
    QCOMPARE(white.findChild<QLabel*>("labelPic")->alignment(), Qt::AlignCenter);
    // The whitelist panel boxes a scene as the blacklist panel does.
    record.m_baScenePic = Solid(100, 100, Qt::blue);
    record.m_nFaceLeft = 0;
    record.m_nFaceTop = 0;
    record.m_nFaceRight = 10000;
    record.m_nFaceBottom = 10000;
    white.SetAlarmInfo(record);
    const QImage pic = white.findChild<QLabel*>("labelPic")->pixmap()->toImage();
    QCOMPARE(pic.size(), QSize(380, 250));
    QVERIFY(Reddish(pic.pixel(0, 125)));
    QCOMPARE(QColor(pic.pixel(190, 125)), QColor(Qt::blue));
}

void TestFaceRecords::detailAttributes()
{
    CServiceManager* pSvc = m_pSite->svc();
    std::list<CCustomProperty> lstInit;
    for (int i = 1; i <= 5; ++i) {
        CCustomProperty prop;
        prop.m_lId = i;
        prop.m_strName = QStringLiteral("Attribute%1").arg(i).toStdString();
        lstInit.push_back(prop);
    }
    // Five properties are defined with generated names. Properties 4 and 5 are never edited
    // afterwards.
    pSvc->InitCustomProperty(lstInit);
    auto edit = [pSvc](int nId, const char* pszName, int nEnable) {
        CCustomProperty prop;
        prop.m_lId = nId;
        prop.m_strName = pszName;
        prop.m_bEnable = nEnable;
        QCOMPARE(pSvc->FaceEditProperty(prop), 0);
    };
    edit(1, "Height", 1);
    edit(2, "Car", 1);
    edit(3, "Hair", 0);
    CFaceAlarmLogInfo record;
    record.m_mapCustom = {{1, "180"}, {3, "short"}, {5, "x"}};
    FaceRecordBlackDetail detail;
    // The panel must be on screen: isVisible is false for every label of a widget that was never
    // shown.
    detail.show();
    detail.SetAlarmInfo(record);
    auto shown = [&detail](int n) {
        QLabel* pCaption = detail.findChild<QLabel*>(QStringLiteral("labelProperty%1").arg(n));
        QLabel* pValue = detail.findChild<QLabel*>(QStringLiteral("oProperty%1").arg(n));
        // A property counts as shown only when both its caption and its value are visible. The
        // result is then "caption=value", otherwise empty.
        return pCaption->isVisible() && pValue->isVisible() ? pCaption->text() + "=" + pValue->text() : QString();
    };
    // Enabled with a value; enabled without one; a value but disabled; no value.
    QCOMPARE(shown(1), QStringLiteral("Height=180"));
    QCOMPARE(shown(2), QString());
    QCOMPARE(shown(3), QString());
    QCOMPARE(shown(4), QString());
    QCOMPARE(shown(5), QStringLiteral("Attribute5=x"));
    // The definitions of the moment decide each fill.
    edit(2, "Car", 1);
    edit(1, "Height", 0);
    // Height is now disabled, so its 180 is hidden. Car is enabled and has a value, and property 5
    // has no value in this record.
    record.m_mapCustom = {{1, "180"}, {2, "none"}};
    detail.SetAlarmInfo(record);
    QCOMPARE(shown(1), QString());
    QCOMPARE(shown(2), QStringLiteral("Car=none"));
    QCOMPARE(shown(5), QString());
}

void TestFaceRecords::tileClickShowsDetail()
{
    const QList<long long> lstId = AddAlarms(3, 0, "Click Gate");
    FaceRecordBlack tab;
    tab.show();
    SearchSource(tab, "Click Gate");
    auto* pFrame = tab.findChild<QWidget*>("frameDetail");
    QVERIFY(!pFrame->isVisible());
    auto* pGrid = tab.findChild<PicTableWidget*>("tableWidget");
    // lstId lists the newest first, so index 1 is the record stored with i = 1, named "Person 1".
    emit pGrid->picClicked(int(lstId.at(1)));
    QVERIFY(pFrame->isVisible());
    QCOMPARE(tab.findChild<QLabel*>("oName")->text(), QStringLiteral("Person 1"));
    // An id not on the page leaves the panel hidden.
    emit pGrid->picClicked(-5);
    QVERIFY(!pFrame->isVisible());
    // A page fetch hides it too.
    emit pGrid->picClicked(int(lstId.at(0)));
    QVERIFY(pFrame->isVisible());
    // Changing the page size fetches the page again, and the detail panel closes with it.
    tab.findChild<QComboBox*>("perPageNumberCombo")->setCurrentIndex(1);
    QVERIFY(!pFrame->isVisible());
}

void TestFaceRecords::recordsPageReset()
{
    AddAlarms(5, 0, "Reset Gate");
    // Both list types get five records with the same source, so each tab finds its own five.
    AddAlarms(5, 1, "Reset Gate");
    FaceRecordForm page;
    page.show();
    auto* pTabs = page.findChild<QTabWidget*>("tabWidget");
    QCOMPARE(pTabs->currentIndex(), 0);
    QCOMPARE(pTabs->tabText(0), QStringLiteral("Blacklist"));
    QCOMPARE(pTabs->tabText(1), QStringLiteral("Whitelist"));
    FaceRecordBlack* pBlack = page.GetBlackForm();
    FaceRecordWhite* pWhite = page.GetWhiteForm();
    SearchSource(*pBlack, "Reset Gate");
    pBlack->findChild<QCheckBox*>("oGenderChk")->setChecked(true);
    pBlack->findChild<QRadioButton*>("oRadioFemale")->setChecked(true);
    SearchSource(*pWhite, "Reset Gate");
    emit pWhite->findChild<PicTableWidget*>("tableWidget")->picClicked(int(pWhite->GetRecords().first().m_lId));
    pTabs->setCurrentIndex(1);
    // Resetting the page keeps the chosen tab: the whitelist tab stays current.
    page.InitPage();
    QCOMPARE(pTabs->currentIndex(), 1);
    for (FaceRecordQuery* pTab : {static_cast<FaceRecordQuery*>(pBlack), static_cast<FaceRecordQuery*>(pWhite)}) {
        QCOMPARE(pTab->GetRecords().size(), 0);
        QCOMPARE(pTab->findChild<PicTableWidget*>("tableWidget")->rowCount(), 0);
        QVERIFY(pTab->findChild<QWidget*>("frameDetail")->isHidden());
        QVERIFY(!pTab->findChild<QCheckBox*>("oAlarmSrcChk")->isChecked());
        QVERIFY(!pTab->findChild<QLineEdit*>("oAlarmSrcEdit")->isEnabled());
        QCOMPARE(pTab->findChild<QLineEdit*>("oAlarmSrcEdit")->text(), QString());
        QCOMPARE(pTab->findChild<QLineEdit*>("pageEdit")->text(), QStringLiteral("1"));
    }
    // The gender choice stays, unticked.
    QVERIFY(!pBlack->findChild<QCheckBox*>("oGenderChk")->isChecked());
    // The tick is cleared, but the radio choice from before the reset remains.
    QVERIFY(pBlack->findChild<QRadioButton*>("oRadioFemale")->isChecked());
}

void TestFaceRecords::walkThrough()
{
    QTemporaryDir dir;
    FaceRecordForm page;
    page.resize(1280, 800);
    page.show();
    // The clicks below are real mouse events, so the window has to be on screen first.
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    FaceRecordBlack* pBlack = page.GetBlackForm();
    pBlack->findChild<QCheckBox*>("oTimeChk")->setChecked(true);
    QPushButton* pLast7 = nullptr;
    for (QPushButton* pBtn : pBlack->findChildren<QPushButton*>("QuickSearchBtn")) {
        if (pBtn->text() == QStringLiteral("Last 7 days"))
            pLast7 = pBtn;
    }
    QVERIFY(pLast7);
    QTest::mouseClick(pLast7, Qt::LeftButton);
    // "Last 7 days" counts today as one of the seven, so the start date is six days back.
    QCOMPARE(pBlack->findChild<QDateTimeEdit*>("oStartTimeEdit")->date(), QDate::currentDate().addDays(-6));
    QTest::mouseClick(pBlack->findChild<QPushButton*>("btnFirst"), Qt::LeftButton);
    // The demo site's blacklist alarms of the week.
    QVERIFY(pBlack->GetTotal() > 16);
    auto* pGrid = pBlack->findChild<PicTableWidget*>("tableWidget");
    QCOMPARE(pGrid->columnCount(), 4);
    QCOMPARE(pGrid->rowCount(), 4);
    QCOMPARE(pBlack->findChild<QLabel*>("totalNumberLable")->text(),
             QStringLiteral("/%1").arg((pBlack->GetTotal() + 15) / 16));
    auto* pSecond = qobject_cast<FaceShowPictrueWdt*>(pGrid->cellWidget(0, 1));
    QVERIFY(pSecond);
    // Clicks the centre of the cell at row 0, column 1. Tiles are laid out row by row, so this is
    // the second record of the page.
    QTest::mouseClick(pGrid->viewport(), Qt::LeftButton, {}, pGrid->visualRect(pGrid->model()->index(0, 1)).center());
    QTRY_VERIFY(pBlack->findChild<QWidget*>("frameDetail")->isVisible());
    QCOMPARE(pBlack->findChild<QLabel*>("oName")->text(), QString::fromStdString(pBlack->GetRecords().at(1).m_strName));

    const QString strCsv = dir.filePath("walk.csv");
    FaceFileChooser::SetFileChooser([strCsv](QWidget*, FaceFileChooser::Purpose, const QString&, const QString&,
                                             const QString&) { return strCsv; });
    QString strAnswer;
    testsupport::AnswerQuestion(true, &strAnswer);
    // Time to look at it when the walk runs on a screen.
    QTest::qWait(qEnvironmentVariableIntValue("FACE_WALK_HOLD_MS"));
    QTest::mouseClick(pBlack->findChild<QPushButton*>("exportBtn"), Qt::LeftButton);
    QTRY_COMPARE(strAnswer, QStringLiteral("Export finished."));
    QTRY_VERIFY(!pBlack->IsBusy());
    QList<QStringList> lstRows;
    QVERIFY(CsvReader::ReadFile(strCsv, lstRows));
    // One row per record plus the header row.
    QCOMPARE(lstRows.size(), pBlack->GetTotal() + 1);
    int nNamed = 0;
    for (const QStringList& lstRow : lstRows) {
        QCOMPARE(lstRow.size(), 12);
        // Counts every non-empty cell in columns 9 to 11, the header's three titles included.
        for (int c = 9; c < 12; ++c)
            nNamed += lstRow.at(c).isEmpty() ? 0 : 1;
    }
    QVERIFY(nNamed > 0);
    // One picture file for every named picture, the header's titles not counted.
    QCOMPARE(QDir(dir.filePath("Image")).entryList(QDir::Files).size(), nNamed - 3);
    // The tab still pages its own search after the export's.
    pBlack->findChild<QPushButton*>("NextPage")->click();
    // The total is above 16, so a second page exists and NextPage reaches it.
    QCOMPARE(pBlack->GetCurPage(), 2);
}

TORVEL_TEST_MAIN(TestFaceRecords)
#include "tst_face_records.moc"
