// The channel rows of a sequence or a window on the demo site: the stream and preset cells in
// each state of the list, reading the rows back, deleting, moving and checking rows, and what
// a window's resource shows, device codes included.

#include "TestMain.h"
#include "patrol_list.h"
#include "preset_combo_box.h"

#include "DeviceBeans.h"
#include "SimControl.h"
#include "TestSite.h"
#include "UiWatch.h"
#include "ViewBeans.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QtTest>

#include <memory>

using testsupport::LoggedInSite;
using testsupport::Messages;
using testsupport::VideoChannelNamed;

// Lets QVariant hold N_LPVOID, so the spies below can record the context pointer that
// change_stream and delete_all carry, and the tests can read it back with value<N_LPVOID>().
Q_DECLARE_METATYPE(N_LPVOID)

namespace {

// Every test reads and writes stored data through this one shared service instance, the same one
// the logged-in site uses.
CServiceManager* Svc()
{
    return CServiceManager::GetInstance();
}

// Finds the inner table by object name. Every helper below dereferences the result, so a renamed
// table would crash them rather than fail a comparison.
QTableWidget* Table(PatrolList& list)
{
    return list.findChild<QTableWidget*>(QStringLiteral("tableWidget"));
}

// Returns null both for an empty cell and for a widget that is not a combo box. The tests use this
// to assert that a row without a channel has no stream cell.
QComboBox* Cell(PatrolList& list, int nRow, int nColumn)
{
    return qobject_cast<QComboBox*>(Table(list)->cellWidget(nRow, nColumn));
}

// Collects item data rather than texts, so a stream cell reads as values such as {255, 0, 1}. A
// null box gives an empty list instead of a crash.
QList<int> Values(QComboBox* pBox)
{
    QList<int> lst;
    for (int i = 0; pBox != nullptr && i < pBox->count(); ++i)
        lst << pBox->itemData(i).toInt();
    return lst;
}

// Gives one entry per table row, with an empty string for a row that has no name item. Comparing
// the whole list therefore checks row count and order together.
QStringList Names(PatrolList& list)
{
    QStringList lst;
    for (int nRow = 0; nRow < Table(list)->rowCount(); ++nRow) {
        const QTableWidgetItem* pItem = Table(list)->item(nRow, PatrolList::ColName);
        lst << (pItem ? pItem->text() : QString());
    }
    return lst;
}

// Sets every row's box: rows in lstRows are checked and all others are cleared, so checks from an
// earlier step never carry over. The cast assumes column 0 holds a QCheckBox on every row.
void Check(PatrolList& list, const QList<int>& lstRows)
{
    for (int nRow = 0; nRow < Table(list)->rowCount(); ++nRow)
        qobject_cast<QCheckBox*>(Table(list)->cellWidget(nRow, 0))->setChecked(lstRows.contains(nRow));
}

// Row indices whose check box is ticked, in ascending row order, so they can be compared to a
// literal list.
QList<int> Checked(PatrolList& list)
{
    QList<int> lst;
    for (int nRow = 0; nRow < Table(list)->rowCount(); ++nRow) {
        if (qobject_cast<QCheckBox*>(Table(list)->cellWidget(nRow, 0))->isChecked())
            lst << nRow;
    }
    return lst;
}

// Matches buttons by their translated caption, so callers pass the untranslated text. It returns
// null when no caption matches, and callers click the result without checking.
QPushButton* Button(PatrolList& list, const char* pszText)
{
    for (QPushButton* pBtn : list.findChildren<QPushButton*>()) {
        if (pBtn->text() == PatrolList::tr(pszText))
            return pBtn;
    }
    return nullptr;
}

// One sequence entry. The defaults are stream 255, preset 0 and no device code, which most tests
// leave as they are.
CPatrolRes Entry(CHN_ID lChnId, int nStream = 255, int nPreset = 0, const std::string& strCode = std::string())
{
    CPatrolRes res;
    res.m_lChnId = lChnId;
    res.m_nStream = nStream;
    res.m_nPreset = nPreset;
    res.m_strDevCode = strCode;
    return res;
}

// Reads the device's code from the service. The read's result is not checked, so a failed read
// gives the code of a default bean.
std::string CodeOf(DEV_ID lDev)
{
    CDeviceBean dev;
    Svc()->DevGetElement(lDev, dev);
    return dev.m_strDevCode;
}

} // namespace

