// The face monitoring task dialog on the demo site: its checks in order with their messages, the
// note and the libraries by library type, the threshold's ends sent exactly, the camera tree with
// the monitor sign on a camera in use, the valid time bounded where 32-bit seconds end, a failed
// save that keeps every entry, editing a stored task and a task that cannot be read.

#include "FaceTasks.h"
#include "TestMain.h"
#include "UiWatch.h"
#include "custom_edit.h"
#include "face_configchnpanel.h"
#include "face_configdlg.h"
#include "txt_err_code.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTextEdit>
#include <QtTest>

#include <limits>
#include <memory>

using namespace facetasks;
using testsupport::LoggedInSite;
using testsupport::Messages;

namespace {

// The dialog, shown, driven as an operator does.
struct Dialog
{
    // dlg is constructed with the task id and library type (-1 for a new task) and shown; the
    // widgets are then looked up by object name.
    Dialog(int nTaskId, int nLibType) : dlg(nTaskId, nLibType)
    {
        dlg.show();
        pName = dlg.findChild<CustomEdit*>(QStringLiteral("oNameEdit"));
        pLib = dlg.findChild<QComboBox*>(QStringLiteral("oLibCombo"));
        pStart = dlg.findChild<QDateTimeEdit*>(QStringLiteral("dateTimeEdit_start"));
        pEnd = dlg.findChild<QDateTimeEdit*>(QStringLiteral("dateTimeEdit_end"));
        pSlider = dlg.findChild<QSlider*>(QStringLiteral("sliderPublic"));
        pPercent = dlg.findChild<QLabel*>(QStringLiteral("Percentage"));
        pRemark = dlg.findChild<QTextEdit*>(QStringLiteral("discript_textEdit"));
        pPanel = dlg.findChild<FaceConfigChnPanel*>(QStringLiteral("olistPanel"));
    }
    // The note under the threshold; the other tip is the one-camera-one-task note.
    QString Note() const
    {
        for (QLabel* pLabel : dlg.findChildren<QLabel*>(QStringLiteral("TipText"))) {
            if (!pLabel->text().startsWith(QLatin1String("Note:")))
                return pLabel->text();
        }
        return QStringLiteral("(none)");
    }
    // The combo's texts in display order, for comparison with LibNames.
    QStringList Libs() const
    {
        QStringList lst;
        for (int i = 0; i < pLib->count(); ++i)
            lst << pLib->itemText(i);
        return lst;
    }
    void Ok() { dlg.findChild<QPushButton*>(QStringLiteral("btnOk"))->click(); }
    // The channels checked in the camera tree, in the order GetCheckedChannels fills them.
    QList<CHN_ID> Checked() const
    {
        QList<CHN_ID> lst;
        pPanel->GetCheckedChannels(lst, false);
        return lst;
    }

    // Declared before the pointers, and built in the initializer list before the constructor body
    // looks up its children.
    FaceConfigDlg dlg;
    CustomEdit* pName;
    QComboBox* pLib;
    QDateTimeEdit* pStart;
    QDateTimeEdit* pEnd;
    QSlider* pSlider;
    QLabel* pPercent;
    QTextEdit* pRemark;
    FaceConfigChnPanel* pPanel;
};

} // namespace

// QtTest runs init before each private slot and cleanup after it, so every test gets a new
// logged-in site and message catcher; faults are cleared afterwards.
class TestFaceTaskDialog : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void addDefaults();
    void checksInOrder_data();
    void checksInOrder();
    void noteAndLibrariesByType_data();
    void noteAndLibrariesByType();
    void thresholdEndsSentExactly_data();
    void thresholdEndsSentExactly();
    void cameraTree();
    void validTimeStopsWhereSecondsEnd();
    void failedSaveKeepsEverything();
    void editShowsAndKeepsTheTask();
    void failedReadIsNotEditable();

private:
    std::unique_ptr<LoggedInSite> m_pSite;
    std::unique_ptr<Messages> m_pMessages;
};

void TestFaceTaskDialog::init()
{
    m_pSite.reset(new LoggedInSite);
    QVERIFY(m_pSite->isLoggedIn());
    m_pMessages.reset(new Messages);
}

