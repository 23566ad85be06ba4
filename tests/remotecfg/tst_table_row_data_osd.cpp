// A row of the OSD content table: its area and content choices, free text, and the presses that
// select the row.

#include "TestMain.h"
#include "custom_combo_box.h"
#include "custom_line_edit.h"
#include "table_row_data_osd.h"

#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QVector>
#include <QWheelEvent>

namespace {

QStringList Texts(const QComboBox* pCombo)
{
    QStringList lst;
    for (int i = 0; i < pCombo->count(); ++i)
        lst << pCombo->itemText(i);
    return lst;
}

const unsigned int kCodes[] = {2, 1, 30, 14};

} // namespace

class TestTableRowDataOsd : public QObject
{
    Q_OBJECT

private slots:
    void choices();
    void typeChosenIsContent();
    void customItemStartsFreeText();
    void freeTextEdited();
    void typedCustomEntryTextIsFreeText_data();
    void typedCustomEntryTextIsFreeText();
    void customPickedFromListAfterTyping();
    void pressesSelectTheRow();
    void wheelChangesNothing();
    void tableOwnsPlacedWidgets();
};

void TestTableRowDataOsd::choices()
{
    // The row index given to the constructor is shown one-based, so index 2 reads "3".
    TableRowDataOsd row(2);
    QCOMPARE(row.m_pNoItem->text(), QStringLiteral("3"));
    // A blank entry comes first, then one "AreaN" per area. Each entry's data is the zero-based
    // area index, or -1 for the blank, so "Area3" at index 3 holds 2. The blank starts selected.
    row.InitAreaCombo(3);
    QCOMPARE(Texts(row.m_pAreaCombo), QStringList({"", "Area1", "Area2", "Area3"}));
    QCOMPARE(row.m_pAreaCombo->itemData(0).toInt(), -1);
    QCOMPARE(row.m_pAreaCombo->itemData(3).toInt(), 2);
    QCOMPARE(row.m_pAreaCombo->currentIndex(), 0);

    // The spy exists before the content list is filled, so its count of zero shows that filling
    // the list reports no content change.
    QSignalSpy spy(&row, &TableRowDataOsd::signalContentChanged);
    // The four codes produce only three entries, so one of them adds nothing to the list.
    row.InitContentCombo(kCodes, 4);
    QCOMPARE(Texts(row.m_pContentCombo), QStringList({"<Date & Time>", "<Custom>", "<People Counting>"}));
    QCOMPARE(row.m_pContentCombo->itemData(2).toInt(), 14);
    // With NoInsert, typed text stays in the edit and never becomes a new entry of the list.
    QVERIFY(row.m_pContentCombo->isEditable());
    QCOMPARE(row.m_pContentCombo->insertPolicy(), QComboBox::NoInsert);
    QCOMPARE(spy.count(), 0);

    // Clear drops every area entry but only unselects the content choice; the content entries are
    // not counted here.
    row.Clear();
    QCOMPARE(row.m_pAreaCombo->count(), 0);
    QCOMPARE(row.m_pContentCombo->currentIndex(), -1);
}

void TestTableRowDataOsd::typeChosenIsContent()
{
    TableRowDataOsd row(0);
    row.InitContentCombo(kCodes, 4);
    QSignalSpy spy(&row, &TableRowDataOsd::signalContentChanged);
    // Picking an ordinary entry reports once and stores the entry's own text, angle brackets
    // included, as the row's content.
    row.m_pContentCombo->setCurrentIndex(2);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(row.m_strContent, QStringLiteral("<People Counting>"));
}

void TestTableRowDataOsd::customItemStartsFreeText()
{
    TableRowDataOsd row(0);
    row.InitContentCombo(kCodes, 4);
    row.m_strContent = QStringLiteral("Gate 3");
    QSignalSpy spy(&row, &TableRowDataOsd::signalContentChanged);
    // Index 1 is the custom entry here. Picking it reports nothing, leaves no entry selected and
    // puts the stored content into the edit to be changed.
    row.m_pContentCombo->setCurrentIndex(1);
    QCOMPARE(spy.count(), 0);
    QCOMPARE(row.m_pContentCombo->currentIndex(), -1);
    QCOMPARE(row.m_pContentEdit->text(), QStringLiteral("Gate 3"));
}

void TestTableRowDataOsd::freeTextEdited()
{
    TableRowDataOsd row(0);
    row.InitContentCombo(kCodes, 4);
    QSignalSpy spy(&row, &TableRowDataOsd::signalContentChanged);
    row.m_pContentEdit->setText(QStringLiteral("北门 North"));
    // The emitted signal stands in for the edit finishing. The row stores the text and reports it,
    // and the repeat below shows that unchanged text is not reported again.
    emit row.m_pContentEdit->editingFinished();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(row.m_strContent, QStringLiteral("北门 North"));
    QCOMPARE(row.m_pContentCombo->currentIndex(), -1);
    QCOMPARE(row.m_pContentEdit->text(), QStringLiteral("北门 North"));
    // Finishing again without a change sends nothing.
    emit row.m_pContentEdit->editingFinished();
    QCOMPARE(spy.count(), 1);
}