// Each test builds its own PatrolList. init and cleanup give every test a fresh logged-in site and
// a fresh message recorder, and the recorder collects the list's messages.
class TestPatrolList : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void checkColumnKeepsItsWidth();
    void streamCell_data();
    void streamCell();
    void storedStreamMissingStopsReading();
    void presetCell_data();
    void presetCell();
    void pickedCellsSignal();
    void deleteRows();
    void moveRows_data();
    void moveRows();
    void moveNeedsOneCheck_data();
    void moveNeedsOneCheck();
    void rowWithoutChannelExchangesCheckOnly();
    void headerChecksAll();
    void viewRes_data();
    void viewRes();
    void deleteOutsideEditorClearsAll();

private:
    // A list in one of its states, showing one entry.
    void Show(PatrolList& list, const QString& strMode, const CPatrolRes& res);

    // Created in init and dropped in cleanup, after the message recorder.
    std::unique_ptr<LoggedInSite> m_pSite;
    std::unique_ptr<Messages> m_pMessages;
    // Only its address matters. SetViewRes receives &m_nContext, and the tests expect the same
    // pointer back as the first argument of change_stream and delete_all.
    int m_nContext = 0;
};

void TestPatrolList::init()
{
    m_pSite.reset(new LoggedInSite);
    // A failed login stops the test here, before any list is built.
    QVERIFY(m_pSite->isLoggedIn());
    m_pMessages.reset(new Messages);
}

void TestPatrolList::cleanup()
{
    // Faults set by a test through SimControl are cleared whether the test passed or failed. Then
    // the recorder and the site go, in the reverse of the order init created them.
    SimControl::ClearFaults();
    m_pMessages.reset();
    m_pSite.reset();
}

// Sets the list up in one of five modes, chosen by strMode. "editor" turns edit mode on and loads
// the entry straight into the rows. Any other mode turns edit mode off and sets wall mode from the
// "wall" prefix. A mode ending in "seq" stores a one-entry sequence and points the resource at it.
// Otherwise the resource carries the entry's own channel, stream and preset. For example, "wall
// chn" gives wall mode and a channel resource.
void TestPatrolList::Show(PatrolList& list, const QString& strMode, const CPatrolRes& res)
{
    if (strMode == QLatin1String("editor")) {
        list.SetEditMode(true);
        std::vector<CPatrolRes> lst{res};
        list.SetResList(lst);
        return;
    }
    list.SetEditMode(false);
    // Set on the member directly before SetViewRes, because SetViewRes is the call that builds the
    // row and its cells.
    list.m_bWallMode = strMode.startsWith(QLatin1String("wall"));
    CViewRes view;
    if (strMode.endsWith(QLatin1String("seq"))) {
        CPatrolBean patrol;
        patrol.m_strName = "cells";
        patrol.m_vecRes.push_back(res);
        // A failed QCOMPARE returns from Show only, not from the test. The caller's later checks
        // then fail on a list without rows.
        QCOMPARE(Svc()->PatrolAddElement(patrol), 0);
        view.m_nResType = 1;
        view.m_lSeqId = patrol.m_lId;
    } else {
        view.m_lChnId = res.m_lChnId;
        view.m_nStream = res.m_nStream;
        view.m_nPreset = res.m_nPreset;
    }
    list.SetViewRes(&m_nContext, view);
}

// The check column is 30 pixels wide however large the header's font, before and after rows
// come, like the other lists' check columns.
void TestPatrolList::checkColumnKeepsItsWidth()
{
    PatrolList list;
    list.resize(600, 300);
    list.show();
    // Waiting for the exposed window and then processing events lets the header lay out before the
    // first width is read.
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QCoreApplication::processEvents();
    QCOMPARE(Table(list)->columnWidth(PatrolList::ColCheck), 30);
    const CHN_ID lChn = VideoChannelNamed(QStringLiteral("Lobby Entrance"));
    QVERIFY(lChn > 0);
    // Loading a row must not resize the check column; the width is read again after the row is
    // drawn.
    Show(list, QStringLiteral("editor"), Entry(lChn, 0));
    QCoreApplication::processEvents();
    QCOMPARE(Names(list), QStringList{QStringLiteral("Lobby Entrance")});
    QCOMPARE(Table(list)->columnWidth(PatrolList::ColCheck), 30);
}

