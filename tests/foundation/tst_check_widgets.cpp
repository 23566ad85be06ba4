// The check widgets, the check-all table and the preset list of a channel (against the demo
// site, whose PTZ dome has presets 1 to 5).

#include "TestMain.h"
#include "custom_center_check.h"
#include "custom_check.h"
#include "custom_table_wdt.h"
#include "preset_combo_box.h"

#include "SimControl.h"
#include "TestSite.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>

#include <memory>

namespace {

// The PTZ dome of the demo site is device 2; its video channel is channel 0.
const CHN_ID kDomeChannel = MakeChnId(2, 0);

// Item texts of the box, in order.
QStringList Texts(const QComboBox& box)
{
    QStringList lst;
    for (int i = 0; i < box.count(); ++i)
        lst << box.itemText(i);
    return lst;
}

// Item data of the box as integers, in order. Data that is not an integer reads as 0.
QList<int> Data(const QComboBox& box)
{
    QList<int> lst;
    for (int i = 0; i < box.count(); ++i)
        lst << box.itemData(i).toInt();
    return lst;
}

// The tests expect the preset box to reload its list on showPopup. Closing at once leaves the
// choice to whatever the reload kept.
void OpenAndClose(PresetComboBox& box)
{
    box.showPopup();
    box.hidePopup();
}

} // namespace

class TestCheckWidgets : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void customCheckReactsOnlyToItsBox();
    void customCheckSignals();
    void centerCheckStaysCentred();
    void centerCheckForwards();

    void checkAllToggles_data();
    void checkAllToggles();
    void checkAllOnOtherColumnOrDisabled();
    void checkAllOnEmptyTable();
    void rowsWithoutCheckBox();
    void checkItemFollowsClicks();

    void presetListOfTheDome();
    void presetShownSurvivesOpening_data();
    void presetShownSurvivesOpening();
    void presetListReloadsOnEveryOpening();
    void presetListKeepsTheFullChannelId();
    void presetListOfChannelWithoutPresets();

private:
    std::unique_ptr<testsupport::LoggedInSite> m_pSite;
};

// One logged-in site is shared by every test. Checking the dome's name confirms that the site
// holds the content the preset tests assume.
void TestCheckWidgets::initTestCase()
{
    m_pSite.reset(new testsupport::LoggedInSite);
    QVERIFY(m_pSite->isValid());
    QVERIFY(m_pSite->isLoggedIn());
    CChannelBean dome;
    QCOMPARE(m_pSite->svc()->GetChnInfo(kDomeChannel, dome), 0);
    QCOMPARE(QString::fromStdString(dome.m_strChnName), QStringLiteral("PTZ Dome"));
}

void TestCheckWidgets::cleanupTestCase()
{
    m_pSite.reset();
}

// Clears any fault set by SimControl::FailNext, so a failure injected in one test cannot reach the
// next.
void TestCheckWidgets::cleanup()
{
    SimControl::ClearFaults();
}

// A click on the label must not toggle the check. Only a click on the 16x16 box does.
void TestCheckWidgets::customCheckReactsOnlyToItsBox()
{
    CustomCheck check;
    check.setText(QStringLiteral("Enable"));
    check.resize(200, 31);
    check.show();
    QVERIFY(QTest::qWaitForWindowExposed(&check));
    QLabel* pLabel = check.findChild<QLabel*>(QStringLiteral("label"));
    QCheckBox* pBox = check.findChild<QCheckBox*>(QStringLiteral("checkBox"));
    QVERIFY(pLabel && pBox);
    QCOMPARE(pLabel->text(), QStringLiteral("Enable"));
    QCOMPARE(pBox->size(), QSize(16, 16));
    QCOMPARE(check.objectName(), QStringLiteral("CustomCheck"));

    QTest::mouseClick(pLabel, Qt::LeftButton);
    QVERIFY(!check.isChecked());
    QTest::mouseClick(pBox, Qt::LeftButton, Qt::NoModifier, pBox->rect().center());
    QVERIFY(check.isChecked());
}