void TestTableRowDataOsd::typedCustomEntryTextIsFreeText_data()
{
    QTest::addColumn<QVector<unsigned int>>("codes");
    // The custom code comes first in one row and second in the other, so the custom entry sits at
    // index 0 or 1 and the match cannot depend on a fixed position.
    QTest::newRow("custom entry first") << QVector<unsigned int>({1, 2, 14});
    QTest::newRow("custom entry second") << QVector<unsigned int>({2, 1, 14});
}

// Typing the custom entry's own text makes the choice take that entry; the row keeps the text as
// its free text and reports it, as it does any other typed text.
void TestTableRowDataOsd::typedCustomEntryTextIsFreeText()
{
    QFETCH(QVector<unsigned int>, codes);
    TableRowDataOsd row(0);
    row.InitContentCombo(codes.constData(), static_cast<unsigned int>(codes.size()));
    row.m_pContentCombo->setCurrentIndex(-1);
    row.m_strContent = QStringLiteral("Gate 3");
    QSignalSpy spy(&row, &TableRowDataOsd::signalContentChanged);
    // selectAll makes the typed keys replace what the edit shows; Return then finishes the
    // editing.
    row.m_pContentEdit->selectAll();
    QTest::keyClicks(row.m_pContentEdit, QStringLiteral("<Custom>"));
    QTest::keyClick(row.m_pContentEdit, Qt::Key_Return);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(row.m_strContent, QStringLiteral("<Custom>"));
    QCOMPARE(row.m_pContentCombo->currentIndex(), -1);
    QCOMPARE(row.m_pContentEdit->text(), QStringLiteral("<Custom>"));
    // The combo still reads "<Custom>" although no entry is selected, because the text lives in
    // the edit and not in a choice.
    QCOMPARE(row.m_pContentCombo->currentText(), QStringLiteral("<Custom>"));
}

// Typing, then opening the list and picking the custom entry, is a pick: it starts free text.
void TestTableRowDataOsd::customPickedFromListAfterTyping()
{
    TableRowDataOsd row(0);
    const unsigned int codes[] = {1, 2, 14};
    row.InitContentCombo(codes, 3);
    row.m_pContentCombo->setCurrentIndex(-1);
    row.m_strContent = QStringLiteral("Gate 3");
    QSignalSpy spy(&row, &TableRowDataOsd::signalContentChanged);
    QTest::keyClicks(row.m_pContentEdit, QStringLiteral("Ga"));
    // Opening and closing the list between the typing and the index change makes the change a pick
    // rather than a match of the typed "Ga". The stored content then replaces the typed text.
    row.m_pContentCombo->showPopup();
    row.m_pContentCombo->hidePopup();
    row.m_pContentCombo->setCurrentIndex(0);
    QCOMPARE(spy.count(), 0);
    QCOMPARE(row.m_pContentCombo->currentIndex(), -1);
    QCOMPARE(row.m_pContentEdit->text(), QStringLiteral("Gate 3"));
}

void TestTableRowDataOsd::pressesSelectTheRow()
{
    // Each of the three presses reports the constructor's index 5, not the one-based number that
    // the row shows.
    TableRowDataOsd row(5);
    row.InitAreaCombo(2);
    row.InitContentCombo(kCodes, 4);
    QSignalSpy spy(&row, &TableRowDataOsd::signalSelectRow);
    emit row.m_pAreaCombo->pressed();
    emit row.m_pContentCombo->pressed();
    QTest::mousePress(row.m_pContentEdit, Qt::LeftButton);
    QCOMPARE(spy.count(), 3);
    for (const QList<QVariant>& args : spy)
        QCOMPARE(args.at(0).toInt(), 5);
}

void TestTableRowDataOsd::wheelChangesNothing()
{
    CustomComboBox combo;
    combo.addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    combo.setCurrentIndex(1);
    QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&combo, &wheel);
    QCOMPARE(combo.currentIndex(), 1);
    // The index stays put and the event ends accepted; Qt does not pass an accepted event on to
    // the combo's parents.
    QVERIFY(wheel.isAccepted());
}

void TestTableRowDataOsd::tableOwnsPlacedWidgets()
{
    QTableWidget table(1, 3);
    auto* pRow = new TableRowDataOsd(0);
    pRow->InitAreaCombo(1);
    // Once the table holds the number item and the combos, deleting the row leaves them in place.
    // The area combo keeps its blank and "Area1" entries, and the number still reads "1".
    table.setItem(0, 0, pRow->m_pNoItem);
    table.setCellWidget(0, 1, pRow->m_pAreaCombo);
    table.setCellWidget(0, 2, pRow->m_pContentCombo);
    delete pRow;
    QCOMPARE(qobject_cast<QComboBox*>(table.cellWidget(0, 1))->count(), 2);
    QCOMPARE(table.item(0, 0)->text(), QStringLiteral("1"));
}

TORVEL_TEST_MAIN(TestTableRowDataOsd)
#include "tst_table_row_data_osd.moc"