void TestPatrolList::streamCell_data()
{
    // nStored is the stored stream, and lstOffered is the item data of the stream cell in order.
    // nChosen is the data of the current item, or -1 when no item is current.
    QTest::addColumn<QString>("strMode");
    QTest::addColumn<QString>("strChannel");
    QTest::addColumn<int>("nStored");
    QTest::addColumn<QList<int>>("lstOffered");
    QTest::addColumn<int>("nChosen");
    QTest::addColumn<bool>("bEnabled");
    const QString one = QStringLiteral("Door Counter");
    const QString two = QStringLiteral("PTZ Dome");
    const QString three = QStringLiteral("Lobby Entrance");
    // The editor never offers "Auto": a stored 255 becomes Sub where there is one.
    QTest::newRow("editor 3 streams, auto") << "editor" << three << 255 << QList<int>{0, 1, 2} << 1 << true;
    QTest::newRow("editor 1 stream, auto") << "editor" << one << 255 << QList<int>{0} << 0 << true;
    QTest::newRow("editor 3 streams, third") << "editor" << three << 2 << QList<int>{0, 1, 2} << 2 << true;
    // Stored stream 2 on a two-stream channel has no matching item, so nothing is current, and no
    // message follows.
    QTest::newRow("editor 2 streams, third") << "editor" << two << 2 << QList<int>{0, 1} << -1 << true;
    QTest::newRow("editor 1 stream, sub") << "editor" << one << 1 << QList<int>{0} << -1 << true;
    QTest::newRow("editor 2 streams, main") << "editor" << two << 0 << QList<int>{0, 1} << 0 << true;
    // A sequence outside its editor is read-only.
    QTest::newRow("view sequence, auto") << "view seq" << two << 255 << QList<int>{0, 1} << 1 << false;
    // A window's single channel keeps "Auto".
    QTest::newRow("view channel 2, auto") << "view chn" << two << 255 << QList<int>{255, 0, 1} << 255 << true;
    QTest::newRow("view channel 3, third") << "view chn" << three << 2 << QList<int>{255, 0, 1, 2} << 2 << true;
    QTest::newRow("view channel 1, main") << "view chn" << one << 0 << QList<int>{255, 0} << 0 << true;
    // A single-stream channel in a window offers Auto and Main only, so stored Third leaves the
    // cell without a current item.
    QTest::newRow("view channel 1, third") << "view chn" << one << 2 << QList<int>{255, 0} << -1 << true;
    // The wall has no automatic choice: a single channel falls back to Main.
    QTest::newRow("wall sequence, auto") << "wall seq" << three << 255 << QList<int>{0, 1, 2} << 1 << false;
    // The wall drops 255 from the list, so a stored Auto on a single channel ends on Main (0)
    // rather than on Sub.
    QTest::newRow("wall channel 3, auto") << "wall chn" << three << 255 << QList<int>{0, 1, 2} << 0 << true;
    QTest::newRow("wall channel 2, sub") << "wall chn" << two << 1 << QList<int>{0, 1} << 1 << true;
}

void TestPatrolList::streamCell()
{
    QFETCH(QString, strMode);
    QFETCH(QString, strChannel);
    QFETCH(int, nStored);
    QFETCH(QList<int>, lstOffered);
    QFETCH(int, nChosen);
    QFETCH(bool, bEnabled);
    const CHN_ID lChn = VideoChannelNamed(strChannel);
    QVERIFY(lChn > 0);
    PatrolList list;
    Show(list, strMode, Entry(lChn, nStored));
    QCOMPARE(Names(list), QStringList{strChannel});
    QComboBox* pBox = Cell(list, 0, PatrolList::ColStream);
    QVERIFY(pBox);
    QCOMPARE(Values(pBox), lstOffered);
    // Maps "no current index" to -1, so the data rows can expect that case without reading invalid
    // item data.
    QCOMPARE(pBox->currentIndex() < 0 ? -1 : pBox->currentData().toInt(), nChosen);
    QCOMPARE(pBox->isEnabled(), bEnabled);
    // Outside the editor, in view modes as well as wall modes, the stream cell is named
    // "WallCombox". The editor gives it some other name.
    QCOMPARE(pBox->objectName() == QLatin1String("WallCombox"), strMode != QLatin1String("editor"));
    // Check column and buttons belong to the editor alone.
    const bool bEditor = strMode == QLatin1String("editor");
    // Column 0 is the check column, the one checkColumnKeepsItsWidth measures through
    // PatrolList::ColCheck.
    QCOMPARE(Table(list)->isColumnHidden(0), !bEditor);
    QCOMPARE(Button(list, "Delete")->isHidden(), !bEditor);
    QCOMPARE(Button(list, "Top")->isHidden(), !bEditor);
    // No state of the cell raises a message, not even a stored stream the channel lacks.
    QVERIFY(m_pMessages->All().isEmpty());
}

