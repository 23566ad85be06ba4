// The face library tree and the library dialog on the demo site (blacklists "Watch List", which
// the gate task uses, and "Banned Visitors"; the whitelist "Staff"): following library and task
// events, picking a library by its mark or its text, the tool buttons, and adding or renaming
// through the dialog.

#include "FaceTrees.h"
#include "TestMain.h"
#include "UiWatch.h"
#include "face_libdlg.h"
#include "face_liblist.h"
#include "treemodel.h"
#include "treeviewex.h"
#include "txt_err_code.h"

#include "SimControl.h"
#include "TestSite.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <list>
#include <memory>

namespace facelibliststs {

// Tests the face library tree (FaceLibList) and the library dialog (FaceLibDlg) against a
// simulated, logged-in site. Each test gets a fresh LoggedInSite and Messages, and finds library
// ids by name. SimControl raises service events, counts service calls, and injects failures or
// delays; tests reset the counts just before the action they measure. Questions and dialogs are
// answered by AnswerQuestion and WhenShown, registered before the click that opens them. The
// query_lib signal, caught with QSignalSpy, shows which library the tree tells its owner about,
// with -1 meaning none.
CServiceManager* Svc()
{
    return CServiceManager::GetInstance();
}

// The blacklists, laid out so that rows can be pressed; with bHidden as the task page holds them.
void ShowBlacklists(FaceLibList& list, bool bHidden)
{
    list.resize(300, 300);
    // Type 0 brings up the two blacklists, as rowsOfType shows.
    list.SetLibType(0);
    if (bHidden)
        list.HideButtons();
}

// Looks the button up by object name anywhere below pList; a name with no match yields null.
QPushButton* Tool(QWidget* pList, const char* pszName)
{
    return pList->findChild<QPushButton*>(QLatin1String(pszName));
}

// Expectations use the application's own text for a service code rather than a copied string.
QString ErrorText(int nCode)
{
    return TxtErrCode::GetInstance()->GetErrorText(nCode);
}

// The message bar showed exactly this one message, of this kind, and no service call named was made.
void ExpectOnly(testsupport::Messages& messages, const QString& strText, int nKind, const QStringList& lstNotCalled)
{
    // A failing QCOMPARE returns from this helper only; the calling test records the failure and
    // continues.
    QCOMPARE(messages.All(), QStringList({strText}));
    QCOMPARE(messages.Kinds(), QList<int>({nKind}));
    // CallCount counts from the last ResetCallCounts, so callers reset before the action whose
    // calls must stay at zero.
    for (const QString& strOperation : lstNotCalled)
        QCOMPARE(SimControl::CallCount(strOperation.toStdString()), 0);
}

} // namespace facelibliststs

using namespace facelibliststs;
using namespace facetrees;
using testsupport::AnswerQuestion;
using testsupport::LoggedInSite;
using testsupport::Messages;
using testsupport::WhenShown;

class TestFaceLibList : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void rowsOfType();
    void followsEvents_data();
    void followsEvents();
    void markAndTextPickAlike_data();
    void markAndTextPickAlike();
    void toolsNeedASelection_data();
    void toolsNeedASelection();
    void deleteAsksFirst();
    void deleteRunsBehindTheCover();
    void addShowsOnEvent();

    void dialogSavesByItsId_data();
    void dialogSavesByItsId();
    void dialogRefusesEmptyName();
    void dialogKeepsInputOnFailure_data();
    void dialogKeepsInputOnFailure();
    void chineseNameRoundTrips();
    void nameLengthIsLimited();

private:
    // Rebuilt for every test in init, so that a library deleted or renamed in one test is back for
    // the next.
    std::unique_ptr<LoggedInSite> m_pSite;
    std::unique_ptr<Messages> m_pMessages;
    // Ids of the two blacklists, looked up in init; they stay -1 until then.
    int m_nWatch = -1;
    int m_nBanned = -1;
};

void TestFaceLibList::init()
{
    m_pSite.reset(new LoggedInSite);
    QVERIFY(m_pSite->isLoggedIn());
    m_pMessages.reset(new Messages);
    m_nWatch = LibNamed(QStringLiteral("Watch List"));
    m_nBanned = LibNamed(QStringLiteral("Banned Visitors"));
    // Both names must resolve, or every id-based check below would aim at no row.
    QVERIFY(m_nWatch > 0 && m_nBanned > 0);
}

