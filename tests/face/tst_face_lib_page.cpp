// The library member page on the demo site (blacklists "Watch List", 40 members, which the gate
// task uses, and the empty "Banned Visitors"; the whitelist "Staff", 12 members): paging, the
// type switch, which member events re-query, refusals for a library in use, a failed query,
// deleting tiles, the template, and a walk through the picture mode and an import.

#include "FaceTrees.h"
#include "TestMain.h"
#include "UiWatch.h"
#include "csv_reader.h"
#include "face_filechooser.h"
#include "face_importdlg.h"
#include "face_libform.h"
#include "face_libmemberdlg.h"
#include "face_libmemberviewex.h"
#include "face_libmemebermodel.h"
#include "face_showpictruewdt.h"
#include "my_messag_box.h"
#include "pictablewidget.h"

#include "RecognitionBeans.h"
#include "SimControl.h"
#include "SvcTypes.h"
#include "TestSite.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <list>
#include <memory>

namespace facelibpagetst {

// Tests the library member page (FaceLibForm), which shows one library's members as a table or as
// picture tiles, with a page-size combo, paging buttons and a page edit. Each test builds a fresh
// LoggedInSite and Messages and looks up the ids of the three demo libraries. Member changes come
// back as library events that the page handles on the GUI thread; a QSignalSpy on report_event
// tells the test when that handling is done. File dialogs are replaced through FaceFileChooser by
// a function that returns a temporary path, and cleanup clears that replacement.
CServiceManager* Svc()
{
    return CServiceManager::GetInstance();
}

template <class T> T* Child(QWidget* pPage, const char* pszName)
{
    // A missing child is named in the log, so that a renamed widget is easy to find.
    T* pChild = pPage->findChild<T*>(QLatin1String(pszName));
    if (!pChild)
        qWarning("no child %s", pszName);
    return pChild;
}

// The four paging buttons' enabled states: first, previous, next, last.
QList<bool> PagingButtons(QWidget* pPage)
{
    // Returned as a list so that a whole data row's expected states compare in one QCOMPARE.
    return {Child<QPushButton>(pPage, "FirstPage")->isEnabled(), Child<QPushButton>(pPage, "PrevPage")->isEnabled(),
            Child<QPushButton>(pPage, "NextPage")->isEnabled(), Child<QPushButton>(pPage, "LastPage")->isEnabled()};
}

void TypePage(QWidget* pPage, const QString& strText)
{
    auto* pEdit = Child<QLineEdit>(pPage, "pageEdit");
    pEdit->setText(strText);
    // setText does not emit editingFinished, so the signal is emitted by hand to make the page act
    // on the typed text.
    emit pEdit->editingFinished();
}

// A member event for a library, as the service library sends it after a change.
void RaiseMembersChanged(int nLibId)
{
    // The entry carries the library id, and the page compares that id with the library it shows.
    CEventBean event(EVENT_FACE_MEMBER, 0, 1);
    event.m_listEntry.push_back(CEventEntry(nLibId));
    SimControl::RaiseEvent(EVENT_GROUP_FACE_LIB, event);
}

// The page has handed a raised event to the GUI thread and handled it.
void SettleEvent(QSignalSpy& spy, int nExpected)
{
    QTRY_COMPARE(spy.size(), nExpected);
    // Once the count is reached, one processEvents pass lets work posted during the handling run
    // before the test checks.
    QCoreApplication::processEvents();
}

// The tiles in the grid's cells; tiles of an earlier page may still wait for their deletion.
QList<FaceShowPictrueWdt*> Tiles(QTableWidget* pGrid)
{
    QList<FaceShowPictrueWdt*> lstTile;
    // Every cell is scanned. Cells without a tile widget, or holding another kind of widget, are
    // skipped.
    for (int r = 0; r < pGrid->rowCount(); ++r) {
        for (int c = 0; c < pGrid->columnCount(); ++c) {
            if (auto* pTile = qobject_cast<FaceShowPictrueWdt*>(pGrid->cellWidget(r, c)))
                lstTile << pTile;
        }
    }
    return lstTile;
}

void WriteFile(const QString& strPath, const QByteArray& baData)
{
    QFile file(strPath);
    // A failing QVERIFY here returns from this helper only.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(baData);
}

} // namespace facelibpagetst

using namespace facelibpagetst;
using facetrees::LibNamed;
using testsupport::AnswerQuestion;
using testsupport::LoggedInSite;
using testsupport::Messages;
using testsupport::WhenShown;