void TestPatrolList::storedStreamMissingStopsReading()
{
    const CHN_ID lLobby = VideoChannelNamed(QStringLiteral("Lobby Entrance"));
    const CHN_ID lDome = VideoChannelNamed(QStringLiteral("PTZ Dome"));
    PatrolList list;
    // The Dome offers streams 0 and 1 only, so its stored 2 leaves the second row without a
    // current stream.
    std::vector<CPatrolRes> lst{Entry(lLobby, 0), Entry(lDome, 2), Entry(lLobby, 1)};
    list.SetResList(lst);
    std::vector<CPatrolRes> lstOut;
    // Reading stops at the Dome row and returns false. Exactly one message is shown for the faulty
    // row.
    QVERIFY(!list.GetResList(lstOut));
    QCOMPARE(m_pMessages->All(), QStringList{PatrolList::tr("Please select a stream type.")});
    QCOMPARE(m_pMessages->Kinds(), QList<int>{0});
    // The rows before the faulty one were read.
    QCOMPARE(int(lstOut.size()), 1);
    QCOMPARE(lstOut[0].m_lChnId, lLobby);

    // Picking a stream mends it; every row reads back with its stream and an empty code.
    Cell(list, 1, PatrolList::ColStream)->setCurrentIndex(0);
    QVERIFY(list.GetResList(lstOut));
    QCOMPARE(int(lstOut.size()), 3);
    QCOMPARE(lstOut[1].m_lChnId, lDome);
    QCOMPARE(lstOut[1].m_nStream, 0);
    QCOMPARE(lstOut[2].m_nStream, 1);
    // Entry gave no code, and reading back does not fill one in.
    QVERIFY(lstOut[2].m_strDevCode.empty());
}

void TestPatrolList::presetCell_data()
{
    // When bPtzAbility is false, the test clears that bit in the channel before the list is built;
    // when true, the channel stays as stored. bCell says whether a PresetComboBox appears,
    // strShown is its text, and nRead is what GetResList returns.
    QTest::addColumn<QString>("strMode");
    QTest::addColumn<QString>("strChannel");
    QTest::addColumn<bool>("bPtzAbility");
    QTest::addColumn<int>("nStored");
    QTest::addColumn<bool>("bCell");
    QTest::addColumn<QString>("strShown");
    QTest::addColumn<int>("nRead");
    QTest::newRow("no PTZ") << "editor"
                            << "Lobby Entrance" << true << 0 << false << QString() << 0;
    // Stored preset 0 shows a single space and reads back as 0.
    QTest::newRow("blank preset") << "editor"
                                  << "PTZ Dome" << true << 0 << true << " " << 0;
    QTest::newRow("stored preset") << "editor"
                                   << "PTZ Dome" << true << 3 << true << "3[Stairs]" << 3;
    // Preset 9 has no item on the Dome, so the text is empty and reading back gives 0, not 9.
    QTest::newRow("deleted preset") << "editor"
                                    << "PTZ Dome" << true << 9 << true << QString() << 0;
    // A window keeps the preset cell even with the bit cleared. The wall rows below show the wall
    // does not.
    QTest::newRow("view, without ability bit") << "view chn"
                                               << "PTZ Dome" << false << 2 << true << "2[Reception]" << 2;
    QTest::newRow("wall, ability bit") << "wall chn"
                                       << "PTZ Dome" << true << 2 << true << "2[Reception]" << 2;
    QTest::newRow("wall, without ability bit") << "wall chn"
                                               << "PTZ Dome" << false << 2 << false << QString() << 0;
}

