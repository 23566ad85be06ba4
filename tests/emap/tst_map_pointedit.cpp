// The hot-point editor: the colour vocabulary the map items paint with, what the dialog opens
// on, what it saves, and what it refuses.

#include "TestMain.h"
#include "map_pointedit.h"

#include "CellsFit.h"
#include "UiWatch.h"
#include "WallFixture.h"
#include "map_test_kit.h"

#include "SimControl.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using testsupport::Messages;

namespace {

// Holds the editor's widgets, found by object name. A pointer is null when the dialog has no child
// of that name, so form() checks all five before other tests rely on them.
struct PointForm
{
    // Each lookup is a recursive findChild over the dialog's descendants, done once when the
    // struct is built, so the pointers stay valid only while the dialog lives.
    explicit PointForm(MapPointEdit* pDlg)
        : edtName(pDlg->findChild<QLineEdit*>(QStringLiteral("oNameEdit"))),
          edtChannel(pDlg->findChild<QLineEdit*>(QStringLiteral("oChnEdit"))),
          cbxColor(pDlg->findChild<QComboBox*>(QStringLiteral("cbxColor"))),
          btnOk(pDlg->findChild<QPushButton*>(QStringLiteral("btnOk"))),
          btnCancel(pDlg->findChild<QPushButton*>(QStringLiteral("btnCancel")))
    {
    }
    QLineEdit* edtName;
    QLineEdit* edtChannel;
    QComboBox* cbxColor;
    QPushButton* btnOk;
    QPushButton* btnCancel;
};

// Reads the point back by id through the service, so a test checks what was stored rather than the
// copy the dialog holds. The call's result is not checked.
CEmapPointBean StoredPoint(COMMON_ID lId)
{
    CEmapPointBean point;
    CServiceManager::GetInstance()->EmapGetElement(lId, point);
    return point;
}

} // namespace

// Each test runs against a fresh logged-in site and a fresh message catcher, made in init and
// dropped in cleanup.
class TestMapPointEdit : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void colorTable_data();
    void colorTable();
    void form();
    void savesNameAndColor_data();
    void savesNameAndColor();
    void refused_data();
    void refused();
    void closedWithoutSaving_data();
    void closedWithoutSaving();
    void unreadableChannelLeavesBoxEmpty();
    void grabForTheEye();

private:
    std::unique_ptr<testsupport::LoggedInSite> m_pSite;
    // Collects the message boxes the dialog raises, so a test can assert their texts and kinds.
    std::unique_ptr<Messages> m_pMessages;
    // The Lobby Entrance hot point as init read it, kept unchanged as the reference that saved
    // values are compared against.
    CEmapPointBean m_oLobby;
};

void TestMapPointEdit::init()
{
    m_pSite.reset(new testsupport::LoggedInSite());
    QVERIFY(m_pSite->isLoggedIn());
    m_pMessages.reset(new Messages);
    // No test needs a point here, so init does not fail when the site lacks one. Each test that
    // needs it guards on m_lId > 0 instead, and colorTable runs without it.
    m_oLobby = maptest::LobbyPoint();
}

void TestMapPointEdit::cleanup()
{
    // Stops watching first, then releases the catcher and the site, the reverse of the order init
    // made them in.
    testsupport::StopWatching();
    m_pMessages.reset();
    m_pSite.reset();
}