class TestFaceLibPage : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void paging_data();
    void paging();
    void typeSwitchResets();
    void memberEventsRequery_data();
    void memberEventsRequery();
    void inUseLibraryRefuses_data();
    void inUseLibraryRefuses();
    void failedQueryEmptiesTheView();
    void deletingTilesWaitsForTheEvent();
    void templateHeader();
    void walkThrough();

private:
    std::unique_ptr<LoggedInSite> m_pSite;
    std::unique_ptr<Messages> m_pMessages;
    // Ids of the three demo libraries, filled in by init.
    int m_nWatch = -1;
    int m_nBanned = -1;
    int m_nStaff = -1;
};

void TestFaceLibPage::init()
{
    m_pSite.reset(new LoggedInSite);
    QVERIFY(m_pSite->isLoggedIn());
    m_pMessages.reset(new Messages);
    m_nWatch = LibNamed(QStringLiteral("Watch List"));
    m_nBanned = LibNamed(QStringLiteral("Banned Visitors"));
    m_nStaff = LibNamed(QStringLiteral("Staff"));
    QVERIFY(m_nWatch > 0 && m_nBanned > 0 && m_nStaff > 0);
}

void TestFaceLibPage::cleanup()
{
    testsupport::StopWatching();
    // Clears any chooser a test installed, so that later tests do not get its path.
    FaceFileChooser::SetFileChooser({});
    m_pMessages.reset();
    MyMessagBox::DelInstance();
    SimControl::ClearFaults();
    m_pSite.reset();
}

void TestFaceLibPage::paging_data()
{
    QTest::addColumn<QString>("strLib");
    QTest::addColumn<int>("nSizeIndex");
    QTest::addColumn<QString>("strTyped");
    QTest::addColumn<QString>("strLabel");
    QTest::addColumn<int>("nPage");
    QTest::addColumn<QList<bool>>("lstButtons");

    const QList<bool> none{false, false, false, false};
    const QList<bool> first{false, false, true, true};
    const QList<bool> last{true, true, false, false};
    // An empty library always has one page, whatever is typed, and all four buttons stay disabled.
    for (const char* pszTyped : {"0", "9", ""}) {
        const QString strTyped = QLatin1String(pszTyped);
        QTest::newRow(qPrintable("empty, 16, typed '" + strTyped + "'"))
            << "Banned Visitors" << 0 << strTyped << "/1" << 1 << none;
        QTest::newRow(qPrintable("empty, 32, typed '" + strTyped + "'"))
            << "Banned Visitors" << 2 << strTyped << "/1" << 1 << none;
    }
    // With 40 members at 16 per page there are 3 pages (16, 16, 8). A typed 0 clamps to page 1, a
    // 9 clamps to page 3, and an empty text falls back to page 1.
    QTest::newRow("40 by 16, typed 0") << "Watch List" << 0 << "0"
                                       << "/3" << 1 << first;
    QTest::newRow("40 by 16, typed 9") << "Watch List" << 0 << "9"
                                       << "/3" << 3 << last;
    QTest::newRow("40 by 16, typed nothing") << "Watch List" << 0 << ""
                                             << "/3" << 1 << first;
    // At 24 per page there are 2 pages (24, 16). At 32 there are also 2 (32, 8).
    QTest::newRow("40 by 24, typed 9") << "Watch List" << 1 << "9"
                                       << "/2" << 2 << last;
    QTest::newRow("40 by 24, typed 0") << "Watch List" << 1 << "0"
                                       << "/2" << 1 << first;
    QTest::newRow("40 by 32, typed 9") << "Watch List" << 2 << "9"
                                       << "/2" << 2 << last;
    QTest::newRow("40 by 32, typed nothing") << "Watch List" << 2 << ""
                                             << "/2" << 1 << first;
}

void TestFaceLibPage::paging()
{
    QFETCH(QString, strLib);
    QFETCH(int, nSizeIndex);
    QFETCH(QString, strTyped);
    QFETCH(QString, strLabel);
    QFETCH(int, nPage);
    QFETCH(QList<bool>, lstButtons);

    FaceLibForm page;
    page.OnQueryLib(LibNamed(strLib));
    auto* pCombo = Child<QComboBox>(&page, "perPageNumberCombo");
    pCombo->setCurrentIndex(nSizeIndex);
    // setCurrentIndex does not emit activated, so the signal is emitted as a user's choice would
    // emit it.
    emit pCombo->activated(nSizeIndex);
    // Start from the last page, so that typed numbers move it.
    Child<QPushButton>(&page, "LastPage")->click();
    TypePage(&page, strTyped);
    QCOMPARE(Child<QLabel>(&page, "totalNumberLable")->text(), strLabel);
    QCOMPARE(Child<QLineEdit>(&page, "pageEdit")->text(), QString::number(nPage));
    QCOMPARE(page.GetCurPage(), nPage);
    QCOMPARE(PagingButtons(&page), lstButtons);
    const int nSize = pCombo->currentText().toInt();
    // Members expected on the page. For example, 40 members on page 3 at 16 per page gives 40 - 32
    // = 8, and an empty library gives 0.
    const int nExpected = qBound(0, page.GetTotal() - (nPage - 1) * nSize, nSize);
    QCOMPARE(page.GetMembers().size(), nExpected);
}