// A programmatic setChecked emits only toggled. A user click emits both clicked overloads, and
// clicked(bool) carries the new state, false here.
void TestCheckWidgets::customCheckSignals()
{
    CustomCheck check;
    check.show();
    QVERIFY(QTest::qWaitForWindowExposed(&check));
    QSignalSpy spyClicked(&check, QOverload<>::of(&CustomCheck::clicked));
    QSignalSpy spyClickedBool(&check, QOverload<bool>::of(&CustomCheck::clicked));
    QSignalSpy spyToggled(&check, &CustomCheck::toggled);

    check.setChecked(true);
    QCOMPARE(spyToggled.count(), 1);
    QCOMPARE(spyClicked.count(), 0);
    QCOMPARE(spyClickedBool.count(), 0);

    QCheckBox* pBox = check.findChild<QCheckBox*>(QStringLiteral("checkBox"));
    QTest::mouseClick(pBox, Qt::LeftButton, Qt::NoModifier, pBox->rect().center());
    QVERIFY(!check.isChecked());
    QCOMPARE(spyToggled.count(), 2);
    QCOMPARE(spyClicked.count(), 1);
    QCOMPARE(spyClickedBool.count(), 1);
    QCOMPARE(spyClickedBool.at(0).at(0).toBool(), false);
}

// For three cell sizes, the check widget must fill its cell and keep the inner box centred. The
// tolerance of 1 pixel allows for rounding when the free space is odd.
void TestCheckWidgets::centerCheckStaysCentred()
{
    CustomTableWdt table;
    table.setColumnCount(2);
    table.setRowCount(1);
    auto* pCheck = new CustomCenterCheck;
    table.setCellWidget(0, 0, pCheck);
    table.resize(500, 300);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));

    QCheckBox* pBox = pCheck->findChild<QCheckBox*>();
    QVERIFY(pBox != nullptr);
    QCOMPARE(pCheck->sizeHint(), pBox->sizeHint());
    QCOMPARE(pCheck->minimumSizeHint(), pBox->minimumSizeHint());
    for (const QSize& size : {QSize(60, 30), QSize(240, 30), QSize(80, 90)}) {
        table.setColumnWidth(0, size.width());
        table.setRowHeight(0, size.height());
        // The cell widget is resized after the table lays out again, not at once, so the
        // comparison is retried until it holds.
        QTRY_COMPARE(pCheck->size(), table.visualRect(table.model()->index(0, 0)).size());
        QVERIFY(qAbs(pBox->geometry().center().x() - pCheck->rect().center().x()) <= 1);
        QVERIFY(qAbs(pBox->geometry().center().y() - pCheck->rect().center().y()) <= 1);
    }
}

// Checked state, tristate mode, check state and the minimum and maximum sizes set on the widget
// must all reach the inner box.
void TestCheckWidgets::centerCheckForwards()
{
    CustomCenterCheck check;
    check.show();
    QVERIFY(QTest::qWaitForWindowExposed(&check));
    QCheckBox* pBox = check.findChild<QCheckBox*>();
    QVERIFY(pBox != nullptr);
    // The layout is the first child and the box the second, as the check-all table expects.
    QCOMPARE(check.children().at(1), static_cast<QObject*>(pBox));
    QCOMPARE(pBox->minimumSize(), QSize(20, 20));

    QSignalSpy spyClicked(&check, QOverload<>::of(&CustomCenterCheck::clicked));
    QSignalSpy spyToggled(&check, &CustomCenterCheck::toggled);
    check.setChecked(true);
    QVERIFY(pBox->isChecked());
    QCOMPARE(spyToggled.count(), 1);
    QCOMPARE(spyClicked.count(), 0);
    QTest::mouseClick(pBox, Qt::LeftButton, Qt::NoModifier, pBox->rect().center());
    QVERIFY(!check.isChecked());
    QCOMPARE(spyClicked.count(), 1);
    QCOMPARE(spyToggled.count(), 2);

    check.setTristate(true);
    QVERIFY(check.isTristate());
    check.setCheckState(Qt::PartiallyChecked);
    QCOMPARE(check.checkState(), Qt::PartiallyChecked);
    QCOMPARE(pBox->checkState(), Qt::PartiallyChecked);
    check.setMinimumSize(24, 22);
    check.setMaximumSize(30, 28);
    QCOMPARE(pBox->minimumSize(), QSize(24, 22));
    QCOMPARE(pBox->maximumSize(), QSize(30, 28));
}

