// The "Custom" grid dialog: the ranges its two numbers are held to, and OK with an empty number.

#include "TestMain.h"
#include "custom_wall.h"

#include "TestSite.h"
#include "UiWatch.h"
#include "custom_edit.h"

#include <QPushButton>
#include <QtTest>

using namespace testsupport;

// Checks the CustomWall dialog, built in these cases from initial rows and columns followed by the
// largest rows and columns allowed.
class TestCustomWall : public QObject
{
    Q_OBJECT

private slots:
    void ranges_data();
    void ranges();
    void emptyRefused_data();
    void emptyRefused();
};

void TestCustomWall::ranges_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("col");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cols");
    // Values are clamped on leaving an edit: 99 by 99 against maxima 8 and 12 gives 8 by 12, zero
    // is raised to 1, and the maxima themselves are kept.
    QTest::newRow("inside") << QStringLiteral("3") << QStringLiteral("5") << 3 << 5;
    QTest::newRow("above the maximum") << QStringLiteral("99") << QStringLiteral("99") << 8 << 12;
    QTest::newRow("zero") << QStringLiteral("0") << QStringLiteral("0") << 1 << 1;
    QTest::newRow("the maximum itself") << QStringLiteral("8") << QStringLiteral("12") << 8 << 12;
}

void TestCustomWall::ranges()
{
    QFETCH(QString, row);
    QFETCH(QString, col);
    QFETCH(int, rows);
    QFETCH(int, cols);
    // Starts at 2 rows by 3 columns, with at most 8 rows and 12 columns.
    CustomWall dlg(2, 3, 8, 12);
    int nRows = 0;
    int nCols = 0;
    dlg.GetRowCol(nRows, nCols);
    QCOMPARE(nRows, 2);
    QCOMPARE(nCols, 3);
    auto* pRow = dlg.findChild<CustomEdit*>(QStringLiteral("oRow"));
    auto* pCol = dlg.findChild<CustomEdit*>(QStringLiteral("oCol"));
    // the edits are pulled into range when the operator leaves them
    pRow->setText(row);
    // Emitting editingFinished directly runs the same clamping as the operator leaving the field.
    emit pRow->editingFinished();
    pCol->setText(col);
    emit pCol->editingFinished();
    dlg.GetRowCol(nRows, nCols);
    QCOMPARE(nRows, rows);
    QCOMPARE(nCols, cols);
}

void TestCustomWall::emptyRefused_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("col");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("both") << QStringLiteral("2") << QStringLiteral("2") << true;
    // A default QString leaves the edit empty, which OK must refuse.
    QTest::newRow("no row") << QString() << QStringLiteral("2") << false;
    QTest::newRow("no column") << QStringLiteral("2") << QString() << false;
}

void TestCustomWall::emptyRefused()
{
    QFETCH(QString, row);
    QFETCH(QString, col);
    QFETCH(bool, accepted);
    // msgs gathers the messages shown while it lives, so a refusal can be checked by its text.
    Messages msgs;
    CustomWall dlg(2, 2, 36, 36);
    // Shown so that isVisible can tell whether OK closed the dialog.
    dlg.show();
    dlg.findChild<CustomEdit*>(QStringLiteral("oRow"))->setText(row);
    dlg.findChild<CustomEdit*>(QStringLiteral("oCol"))->setText(col);
    dlg.findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
    // On refusal the dialog stays open, its result is not Accepted and exactly one message is
    // shown.
    QCOMPARE(dlg.result() == QDialog::Accepted, accepted);
    QCOMPARE(dlg.isVisible(), !accepted);
    QCOMPARE(msgs.All(), accepted ? QStringList() : QStringList{QStringLiteral("The row or column cannot be empty.")});
    int nRows = -1;
    int nCols = -1;
    dlg.GetRowCol(nRows, nCols);
    // GetRowCol returns the edits' integer values even after a refusal; an empty edit reads as 0,
    // since QString().toInt() is 0.
    QCOMPARE(nRows, row.toInt());
    QCOMPARE(nCols, col.toInt());
}

TORVEL_TEST_MAIN(TestCustomWall)
#include "tst_custom_wall.moc"
