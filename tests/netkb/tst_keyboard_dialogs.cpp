// The keyboard-number edit dialogs: the streams offered by the camera's device, the number
// tests of OK (empty, duplicate, out of range) and the record they hand back.

#include "TestMain.h"
#include "custom_edit.h"
#include "keyboard_cam_modify_dlg.h"
#include "keyboard_xwwall_mod_dlg.h"

#include "KeyboardTestSupport.h"
#include "SimControl.h"
#include "TestSite.h"
#include "UiWatch.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace netkbtest;

namespace {

// The texts of the stream combo box, in order.
QStringList Streams(QDialog* pDlg)
{
    auto* pBox = pDlg->findChild<QComboBox*>(QStringLiteral("cbxStreamType"));
    QStringList lst;
    for (int i = 0; i < pBox->count(); ++i)
        lst << pBox->itemText(i);
    return lst;
}

CustomEdit* NumberField(QDialog* pDlg)
{
    // The keyboard-number field, found by its object name.
    return pDlg->findChild<CustomEdit*>(QStringLiteral("keyboardCode"));
}

void ClickOk(QDialog* pDlg)
{
    // A real click on OK, so the dialog runs its own number checks before it accepts.
    pDlg->findChild<QPushButton*>(QStringLiteral("btnPublic"))->click();
}

// The numbers of the camera list on the demo site: 1 the recorder, 2 the dome, 3 the fisheye.
const QList<int> kCameraNumbers{1, 2, 3};

} // namespace

// Each test opens a logged-in session with its messages watched. cleanup() clears any injected
// fault before closing, so an unused FailNext cannot carry into the next test.
class TestKeyboardDialogs : public KeyboardTestCase
{
    Q_OBJECT

private slots:
    void init() { QVERIFY(OpenSession()); }
    void cleanup()
    {
        SimControl::ClearFaults();
        CloseSession();
    }

    void cameraEntryShown()
    {
        KeyboardCamModifyDlg dlg;
        CNetKBCameraInfo info;
        info.nKeyboardNo = 1;
        info.nStreamType = 2;
        // The group number goes in the upper 32 bits and the device id in the lower ones.
        info.llCameraId = GroupCamera(2, "NVR-HQ");
        // The second argument lists the numbers in use, which OK checks for duplicates.
        dlg.SetCameraInfo(info, kCameraNumbers);
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Edit Item"));
        QCOMPARE(NumberField(&dlg)->text(), QStringLiteral("1"));
        auto* pName = dlg.findChild<QLineEdit*>(QStringLiteral("editPublic"));
        QCOMPARE(pName->text(), QStringLiteral("NVR-HQ"));
        QVERIFY(!pName->isEnabled());
        QCOMPARE(Streams(&dlg), (QStringList{"Main Stream", "Sub Stream", "Third Stream"}));
        // Index 2 is Third Stream, matching nStreamType 2.
        QCOMPARE(dlg.findChild<QComboBox*>()->currentIndex(), 2);
        // Unchanged, OK hands back the same entry.
        CNetKBCameraInfo sent;
        // The lambda copies the signalled entry into sent; the connection ends with the dialog.
        connect(&dlg, &KeyboardCamModifyDlg::sendCurrentCamInfo, this, [&sent](CNetKBCameraInfo i) { sent = i; });
        ClickOk(&dlg);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(sent, info);
    }

    void streamsByCount_data()
    {
        QTest::addColumn<int>("nStreams");
        QTest::addColumn<bool>("bFail");
        QTest::addColumn<QStringList>("lstStreams");
        const QStringList lstMain{"Main Stream"};
        // Counts 1 to 3 give that many entries; 0, 4 and a failed query each fall back to Main
        // Stream alone.
        QTest::newRow("none") << 0 << false << lstMain;
        QTest::newRow("one") << 1 << false << lstMain;
        QTest::newRow("two") << 2 << false << QStringList{"Main Stream", "Sub Stream"};
        QTest::newRow("three") << 3 << false << QStringList{"Main Stream", "Sub Stream", "Third Stream"};
        QTest::newRow("four") << 4 << false << lstMain;
        QTest::newRow("failed query") << 3 << true << lstMain;
    }

    void streamsByCount()
    {
        QFETCH(int, nStreams);
        QFETCH(bool, bFail);
        QFETCH(QStringList, lstStreams);
        const DEV_ID lCounter = DevNamed("Door Counter");
        // The simulator sets how many streams the Door Counter's channel reports.
        QCOMPARE(SimControl::SetChannelStreamCount(lCounter, nStreams), 0);
        if (bFail)
            SimControl::FailNext("DevGetMaxStreamNum", 1, 5023);
        KeyboardCamModifyDlg dlg;
        CNetKBCameraInfo info;
        info.nKeyboardNo = 8;
        info.llCameraId = GroupCamera(1, "Door Counter");
        // Its own number 8 is the only one in use.
        dlg.SetCameraInfo(info, {8});
        QCOMPARE(Streams(&dlg), lstStreams);
    }

    void streamTheDeviceNoLongerOffers()
    {
        KeyboardCamModifyDlg dlg;
        CNetKBCameraInfo info;
        info.nKeyboardNo = 2;
        info.nStreamType = 2;
        info.llCameraId = GroupCamera(1, "PTZ Dome");
        dlg.SetCameraInfo(info, kCameraNumbers);
        QCOMPARE(Streams(&dlg).size(), 2);
        // The entry asks for the third stream but PTZ Dome offers two, so the box falls back to
        // Main Stream and OK sends stream type 0.
        QCOMPARE(dlg.findChild<QComboBox*>()->currentText(), QStringLiteral("Main Stream"));
        CNetKBCameraInfo sent;
        connect(&dlg, &KeyboardCamModifyDlg::sendCurrentCamInfo, this, [&sent](CNetKBCameraInfo i) { sent = i; });
        ClickOk(&dlg);
        QCOMPARE(sent.nStreamType, 0);
    }