void TestFaceTaskDialog::cleanup()
{
    SimControl::ClearFaults();
    testsupport::StopWatching();
    m_pMessages.reset();
    m_pSite.reset();
}

void TestFaceTaskDialog::addDefaults()
{
    // Task id -1 opens the dialog for adding a task.
    Dialog d(-1, 0);
    QVERIFY(d.dlg.IsLoaded());
    QCOMPARE(d.dlg.windowTitle(), QStringLiteral("Monitoring Task"));
    QCOMPARE(d.pName->text(), QString());
    QCOMPARE(d.pName->maxLength(), 20);
    // With no library chosen (-1), a save with a name stops at the library check.
    QCOMPARE(d.pLib->currentIndex(), -1);
    QCOMPARE(d.pStart->time(), QTime(0, 0, 0));
    // Start 00:00:00 and end 23:59:59 on the same date, so the default times already pass the time
    // check.
    QCOMPARE(d.pEnd->time(), QTime(23, 59, 59));
    QCOMPARE(d.pStart->date(), d.pEnd->date());
    QCOMPARE(d.pStart->displayFormat(), QStringLiteral("yyyy/MM/dd HH:mm:ss"));
    QCOMPARE(d.pSlider->value(), 90);
    QCOMPARE(d.pPercent->text(), QStringLiteral("90%"));
    QVERIFY(d.Checked().isEmpty());
}

void TestFaceTaskDialog::checksInOrder_data()
{
    QTest::addColumn<QString>("strName");
    QTest::addColumn<bool>("bLib");
    QTest::addColumn<bool>("bEqualTimes");
    QTest::addColumn<QString>("strMessage");
    QTest::addColumn<int>("nKind");

    // The checks run in order: name, library, times, then cameras. Each row fills in only what the
    // earlier checks need, so the first failing check shows its message.
    QTest::newRow("nothing entered") << "" << false << true << "Please enter a task name." << 0;
    QTest::newRow("no library") << "Lobby" << false << true << "Please select a library." << 0;
    QTest::newRow("start equals end") << "Lobby" << true << true
                                      << "The start time should be earlier than the end time." << 0;
    QTest::newRow("no camera") << "Lobby" << true << false << "Please select at least one channel." << 1;
    // Three blanks pass the name check; the save stops at the camera check instead.
    QTest::newRow("blanks make a name") << "   " << true << false << "Please select at least one channel." << 1;
}

void TestFaceTaskDialog::checksInOrder()
{
    QFETCH(QString, strName);
    QFETCH(bool, bLib);
    QFETCH(bool, bEqualTimes);
    QFETCH(QString, strMessage);
    QFETCH(int, nKind);

    // The task count before the attempt; it must be unchanged afterwards, so a refused save stores
    // nothing.
    const int nTasks = static_cast<int>(Tasks(0).size());
    Dialog d(-1, 0);
    d.pName->setText(strName);
    if (bLib)
        d.pLib->setCurrentIndex(0);
    // Setting the end to the start makes the times equal; otherwise the defaults differ by a day
    // less one second.
    if (bEqualTimes)
        d.pEnd->setDateTime(d.pStart->dateTime());
    d.Ok();
    QCOMPARE(m_pMessages->All(), QStringList{strMessage});
    QCOMPARE(m_pMessages->Kinds(), QList<int>{nKind});
    QVERIFY(d.dlg.isVisible());
    // A result of 0 is QDialog::Rejected, so the dialog was neither accepted nor closed.
    QCOMPARE(d.dlg.result(), 0);
    QCOMPARE(SimControl::CallCount("FaceAddTaskInfo"), 0);
    QCOMPARE(static_cast<int>(Tasks(0).size()), nTasks);
}

void TestFaceTaskDialog::noteAndLibrariesByType_data()
{
    QTest::addColumn<int>("nLibType");
    QTest::addColumn<QString>("strNote");
    QTest::newRow("blacklist") << 0 << "Alarm reports when similarity exceeds the threshold";
    QTest::newRow("whitelist") << 1 << "Alarm reports when similarity is below the threshold";
    // Type 2 has no note text, and its library list must still equal LibNames(2).
    QTest::newRow("no such type") << 2 << "";
}