void TestFaceLibPage::typeSwitchResets()
{
    FaceLibForm page;
    page.OnQueryLib(m_nWatch);
    auto* pCombo = Child<QComboBox>(&page, "perPageNumberCombo");
    pCombo->setCurrentIndex(2);
    emit pCombo->activated(2);
    // At 32 per page the first page of 40 members shows 32.
    QCOMPARE(page.GetMembers().size(), 32);
    // Both type buttons share one style name; the whitelist one is the second.
    page.findChildren<QPushButton*>("CustomTabBtn2").at(1)->click();
    // The switch resets the page size to 16, drops the shown library, and empties the view and the
    // page count.
    QCOMPARE(pCombo->currentText(), QStringLiteral("16"));
    QCOMPARE(page.GetShownLibId(), -1);
    QVERIFY(page.GetMembers().isEmpty());
    QCOMPARE(Child<QTableView>(&page, "tableView")->model()->rowCount(), 0);
    QCOMPARE(Child<QLabel>(&page, "totalNumberLable")->text(), QStringLiteral("/1"));
}

void TestFaceLibPage::memberEventsRequery_data()
{
    QTest::addColumn<bool>("bShownLib");
    QTest::addColumn<bool>("bImporting");
    QTest::addColumn<int>("nQueries");
    QTest::newRow("another library") << false << false << 0;
    QTest::newRow("shown library during an import") << true << true << 0;
    QTest::newRow("shown library") << true << false << 1;
}

void TestFaceLibPage::memberEventsRequery()
{
    QFETCH(bool, bShownLib);
    QFETCH(bool, bImporting);
    QFETCH(int, nQueries);

    FaceLibForm page;
    page.OnQueryLib(m_nStaff);
    // The first argument puts the page in the import state the row asks for.
    page.OnRefreshLater(bImporting, true);
    QSignalSpy events(&page, &FaceLibForm::report_event);
    SimControl::ResetCallCounts();
    // The event names either the shown library or another one.
    RaiseMembersChanged(bShownLib ? m_nStaff : m_nWatch);
    // Waits until the page has handled the event before the query count is read.
    SettleEvent(events, 1);
    QCOMPARE(SimControl::CallCount("FaceQueryLib"), nQueries);
    if (bImporting) {
        // The end of the import re-queries.
        page.OnRefreshLater(false, true);
        QCOMPARE(SimControl::CallCount("FaceQueryLib"), 1);
    }
}

void TestFaceLibPage::inUseLibraryRefuses_data()
{
    QTest::addColumn<QString>("strAction");
    QTest::newRow("delete") << "delete";
    QTest::newRow("row delete") << "row delete";
    QTest::newRow("edit") << "edit";
    QTest::newRow("import") << "import";
}

void TestFaceLibPage::inUseLibraryRefuses()
{
    QFETCH(QString, strAction);
    FaceLibForm page;
    page.OnQueryLib(m_nWatch);
    // The gate task uses Watch List, which is the precondition for the refusal.
    QVERIFY(Svc()->isFaceLibMonitor(m_nWatch));
    // Checks the first member, so that a delete has a selection and cannot stop at the
    // no-selection message instead.
    page.findChild<FaceLibMemberViewEx*>()->model()->setData(
        page.findChild<FaceLibMemberViewEx*>()->model()->index(0, 0), Qt::Checked, Qt::CheckStateRole);
    bool bOtherDialog = false;
    // Either dialog opening is a failed refusal; it is closed so that the test goes on.
    WhenShown<FaceImportDlg>([&bOtherDialog](FaceImportDlg* pDlg) {
        bOtherDialog = true;
        pDlg->reject();
    });
    WhenShown<FaceLibMemberDlg>([&bOtherDialog](FaceLibMemberDlg* pDlg) {
        bOtherDialog = true;
        pDlg->reject();
    });
    QString strAsked;
    // Captures the text of the message that is shown. Every action must produce the same in-use
    // text.
    AnswerQuestion(true, &strAsked);
    SimControl::ResetCallCounts();
    auto* pView = page.findChild<FaceLibMemberViewEx*>();
    if (strAction == "delete")
        Child<QPushButton>(&page, "btnDel")->click();
    else if (strAction == "row delete")
        emit pView->signalDel(0);
    else if (strAction == "edit")
        emit pView->signalEdit(0);
    else
        Child<QPushButton>(&page, "btnIcon")->click();
    QCOMPARE(strAsked, QStringLiteral("This face library is in use and cannot be edited."));
    // The refusal comes before any member deletion or dialog.
    QCOMPARE(SimControl::CallCount("FaceDelete"), 0);
    QVERIFY(!bOtherDialog);
}