// A click on the header unchecks every row only when all rows were checked before. Any unchecked
// row makes it check all rows.
void TestCheckWidgets::checkAllToggles_data()
{
    QTest::addColumn<QList<bool>>("before");
    QTest::addColumn<bool>("after");
    QTest::newRow("all checked: uncheck all") << QList<bool>{true, true, true, true} << false;
    QTest::newRow("one unchecked: check all") << QList<bool>{true, true, false, true} << true;
    QTest::newRow("none checked: check all") << QList<bool>{false, false, false, false} << true;
}

void TestCheckWidgets::checkAllToggles()
{
    QFETCH(QList<bool>, before);
    QFETCH(bool, after);

    CustomTableWdt table;
    table.setColumnCount(2);
    table.setRowCount(before.size());
    // All kinds of cell: a bare check box, a centred one and a checkable item.
    for (int row = 0; row < before.size(); ++row) {
        // With four rows, the kinds repeat as a bare box, a centred box, a checkable item and a
        // bare box again.
        if (row % 3 == 0) {
            table.setCellWidget(row, 0, new QCheckBox);
        } else if (row % 3 == 1) {
            table.setCellWidget(row, 0, new CustomCenterCheck);
        } else {
            auto* pItem = new QTableWidgetItem;
            pItem->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            pItem->setCheckState(Qt::Unchecked);
            table.setItem(row, 0, pItem);
        }
        table.SetRowChecked(row, before.at(row));
        QCOMPARE(table.IsRowChecked(row), before.at(row));
    }
    QCOMPARE(table.IsAllRowsChecked(), !before.contains(false));
    table.resize(400, 300);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));

    QHeaderView* pHeader = table.horizontalHeader();
    // The click lands 10 pixels into column 0's header section, halfway down, which is the column
    // the check-all acts on.
    QTest::mouseClick(pHeader->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(pHeader->sectionViewportPosition(0) + 10, pHeader->height() / 2));
    for (int row = 0; row < before.size(); ++row)
        QCOMPARE(table.IsRowChecked(row), after);
    QCOMPARE(table.IsAllRowsChecked(), after);
}

// Check-all on column 1 changes nothing. With check-all disabled, a check-all on column 0 changes
// nothing either, and once it is enabled again, every row becomes checked.
void TestCheckWidgets::checkAllOnOtherColumnOrDisabled()
{
    CustomTableWdt table;
    table.setColumnCount(2);
    table.setRowCount(2);
    table.setCellWidget(0, 0, new CustomCenterCheck);
    table.setCellWidget(1, 0, new CustomCenterCheck);
    table.SetRowChecked(1, true);

    table.CheckAllTableRow(1);
    QVERIFY(!table.IsRowChecked(0));
    QVERIFY(table.IsRowChecked(1));
    table.SetCheckAllEnabled(false);
    table.CheckAllTableRow(0);
    QVERIFY(!table.IsRowChecked(0));
    table.SetCheckAllEnabled(true);
    table.CheckAllTableRow(0);
    QVERIFY(table.IsAllRowsChecked());
    // The table must have selection turned off.
    QCOMPARE(table.selectionMode(), QAbstractItemView::NoSelection);
}

// A table with no rows counts as all checked, and a check-all on it must not create rows.
void TestCheckWidgets::checkAllOnEmptyTable()
{
    CustomTableWdt table;
    table.setColumnCount(2);
    QVERIFY(table.IsAllRowsChecked());
    table.CheckAllTableRow(0);
    QCOMPARE(table.rowCount(), 0);
}

// Row 0 has no item or widget at all.
void TestCheckWidgets::rowsWithoutCheckBox()
{
    CustomTableWdt table;
    table.setColumnCount(2);
    table.setRowCount(2);
    // Row 1 has a text in column 0 that cannot be checked: no check appears by setting one.
    table.setItem(1, 0, new QTableWidgetItem(QStringLiteral("text")));
    for (int row = 0; row < 2; ++row) {
        QVERIFY(!table.IsRowChecked(row));
        table.SetRowChecked(row, true);
        QVERIFY(!table.IsRowChecked(row));
    }
    // SetRowChecked must not give a plain text item a check state.
    QCOMPARE(table.item(1, 0)->data(Qt::CheckStateRole), QVariant());
    QVERIFY(!table.IsAllRowsChecked());
}