void TestFaceLibList::cleanup()
{
    // Watchers are dropped and pending faults cleared before the site goes, so that an unused
    // AnswerQuestion, WhenShown or FailNext cannot act in the next test.
    testsupport::StopWatching();
    m_pMessages.reset();
    MyMessagBox::DelInstance();
    SimControl::ClearFaults();
    m_pSite.reset();
}

void TestFaceLibList::rowsOfType()
{
    // No SetLibType call yet, so the tree has no type to filter by.
    FaceLibList list;
    // Nothing shows before the owner names the type.
    QVERIFY(Texts(&list).isEmpty());
    list.SetLibType(0);
    // Both blacklists appear, in this order.
    QCOMPARE(Texts(&list), QStringList({"Watch List", "Banned Visitors"}));
    // The gate task watches the first: its mark says so.
    const TreeItem* watch = RowOf(&list, m_nWatch);
    // Each row carries one mark button. Its first field is 0 for the library the gate task watches
    // and 1 for the unwatched one, each with its own icon.
    QCOMPARE(watch->m_lstButton.size(), 1);
    QCOMPARE(watch->m_lstButton.at(0), TreeItemButton(0, QStringLiteral(":/pic/button/monitor.png")));
    QCOMPARE(watch->m_strIcon, QStringLiteral(":/pic/widget/folder_unexpand.png"));
    QCOMPARE(RowOf(&list, m_nBanned)->m_lstButton.at(0),
             TreeItemButton(1, QStringLiteral(":/pic/button/dismonitor.png")));
    // Switching the type replaces the rows instead of adding to them.
    list.SetLibType(1);
    QCOMPARE(Texts(&list), QStringList({"Staff"}));
    QVERIFY(list.findChild<QFrame*>(QStringLiteral("PanelBorderTopBottom")) != nullptr);
}

void TestFaceLibList::followsEvents_data()
{
    QTest::addColumn<int>("nType");
    QTest::addColumn<bool>("bSelectedLib");
    QTest::addColumn<int>("nKind");
    QTest::addColumn<int>("nReloads");
    QTest::addColumn<int>("nDeselects");
    QTest::addColumn<bool>("bHidden");
    // Every scenario runs twice, with and without the button column, so event handling is checked
    // in both layouts.
    for (bool bHidden : {false, true}) {
        const QString strTail = bHidden ? QStringLiteral(", buttons hidden") : QString();
        // The suffix keeps the row names distinct between the two passes.
        auto row = [&](const char* pszName) -> QTestData& {
            return QTest::newRow(qPrintable(QLatin1String(pszName) + strTail));
        };
        // Columns: event type, whether the event names the selected row, kind, expected FaceGetLib
        // calls, and expected -1 picks. Only the row where the selected library is deleted expects
        // a deselect, and only the type-80 row expects no reload.
        row("selected library deleted") << 79 << true << 1 << 1 << 1 << bHidden;
        row("selected library renamed") << 79 << true << 2 << 1 << 0 << bHidden;
        row("other library deleted") << 79 << false << 1 << 1 << 0 << bHidden;
        row("other library added") << 79 << false << 0 << 1 << 0 << bHidden;
        row("task changed") << 82 << false << 0 << 1 << 0 << bHidden;
        row("attributes changed") << 80 << false << 0 << 0 << 0 << bHidden;
    }
}