void TestFaceLibPage::failedQueryEmptiesTheView()
{
    FaceLibForm page;
    page.OnQueryLib(m_nStaff);
    QCOMPARE(page.GetMembers().size(), 12);
    auto* pModel = qobject_cast<FaceLibMemeberModel*>(page.findChild<FaceLibMemberViewEx*>()->model());
    pModel->CheckAll();
    // All 12 are checked, so the next step can show that a failed query drops the checks as well.
    QCOMPARE(pModel->m_lstCheckedId.size(), 12);

    SimControl::FailNext("FaceQueryLib", 1, 8);
    // The query fails with the injected code. Members, checks and rows are all emptied, and one
    // kind-0 message is shown.
    page.OnQueryLib(m_nBanned);
    QVERIFY(page.GetMembers().isEmpty());
    QVERIFY(pModel->m_lstCheckedId.isEmpty());
    QCOMPARE(pModel->rowCount(), 0);
    QCOMPARE(m_pMessages->Kinds(), QList<int>{0});

    SimControl::ResetCallCounts();
    // With nothing left checked, delete asks for a selection and calls nothing.
    Child<QPushButton>(&page, "btnDel")->click();
    QCOMPARE(SimControl::CallCount("FaceDelete"), 0);
    QCOMPARE(m_pMessages->All().last(), QStringLiteral("Please select at least one image."));
}

void TestFaceLibPage::deletingTilesWaitsForTheEvent()
{
    FaceLibForm page;
    // A large, shown page so that the picture grid lays out its tiles.
    page.resize(1280, 800);
    page.show();
    page.OnQueryLib(m_nStaff);
    // btnPic switches to the picture mode that the grid and tiles belong to.
    Child<QPushButton>(&page, "btnPic")->click();
    auto* pGrid = page.findChild<PicTableWidget*>();
    QList<FaceShowPictrueWdt*> lstTile = Tiles(pGrid);
    QCOMPARE(lstTile.size(), 12);
    lstTile.at(0)->GetCheckBox()->click();
    lstTile.at(1)->GetCheckBox()->click();
    // Checking two of the twelve tiles leaves the select-all box unchecked.
    QVERIFY(!Child<QCheckBox>(&page, "AllChk")->isChecked());

    QSignalSpy events(&page, &FaceLibForm::report_event);
    SimControl::ResetCallCounts();
    AnswerQuestion(true);
    Child<QPushButton>(&page, "btnDel")->click();
    // One FaceDelete call covers both members.
    QCOMPARE(SimControl::CallCount("FaceDelete"), 1);
    // The page does not re-query right after the delete, so the old list of 12 remains.
    QCOMPARE(SimControl::CallCount("FaceQueryLib"), 0);
    QCOMPARE(page.GetMembers().size(), 12);
    SettleEvent(events, 1);
    // The member event brings the single re-query: 12 - 2 = 10 members and tiles.
    QCOMPARE(SimControl::CallCount("FaceQueryLib"), 1);
    QCOMPARE(page.GetTotal(), 10);
    QCOMPARE(Tiles(pGrid).size(), 10);
    QVERIFY(m_pMessages->All().isEmpty());
}

