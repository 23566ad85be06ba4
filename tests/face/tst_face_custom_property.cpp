// The panel of the members' custom attributes on the demo site (Attribute1-5, all enabled):
// its rows and buttons, presses on a row's text and on its buttons, the attribute event, and
// the rename dialog.

#include "FaceTrees.h"
#include "TestMain.h"
#include "UiWatch.h"
#include "face_customproperty.h"
#include "face_custompropertydlg.h"
#include "treemodel.h"
#include "treeviewex.h"
#include "txt_err_code.h"

#include "SimControl.h"
#include "TestSite.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace facepropertytests {

CServiceManager* Svc()
{
    return CServiceManager::GetInstance();
}

// Collects the first member of each button pair on the row whose data is nId, in the row's order.
// A missing row gives an empty list, so a comparison fails instead of dereferencing null.
QList<int> PropButtons(FaceCustomProperty* pPanel, int nId)
{
    QList<int> lst;
    if (const TreeItem* item = facetrees::RowOf(pPanel, nId)) {
        for (const TreeItemButton& button : item->m_lstButton)
            lst << button.first;
    }
    return lst;
}

// Reads attribute nId directly from the service, not through the panel. The return code is
// ignored, so a failed read yields a default-constructed property.
CCustomProperty Stored(int nId)
{
    CCustomProperty prop;
    Svc()->FaceGetPropertyInfo(nId, prop);
    return prop;
}

} // namespace facepropertytests

using namespace facepropertytests;
using namespace facetrees;
using testsupport::LoggedInSite;
using testsupport::Messages;
using testsupport::WhenShown;

class TestFaceCustomProperty : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void rows();
    void pressReadsFirst_data();
    void pressReadsFirst();
    void enableAndDisableFollowTheEvent();
    void renameKeepsTheFlag();
    void dialogRefusesAndKeeps();
    void onlyAttributeEventsRebuild_data();
    void onlyAttributeEventsRebuild();

private:
    std::unique_ptr<LoggedInSite> m_pSite;
    std::unique_ptr<Messages> m_pMessages;
};

void TestFaceCustomProperty::init()
{
    m_pSite.reset(new LoggedInSite);
    QVERIFY(m_pSite->isLoggedIn());
    m_pMessages.reset(new Messages);
}

// Watching stops before anything else is released, and injected faults are cleared before the site
// goes, so nothing from one test carries into the next.
void TestFaceCustomProperty::cleanup()
{
    testsupport::StopWatching();
    m_pMessages.reset();
    SimControl::ClearFaults();
    m_pSite.reset();
}

// An enabled row carries buttons {0, 2} with the disable hover icon. A disabled row carries {0, 1}
// with the enable icon. So the second slot holds whichever switch applies.
void TestFaceCustomProperty::rows()
{
    CCustomProperty prop = Stored(4);
    prop.m_bEnable = 0;
    QCOMPARE(Svc()->FaceEditProperty(prop), 0);
    // Attribute 4 was disabled before the panel existed, so the panel's first read already sees it
    // off.
    FaceCustomProperty panel;
    QCOMPARE(Texts(&panel), QStringList({"Attribute1", "Attribute2", "Attribute3", "Attribute4", "Attribute5"}));
    QCOMPARE(PropButtons(&panel, 1), QList<int>({0, 2}));
    QCOMPARE(PropButtons(&panel, 4), QList<int>({0, 1}));
    const TreeItem* item = RowOf(&panel, 1);
    QCOMPARE(item->m_lstButton.at(1).second, QStringLiteral(":/pic/button/disable_normal.png"));
    QCOMPARE(item->m_lstHoverIcon, QList<QString>({":/pic/button/edit_active.png", ":/pic/button/disable_active.png"}));
    QCOMPARE(RowOf(&panel, 4)->m_lstHoverIcon.at(1), QStringLiteral(":/pic/button/enable_active.png"));
    // Rows have no leading icon of their own.
    QVERIFY(item->m_strIcon.isEmpty());
}