void TestFaceTaskDialog::noteAndLibrariesByType()
{
    QFETCH(int, nLibType);
    QFETCH(QString, strNote);
    Dialog d(-1, nLibType);
    QCOMPARE(d.Note(), strNote);
    QCOMPARE(d.Libs(), LibNames(nLibType));
    if (nLibType <= 1)
        QVERIFY(!d.Libs().isEmpty());
    // None of the other type's libraries is offered.
    for (const QString& strLib : LibNames(1 - qBound(0, nLibType, 1)))
        QVERIFY2(nLibType > 1 || !d.Libs().contains(strLib), qPrintable(strLib));
}

void TestFaceTaskDialog::thresholdEndsSentExactly_data()
{
    QTest::addColumn<int>("nValue");
    QTest::newRow("left end") << 1;
    QTest::newRow("right end") << 100;
}

void TestFaceTaskDialog::thresholdEndsSentExactly()
{
    QFETCH(int, nValue);
    // The spare camera is not used by any task, so a save that selects it passes the camera
    // checks.
    const CHN_ID lSpare = EnableSpareCamera();
    Dialog d(-1, 0);
    d.pName->setText(QStringLiteral("Hall"));
    d.pLib->setCurrentIndex(0);
    // The slider goes no further than its ends.
    d.pSlider->setValue(nValue == 1 ? -5 : 500);
    QCOMPARE(d.pSlider->value(), nValue);
    QCOMPARE(d.pPercent->text(), QStringLiteral("%1%").arg(nValue));
    // Markup and '&' are entered as plain text and must be stored unchanged.
    d.pRemark->setPlainText(QStringLiteral("<b>hall</b> & stairs"));
    d.pPanel->SetCheckedItems({lSpare}, 8, true);
    d.Ok();
    QCOMPARE(m_pMessages->All(), QStringList());
    QCOMPARE(d.dlg.result(), int(QDialog::Accepted));

    const CFaceTaskInfo task = TaskNamed("Hall");
    QVERIFY(task.m_lTaskId > 0);
    QCOMPARE(task.m_nThreshold, nValue);
    // A new task is stored with status 1, which the task list shows as "Enable".
    QCOMPARE(task.m_nStatus, 1);
    QCOMPARE(task.m_nLibType, 0);
    QCOMPARE(QString::fromStdString(task.m_strRemark), QStringLiteral("<b>hall</b> & stairs"));
    QCOMPARE(task.m_listChnId, std::list<long long>{lSpare});
    // The stored seconds equal the edits' values exactly, with no rounding or shift.
    QCOMPARE(static_cast<qint64>(task.m_tBegin), d.pStart->dateTime().toSecsSinceEpoch());
    QCOMPARE(static_cast<qint64>(task.m_tEnd), d.pEnd->dateTime().toSecsSinceEpoch());
}