void TestFaceLibPage::templateHeader()
{
    // A disabled attribute has no column; the others come between ID No. and Image Path.
    CCustomProperty prop;
    // Attribute 3 is read and saved back as disabled, so that its column must be left out.
    QCOMPARE(Svc()->FaceGetPropertyInfo(3, prop), 0);
    prop.m_bEnable = 0;
    QCOMPARE(Svc()->FaceEditProperty(prop), 0);
    QTemporaryDir dir;
    const QString strFile = dir.filePath("template.csv");
    FaceFileChooser::SetFileChooser(
        [strFile](QWidget*, FaceFileChooser::Purpose purpose, const QString&, const QString& strName, const QString&) {
            // Returns the path only for a Save with the suggested name Template, so a wrong
            // purpose or name makes the download fail.
            return purpose == FaceFileChooser::Save && strName == QLatin1String("Template") ? strFile : QString();
        });
    FaceLibForm page;
    Child<QPushButton>(&page, "btnDownload")->click();
    QCOMPARE(m_pMessages->All(), QStringList{"Template downloaded successfully."});
    QFile file(strFile);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray baData = file.readAll();
    // The file begins with the UTF-8 byte-order mark and ends with a newline.
    QVERIFY(baData.startsWith("\xEF\xBB\xBF"));
    QVERIFY(baData.endsWith("\n"));
    QList<QStringList> lstRows;
    QVERIFY(CsvReader::Parse(baData, lstRows, nullptr, CsvReader::Lenient));
    QCOMPARE(lstRows.size(), 1);
    QStringList lstExpected;
    // The first eight fixed columns come first. Attribute3 is missing, and column 8 comes last.
    for (int i = 0; i < 8; ++i)
        lstExpected << FaceLibForm::GetTemplateColText(i);
    lstExpected << "Attribute1"
                << "Attribute2"
                << "Attribute4"
                << "Attribute5" << FaceLibForm::GetTemplateColText(8);
    QCOMPARE(lstRows.first(), lstExpected);
}

void TestFaceLibPage::walkThrough()
{
    FaceLibForm page;
    page.resize(1280, 800);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    page.OnQueryLib(m_nWatch);
    // Picture mode; moving to the next page of 40 at 16 per page shows page 2 of 3 with a full 16
    // tiles.
    Child<QPushButton>(&page, "btnPic")->click();
    Child<QPushButton>(&page, "NextPage")->click();
    QCOMPARE(Child<QLabel>(&page, "totalNumberLable")->text(), QStringLiteral("/3"));
    QCOMPARE(page.GetCurPage(), 2);
    auto* pGrid = page.findChild<PicTableWidget*>();
    QCOMPARE(Tiles(pGrid).size(), 16);
    QVERIFY(Child<QCheckBox>(&page, "AllChk")->isVisible());

    // The import into the empty library, one line without its ID number.
    QTemporaryDir dir;
    QStringList lstTitle;
    // The header uses all nine template columns, with every attribute column left out.
    for (int i = 0; i < 9; ++i)
        lstTitle << FaceLibForm::GetTemplateColText(i);
    QString strText = lstTitle.join(',') + "\n";
    const char* const names[] = {"Ann", "Bob", "Cid"};
    for (int i = 0; i < 3; ++i) {
        QImage image(60, 80, QImage::Format_RGB32);
        image.fill(QColor::fromHsv(i * 90, 200, 220));
        const QString strPhoto = QString("p%1.jpg").arg(i);
        image.save(dir.filePath(strPhoto), "JPG");
        // One line per person, for example "Ann,0,1990/1/1,CN,GD,SZ,0,W0,p0.jpg". Bob (i == 1)
        // gets an empty eighth field.
        strText += QString("%1,0,1990/1/%2,CN,GD,SZ,0,%3,%4\n")
                       .arg(names[i])
                       .arg(i + 1)
                       .arg(i == 1 ? QString() : QString("W%1").arg(i))
                       .arg(strPhoto);
    }
    const QString strFile = dir.filePath("walk.csv");
    WriteFile(strFile, strText.toUtf8());
    // Every file request gets the CSV, whatever its purpose or name.
    FaceFileChooser::SetFileChooser([strFile](QWidget*, FaceFileChooser::Purpose, const QString&, const QString&,
                                              const QString&) { return strFile; });
    // The dialog stands over the page, which keeps showing its tiles behind it.
    FaceImportDlg dlg(m_nBanned, &page);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    dlg.findChild<QPushButton*>("btnBrowse")->click();
    dlg.findChild<QPushButton*>("btnFirst")->click();
    // Waits for the import started by btnFirst to go idle.
    QTRY_VERIFY(dlg.IsIdle());
    // The dialog's table lists the single line without an ID number.
    QCOMPARE(dlg.findChild<QTableWidget*>("tableWidget")->rowCount(), 1);
    QCOMPARE(m_pMessages->All(), QStringList{"Import finished."});
    // Time to look at it when the walk runs on a screen.
    QTest::qWait(qEnvironmentVariableIntValue("FACE_WALK_HOLD_MS"));
    dlg.findChild<QPushButton*>("btnCancel")->click();
    QVERIFY(!dlg.isVisible());
    // Re-querying the library the import targeted shows two members, and the page, still in
    // picture mode, draws two tiles.
    page.OnQueryLib(m_nBanned);
    QCOMPARE(page.GetTotal(), 2);
    QCOMPARE(Tiles(pGrid).size(), 2);
}

TORVEL_TEST_MAIN(TestFaceLibPage)
#include "tst_face_lib_page.moc"