void TestPatrolList::presetCell()
{
    QFETCH(QString, strMode);
    QFETCH(QString, strChannel);
    QFETCH(bool, bPtzAbility);
    QFETCH(int, nStored);
    QFETCH(bool, bCell);
    QFETCH(QString, strShown);
    QFETCH(int, nRead);
    const CHN_ID lChn = VideoChannelNamed(strChannel);
    if (!bPtzAbility) {
        CChannelBean chn;
        QCOMPARE(Svc()->GetChnInfo(lChn, chn), 0);
        // Clears only the bit with value 8 and keeps the rest of the stored ability. This is the
        // bit the bPtzAbility column turns off.
        QCOMPARE(SimControl::SetChannelAbility(lChn, chn.m_nAbility & ~8u), 0);
    }
    PatrolList list;
    Show(list, strMode, Entry(lChn, 0, nStored));
    auto* pBox = qobject_cast<PresetComboBox*>(Table(list)->cellWidget(0, PatrolList::ColPreset));
    QCOMPARE(pBox != nullptr, bCell);
    if (pBox)
        QCOMPARE(pBox->currentText(), strShown);
    // Only the editor reads back, because in the other modes the row came from SetViewRes and not
    // from SetResList.
    if (strMode == QLatin1String("editor")) {
        std::vector<CPatrolRes> lstOut;
        QVERIFY(list.GetResList(lstOut));
        QCOMPARE(lstOut.at(0).m_nPreset, nRead);
    }
}

void TestPatrolList::pickedCellsSignal()
{
    // QSignalSpy can record these argument types only once they are registered at run time.
    qRegisterMetaType<N_LPVOID>("N_LPVOID");
    qRegisterMetaType<CHN_ID>("CHN_ID");
    const CHN_ID lDome = VideoChannelNamed(QStringLiteral("PTZ Dome"));
    PatrolList list;
    list.SetEditMode(false);
    CViewRes view;
    view.m_lChnId = lDome;
    view.m_nStream = 0;
    // A window channel without wall mode, so its stream cell offers Auto first.
    list.SetViewRes(&m_nContext, view);
    QSignalSpy streams(&list, &PatrolList::change_stream);
    QSignalSpy presets(&list, &PatrolList::change_preset);

    QComboBox* pStream = Cell(list, 0, PatrolList::ColStream);
    QCOMPARE(Values(pStream), (QList<int>{255, 0, 1}));
    // Index 2 holds Sub. The signal carries the item data 1, not the index, after the context
    // pointer.
    emit pStream->activated(2);
    QCOMPARE(streams.count(), 1);
    QCOMPARE(streams.at(0).at(0).value<N_LPVOID>(), static_cast<N_LPVOID>(&m_nContext));
    QCOMPARE(streams.at(0).at(1).toInt(), 1);

    // The preset list fills itself when it opens; the pick names the row's channel.
    auto* pPreset = qobject_cast<PresetComboBox*>(Table(list)->cellWidget(0, PatrolList::ColPreset));
    // Opening and closing the popup is what fills the preset list. Before that, its count is not
    // checked.
    pPreset->showPopup();
    pPreset->hidePopup();
    QCOMPARE(pPreset->count(), 6);
    // The third argument is the preset number, and the second is the row's channel, not the
    // context pointer.
    emit pPreset->activated(3);
    QCOMPARE(presets.count(), 1);
    QCOMPARE(presets.at(0).at(1).value<CHN_ID>(), lDome);
    QCOMPARE(presets.at(0).at(2).toInt(), 3);
    emit pPreset->activated(0);
    QCOMPARE(presets.at(1).at(2).toInt(), 0);
}