void TestMapPointEdit::colorTable_data()
{
    QTest::addColumn<int>("nIndex");
    QTest::addColumn<QString>("strName");
    // border, fill, selected border, selected fill
    QTest::addColumn<QList<QColor>>("lstColors");

    // Kept as a named list because the two out-of-range rows below expect these same four colours.
    const QList<QColor> green{QColor(115, 203, 72, 255), QColor(114, 193, 75, 102), QColor(69, 152, 29, 255),
                              QColor(94, 188, 47, 255)};
    QTest::newRow("0 green") << 0 << "Green" << green;
    QTest::newRow("1 white") << 1 << "White"
                             << QList<QColor>{QColor(255, 255, 255, 255), QColor(255, 255, 255, 178),
                                              QColor(255, 255, 255, 255), QColor(255, 255, 255, 255)};
    QTest::newRow("2 red") << 2 << "Red"
                           << QList<QColor>{QColor(230, 0, 0, 255), QColor(241, 142, 137, 127),
                                            QColor(234, 61, 61, 255), QColor(235, 108, 101, 255)};
    QTest::newRow("3 yellow") << 3 << "Yellow"
                              << QList<QColor>{QColor(242, 211, 5, 255), QColor(231, 202, 5, 127),
                                               QColor(216, 190, 20, 255), QColor(238, 210, 23, 255)};
    QTest::newRow("4 blue") << 4 << "Blue"
                            << QList<QColor>{QColor(103, 178, 255, 255), QColor(61, 139, 220, 166),
                                             QColor(68, 125, 249, 255), QColor(120, 186, 255, 255)};
    QTest::newRow("5 gray") << 5 << "Gray"
                            << QList<QColor>{QColor(153, 153, 153, 255), QColor(96, 100, 104, 127),
                                             QColor(101, 101, 101, 255), QColor(154, 154, 154, 255)};
    QTest::newRow("6 black") << 6 << "Black"
                             << QList<QColor>{QColor(94, 94, 94, 255), QColor(57, 56, 56, 127), QColor(51, 51, 51, 255),
                                              QColor(77, 77, 77, 255)};
    // Out of the table: named and drawn as the first colour.
    QTest::newRow("7 as green") << 7 << "Green" << green;
    // With 7 and -1 both falling back to index 0, values on either side of the 0..6 range behave
    // alike.
    QTest::newRow("-1 as green") << -1 << "Green" << green;
}

void TestMapPointEdit::colorTable()
{
    QFETCH(int, nIndex);
    QFETCH(QString, strName);
    QFETCH(QList<QColor>, lstColors);
    // Both lookups are static, so the table is checked without building a dialog.
    QCOMPARE(MapPointEdit::GetColorName(nIndex), strName);
    QColor border, fill, selectedBorder, selectedFill;
    MapPointEdit::GetItemColors(nIndex, border, fill, selectedBorder, selectedFill);
    // Compares rgba() values, so alpha counts and only the 32-bit colour matters, not how each
    // QColor was specified.
    QCOMPARE(border.rgba(), lstColors.at(0).rgba());
    QCOMPARE(fill.rgba(), lstColors.at(1).rgba());
    QCOMPARE(selectedBorder.rgba(), lstColors.at(2).rgba());
    QCOMPARE(selectedFill.rgba(), lstColors.at(3).rgba());
}

void TestMapPointEdit::form()
{
    QVERIFY2(m_oLobby.m_lId > 0, "the demo site has no hot point of Lobby Entrance");
    MapPointEdit dlg(m_oLobby);
    PointForm f(&dlg);
    QVERIFY(f.edtName && f.edtChannel && f.cbxColor && f.btnOk && f.btnCancel);
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Hot Spot Info"));
    // The stored name is UTF-8, so it is decoded the same way before comparing.
    QCOMPARE(f.edtName->text(), QString::fromUtf8(m_oLobby.m_strName.c_str()));
    QCOMPARE(f.edtName->maxLength(), 64);
    QCOMPARE(f.edtName->toolTip(), QStringLiteral("1 to 64 characters"));
    // The channel is shown, never edited here.
    QCOMPARE(f.edtChannel->text(), QStringLiteral("Lobby Entrance"));
    QVERIFY(!f.edtChannel->isEnabled());
    // The item data equals the row index, the same numbers the colour table uses, for example
    // "Gray" at row 5 carries 5.
    QCOMPARE(f.cbxColor->count(), 7);
    for (int i = 0; i < 7; ++i) {
        QCOMPARE(f.cbxColor->itemText(i), MapPointEdit::GetColorName(i));
        QCOMPARE(f.cbxColor->itemData(i).toInt(), i);
    }
}