    void numberOnOk_data()
    {
        QTest::addColumn<bool>("bWall");
        QTest::addColumn<QString>("strTyped");
        QTest::addColumn<int>("nSent"); // -1: refused
        QTest::addColumn<QString>("strMessage");
        const QString strDuplicate = QStringLiteral("The keyboard number already exists. Please try again.");
        // Camera entries use numbers {1, 2, 3} and own 2; wall entries use {1, 5} and own 1. A
        // number held only in the other list passes, because each dialog checks only its own list.
        QTest::newRow("camera, its own number") << false << "2" << 2 << QString();
        QTest::newRow("camera, another entry's") << false << "1" << -1 << strDuplicate;
        QTest::newRow("camera, a wall's number") << false << "5" << 5 << QString();
        QTest::newRow("camera, empty") << false << "" << -1 << "Please enter a keyboard number.";
        QTest::newRow("camera, 0") << false << "0" << -1 << strDuplicate; // 1 is the recorder's
        QTest::newRow("camera, eight nines") << false << "99999999" << 99999999 << QString();
        QTest::newRow("wall, its own number") << true << "1" << 1 << QString();
        QTest::newRow("wall, another entry's") << true << "5" << -1 << strDuplicate;
        QTest::newRow("wall, a camera's number") << true << "2" << 2 << QString();
        QTest::newRow("wall, empty") << true << "" << -1 << "Please input a keyboard number.";
        // 300 is sent as 254 and 0 as 1, so the wall number is brought into 1 to 254 instead of
        // being refused.
        QTest::newRow("wall, 300") << true << "300" << 254 << QString();
        QTest::newRow("wall, 0") << true << "0" << 1 << QString();
    }

    void numberOnOk()
    {
        QFETCH(bool, bWall);
        QFETCH(QString, strTyped);
        QFETCH(int, nSent);
        QFETCH(QString, strMessage);
        // Held through the shared DialogEx base, so either dialog is deleted at the end. nGot and
        // lIdGot stay -1 unless a send signal fires.
        std::unique_ptr<DialogEx> pDlg;
        int nGot = -1;
        long long lIdGot = -1;
        long long lId = 0;
        if (bWall) {
            auto* pWallDlg = new KeyboardXWWallModDlg;
            pDlg.reset(pWallDlg);
            CNetKBXWWallInfo info;
            info.llWallId = lId = WallNamed("TV Wall 1");
            info.nKeyboardNo = 1;
            pWallDlg->SetWallInfo(info, {1, 5});
            QCOMPARE(pDlg->findChild<QLineEdit*>(QStringLiteral("editPublic"))->text(),
                     QStringLiteral("ADU-01-TV Wall 1"));
            connect(pWallDlg, &KeyboardXWWallModDlg::sendCurrentWallInfo, this, [&](CNetKBXWWallInfo& i) {
                nGot = i.nKeyboardNo;
                lIdGot = i.llWallId;
            });
        } else {
            auto* pCamDlg = new KeyboardCamModifyDlg;
            pDlg.reset(pCamDlg);
            CNetKBCameraInfo info;
            info.llCameraId = lId = GroupCamera(1, "PTZ Dome");
            info.nKeyboardNo = 2;
            pCamDlg->SetCameraInfo(info, kCameraNumbers);
            connect(pCamDlg, &KeyboardCamModifyDlg::sendCurrentCamInfo, this, [&](CNetKBCameraInfo i) {
                nGot = i.nKeyboardNo;
                lIdGot = i.llCameraId;
            });
        }
        // Shown, so that isVisible can tell a refused OK from a closed dialog.
        pDlg->show();
        // Typed, without the focus leaving the field.
        NumberField(pDlg.get())->setText(strTyped);
        ClickOk(pDlg.get());
        if (nSent < 0) {
            // A refusal shows exactly one message, of kind 1, and leaves the dialog open.
            QCOMPARE(m_pMessages->All(), QStringList{strMessage});
            QCOMPARE(m_pMessages->Kinds(), QList<int>{1});
            QVERIFY(pDlg->isVisible());
            QCOMPARE(nGot, -1);
        } else {
            QVERIFY(m_pMessages->All().isEmpty());
            QCOMPARE(pDlg->result(), int(QDialog::Accepted));
            QCOMPARE(nGot, nSent);
            // The id sent back is the one given; only the number may change.
            QCOMPARE(lIdGot, lId);
        }
    }

    void numberFieldTakesItsDigits()
    {
        KeyboardCamModifyDlg cam;
        KeyboardXWWallModDlg wall;
        NumberField(&cam)->clear();
        QTest::keyClicks(NumberField(&cam), QStringLiteral("12a345678901"));
        // The camera field drops the letter and keeps eight digits: 12a345678901 becomes 12345678.
        QCOMPARE(NumberField(&cam)->text(), QStringLiteral("12345678"));
        NumberField(&wall)->clear();
        QTest::keyClicks(NumberField(&wall), QStringLiteral("2549"));
        // The wall field keeps 254 of 2549, so the fourth digit is not taken.
        QCOMPARE(NumberField(&wall)->text(), QStringLiteral("254"));
    }
};

TORVEL_TEST_MAIN(TestKeyboardDialogs)
#include "tst_keyboard_dialogs.moc"