void TestPatrolList::deleteRows()
{
    const CHN_ID lLobby = VideoChannelNamed(QStringLiteral("Lobby Entrance"));
    const CHN_ID lDome = VideoChannelNamed(QStringLiteral("PTZ Dome"));
    const CHN_ID lAisle = VideoChannelNamed(QStringLiteral("Aisle 1"));
    PatrolList list;
    std::vector<CPatrolRes> lst{Entry(lLobby), Entry(lDome), Entry(lAisle), Entry(lDome)};
    list.SetResList(lst);

    // With nothing checked, Delete only shows the message and all four rows stay.
    Button(list, "Delete")->click();
    QCOMPARE(m_pMessages->All(), QStringList{PatrolList::tr("Please select at least one item.")});
    QCOMPARE(list.GetRowCount(), 4);

    // Neighbouring and separate checked rows go together, the others keep their order.
    Check(list, {1, 2});
    Button(list, "Delete")->click();
    QCOMPARE(Names(list), (QStringList{QStringLiteral("Lobby Entrance"), QStringLiteral("PTZ Dome")}));
    Check(list, {0, 1});
    Button(list, "Delete")->click();
    QCOMPARE(list.GetRowCount(), 0);
    // Deleting from an empty list shows the same message again, so two messages have been recorded
    // in all.
    Button(list, "Delete")->click();
    QCOMPARE(m_pMessages->All().size(), 2);
}

void TestPatrolList::moveRows_data()
{
    // nChecked is the one row checked before the click. strOrder spells the row order afterwards
    // with the letters below, and nCheckedAfter is where the check ends up, since it follows the
    // moved row.
    QTest::addColumn<QString>("strButton");
    QTest::addColumn<int>("nChecked");
    QTest::addColumn<QString>("strOrder");
    QTest::addColumn<int>("nCheckedAfter");
    QTest::newRow("up") << "Up" << 2 << "ACBD" << 1;
    // A row already at the edge does not move and keeps its check, and no message is shown.
    QTest::newRow("up first") << "Up" << 0 << "ABCD" << 0;
    QTest::newRow("down") << "Down" << 1 << "ACBD" << 2;
    QTest::newRow("down last") << "Down" << 3 << "ABCD" << 3;
    // Top moves C from row 2 to row 0, giving CABD, and the check follows C to row 0.
    QTest::newRow("top") << "Top" << 2 << "CABD" << 0;
    QTest::newRow("top first") << "Top" << 0 << "ABCD" << 0;
    QTest::newRow("bottom") << "Bottom" << 1 << "ACDB" << 3;
    QTest::newRow("bottom last") << "Bottom" << 3 << "ABCD" << 3;
}

void TestPatrolList::moveRows()
{
    QFETCH(QString, strButton);
    QFETCH(int, nChecked);
    QFETCH(QString, strOrder);
    QFETCH(int, nCheckedAfter);
    // A Lobby (3 streams, Third), B Dome (preset 3), C Aisle 1, D Door Counter.
    const QMap<QChar, QString> names{{'A', QStringLiteral("Lobby Entrance")},
                                     {'B', QStringLiteral("PTZ Dome")},
                                     {'C', QStringLiteral("Aisle 1")},
                                     {'D', QStringLiteral("Door Counter")}};
    std::vector<CPatrolRes> lst{Entry(VideoChannelNamed(names['A']), 2), Entry(VideoChannelNamed(names['B']), 1, 3),
                                Entry(VideoChannelNamed(names['C']), 0), Entry(VideoChannelNamed(names['D']), 0)};
    PatrolList list;
    list.SetResList(lst);
    Check(list, {nChecked});
    // The button name goes through toLatin1 because Button passes plain text to tr, matching the
    // untranslated caption.
    Button(list, strButton.toLatin1().constData())->click();
    QStringList lstExpected;
    for (QChar c : strOrder)
        lstExpected << names[c];
    QCOMPARE(Names(list), lstExpected);
    QCOMPARE(Checked(list), QList<int>{nCheckedAfter});
    QVERIFY(m_pMessages->All().isEmpty());
    // Streams and presets travel with their channels.
    std::vector<CPatrolRes> lstOut;
    QVERIFY(list.GetResList(lstOut));
    // Wherever A and B end up, their stream and preset are read back unchanged.
    for (const CPatrolRes& res : lstOut) {
        if (res.m_lChnId == VideoChannelNamed(names['A']))
            QCOMPARE(res.m_nStream, 2);
        if (res.m_lChnId == VideoChannelNamed(names['B'])) {
            QCOMPARE(res.m_nStream, 1);
            QCOMPARE(res.m_nPreset, 3);
        }
    }
}