void TestMapPointEdit::savesNameAndColor_data()
{
    // Written into the point before the dialog opens, so it decides which item the combo starts
    // on.
    QTest::addColumn<int>("nStored");       // the colour index the point comes with
    QTest::addColumn<QString>("strShown");  // the colour it opens on, empty for none
    QTest::addColumn<QString>("strChoose"); // the colour chosen, empty for none
    QTest::addColumn<QString>("strName");
    QTest::addColumn<int>("nSaved");

    QTest::newRow("red opens, gray saves 5") << 2 << "Red"
                                             << "Gray"
                                             << "Lobby Door" << 5;
    // Index 9 is outside 0..6, so no item is current: the text is empty and currentIndex is -1.
    // Pressing OK with nothing chosen still stores 0.
    QTest::newRow("index 9 opens with none, OK saves 0") << 9 << ""
                                                         << ""
                                                         << "Lobby Entrance" << 0;
    // Checks that a non-ASCII name survives the UTF-8 round trip through the store.
    QTest::newRow("black kept, Chinese name") << 6 << "Black"
                                              << "" << QStringLiteral("大厅入口 东") << 6;
}

void TestMapPointEdit::savesNameAndColor()
{
    QVERIFY2(m_oLobby.m_lId > 0, "the demo site has no hot point of Lobby Entrance");
    QFETCH(int, nStored);
    QFETCH(QString, strShown);
    QFETCH(QString, strChoose);
    QFETCH(QString, strName);
    QFETCH(int, nSaved);

    // A copy, so m_oLobby stays the untouched reference for the other comparisons.
    CEmapPointBean point = m_oLobby;
    point.m_nColor = nStored;
    MapPointEdit dlg(point);
    PointForm f(&dlg);
    QCOMPARE(f.cbxColor->currentText(), strShown);
    // An empty expected text must go with no current item, and a named colour with a real one.
    QCOMPARE(f.cbxColor->currentIndex() < 0, strShown.isEmpty());
    // An empty choice keeps whatever the dialog opened on, as in the "black kept" row.
    if (!strChoose.isEmpty())
        f.cbxColor->setCurrentText(strChoose);
    f.edtName->setText(strName);
    dlg.show();
    QSignalSpy spyFinished(&dlg, &QDialog::finished);
    f.btnOk->click();
    QCOMPARE(spyFinished.count(), 1);
    QCOMPARE(spyFinished.at(0).at(0).toInt(), int(QDialog::Accepted));
    // A successful save raises no message box at all.
    QVERIFY(m_pMessages->All().isEmpty());

    const CEmapPointBean stored = StoredPoint(m_oLobby.m_lId);
    QCOMPARE(stored.m_nColor, nSaved);
    QCOMPARE(QString::fromUtf8(stored.m_strName.c_str()), strName);
    // Everything else is saved as it came: the channel, the place, the map.
    QCOMPARE(stored.m_lLinkId, m_oLobby.m_lLinkId);
    QCOMPARE(stored.m_lParentId, m_oLobby.m_lParentId);
    QCOMPARE(stored.m_nX, m_oLobby.m_nX);
    QCOMPARE(stored.m_nY, m_oLobby.m_nY);
}

void TestMapPointEdit::refused_data()
{
    QTest::addColumn<QString>("strName");
    QTest::addColumn<int>("nFailCode"); // the library's answer to the save; 0 for none
    QTest::addColumn<int>("nCalls");    // saves asked of the library
    QTest::addColumn<QString>("strMessage");

    // An empty name is rejected before the library is asked, so no save call is made.
    QTest::newRow("empty name") << "" << 0 << 0 << "Please enter the hot spot name.";
    // These rows make the simulated library answer the one save with the given code, and the
    // dialog maps it to the text.
    QTest::newRow("name in use (2029)") << "Parking Lot" << 2029 << 1 << "The hot spot name already exists.";
    QTest::newRow("without the right (2026)")
        << "Lobby East" << 2026 << 1 << "You do not have device or operate permission.";
}

