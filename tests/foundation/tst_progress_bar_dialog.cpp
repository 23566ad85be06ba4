// The progress dialog: batches add up, only the owner's completion ends the operation, and an
// abandonment is reported exactly once.

#include "TestMain.h"
#include "progress_bar_dialog.h"

#include <QApplication>
#include <QFrame>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

// Both helpers find the dialog's parts by object name and return nullptr when no such child
// exists.
QProgressBar* BarOf(QWidget* pDlg)
{
    return pDlg->findChild<QProgressBar*>(QStringLiteral("progressBar"));
}

QPushButton* StopOf(QWidget* pDlg)
{
    return pDlg->findChild<QPushButton*>(QStringLiteral("btnOk"));
}

} // namespace

class TestProgressBarDialog : public QObject
{
    Q_OBJECT

private slots:
    void formAndStart();
    void batchesAddUp_data();
    void batchesAddUp();
    void completionOnlyThroughOwner();
    void abandonment_data();
    void abandonment();
    void minimisingIsNoAbandonment();
};

void TestProgressBarDialog::formAndStart()
{
    QWidget owner;
    // The second argument is the total; it becomes the bar's maximum, with the bar starting at 0.
    ProgressBarDialog dlg(&owner, 1000);
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Progress"));
    QCOMPARE(BarOf(&dlg)->minimum(), 0);
    QCOMPARE(BarOf(&dlg)->maximum(), 1000);
    QCOMPARE(BarOf(&dlg)->value(), 0);
    QCOMPARE(StopOf(&dlg)->text(), QStringLiteral("Stop"));
    QVERIFY(dlg.findChild<QFrame*>(QStringLiteral("PanelBackground8")) != nullptr);
}

void TestProgressBarDialog::batchesAddUp_data()
{
    QTest::addColumn<QList<int>>("lstBatches");
    QTest::addColumn<int>("nValue");

    QTest::newRow("200 + 300 of 1000") << QList<int>{200, 300} << 500;
    // 100 is a batch like any other: a batch of exactly 100 items does not finish the export.
    QTest::newRow("200 + 200 + 100") << QList<int>{200, 200, 100} << 500;
    QTest::newRow("ten batches of 100") << QList<int>{100, 100, 100, 100, 100, 100, 100, 100, 100, 100} << 1000;
    // 900 + 200 would pass 1000, so that batch is dropped whole and the bar stays at 900 instead
    // of being capped at 1000.
    QTest::newRow("a batch past the total is ignored") << QList<int>{900, 200} << 900;
    QTest::newRow("the total exactly") << QList<int>{400, 600} << 1000;
}

void TestProgressBarDialog::batchesAddUp()
{
    QFETCH(QList<int>, lstBatches);
    QFETCH(int, nValue);

    QWidget owner;
    ProgressBarDialog dlg(&owner, 1000);
    QSignalSpy spyClose(&dlg, &ProgressBarDialog::close_dialog);
    dlg.show();
    // Each call adds its batch to the bar, for example 200 then 300 gives 500.
    for (int nBatch : lstBatches)
        dlg.OnChangeProgress(nBatch);
    QCOMPARE(BarOf(&dlg)->value(), nValue);
    // Counting never closes the dialog; the workers may still be writing.
    QVERIFY(dlg.isVisible());
    QCOMPARE(spyClose.count(), 0);
}

void TestProgressBarDialog::completionOnlyThroughOwner()
{
    QWidget owner;
    ProgressBarDialog dlg(&owner, 1000);
    QSignalSpy spyClose(&dlg, &ProgressBarDialog::close_dialog);
    // The zero timer fires once exec's event loop is running, so the modal dialog gets the calls
    // while open; the nested timer makes OnFinished come after both batches.
    QTimer::singleShot(0, &dlg, [&dlg]() {
        dlg.OnChangeProgress(200);
        dlg.OnChangeProgress(100);
        QTimer::singleShot(0, &dlg, &ProgressBarDialog::OnFinished);
    });
    // exec returns Rejected on completion too; the bar ends at 1000 though only 300 was reported,
    // and close_dialog stays silent.
    QCOMPARE(dlg.exec(), int(QDialog::Rejected));
    QCOMPARE(BarOf(&dlg)->value(), 1000);
    QCOMPARE(spyClose.count(), 0);
}

void TestProgressBarDialog::abandonment_data()
{
    QTest::addColumn<QString>("strHow");
    QTest::addColumn<int>("nBefore");
    QTest::newRow("stop at 500") << "stop" << 500;
    QTest::newRow("title close at 500") << "close" << 500;
    QTest::newRow("escape at 500") << "escape" << 500;
    // A full bar is not a finished operation until the owner says so.
    QTest::newRow("stop with the bar full") << "stop" << 1000;
    QTest::newRow("title close with the bar full") << "close" << 1000;
}

void TestProgressBarDialog::abandonment()
{
    QFETCH(QString, strHow);
    QFETCH(int, nBefore);

    QWidget owner;
    ProgressBarDialog dlg(&owner, 1000);
    QSignalSpy spyClose(&dlg, &ProgressBarDialog::close_dialog);
    // Progress first, then one of three ways out, all from inside the running exec loop.
    QTimer::singleShot(0, &dlg, [&]() {
        dlg.OnChangeProgress(nBefore);
        if (strHow == QLatin1String("stop"))
            StopOf(&dlg)->click();
        else if (strHow == QLatin1String("close"))
            dlg.findChild<QPushButton*>(QStringLiteral("FrameClose"))->click();
        else
            QTest::keyClick(&dlg, Qt::Key_Escape);
    });
    QCOMPARE(dlg.exec(), int(QDialog::Rejected));
    QCOMPARE(spyClose.count(), 1);
    // The single close_dialog carries false as its argument.
    QCOMPARE(spyClose.at(0).at(0).toBool(), false);

    // A late completion or report from the workers changes nothing more.
    dlg.OnChangeProgress(10);
    // After abandonment, neither a further batch nor OnFinished emits close_dialog a second time.
    dlg.OnFinished();
    QCOMPARE(spyClose.count(), 1);
}

void TestProgressBarDialog::minimisingIsNoAbandonment()
{
    QWidget owner;
    ProgressBarDialog dlg(&owner, 1000);
    QSignalSpy spyClose(&dlg, &ProgressBarDialog::close_dialog);
    dlg.show();
    dlg.OnChangeProgress(300);

    // The window system hides the dialog with its minimised main window.
    QHideEvent hide;
    // Marked spontaneous, the hide event looks as if it came from the window system rather than
    // from a hide() call.
    QSpontaneKeyEvent::setSpontaneous(&hide);
    // notify delivers the event straight to the dialog without going through the event queue.
    QApplication::instance()->notify(&dlg, &hide);
    QCOMPARE(spyClose.count(), 0);

    // A completion after such a hide emits nothing either.
    dlg.OnFinished();
    QCOMPARE(spyClose.count(), 0);
}

TORVEL_TEST_MAIN(TestProgressBarDialog)
#include "tst_progress_bar_dialog.moc"