void TestPatrolList::moveNeedsOneCheck_data()
{
    QTest::addColumn<QString>("strButton");
    QTest::addColumn<QList<int>>("lstChecked");
    // Adds eight rows: every move button, once with no row checked and once with two rows checked.
    for (const char* pszButton : {"Up", "Down", "Top", "Bottom"}) {
        QTest::addRow("%s, none", pszButton) << pszButton << QList<int>{};
        QTest::addRow("%s, two", pszButton) << pszButton << QList<int>{1, 2};
    }
}

void TestPatrolList::moveNeedsOneCheck()
{
    QFETCH(QString, strButton);
    QFETCH(QList<int>, lstChecked);
    const CHN_ID lLobby = VideoChannelNamed(QStringLiteral("Lobby Entrance"));
    const CHN_ID lDome = VideoChannelNamed(QStringLiteral("PTZ Dome"));
    std::vector<CPatrolRes> lst{Entry(lLobby), Entry(lDome), Entry(lLobby), Entry(lDome)};
    PatrolList list;
    list.SetResList(lst);
    const QStringList lstBefore = Names(list);
    Check(list, lstChecked);
    Button(list, strButton.toLatin1().constData())->click();
    QCOMPARE(m_pMessages->All(), QStringList{PatrolList::tr("Please select one item.")});
    // The refused move changes neither the order nor the checks.
    QCOMPARE(Names(list), lstBefore);
    QCOMPARE(Checked(list), lstChecked);
}

void TestPatrolList::rowWithoutChannelExchangesCheckOnly()
{
    const CHN_ID lLobby = VideoChannelNamed(QStringLiteral("Lobby Entrance"));
    const CHN_ID lDome = VideoChannelNamed(QStringLiteral("PTZ Dome"));
    // The middle entry names a channel that does not exist.
    std::vector<CPatrolRes> lst{Entry(lLobby, 1), Entry(MakeChnId(9999, 0)), Entry(lDome, 0)};
    PatrolList list;
    list.SetResList(lst);
    QCOMPARE(list.GetRowCount(), 3);
    QCOMPARE(Names(list), (QStringList{QStringLiteral("Lobby Entrance"), QString(), QStringLiteral("PTZ Dome")}));
    // A row without a channel gets no stream combo box.
    QVERIFY(Cell(list, 1, PatrolList::ColStream) == nullptr);

    Check(list, {2});
    // Up on row 2 moves only the check to row 1. The channel-less row and the Dome keep their
    // places.
    Button(list, "Up")->click();
    QCOMPARE(Checked(list), QList<int>{1});
    QCOMPARE(Names(list), (QStringList{QStringLiteral("Lobby Entrance"), QString(), QStringLiteral("PTZ Dome")}));
    // The channel-less row is left out when reading.
    std::vector<CPatrolRes> lstOut;
    QVERIFY(list.GetResList(lstOut));
    // Only two entries come back, with the Dome second.
    QCOMPARE(int(lstOut.size()), 2);
    QCOMPARE(lstOut[1].m_lChnId, lDome);
}

void TestPatrolList::headerChecksAll()
{
    const CHN_ID lLobby = VideoChannelNamed(QStringLiteral("Lobby Entrance"));
    std::vector<CPatrolRes> lst{Entry(lLobby), Entry(lLobby), Entry(lLobby)};
    PatrolList list;
    list.SetResList(lst);
    // The header of the check column is the "√" text item.
    QCOMPARE(Table(list)->horizontalHeaderItem(0)->text(), QStringLiteral("√"));
    QHeaderView* pHeader = Table(list)->horizontalHeader();
    Check(list, {1});
    // From one checked row, the first click on section 0 checks all three rows and the second
    // clears all of them. Clicks on any other section are ignored.
    emit pHeader->sectionClicked(0);
    QCOMPARE(Checked(list), (QList<int>{0, 1, 2}));
    emit pHeader->sectionClicked(0);
    QCOMPARE(Checked(list), QList<int>{});
    emit pHeader->sectionClicked(1);
    QCOMPARE(Checked(list), QList<int>{});
}