void TestFaceTaskDialog::cameraTree()
{
    const CHN_ID lGate = testsupport::VideoChannelNamed(QString::fromUtf8(kGate));
    const CHN_ID lOther = testsupport::VideoChannelNamed(QStringLiteral("Lobby Entrance"));
    const CHN_ID lSpare = testsupport::VideoChannelNamed(QString::fromUtf8(kSpare));
    // This dialog is built before the spare camera is enabled, so its tree shows only the gate.
    Dialog before(-1, 0);
    QAbstractItemModel* pModel = ModelOf(before.pPanel);
    // Only devices that serve face tasks are offered.
    QVERIFY(IndexOf(pModel, lGate).isValid());
    QVERIFY(!IndexOf(pModel, lOther).isValid());
    QVERIFY(!IndexOf(pModel, lSpare).isValid());

    EnableSpareCamera();
    // A new dialog is built after enabling, and the rest of the test reads its tree rather than
    // the older one.
    Dialog d(-1, 0);
    pModel = ModelOf(d.pPanel);
    const QModelIndex gate = IndexOf(pModel, lGate);
    const QModelIndex spare = IndexOf(pModel, lSpare);
    QVERIFY(gate.isValid());
    QVERIFY(spare.isValid());
    const auto* pGate = static_cast<const TreeItem*>(gate.internalPointer());
    const auto* pSpare = static_cast<const TreeItem*>(spare.internalPointer());
    const QString strSign = QStringLiteral(":/pic/status/monitor_sign.png");
    // The gate camera is used by the stored gate task, so only it carries the monitor sign.
    QVERIFY(pGate->m_lstStatusIcon.contains(strSign));
    QVERIFY(!pSpare->m_lstStatusIcon.contains(strSign));

    // The camera in use stays checkable: the library, not the tree, refuses it.
    QVERIFY(pModel->flags(gate) & Qt::ItemIsUserCheckable);
    QVERIFY(pModel->setData(gate, Qt::Checked, Qt::CheckStateRole));
    QCOMPARE(d.Checked(), QList<CHN_ID>{lGate});
    d.pName->setText(QStringLiteral("Second"));
    d.pLib->setCurrentIndex(0);
    d.Ok();
    // Saving the gate camera for a second task is refused with the text for code 2107, and the
    // dialog stays open.
    QCOMPARE(m_pMessages->All(), QStringList{TxtErrCode::GetInstance()->GetErrorText(2107)});
    QVERIFY(d.dlg.isVisible());
}

void TestFaceTaskDialog::validTimeStopsWhereSecondsEnd()
{
    const CHN_ID lSpare = EnableSpareCamera();
    Dialog d(-1, 0);
    const QDateTime dtLast(QDate(2037, 12, 31), QTime(23, 59, 59));
    // Both edits stop at the end of 2037, and the later check confirms that second still fits in
    // N_TIME_T.
    QCOMPARE(d.pEnd->maximumDateTime(), dtLast);
    QCOMPARE(d.pStart->maximumDateTime(), dtLast);
    // A year past the end of 32-bit seconds stops at the last second the edit allows.
    d.pEnd->setDateTime(QDateTime(QDate(2040, 6, 1), QTime(12, 0, 0)));
    // QDateTimeEdit clamps a value past its maximum, so the 2040 entry becomes dtLast.
    QCOMPARE(d.pEnd->dateTime(), dtLast);
    d.pName->setText(QStringLiteral("Long"));
    d.pLib->setCurrentIndex(0);
    d.pPanel->SetCheckedItems({lSpare}, 8, true);
    d.Ok();
    QCOMPARE(m_pMessages->All(), QStringList());
    const CFaceTaskInfo task = TaskNamed("Long");
    QVERIFY(task.m_lTaskId > 0);
    QVERIFY(task.m_tEnd > task.m_tBegin);
    QCOMPARE(static_cast<qint64>(task.m_tEnd), dtLast.toSecsSinceEpoch());
    QVERIFY(dtLast.toSecsSinceEpoch() <= std::numeric_limits<N_TIME_T>::max());
}

void TestFaceTaskDialog::failedSaveKeepsEverything()
{
    const CHN_ID lSpare = EnableSpareCamera();
    Dialog d(-1, 0);
    d.pName->setText(QStringLiteral("Refused"));
    d.pLib->setCurrentIndex(0);
    const QDateTime dtStart(QDate(2030, 3, 1), QTime(8, 0, 0));
    const QDateTime dtEnd(QDate(2030, 3, 9), QTime(18, 30, 0));
    d.pStart->setDateTime(dtStart);
    d.pEnd->setDateTime(dtEnd);
    d.pSlider->setValue(42);
    d.pRemark->setPlainText(QStringLiteral("night shift"));
    d.pPanel->SetCheckedItems({lSpare}, 8, true);
    // The fault applies to the next add only, so the second Ok below goes through.
    SimControl::FailNext("FaceAddTaskInfo", 1, 2107);
    d.Ok();
    QCOMPARE(m_pMessages->All(), QStringList{TxtErrCode::GetInstance()->GetErrorText(2107)});
    QCOMPARE(m_pMessages->Kinds(), QList<int>{0});
    QVERIFY(d.dlg.isVisible());
    QCOMPARE(d.dlg.result(), 0);
    QCOMPARE(d.pName->text(), QStringLiteral("Refused"));
    QCOMPARE(d.pLib->currentIndex(), 0);
    QCOMPARE(d.pStart->dateTime(), dtStart);
    QCOMPARE(d.pEnd->dateTime(), dtEnd);
    QCOMPARE(d.pSlider->value(), 42);
    QCOMPARE(d.pRemark->toPlainText(), QStringLiteral("night shift"));
    QCOMPARE(d.Checked(), QList<CHN_ID>{lSpare});
    // TaskNamed gives id -1 when no task has that name, so the refused save stored nothing.
    QCOMPARE(TaskNamed("Refused").m_lTaskId, -1LL);

    // The second try goes through with what was kept.
    d.Ok();
    QCOMPARE(d.dlg.result(), int(QDialog::Accepted));
    const CFaceTaskInfo task = TaskNamed("Refused");
    QCOMPARE(task.m_nThreshold, 42);
    QCOMPARE(static_cast<qint64>(task.m_tBegin), dtStart.toSecsSinceEpoch());
}