// Every press reads the attribute once before acting. A press on the text (-1) never opens the
// dialog. A failed read stops each button. Only a successful read on the edit button opens the
// dialog.
void TestFaceCustomProperty::pressReadsFirst_data()
{
    QTest::addColumn<int>("nSlot");
    QTest::addColumn<bool>("bReadFails");
    QTest::addColumn<bool>("bOpens");
    QTest::newRow("beside the buttons") << -1 << false << false;
    QTest::newRow("beside the buttons, read fails") << -1 << true << false;
    QTest::newRow("edit, read fails") << 0 << true << false;
    QTest::newRow("disable, read fails") << 1 << true << false;
    QTest::newRow("edit") << 0 << false << true;
}

void TestFaceCustomProperty::pressReadsFirst()
{
    QFETCH(int, nSlot);
    QFETCH(bool, bReadFails);
    QFETCH(bool, bOpens);
    FaceCustomProperty panel;
    // The panel needs a size so that rows get a visual rect and buttons that PressRow can hit.
    panel.resize(300, 300);
    // Counts start here, so reads made while the panel was built are not counted.
    SimControl::ResetCallCounts();
    if (bReadFails)
        SimControl::FailNext("FaceGetPropertyInfo", 1, 8);
    bool bOpened = false;
    // Cancel closes the dialog without saving, which is why no edit is expected even in the row
    // where it opens.
    WhenShown<FaceCustomPropertyDlg>([&bOpened](FaceCustomPropertyDlg* pDlg) {
        bOpened = true;
        pDlg->findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
    });
    PressRow(&panel, 2, nSlot);
    // There is exactly one read per press, whatever the slot and whether the read failed.
    QCOMPARE(SimControl::CallCount("FaceGetPropertyInfo"), 1);
    QCOMPARE(bOpened, bOpens);
    QCOMPARE(SimControl::CallCount("FaceEditProperty"), 0);
    if (bReadFails) {
        // A failed read shows one message of kind 0 with the text of code 8.
        QCOMPARE(m_pMessages->All(), QStringList({TxtErrCode::GetInstance()->GetErrorText(8)}));
        QCOMPARE(m_pMessages->Kinds(), QList<int>({0}));
    } else {
        QVERIFY(m_pMessages->All().isEmpty());
    }
    // Attribute 2 stays enabled in every row: a failed read stops the disable button before any
    // edit.
    QCOMPARE(Stored(2).m_bEnable, 1);
}

void TestFaceCustomProperty::enableAndDisableFollowTheEvent()
{
    FaceCustomProperty panel;
    panel.resize(300, 300);
    SimControl::ResetCallCounts();
    // Slot 1 of an enabled row is the disable button. The store flips to 0 at once and the name is
    // kept.
    PressRow(&panel, 2, 1);
    QCOMPARE(Stored(2).m_bEnable, 0);
    QCOMPARE(Stored(2).m_strName, std::string("Attribute2"));
    // Nothing redrawn by the press itself: the row changes with the library's event.
    QCOMPARE(SimControl::CallCount("GetAllCustomProperty"), 0);
    QCOMPARE(PropButtons(&panel, 2), QList<int>({0, 2}));
    SettleEvents();
    // Only after the event is delivered is the row rebuilt with the enable button, giving {0, 1}.
    QCOMPARE(PropButtons(&panel, 2), QList<int>({0, 1}));

    // The same slot now holds the enable button, so the same press turns the attribute back on.
    PressRow(&panel, 2, 1);
    QCOMPARE(Stored(2).m_bEnable, 1);
    SettleEvents();
    QCOMPARE(PropButtons(&panel, 2), QList<int>({0, 2}));

    // A refused change leaves the row as it was.
    SimControl::FailNext("FaceEditProperty", 1, 8);
    PressRow(&panel, 2, 1);
    SettleEvents();
    QCOMPARE(Stored(2).m_bEnable, 1);
    QCOMPARE(PropButtons(&panel, 2), QList<int>({0, 2}));
    // Only the refused edit produced a message; the two successful presses left none.
    QCOMPARE(m_pMessages->All(), QStringList({TxtErrCode::GetInstance()->GetErrorText(8)}));
}