void TestPatrolList::viewRes_data()
{
    QTest::addColumn<QString>("strCase");
    QTest::addColumn<QStringList>("lstNames");
    // Sequence 999 is not stored, so the list stays empty and no message is shown.
    QTest::newRow("unreadable sequence") << "sequence 999" << QStringList{};
    // Sequence 1 on the demo site, whose first row is Lobby Entrance.
    QTest::newRow("stored sequence") << "sequence HQ Tour" << QStringList{QStringLiteral("Lobby Entrance")};
    QTest::newRow("recorder channel, own code") << "own code" << QStringList{QStringLiteral("Aisle 2")};
    QTest::newRow("code of another device") << "other code" << QStringList{QStringLiteral("PTZ Dome")};
    // An empty lstNames here is special-cased below: the list shows one row without a name.
    QTest::newRow("unknown code") << "unknown code" << QStringList{};
    // A default CViewRes, with no sequence and no channel, gives no rows.
    QTest::newRow("empty resource") << "empty" << QStringList{};
}

void TestPatrolList::viewRes()
{
    QFETCH(QString, strCase);
    QFETCH(QStringList, lstNames);
    const CHN_ID lAisle2 = VideoChannelNamed(QStringLiteral("Aisle 2"));
    const CHN_ID lDome = VideoChannelNamed(QStringLiteral("PTZ Dome"));
    CViewRes res;
    // Each case fills only the fields it names. "empty" leaves the default resource.
    if (strCase == QLatin1String("sequence 999")) {
        res.m_nResType = 1;
        res.m_lSeqId = 999;
    } else if (strCase == QLatin1String("sequence HQ Tour")) {
        res.m_nResType = 1;
        res.m_lSeqId = 1;
    } else if (strCase == QLatin1String("own code")) {
        res.m_lChnId = lAisle2;
        res.m_strDevCode = CodeOf(DevIdOfChn(lAisle2));
    } else if (strCase == QLatin1String("other code")) {
        res.m_lChnId = lAisle2;
        // The channel id stays Aisle 2's while the code is the Dome device's. The expected row is
        // PTZ Dome, so the code decides the channel.
        res.m_strDevCode = CodeOf(DevIdOfChn(lDome));
    } else if (strCase == QLatin1String("unknown code")) {
        res.m_lChnId = lAisle2;
        res.m_strDevCode = "no such code";
    }
    PatrolList list;
    list.SetEditMode(false);
    list.SetViewRes(&m_nContext, res);
    const QStringList lstShown = Names(list);
    if (strCase == QLatin1String("sequence HQ Tour")) {
        // Only the first row and the disabled stream cell are checked, because the sequence's
        // other rows belong to the demo data.
        QVERIFY(lstShown.size() > 1);
        QCOMPARE(lstShown.first(), lstNames.first());
        QVERIFY(!Cell(list, 0, PatrolList::ColStream)->isEnabled());
    } else if (strCase == QLatin1String("unknown code")) {
        // The code resolves to nothing: a row without a channel.
        QCOMPARE(lstShown, QStringList{QString()});
    } else {
        QCOMPARE(lstShown, lstNames);
    }
    // The name item keeps the channel id under Qt::UserRole: Aisle 2 for its own code, Dome for
    // the other device's code.
    if (!lstNames.isEmpty() && strCase != QLatin1String("sequence HQ Tour"))
        QCOMPARE(Table(list)->item(0, PatrolList::ColName)->data(Qt::UserRole).toLongLong(),
                 strCase == QLatin1String("own code") ? lAisle2 : lDome);
    QVERIFY(m_pMessages->All().isEmpty());
}

void TestPatrolList::deleteOutsideEditorClearsAll()
{
    qRegisterMetaType<N_LPVOID>("N_LPVOID");
    PatrolList list;
    list.SetEditMode(false);
    CViewRes res;
    res.m_lChnId = VideoChannelNamed(QStringLiteral("PTZ Dome"));
    list.SetViewRes(&m_nContext, res);
    QSignalSpy spy(&list, &PatrolList::delete_all);
    // The slot is invoked by name because the Delete button is hidden outside the editor. There it
    // removes every row, whatever is checked, and emits delete_all once with the context pointer.
    QMetaObject::invokeMethod(&list, "on_btnDel_clicked");
    QCOMPARE(list.GetRowCount(), 0);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).value<N_LPVOID>(), static_cast<N_LPVOID>(&m_nContext));
}

TORVEL_TEST_MAIN(TestPatrolList)
#include "tst_patrol_list.moc"
