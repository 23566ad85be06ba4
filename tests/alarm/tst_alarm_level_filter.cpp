// The alarm level filter: one item per level with its name and colour square, and the drop-down
// form whose text lists the checked levels and whose "Select All" follows the items.

#include "TestMain.h"
#include "alarm_level_check.h"
#include "alarm_level_combo_box.h"
#include "alarm_record_form.h"
#include "custom_check.h"

#include "TestSite.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Reads the level name from the first QLabel under the item's CustomCheck child named "oCheck".
QString ItemText(const AlarmLevelCheck& item)
{
    return item.findChild<CustomCheck*>(QStringLiteral("oCheck"))->findChild<QLabel*>()->text();
}

// The square's colour as its style sheet sets it.
QString SquareColour(const AlarmLevelCheck& item)
{
    // The square's colour is held only in its style sheet, so the test reads it back from there.
    const QString strStyle = item.findChild<QFrame*>(QStringLiteral("frame"))->styleSheet();
    const int nStart = strStyle.indexOf(QStringLiteral("rgb("));
    return strStyle.mid(nStart, strStyle.indexOf(QLatin1Char(')'), nStart) - nStart + 1);
}

// Tests click this check box rather than call setChecked, so the change goes through the same path
// as an operator's click.
QCheckBox* Box(QWidget* pItem)
{
    return pItem->findChild<QCheckBox*>();
}

} // namespace

class TestAlarmLevelFilter : public QObject
{
    Q_OBJECT

private slots:
    // Levels are zero-based but shown one-based: level 0 is "Level 1". The out-of-range levels 7
    // and -1 give empty text and white.
    void itemShowsLevelNameAndColour_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("0") << 0 << "Level 1" << QColor(255, 0, 0);
        QTest::newRow("1") << 1 << "Level 2" << QColor(250, 66, 9);
        QTest::newRow("2") << 2 << "Level 3" << QColor(255, 120, 0);
        QTest::newRow("3") << 3 << "Level 4" << QColor(254, 173, 16);
        QTest::newRow("4") << 4 << "Level 5" << QColor(255, 206, 57);
        QTest::newRow("7 unknown") << 7 << "" << QColor(255, 255, 255);
        QTest::newRow("-1 unknown") << -1 << "" << QColor(255, 255, 255);
    }
    void itemShowsLevelNameAndColour()
    {
        QFETCH(int, level);
        QFETCH(QString, text);
        QFETCH(QColor, colour);
        // The colour is checked twice: from the form's static lookup, and again as the item writes
        // it into its square.
        QCOMPARE(AlarmRecordForm::GetAlarmLevelColor(level), colour);
        AlarmLevelCheck item(level);
        QCOMPARE(ItemText(item), text);
        QCOMPARE(SquareColour(item),
                 QStringLiteral("rgb(%1,%2,%3)").arg(colour.red()).arg(colour.green()).arg(colour.blue()));
    }

    void itemRelaysOnlyTheOperatorsClick()
    {
        AlarmLevelCheck item(1);
        item.show();
        QSignalSpy spy(&item, &AlarmLevelCheck::clicked);
        // Setting the state from code changes the check but must not emit clicked. The spy
        // therefore stays at 0 while the item ends up unchecked.
        item.setChecked(true);
        item.setChecked(false);
        QCOMPARE(spy.count(), 0);
        QVERIFY(!item.isChecked());
        // Only a real mouse click on the box emits clicked, exactly once, and toggles the state.
        QTest::mouseClick(Box(&item), Qt::LeftButton);
        QCOMPARE(spy.count(), 1);
        QVERIFY(item.isChecked());
    }

    void comboTextFollowsTheLevels()
    {
        AlarmLevelComboBox combo;
        combo.show();
        auto* pList = combo.findChild<QListWidget*>();
        QVERIFY(pList != nullptr);
        QCOMPARE(pList->count(), 6);
        QCOMPARE(pList->item(0)->data(Qt::UserRole).toInt(), -1);
        // Each checked level appears as its one-based number followed by "; ", so all five give
        // "1; 2; 3; 4; 5; ". The field is read-only, so the text comes only from the checks.
        QCOMPARE(combo.lineEdit()->text(), QStringLiteral("1; 2; 3; 4; 5; "));
        QVERIFY(combo.lineEdit()->isReadOnly());

        QWidget* pSelectAll = pList->itemWidget(pList->item(0));
        auto* pLevel3 = qobject_cast<AlarmLevelCheck*>(pList->itemWidget(pList->item(3)));
        QCOMPARE(pLevel3->GetLevel(), 2);

        // Clearing one level clears "Select All" and drops its digit.
        QTest::mouseClick(Box(pLevel3), Qt::LeftButton);
        QVERIFY(!Box(pSelectAll)->isChecked());
        QCOMPARE(combo.lineEdit()->text(), QStringLiteral("1; 2; 4; 5; "));
        QList<int> lstLevel;
        // Levels come back zero-based. Clearing row 3 removes level 2, and its one-based "3"
        // leaves the text.
        combo.GetCheckedLevels(lstLevel);
        QCOMPARE(lstLevel, QList<int>({0, 1, 3, 4}));

        // Checking it again brings "Select All" back.
        QTest::mouseClick(Box(pLevel3), Qt::LeftButton);
        QVERIFY(Box(pSelectAll)->isChecked());
        QCOMPARE(combo.lineEdit()->text(), QStringLiteral("1; 2; 3; 4; 5; "));

        // "Select All" off empties everything; on again fills it.
        QTest::mouseClick(Box(pSelectAll), Qt::LeftButton);
        QCOMPARE(combo.lineEdit()->text(), QString());
        combo.GetCheckedLevels(lstLevel);
        QVERIFY(lstLevel.isEmpty());
        QTest::mouseClick(Box(pSelectAll), Qt::LeftButton);
        combo.GetCheckedLevels(lstLevel);
        QCOMPARE(lstLevel, QList<int>({0, 1, 2, 3, 4}));
    }

    void textWidthUsesThePaintersFont()
    {
        // The 10x10 image only gives the painter a device; the widths measured below are not
        // bounded by its size.
        QImage img(10, 10, QImage::Format_RGB32);
        QPainter painter(&img);
        QFont font(QStringLiteral("Arial"));
        font.setPointSize(30);
        painter.setFont(font);
        const int nWide = AlarmRecordForm::GetTextWidth(&painter, QStringLiteral("Level 1"));
        font.setPointSize(10);
        painter.setFont(font);
        const int nNarrow = AlarmRecordForm::GetTextWidth(&painter, QStringLiteral("Level 1"));
        QVERIFY(nNarrow > 0);
        // The width must follow the painter's current font: tripling the point size from 10 to 30
        // must more than double it. An empty string measures 0.
        QVERIFY(nWide > 2 * nNarrow);
        QCOMPARE(AlarmRecordForm::GetTextWidth(&painter, QString()), 0);
    }
};

namespace {

int RunAlarmLevelFilterTest(int argc, char** argv)
{
    // The QApplication must exist before any widget is built by the tests.
    QApplication app(argc, argv);
    // The level names come through the library's log on failure; a site keeps its log apart.
    testsupport::TestSite site;
    TestAlarmLevelFilter test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace

TORVEL_TEST_RUNNER(RunAlarmLevelFilterTest)

#include "tst_alarm_level_filter.moc"
