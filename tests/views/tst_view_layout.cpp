// The layout strip of the view editor: the four buttons and what they send, and the pop-up,
// whose choices reach the owner through its own signal only.

#include "TestMain.h"
#include "play_ctrl_layout.h"
#include "view_layout.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

// Declaring the enum lets QSignalSpy store it in a QVariant and give it back through value().
Q_DECLARE_METATYPE(VIDEO_LAYOUT_E)

class TestViewLayout : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void buttonsSendTheirLayout_data();
    void buttonsSendTheirLayout();
    void popupSendsThroughItsOwnSignal();
    void openingAndClosingSendsNothing();
};

void TestViewLayout::initTestCase()
{
    // Runtime registration, done once before any spy is built on a signal carrying this type.
    qRegisterMetaType<VIDEO_LAYOUT_E>("VIDEO_LAYOUT_E");
}

// Each row pairs a button object name with the layout value the picker's signal must carry when
// that button is clicked.
void TestViewLayout::buttonsSendTheirLayout_data()
{
    QTest::addColumn<QString>("strButton");
    QTest::addColumn<int>("nLayout");
    QTest::newRow("1") << "Screen1" << 0;
    QTest::newRow("4") << "Screen4_1" << 3;
    QTest::newRow("9") << "Screen9" << 11;
    QTest::newRow("16") << "Screen16" << 15;
}

void TestViewLayout::buttonsSendTheirLayout()
{
    QFETCH(QString, strButton);
    QFETCH(int, nLayout);
    ViewLayout picker;
    QSignalSpy spy(&picker, &ViewLayout::OnClickLayout);
    QPushButton* pBtn = nullptr;
    // Buttons with the same name may exist elsewhere in the picker; only one whose parent is named
    // PlayCtrlPanel is used, and if several match, the last one wins.
    for (QPushButton* p : picker.findChildren<QPushButton*>(strButton)) {
        if (p->parentWidget()->objectName() == QLatin1String("PlayCtrlPanel"))
            pBtn = p;
    }
    QVERIFY(pBtn);
    // Two clicks check that a repeated choice is sent again each time rather than being swallowed.
    pBtn->click();
    pBtn->click();
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(0).at(0).value<VIDEO_LAYOUT_E>(), static_cast<VIDEO_LAYOUT_E>(nLayout));
    QCOMPARE(spy.at(1).at(0).value<VIDEO_LAYOUT_E>(), static_cast<VIDEO_LAYOUT_E>(nLayout));
}

// A choice made in the pop-up fires only the pop-up's signal, while the picker's own signal stays
// silent.
void TestViewLayout::popupSendsThroughItsOwnSignal()
{
    ViewLayout picker;
    QSignalSpy spyPicker(&picker, &ViewLayout::OnClickLayout);
    QSignalSpy spyMenu(picker.m_pLayoutMenu, &PlayCtrlLayout::OnClickLayout);
    picker.m_pLayoutMenu->OnBtn64Clicked();
    QCOMPARE(spyMenu.count(), 1);
    QCOMPARE(spyMenu.at(0).at(0).value<VIDEO_LAYOUT_E>(), static_cast<VIDEO_LAYOUT_E>(20));
    QCOMPARE(spyPicker.count(), 0);
}

// The layout button toggles the pop-up: the first click shows it and the second hides it, and
// neither click emits a layout from the picker or the pop-up.
void TestViewLayout::openingAndClosingSendsNothing()
{
    ViewLayout picker;
    picker.show();
    // Waiting for exposure gives mapToGlobal real screen coordinates for the position check below.
    QVERIFY(QTest::qWaitForWindowExposed(&picker));
    QSignalSpy spyPicker(&picker, &ViewLayout::OnClickLayout);
    QSignalSpy spyMenu(picker.m_pLayoutMenu, &PlayCtrlLayout::OnClickLayout);
    QPushButton* pLayout = picker.findChild<QPushButton*>(QStringLiteral("btnLayout"));
    QVERIFY(picker.m_pLayoutMenu->isHidden());
    pLayout->click();
    QVERIFY(!picker.m_pLayoutMenu->isHidden());
    // Above the button.
    QVERIFY(picker.m_pLayoutMenu->geometry().bottom() < pLayout->mapToGlobal(QPoint(0, 0)).y());
    pLayout->click();
    QVERIFY(picker.m_pLayoutMenu->isHidden());
    QCOMPARE(spyPicker.count(), 0);
    QCOMPARE(spyMenu.count(), 0);
}

TORVEL_TEST_MAIN(TestViewLayout)
#include "tst_view_layout.moc"