// The click point is found the way a view delegate lays out a checkable item: the style's
// check-indicator rectangle inside the item's rectangle.
void TestCheckWidgets::checkItemFollowsClicks()
{
    CustomTableWdt table;
    table.setColumnCount(2);
    table.setRowCount(1);
    auto* pItem = new QTableWidgetItem;
    pItem->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    pItem->setCheckState(Qt::Unchecked);
    table.setItem(0, 0, pItem);
    table.resize(400, 300);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));

    QStyleOptionViewItem opt;
    opt.initFrom(table.viewport());
    opt.rect = table.visualItemRect(pItem);
    opt.features |= QStyleOptionViewItem::HasCheckIndicator;
    const QPoint ptCheck = table.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, &table).center();
    QTest::mouseClick(table.viewport(), Qt::LeftButton, Qt::NoModifier, ptCheck);
    QVERIFY(table.IsRowChecked(0));
    QTest::mouseClick(table.viewport(), Qt::LeftButton, Qt::NoModifier, ptCheck);
    QVERIFY(!table.IsRowChecked(0));
}

// The list is a blank entry with data 0, followed by one "id[name]" entry for each preset of the
// channel.
void TestCheckWidgets::presetListOfTheDome()
{
    PresetComboBox box(kDomeChannel);
    box.addItem(QStringLiteral("3"), 3); // an owner's first entry, replaced on opening
    QCOMPARE(box.count(), 1);
    OpenAndClose(box);
    QCOMPARE(Texts(box),
             QStringList({QStringLiteral(" "), QStringLiteral("1[Main Gate]"), QStringLiteral("2[Reception]"),
                          QStringLiteral("3[Stairs]"), QStringLiteral("4[Elevator]"), QStringLiteral("5[Car Park]")}));
    QCOMPARE(Data(box), QList<int>({0, 1, 2, 3, 4, 5}));
    // the owner's preset is still the one shown, now under its full name
    QCOMPARE(box.currentIndex(), 3);
}

void TestCheckWidgets::presetShownSurvivesOpening_data()
{
    QTest::addColumn<int>("ownerPreset"); // the owner's first entry, -1 for none
    QTest::addColumn<int>("chosenIndex"); // what the operator picks at a first opening, -1 for nothing
    QTest::addColumn<bool>("deleteMeanwhile");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("data");

    // For example, in the third row the owner's preset 2 is replaced when the operator picks index
    // 5 at a first opening, so the box shows "5[Car Park]" with data 5.
    QTest::newRow("owner's preset") << 2 << -1 << false << "2[Reception]" << 2;
    QTest::newRow("picked, then opened and closed") << -1 << 4 << false << "4[Elevator]" << 4;
    QTest::newRow("owner's preset replaced by a pick") << 2 << 5 << false << "5[Car Park]" << 5;
    QTest::newRow("blank stays blank") << 0 << -1 << false << " " << 0;
    // Preset 5 is gone when the box reopens, so the box falls back to the blank entry with data 0.
    QTest::newRow("preset deleted meanwhile") << 5 << -1 << true << " " << 0;
}