void TestFaceLibList::followsEvents()
{
    QFETCH(int, nType);
    QFETCH(bool, bSelectedLib);
    QFETCH(int, nKind);
    QFETCH(int, nReloads);
    QFETCH(int, nDeselects);
    QFETCH(bool, bHidden);

    FaceLibList list;
    ShowBlacklists(list, bHidden);
    QSignalSpy spyPick(&list, &FaceLibList::query_lib);
    // Column -1 presses the row's text. This makes Banned Visitors current before the event
    // arrives.
    PressRow(&list, m_nBanned, -1);
    QCOMPARE(spyPick.count(), 1);
    // The press's own pick is dropped, so that only picks caused by the event are counted.
    spyPick.clear();
    // Lets the work queued by the press finish before the counters are reset.
    SettleEvents();

    SimControl::ResetCallCounts();
    // The event names the current row (Banned) or the other one (Watch).
    const int nTarget = bSelectedLib ? m_nBanned : m_nWatch;
    // Type 82 goes out on the task group and every other type on the library group.
    const int nGroup = nType == 82 ? EVENT_GROUP_FACE_TASK : EVENT_GROUP_FACE_LIB;
    SimControl::RaiseEvent(nGroup, CEventBean(nType, nTarget, nKind));
    SettleEvents();
    QCOMPARE(SimControl::CallCount("FaceGetLib"), nReloads);
    // Every reload asks each row's mark again.
    QCOMPARE(SimControl::CallCount("isFaceLibMonitor"), nReloads * 2);
    QCOMPARE(spyPick.count(), nDeselects);
    if (nDeselects > 0)
        QCOMPARE(spyPick.at(0).at(0).toInt(), -1);
    // The row that was current stays current across the reload.
    QCOMPARE(ModelOf(&list)->GetCurrentData().toInt(), m_nBanned);
}

void TestFaceLibList::markAndTextPickAlike_data()
{
    QTest::addColumn<bool>("bOnMark");
    QTest::addColumn<bool>("bHidden");
    QTest::newRow("text") << false << false;
    QTest::newRow("mark") << true << false;
    QTest::newRow("mark, buttons hidden") << true << true;
}

void TestFaceLibList::markAndTextPickAlike()
{
    QFETCH(bool, bOnMark);
    QFETCH(bool, bHidden);
    FaceLibList list;
    ShowBlacklists(list, bHidden);
    QSignalSpy spyPick(&list, &FaceLibList::query_lib);
    // Column 0 is the mark button and -1 the text. Pressing the mark picks the row even when the
    // buttons are hidden.
    PressRow(&list, m_nWatch, bOnMark ? 0 : -1);
    PressRow(&list, m_nWatch, bOnMark ? 0 : -1);
    // A press on the same row again tells the owner again.
    QCOMPARE(spyPick.count(), 2);
    QCOMPARE(spyPick.at(0).at(0).toInt(), m_nWatch);
    QCOMPARE(spyPick.at(1).at(0).toInt(), m_nWatch);
    QCOMPARE(ModelOf(&list)->GetCurrentData().toInt(), m_nWatch);
}

void TestFaceLibList::toolsNeedASelection_data()
{
    QTest::addColumn<QString>("strButton");
    QTest::addColumn<bool>("bTyped");
    QTest::newRow("edit, empty tree") << "ScenebtnEdit" << false;
    QTest::newRow("delete, empty tree") << "ScenebtnDel" << false;
    QTest::newRow("edit, no current row") << "ScenebtnEdit" << true;
    QTest::newRow("delete, no current row") << "ScenebtnDel" << true;
}

void TestFaceLibList::toolsNeedASelection()
{
    QFETCH(QString, strButton);
    QFETCH(bool, bTyped);
    FaceLibList list;
    // In the typed case the tree has rows but none is current. In the other case it has no rows at
    // all.
    if (bTyped)
        list.SetLibType(0);
    SimControl::ResetCallCounts();
    list.findChild<QPushButton*>(strButton)->click();
    // Kind 1 is expected. Neither the info lookup nor the delete may run without a current row.
    ExpectOnly(*m_pMessages, QStringLiteral("Please select a library."), 1, {"FaceGetLibInfo", "FaceDeleteLib"});
}