void TestMapPointEdit::refused()
{
    QVERIFY2(m_oLobby.m_lId > 0, "the demo site has no hot point of Lobby Entrance");
    QFETCH(QString, strName);
    QFETCH(int, nFailCode);
    QFETCH(int, nCalls);
    QFETCH(QString, strMessage);

    MapPointEdit dlg(m_oLobby);
    PointForm f(&dlg);
    f.edtName->setText(strName);
    // A colour change is added as well, so the check below shows that the colour was also left
    // unstored.
    f.cbxColor->setCurrentIndex(4);
    if (nFailCode != 0)
        SimControl::FailNext("EmapModifyElement", 1, nFailCode);
    // The counts are cleared after the failure is armed, so only calls made by the click are
    // counted.
    SimControl::ResetCallCounts();
    dlg.show();
    QSignalSpy spyFinished(&dlg, &QDialog::finished);
    f.btnOk->click();
    QCOMPARE(SimControl::CallCount("EmapModifyElement"), nCalls);
    // Exactly one message, of kind 0, is expected for each refusal.
    QCOMPARE(m_pMessages->All(), QStringList{strMessage});
    QCOMPARE(m_pMessages->Kinds(), QList<int>{0});
    // The dialog stays open with what the operator typed, and nothing is stored.
    QCOMPARE(spyFinished.count(), 0);
    QVERIFY(dlg.isVisible());
    QCOMPARE(f.edtName->text(), strName);
    const CEmapPointBean stored = StoredPoint(m_oLobby.m_lId);
    // Compares the raw std::string names, so any byte change would fail.
    QCOMPARE(stored.m_strName, m_oLobby.m_strName);
    QCOMPARE(stored.m_nColor, m_oLobby.m_nColor);
}

void TestMapPointEdit::closedWithoutSaving_data()
{
    QTest::addColumn<bool>("bTitleClose");
    QTest::newRow("Cancel") << false;
    QTest::newRow("title bar close") << true;
}

void TestMapPointEdit::closedWithoutSaving()
{
    QVERIFY2(m_oLobby.m_lId > 0, "the demo site has no hot point of Lobby Entrance");
    QFETCH(bool, bTitleClose);
    MapPointEdit dlg(m_oLobby);
    PointForm f(&dlg);
    f.edtName->setText(QStringLiteral("Renamed"));
    // Both the name and the colour are changed, so a stray save would show up in the store.
    f.cbxColor->setCurrentIndex(3);
    SimControl::ResetCallCounts();
    dlg.show();
    QSignalSpy spyFinished(&dlg, &QDialog::finished);
    if (bTitleClose)
        dlg.OnCloseWindow();
    else
        f.btnCancel->click();
    QCOMPARE(spyFinished.count(), 1);
    QCOMPARE(spyFinished.at(0).at(0).toInt(), int(QDialog::Rejected));
    // Neither way of closing may reach the library's save.
    QCOMPARE(SimControl::CallCount("EmapModifyElement"), 0);
    QCOMPARE(StoredPoint(m_oLobby.m_lId).m_strName, m_oLobby.m_strName);
}

void TestMapPointEdit::unreadableChannelLeavesBoxEmpty()
{
    QVERIFY2(m_oLobby.m_lId > 0, "the demo site has no hot point of Lobby Entrance");
    CEmapPointBean point = m_oLobby;
    // Points the link at a channel id the site cannot resolve, while the name and colour stay as
    // loaded.
    point.m_lLinkId = MakeChnId(999999, 7);
    MapPointEdit dlg(point);
    PointForm f(&dlg);
    QVERIFY(f.edtChannel->text().isEmpty());
    QCOMPARE(f.edtName->text(), QString::fromUtf8(m_oLobby.m_strName.c_str()));
    // A link that cannot be read does not stop the rest of the form from filling in.
    QVERIFY(f.cbxColor->currentIndex() >= 0);
}

// A grab for the eye, saved beside the data folder as emap_hot_spot_info.png: the hot point of
// "Lobby Entrance" with "Gray" chosen, under the client's look.
void TestMapPointEdit::grabForTheEye()
{
    QVERIFY2(m_oLobby.m_lId > 0, "the demo site has no hot point of Lobby Entrance");
    // The client's style must load and stays applied until this function returns, so the grab
    // shows the real look.
    ClientStyle style;
    QVERIFY(style.Loaded());
    MapPointEdit dlg(m_oLobby);
    PointForm f(&dlg);
    f.cbxColor->setCurrentText(QStringLiteral("Gray"));
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    // Choosing by text must land on the item whose data is 5, the same index the colour table
    // gives "Gray".
    QCOMPARE(f.cbxColor->currentData().toInt(), 5);
    QVERIFY(dlg.grab().save(testsupport::GrabPath(QStringLiteral("emap_hot_spot_info.png"))));
}

TORVEL_TEST_MAIN(TestMapPointEdit)
#include "tst_map_pointedit.moc"