// Attribute 3 is disabled before the panel exists. Renaming it through the dialog must not
// re-enable it.
void TestFaceCustomProperty::renameKeepsTheFlag()
{
    CCustomProperty prop = Stored(3);
    prop.m_bEnable = 0;
    QCOMPARE(Svc()->FaceEditProperty(prop), 0);
    FaceCustomProperty panel;
    panel.resize(300, 300);
    // Drains the event of that edit, so that a late rebuild does not interfere with the press
    // below.
    SettleEvents();
    QString strShown;
    WhenShown<FaceCustomPropertyDlg>([&strShown](FaceCustomPropertyDlg* pDlg) {
        QCOMPARE(pDlg->windowTitle(), QStringLiteral("Custom Attribute"));
        auto* pEdit = pDlg->findChild<QLineEdit*>(QStringLiteral("lineEdit"));
        strShown = pEdit->text();
        // A non-ASCII name checks that the text makes the round trip through std::string into the
        // store and back as UTF-8.
        pEdit->setText(QStringLiteral("身高 Height"));
        pDlg->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
    });
    PressRow(&panel, 3, 0);
    QCOMPARE(strShown, QStringLiteral("Attribute3"));
    QCOMPARE(QString::fromStdString(Stored(3).m_strName), QStringLiteral("身高 Height"));
    QCOMPARE(Stored(3).m_bEnable, 0);
    SettleEvents();
    // The row is looked up again by its id after the rebuild, and its displayed text must be the
    // new name.
    QCOMPARE(ModelOf(&panel)->GetItemIndex(RowOf(&panel, 3)).data().toString(), QStringLiteral("身高 Height"));
    QCOMPARE(PropButtons(&panel, 3), QList<int>({0, 1}));
}

// The dialog is driven on its own, without the panel. An empty name is refused before any store
// call. A refused store call keeps the dialog open with the typed text. A retry then saves and
// accepts.
void TestFaceCustomProperty::dialogRefusesAndKeeps()
{
    CCustomProperty prop = Stored(1);
    SimControl::ResetCallCounts();
    FaceCustomPropertyDlg dlg(prop);
    dlg.show();
    auto* pEdit = dlg.findChild<QLineEdit*>(QStringLiteral("lineEdit"));
    auto* pOk = dlg.findChild<QPushButton*>(QStringLiteral("btnOk"));
    pEdit->clear();
    pOk->click();
    QCOMPARE(m_pMessages->All(), QStringList({"Please enter a name."}));
    QCOMPARE(SimControl::CallCount("FaceEditProperty"), 0);

    SimControl::FailNext("FaceEditProperty", 1, 8);
    pEdit->setText(QStringLiteral("Badge"));
    pOk->click();
    QVERIFY(dlg.isVisible());
    QCOMPARE(pEdit->text(), QStringLiteral("Badge"));
    QCOMPARE(m_pMessages->All().last(), TxtErrCode::GetInstance()->GetErrorText(8));
    // Two messages of kind 0: the empty-name refusal and the text of code 8.
    QCOMPARE(m_pMessages->Kinds(), QList<int>({0, 0}));
    // The same name as stored still saves.
    pEdit->setText(QStringLiteral("Attribute1"));
    pOk->click();
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    // Two calls: the refused one and the final one. The empty name never reached the store.
    QCOMPARE(SimControl::CallCount("FaceEditProperty"), 2);
}

// nType is the event type raised on the face library group, named by the row tags. Only the
// attribute change is expected to reload the custom properties.
void TestFaceCustomProperty::onlyAttributeEventsRebuild_data()
{
    QTest::addColumn<int>("nType");
    QTest::addColumn<int>("nRebuilds");
    QTest::newRow("attributes changed") << 80 << 1;
    QTest::newRow("library changed") << 79 << 0;
    QTest::newRow("members changed") << 81 << 0;
}

void TestFaceCustomProperty::onlyAttributeEventsRebuild()
{
    QFETCH(int, nType);
    QFETCH(int, nRebuilds);
    FaceCustomProperty panel;
    SimControl::ResetCallCounts();
    // Members changed events carry a list; an empty one is enough here.
    SimControl::RaiseEvent(EVENT_GROUP_FACE_LIB, CEventBean(nType, 0, 0));
    SettleEvents();
    // Calls to GetAllCustomProperty count the panel's rebuilds.
    QCOMPARE(SimControl::CallCount("GetAllCustomProperty"), nRebuilds);
}

TORVEL_TEST_MAIN(TestFaceCustomProperty)
#include "tst_face_custom_property.moc"