void TestFaceLibList::deleteAsksFirst()
{
    FaceLibList list;
    list.resize(300, 300);
    list.SetLibType(0);
    QSignalSpy spyPick(&list, &FaceLibList::query_lib);
    PressRow(&list, m_nBanned, -1);

    QString strAsked;
    // The next question is answered No, and its text is captured.
    AnswerQuestion(false, &strAsked);
    Tool(&list, "ScenebtnDel")->click();
    QCOMPARE(strAsked, QStringLiteral("Do you want to delete it?"));
    CFaceLibInfo lib;
    // A zero return means the library is still stored.
    QCOMPARE(Svc()->FaceGetLibInfo(m_nBanned, lib), 0);
    QCOMPARE(SimControl::CallCount("FaceDeleteLib"), 0);

    // A library a task uses is refused by the service, told once the deletion's task ends; the
    // tree stays.
    PressRow(&list, m_nWatch, -1);
    AnswerQuestion(true);
    Tool(&list, "ScenebtnDel")->click();
    // The deletion finishes in the background, so the check waits for the list to become idle.
    QTRY_VERIFY(!list.IsBusy());
    // Only the service's refusal text appears, as kind 0. The two rows stay, because no library
    // event follows.
    ExpectOnly(*m_pMessages, ErrorText(2106), 0, {});

    // Yes: the row goes with the library's event, and the owner hears of it once.
    PressRow(&list, m_nBanned, -1);
    // Picks from the press are dropped, so that only the deselect caused by the deletion is
    // counted.
    spyPick.clear();
    AnswerQuestion(true);
    Tool(&list, "ScenebtnDel")->click();
    QTRY_VERIFY(!list.IsBusy());
    QVERIFY(Svc()->FaceGetLibInfo(m_nBanned, lib) != 0);
    // The row goes only when the library's event has been handled, which is why this check waits.
    QTRY_COMPARE(Texts(&list), QStringList({"Watch List"}));
    SettleEvents();
    // Exactly one -1 reaches the owner even though both the deletion and the event touch the
    // selection.
    QCOMPARE(spyPick.count(), 1);
    QCOMPARE(spyPick.at(0).at(0).toInt(), -1);
}

// The store drops a library's members off the GUI thread: the click returns at once with the
// window covered, the GUI thread goes on serving its events while the library goes, and the
// cover lifts when it is gone.
void TestFaceLibList::deleteRunsBehindTheCover()
{
    FaceLibList list;
    list.resize(300, 300);
    // The window is shown and exposed, so that the cover's visibility below is meaningful.
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    list.SetLibType(0);
    PressRow(&list, m_nBanned, -1);
    SimControl::ResetCallCounts();
    // long enough for the GUI thread's timer to come round while the deletion runs
    SimControl::DelayNext("FaceDeleteLib", 1, 300);
    // ticks of the GUI thread that came while the deletion had begun and the library still stood
    int nTicksDuring = 0;
    // A 5 ms timer on the GUI thread. Its ticks can only run if the event loop keeps turning
    // during the deletion.
    QTimer timer;
    timer.setInterval(5);
    connect(&timer, &QTimer::timeout, [&]() {
        CFaceLibInfo lib;
        // A tick counts only after the delete call has started and while the library is still
        // stored, which is the window the delay holds open.
        if (SimControl::CallCount("FaceDeleteLib") == 1 && Svc()->FaceGetLibInfo(m_nBanned, lib) == 0)
            ++nTicksDuring;
    });
    timer.start();

    AnswerQuestion(true);
    Tool(&list, "ScenebtnDel")->click();
    // The click has already returned, but the deletion is still running behind the cover.
    QVERIFY(list.IsBusy());
    QVERIFY(list.GetWaitWidget() && list.GetWaitWidget()->isVisible());
    // The row stays until the library's event arrives.
    QVERIFY(Texts(&list).contains(QStringLiteral("Banned Visitors")));
    // a second request while the first runs starts nothing
    AnswerQuestion(true);
    // Captured as a second request. The single FaceDeleteLib call counted below shows that it
    // started nothing.
    Tool(&list, "ScenebtnDel")->click();

    // QTRY spins the event loop while waiting, and that is what lets the timer tick.
    QTRY_VERIFY(!list.IsBusy());
    QVERIFY2(nTicksDuring > 0, "the GUI thread stood still while the library went");
    QVERIFY(!list.GetWaitWidget()->isVisible());
    QCOMPARE(SimControl::CallCount("FaceDeleteLib"), 1);
    CFaceLibInfo lib;
    QVERIFY(Svc()->FaceGetLibInfo(m_nBanned, lib) != 0);
    QTRY_COMPARE(Texts(&list), QStringList({"Watch List"}));
    // A successful deletion leaves no message.
    QVERIFY(m_pMessages->All().isEmpty());
}