void TestFaceTaskDialog::editShowsAndKeepsTheTask()
{
    // Status 2 and the new times are written through the service before the dialog opens, so the
    // dialog loads them.
    CFaceTaskInfo stored = TaskNamed(kGateTask);
    QVERIFY(stored.m_lTaskId > 0);
    // A disabled value the dialog does not know travels back unchanged.
    stored.m_nStatus = 2;
    stored.m_tBegin = static_cast<N_TIME_T>(QDateTime(QDate(2029, 1, 2), QTime(3, 4, 5)).toSecsSinceEpoch());
    stored.m_tEnd = static_cast<N_TIME_T>(QDateTime(QDate(2031, 5, 6), QTime(7, 8, 9)).toSecsSinceEpoch());
    QCOMPARE(m_pSite->svc()->FaceModifyTaskInfo(stored), 0);

    Dialog d(static_cast<int>(stored.m_lTaskId), 0);
    QVERIFY(d.dlg.IsLoaded());
    QCOMPARE(d.pName->text(), QString::fromUtf8(kGateTask));
    QCOMPARE(d.pLib->currentData().toLongLong(), stored.m_lLibId);
    QCOMPARE(d.pStart->dateTime(), QDateTime(QDate(2029, 1, 2), QTime(3, 4, 5)));
    QCOMPARE(d.pEnd->dateTime(), QDateTime(QDate(2031, 5, 6), QTime(7, 8, 9)));
    QCOMPARE(d.pSlider->value(), stored.m_nThreshold);
    // The checked channels match the stored list in the same order.
    QCOMPARE(d.Checked(), QList<CHN_ID>(stored.m_listChnId.begin(), stored.m_listChnId.end()));
    d.pRemark->setPlainText(QStringLiteral("changed"));
    d.Ok();
    QCOMPARE(m_pMessages->All(), QStringList());
    const CFaceTaskInfo task = TaskNamed(kGateTask);
    QCOMPARE(task.m_lTaskId, stored.m_lTaskId);
    // Status 2 travels back unchanged, and the times and channels come back unchanged as well.
    QCOMPARE(task.m_nStatus, 2);
    QCOMPARE(task.m_strRemark, std::string("changed"));
    QCOMPARE(task.m_tBegin, stored.m_tBegin);
    QCOMPARE(task.m_tEnd, stored.m_tEnd);
    QCOMPARE(task.m_listChnId, stored.m_listChnId);
}

void TestFaceTaskDialog::failedReadIsNotEditable()
{
    const CFaceTaskInfo stored = TaskNamed(kGateTask);
    // Fails only the read in the constructor; the dialog reports it as not loaded and shows the
    // text for code 8.
    SimControl::FailNext("FaceGetTaskInfo", 1, 8);
    FaceConfigDlg dlg(static_cast<int>(stored.m_lTaskId), 0);
    QVERIFY(!dlg.IsLoaded());
    QCOMPARE(m_pMessages->All(), QStringList{TxtErrCode::GetInstance()->GetErrorText(8)});
}

TORVEL_TEST_MAIN(TestFaceTaskDialog)
#include "tst_face_task_dialog.moc"