// Opening the list and closing it without a choice leaves the box showing what it showed.
void TestCheckWidgets::presetShownSurvivesOpening()
{
    QFETCH(int, ownerPreset);
    QFETCH(int, chosenIndex);
    QFETCH(bool, deleteMeanwhile);
    QFETCH(QString, shown);
    QFETCH(int, data);

    PresetComboBox box(kDomeChannel);
    if (ownerPreset >= 0)
        box.addItem(QString::number(ownerPreset), ownerPreset);
    if (chosenIndex >= 0) {
        OpenAndClose(box);
        box.setCurrentIndex(chosenIndex);
    }
    // The deleted preset is saved so it can be stored again at the end, since the site is shared
    // by the later tests.
    CResourceBean kept;
    if (deleteMeanwhile) {
        std::list<CResourceBean> lst;
        QCOMPARE(m_pSite->svc()->PtzGetPresetList(kDomeChannel, lst), 0);
        for (const CResourceBean& preset : lst) {
            if (preset.m_lResId == ownerPreset)
                kept = preset;
        }
        QCOMPARE(m_pSite->svc()->PtzDelPreset(kDomeChannel, ownerPreset), 0);
    }
    OpenAndClose(box);
    QCOMPARE(box.currentText(), shown);
    QCOMPARE(box.currentData().toInt(), data);
    OpenAndClose(box);
    QCOMPARE(box.currentText(), shown);
    if (deleteMeanwhile)
        QCOMPARE(m_pSite->svc()->PtzSetPreset(kDomeChannel, kept), 0);
}

// Each opening queries the service. A failed query leaves only the blank entry, and the choice
// made before it is lost: the next good reload shows index 0.
void TestCheckWidgets::presetListReloadsOnEveryOpening()
{
    PresetComboBox box(kDomeChannel);
    OpenAndClose(box);
    QCOMPARE(box.count(), 6);
    box.setCurrentIndex(3);

    // The second opening asks the service again; this time the call fails.
    SimControl::FailNext("PtzGetPresetList", 1, SVC_ERR_PRESET_QUERY);
    OpenAndClose(box);
    QCOMPARE(Texts(box), QStringList({QStringLiteral(" ")}));
    QCOMPARE(Data(box), QList<int>({0}));

    OpenAndClose(box);
    QCOMPARE(box.count(), 6);
    QCOMPARE(box.currentIndex(), 0);

    // A preset stored meanwhile shows at the next opening, and goes with its deletion.
    QCOMPARE(m_pSite->svc()->PtzSetPreset(kDomeChannel, CResourceBean(7, "大厅 Hall")), 0);
    OpenAndClose(box);
    QCOMPARE(box.count(), 7);
    QCOMPARE(box.itemText(6), QStringLiteral("7[大厅 Hall]"));
    QCOMPARE(box.itemData(6).toInt(), 7);
    // The added preset is deleted again, so the shared site ends as it began.
    QCOMPARE(m_pSite->svc()->PtzDelPreset(kDomeChannel, 7), 0);
    OpenAndClose(box);
    QCOMPARE(box.count(), 6);
}

void TestCheckWidgets::presetListKeepsTheFullChannelId()
{
    // The warehouse recorder's second camera is a PTZ camera; its id differs from the
    // recorder's own first channel (no PTZ) only in the high half, so an id cut to 32 bits
    // would ask for the wrong channel's presets.
    const CHN_ID lPtzChannel = MakeChnId(6, 1);
    const CHN_ID lRecorderChannel = MakeChnId(6, 0);
    // Checks the premise of the test: the two ids agree once cut to 32 bits.
    QVERIFY(static_cast<int>(lPtzChannel) == static_cast<int>(lRecorderChannel));

    PresetComboBox box(lPtzChannel);
    OpenAndClose(box);
    QCOMPARE(Texts(box), QStringList({QStringLiteral(" "), QStringLiteral("1[Gate A]"), QStringLiteral("2[Gate B]"),
                                      QString::fromUtf8("3[装卸区 Loading]")}));
    QCOMPARE(Data(box), QList<int>({0, 1, 2, 3}));

    PresetComboBox recorder(lRecorderChannel);
    OpenAndClose(recorder);
    // The recorder's own channel yields only the blank entry, so the PTZ camera's presets above
    // came from its full id.
    QCOMPARE(Texts(recorder), QStringList({QStringLiteral(" ")}));
}

void TestCheckWidgets::presetListOfChannelWithoutPresets()
{
    // The dome's audio channel (channel 2) is no PTZ channel.
    PresetComboBox box(MakeChnId(2, 2));
    OpenAndClose(box);
    // A channel without presets still gets the blank entry with data 0.
    QCOMPARE(Texts(box), QStringList({QStringLiteral(" ")}));
    QCOMPARE(Data(box), QList<int>({0}));
}

TORVEL_TEST_MAIN(TestCheckWidgets)
#include "tst_check_widgets.moc"