void TestFaceLibList::addShowsOnEvent()
{
    FaceLibList list;
    // Type 1 holds only Staff, so the new library is the second row.
    list.SetLibType(1);
    // Registered before the Add click, so that the handler fills in and accepts the dialog once it
    // shows.
    WhenShown<FaceLibDlg>([](FaceLibDlg* pDlg) {
        QCOMPARE(pDlg->findChild<QLabel*>(QStringLiteral("lblType"))->text(), QStringLiteral("Whitelist"));
        pDlg->findChild<QLineEdit*>(QStringLiteral("lineEdit"))->setText(QStringLiteral("Visitors"));
        pDlg->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
    });
    Tool(&list, "ScenebtnAdd")->click();
    // Not reloaded by the list itself: the library's event brings the row.
    QVERIFY(LibNamed(QStringLiteral("Visitors")) > 0);
    // Waits for the library's event to bring the row.
    QTRY_COMPARE(Texts(&list), QStringList({"Staff", "Visitors"}));
    // A new library is not watched, so its mark's first field is 1.
    QCOMPARE(RowOf(&list, LibNamed(QStringLiteral("Visitors")))->m_lstButton.at(0).first, 1);

    // Edit opens the stored record.
    QModelIndex index = ModelOf(&list)->GetItemIndex(RowOf(&list, LibNamed(QStringLiteral("Visitors"))));
    // Makes the row current through the view itself, without a press or a pick.
    TreeOf(&list)->setCurrentIndex(index);
    QString strShown;
    WhenShown<FaceLibDlg>([&strShown](FaceLibDlg* pDlg) {
        strShown = pDlg->findChild<QLineEdit*>(QStringLiteral("lineEdit"))->text();
        pDlg->findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
    });
    Tool(&list, "ScenebtnEdit")->click();
    QCOMPARE(strShown, QStringLiteral("Visitors"));
}

void TestFaceLibList::dialogSavesByItsId_data()
{
    QTest::addColumn<bool>("bExisting");
    QTest::addColumn<long long>("lNewId");
    QTest::addColumn<int>("nType");
    // Ids 0 and -1 are both treated as new records; only a stored id edits.
    QTest::newRow("id 0: a new blacklist") << false << 0LL << 0;
    QTest::newRow("id -1: a new whitelist") << false << -1LL << 1;
    QTest::newRow("stored id: renamed") << true << 0LL << 0;
}

void TestFaceLibList::dialogSavesByItsId()
{
    QFETCH(bool, bExisting);
    QFETCH(long long, lNewId);
    QFETCH(int, nType);
    CFaceLibInfo lib;
    if (bExisting) {
        // Loads the stored Banned Visitors record, so that the dialog gets its real id and name.
        QCOMPARE(Svc()->FaceGetLibInfo(m_nBanned, lib), 0);
    } else {
        lib.m_lLibId = lNewId;
        lib.m_nLibType = nType;
    }
    SimControl::ResetCallCounts();
    // The dialog builds its type label and name field from the record it is given.
    FaceLibDlg dlg(lib);
    dlg.show();
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Face Library"));
    QCOMPARE(dlg.findChild<QLabel*>(QStringLiteral("lblType"))->text(),
             nType == 0 ? QStringLiteral("Blacklist") : QStringLiteral("Whitelist"));
    auto* pEdit = dlg.findChild<QLineEdit*>(QStringLiteral("lineEdit"));
    QCOMPARE(pEdit->text(), bExisting ? QStringLiteral("Banned Visitors") : QString());
    pEdit->setText(QStringLiteral("Gate List"));
    dlg.findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    // The id decides between the calls. For example, id 0 gives FaceAddLib 1 and FaceEditLib 0,
    // while the stored id gives 0 and 1.
    QCOMPARE(SimControl::CallCount("FaceAddLib"), bExisting ? 0 : 1);
    QCOMPARE(SimControl::CallCount("FaceEditLib"), bExisting ? 1 : 0);
    const int nId = LibNamed(QStringLiteral("Gate List"));
    QVERIFY(nId > 0);
    CFaceLibInfo stored;
    QCOMPARE(Svc()->FaceGetLibInfo(nId, stored), 0);
    QCOMPARE(stored.m_nLibType, nType);
    // Renaming keeps the library's id.
    if (bExisting)
        QCOMPARE(nId, m_nBanned);
    QVERIFY(m_pMessages->All().isEmpty());
}

void TestFaceLibList::dialogRefusesEmptyName()
{
    CFaceLibInfo lib;
    QCOMPARE(Svc()->FaceGetLibInfo(m_nBanned, lib), 0);
    SimControl::ResetCallCounts();
    FaceLibDlg dlg(lib);
    dlg.show();
    dlg.findChild<QLineEdit*>(QStringLiteral("lineEdit"))->clear();
    dlg.findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
    // The dialog stays open after the refusal, and no service call is made.
    QVERIFY(dlg.isVisible());
    ExpectOnly(*m_pMessages, QStringLiteral("Please enter a name."), 0, {"FaceEditLib", "FaceAddLib"});
}

void TestFaceLibList::dialogKeepsInputOnFailure_data()
{
    QTest::addColumn<int>("nCode");
    QTest::newRow("refused") << 7;
    QTest::newRow("no right") << 2026;
}

void TestFaceLibList::dialogKeepsInputOnFailure()
{
    QFETCH(int, nCode);
    CFaceLibInfo lib;
    SimControl::ResetCallCounts();
    // Only the next FaceAddLib call returns nCode.
    SimControl::FailNext("FaceAddLib", 1, nCode);
    FaceLibDlg dlg(lib);
    dlg.show();
    auto* pEdit = dlg.findChild<QLineEdit*>(QStringLiteral("lineEdit"));
    pEdit->setText(QStringLiteral("Night Shift"));
    dlg.findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
    // After the failure the dialog stays open with the typed name, and nothing is stored.
    QVERIFY(dlg.isVisible());
    QCOMPARE(pEdit->text(), QStringLiteral("Night Shift"));
    ExpectOnly(*m_pMessages, ErrorText(nCode), 0, {});
    QCOMPARE(LibNamed(QStringLiteral("Night Shift")), -1);
    // OK again makes the one further call, which now succeeds.
    dlg.findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
    // The count includes the failed call: one failed and one succeeded.
    QCOMPARE(SimControl::CallCount("FaceAddLib"), 2);
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QVERIFY(LibNamed(QStringLiteral("Night Shift")) > 0);
}

void TestFaceLibList::chineseNameRoundTrips()
{
    const QString strName = QStringLiteral("重点人员 黑名单");
    CFaceLibInfo lib;
    {
        FaceLibDlg dlg(lib);
        dlg.show();
        dlg.findChild<QLineEdit*>(QStringLiteral("lineEdit"))->setText(strName);
        dlg.findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
    }
    const int nId = LibNamed(strName);
    QVERIFY(nId > 0);
    CFaceLibInfo stored;
    QCOMPARE(Svc()->FaceGetLibInfo(nId, stored), 0);
    // The service stores the name as the UTF-8 bytes of the typed text.
    QCOMPARE(QByteArray::fromStdString(stored.m_strName), strName.toUtf8());
    // A dialog that has never been shown still fills its field from the record.
    FaceLibDlg again(stored);
    QCOMPARE(again.findChild<QLineEdit*>(QStringLiteral("lineEdit"))->text(), strName);
}

void TestFaceLibList::nameLengthIsLimited()
{
    CFaceLibInfo lib;
    FaceLibDlg dlg(lib);
    dlg.show();
    auto* pEdit = dlg.findChild<QLineEdit*>(QStringLiteral("lineEdit"));
    // Twenty-five characters are typed, but the field keeps only the first twenty.
    QTest::keyClicks(pEdit, QStringLiteral("abcdefghijklmnopqrstuvwxy"));
    QCOMPARE(pEdit->text(), QStringLiteral("abcdefghijklmnopqrst"));
}

TORVEL_TEST_MAIN(TestFaceLibList)
#include "tst_face_lib_list.moc"
