// The About box (web link, versions, mobile-app block, build line), the customer-service cards
// and the exit notice.

#include "TestMain.h"
#include "about_dlg.h"
#include "custom_draw.h"
#include "customer_service_dlg.h"
#include "dialog_title.h"
#include "exit_dialog.h"

#include "ConfigBeans.h"
#include "SimControl.h"
#include "TestSite.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// Builds the customization record that the simulated service hands out. The mobile-app value goes
// in as given, and the version rows expect any non-zero value, 7 or -1 as well as 1, to show the
// app block.
CCustomizedInfo Customized(const std::string& strProduct, const std::string& strWebText, const std::string& strWebUrl,
                           const std::string& strClientVer, int nMobileApp)
{
    CCustomizedInfo info;
    info.m_strProductName = strProduct;
    info.m_strWebText = strWebText;
    info.m_strWebUrl = strWebUrl;
    info.m_strClientVersion = strClientVer;
    info.m_bMobileApp = nMobileApp;
    return info;
}

// Runs the dialog modally and ends it the way named: "ok", "close" (title bar) or "escape".
int EndDialog(QDialog* pDlg, const QString& strWay)
{
    // The click is queued with a zero delay so that it runs inside the nested loop of exec()
    // below, once the dialog is shown. A click sent before exec() would reach a dialog that is not
    // yet visible. Any way other than "ok" or "close" falls through to Escape.
    QTimer::singleShot(0, pDlg, [pDlg, strWay]() {
        if (strWay == QLatin1String("ok"))
            QTest::mouseClick(pDlg->findChild<QPushButton*>(QStringLiteral("btnOk")), Qt::LeftButton);
        else if (strWay == QLatin1String("close"))
            QTest::mouseClick(pDlg->findChild<QPushButton*>(QStringLiteral("FrameClose")), Qt::LeftButton);
        else
            QTest::keyClick(pDlg, Qt::Key_Escape);
    });
    // Returns the dialog's result code, which the callers compare with QDialog::Accepted or
    // QDialog::Rejected.
    return pDlg->exec();
}

bool MaxButtonShown(QDialog* pDlg)
{
    // Uses isVisible(), so the answer is false for any dialog not yet shown. Callers therefore ask
    // only after show().
    return pDlg->findChild<QPushButton*>(QStringLiteral("FrameMaxRestore"))->isVisible();
}

} // namespace

// Each test function, and each data row, gets a fresh TestSite in init(). cleanup() resets the
// simulated customization, so one row's product name, link or version never leaks into the next.
class TestAboutDialogs : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void aboutWebLink_data();
    void aboutWebLink();
    void aboutVersionAndApp_data();
    void aboutVersionAndApp();
    void aboutTitle_data();
    void aboutTitle();
    void aboutBuildLine_data();
    void aboutBuildLine();
    void aboutEnds_data();
    void aboutEnds();

    void cardIcon_data();
    void cardIcon();
    void cardPainting_data();
    void cardPainting();
    void customerServiceForm();
    void customerServiceEnds_data();
    void customerServiceEnds();

    void exitNoticeEnds_data();
    void exitNoticeEnds();

private:
    std::unique_ptr<testsupport::TestSite> m_pSite;
};

void TestAboutDialogs::init()
{
    m_pSite.reset(new testsupport::TestSite());
    QVERIFY(m_pSite->isValid());
}

void TestAboutDialogs::cleanup()
{
    // The customization is reset before the site goes, which is the reverse of the order init()
    // sets things up in.
    SimControl::ResetCustomizedInfo();
    m_pSite.reset();
}

void TestAboutDialogs::aboutWebLink_data()
{
    QTest::addColumn<QString>("strText");
    QTest::addColumn<QString>("strUrl");
    QTest::addColumn<QString>("strLabel"); // empty: no link label
    QTest::addColumn<bool>("bClickable");

    // The link label exists only when a text is given. It is clickable only when an address is
    // given too, so an address alone shows nothing.
    QTest::newRow("nothing") << ""
                             << ""
                             << "" << false;
    QTest::newRow("address without text") << ""
                                          << "https://torvel.example/"
                                          << "" << false;
    QTest::newRow("text without address") << "Torvel Online"
                                          << ""
                                          << "Torvel Online" << false;
    // The expected rich text is compared exactly, including the spaces around "=" and before the
    // text.
    QTest::newRow("text and address") << "Torvel Online"
                                      << "https://torvel.example/"
                                      << "<a href = \"https://torvel.example/\"> Torvel Online</a>" << true;
}

void TestAboutDialogs::aboutWebLink()
{
    QFETCH(QString, strText);
    QFETCH(QString, strUrl);
    QFETCH(QString, strLabel);
    QFETCH(bool, bClickable);

    // The customization must be in place before the dialog is constructed, because the checks
    // follow construction with no further update.
    SimControl::SetCustomizedInfo(Customized("Torvel", strText.toStdString(), strUrl.toStdString(), "", 0));
    AboutDlg dlg(nullptr);
    auto* pRow = dlg.findChild<QHBoxLayout*>(QStringLiteral("leftBottomLayout"));
    QVERIFY(pRow != nullptr);
    auto* pCopyright = dlg.findChild<QPushButton*>(QStringLiteral("CopyrightIcon"));
    QCOMPARE(pCopyright->isHidden(), strLabel.isEmpty());
    QCOMPARE(pRow->indexOf(pCopyright), 0);
    // Right after the copyright mark, before the stretch and OK.
    auto* pLink = qobject_cast<QLabel*>(pRow->itemAt(1)->widget());
    if (strLabel.isEmpty()) {
        QVERIFY(pLink == nullptr);
        // Without a link the row holds three items: the mark, the stretch and OK.
        QCOMPARE(pRow->count(), 3);
        return;
    }
    QVERIFY(pLink != nullptr);
    QCOMPARE(pLink->text(), strLabel);
    // A clickable link opens in the browser and is not plain text. A text without an address stays
    // plain, so it shows literally.
    QCOMPARE(pLink->openExternalLinks(), bClickable);
    QCOMPARE(pLink->textFormat() == Qt::PlainText, !bClickable);
}

void TestAboutDialogs::aboutVersionAndApp_data()
{
    QTest::addColumn<QString>("strClientVer");
    QTest::addColumn<int>("nMobileApp");
    QTest::addColumn<QString>("strShown");
    QTest::addColumn<bool>("bApp");

    // An empty version falls back to the default string, and a zero flag hides both the app label
    // and the QR code.
    QTest::newRow("defaults") << "" << 0 << "Dravena_Mac-Z1101.1.0.0" << false;
    QTest::newRow("own version, app") << "V3.2.0 build 7" << 1 << "V3.2.0 build 7" << true;
    QTest::newRow("any non-zero flag shows the app") << "V3" << 7 << "V3" << true;
    QTest::newRow("negative flag shows the app") << "" << -1 << "Dravena_Mac-Z1101.1.0.0" << true;
}

void TestAboutDialogs::aboutVersionAndApp()
{
    QFETCH(QString, strClientVer);
    QFETCH(int, nMobileApp);
    QFETCH(QString, strShown);
    QFETCH(bool, bApp);

    SimControl::SetCustomizedInfo(Customized("Torvel", "", "", strClientVer.toStdString(), nMobileApp));
    AboutDlg dlg(nullptr);
    QCOMPARE(dlg.findChild<QLabel*>(QStringLiteral("lblOutVer"))->text(), strShown);
    QCOMPARE(dlg.findChild<QLabel*>(QStringLiteral("lblApp"))->isHidden(), !bApp);
    // The app label and the QR code are shown or hidden together.
    QCOMPARE(dlg.findChild<QPushButton*>(QStringLiteral("QRCode"))->isHidden(), !bApp);
}

void TestAboutDialogs::aboutTitle_data()
{
    QTest::addColumn<QString>("strProduct");

    QTest::newRow("named") << "Torvel VMS";
    QTest::newRow("empty name") << "";
    QTest::newRow("chinese name") << QStringLiteral("托维尔");
}

void TestAboutDialogs::aboutTitle()
{
    QFETCH(QString, strProduct);

    // Passing the name through UTF-8 lets the Chinese row reach the window title and the label
    // unchanged.
    SimControl::SetCustomizedInfo(Customized(strProduct.toUtf8().toStdString(), "", "", "", 0));
    AboutDlg dlg(nullptr);
    QCOMPARE(dlg.windowTitle(), QStringLiteral("About ") + strProduct);
    QCOMPARE(dlg.findChild<QLabel*>(QStringLiteral("lblAppName"))->text(), strProduct);
    // The title bar, the fixed 424x240 size and the hidden maximize button are checked only after
    // show(), since MaxButtonShown() depends on visibility.
    dlg.show();
    QCOMPARE(dlg.findChild<DialogTitle*>()->GetTitle(), QStringLiteral("About ") + strProduct);
    QCOMPARE(dlg.size(), QSize(424, 240));
    QVERIFY(!MaxButtonShown(&dlg));
}

void TestAboutDialogs::aboutBuildLine_data()
{
    QTest::addColumn<QString>("strTarget");
    QTest::addColumn<bool>("bDouble");
    QTest::addColumn<bool>("bShown");

    // Only a double-click on the version caption or on the version text reveals the build line. A
    // single click, or a double-click elsewhere, leaves it hidden.
    QTest::newRow("double-click on the caption") << "lblVersion" << true << true;
    QTest::newRow("double-click on the version") << "lblOutVer" << true << true;
    QTest::newRow("single click on the version") << "lblOutVer" << false << false;
    QTest::newRow("double-click on the name") << "lblAppName" << true << false;
    QTest::newRow("double-click on the mobile app") << "lblApp" << true << false;
}

void TestAboutDialogs::aboutBuildLine()
{
    QFETCH(QString, strTarget);
    QFETCH(bool, bDouble);
    QFETCH(bool, bShown);

    SimControl::SetCustomizedInfo(Customized("Torvel", "", "", "", 1));
    AboutDlg dlg(nullptr);
    dlg.show();
    // Waits until the window is exposed so that the mouse events reach a mapped widget.
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    auto* pBuild = dlg.findChild<QLabel*>(QStringLiteral("lblBuildTime"));
    // The build line starts hidden in every row.
    QVERIFY(pBuild->isHidden());
    auto* pTarget = dlg.findChild<QLabel*>(strTarget);
    if (bDouble)
        QTest::mouseDClick(pTarget, Qt::LeftButton);
    else
        QTest::mouseClick(pTarget, Qt::LeftButton);
    QCOMPARE(pBuild->isVisible(), bShown);
    // The text is checked whether or not it is shown. It is a fixed prefix, then "Built on", a
    // three-letter month, a day padded with a space to two characters, a four-digit year and an
    // hh:mm:ss time.
    QVERIFY(QRegularExpression(QStringLiteral("^KPXSV100R001B13V3\\.2\\.0\\.11 Built on [A-Z][a-z]{2} [ \\d]\\d \\d{4} "
                                              "\\d{2}:\\d{2}:\\d{2}$"))
                .match(pBuild->text())
                .hasMatch());
}

void TestAboutDialogs::aboutEnds_data()
{
    QTest::addColumn<QString>("strWay");

    QTest::newRow("OK") << "ok";
    QTest::newRow("close button") << "close";
    QTest::newRow("escape") << "escape";
}

void TestAboutDialogs::aboutEnds()
{
    QFETCH(QString, strWay);

    AboutDlg dlg(nullptr);
    // Every way of ending the About box rejects it, OK included.
    QCOMPARE(EndDialog(&dlg, strWay), int(QDialog::Rejected));
    QVERIFY(!dlg.isVisible());
}

void TestAboutDialogs::cardIcon_data()
{
    QTest::addColumn<int>("nType");
    QTest::addColumn<QString>("strPath");

    // Kinds 1 to 4 each map to a picture. Kind 0, kinds past 4 and negative kinds have no path.
    QTest::newRow("none") << 0 << "";
    QTest::newRow("QQ") << 1 << ":/pic/service/custom_qq.png";
    QTest::newRow("WeChat") << 2 << ":/pic/service/custom_wechat.png";
    QTest::newRow("hot line") << 3 << ":/pic/service/custom_hotline.png";
    QTest::newRow("support") << 4 << ":/pic/service/custom_support.png";
    QTest::newRow("beyond the kinds") << 5 << "";
    QTest::newRow("negative") << -1 << "";
}

void TestAboutDialogs::cardIcon()
{
    QFETCH(int, nType);
    QFETCH(QString, strPath);

    CustomDraw card;
    card.SetType(nType);
    QCOMPARE(card.GetIconPath(), strPath);
    // A non-empty path must also load as a resource, so a renamed picture fails here rather than
    // painting blank.
    if (!strPath.isEmpty())
        QVERIFY(!QPixmap(strPath).isNull());
}

void TestAboutDialogs::cardPainting_data()
{
    QTest::addColumn<int>("nType");

    QTest::newRow("no picture") << 0;
    QTest::newRow("unknown kind") << 9;
    QTest::newRow("hot line") << 3;
    QTest::newRow("support") << 4;
}

void TestAboutDialogs::cardPainting()
{
    QFETCH(int, nType);

    CustomDraw card;
    card.SetType(nType);
    // The size is the same 150x220 that the customer-service dialog gives its cards.
    card.resize(150, 220);
    // A dark background sets the light frame apart.
    QPalette palette = card.palette();
    palette.setColor(QPalette::Window, Qt::black);
    card.setPalette(palette);
    card.setAutoFillBackground(true);
    const QImage image = card.grab().toImage();

    const QPixmap icon = card.GetIconPath().isEmpty() ? QPixmap() : QPixmap(card.GetIconPath());
    // The frame's top edge runs through the middle of the picture, so it lies half the picture's
    // height down. With no picture it is row 0.
    const int nTop = icon.height() / 2;
    // The picture is centred on x = 149 / 2 = 74. A 64-wide picture, for example, would start at
    // 74 - 32 = 42.
    const int nLeft = 149 / 2 - icon.width() / 2;
    const QRgb frame = qRgb(0xEE, 0xEE, 0xEE);
    // The four edges, the top one through the middle of the picture.
    QCOMPARE(image.pixel(2, nTop), frame);
    QCOMPARE(image.pixel(147, nTop), frame);
    QCOMPARE(image.pixel(0, 200), frame);
    QCOMPARE(image.pixel(149, 200), frame);
    QCOMPARE(image.pixel(75, 219), frame);
    QCOMPARE(image.pixel(75, 100), qRgb(0, 0, 0));
    if (icon.isNull()) {
        // Without a picture there is nothing above the frame, and the top edge lies on row 0.
        QCOMPARE(nTop, 0);
        return;
    }
    // Above the top edge only the picture is drawn, centred on it.
    QCOMPARE(image.pixel(2, 0), qRgb(0, 0, 0));
    const QImage iconImage = icon.toImage();
    const QPoint ptCentre(iconImage.width() / 2, iconImage.height() / 2);
    // The grab has a filled background, so its pixels are opaque. The picture's centre pixel is
    // therefore compared with its alpha forced to full.
    QCOMPARE(image.pixel(nLeft + ptCentre.x(), ptCentre.y()), iconImage.pixel(ptCentre) | 0xff000000);
}

void TestAboutDialogs::customerServiceForm()
{
    CustomerServiceDlg dlg(nullptr);
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Customer Service"));
    // There are five labels with this object name, spelled as it stands.
    QCOMPARE(dlg.findChildren<QLabel*>(QStringLiteral("CustomLable")).size(), 5);
    // The card names and the icon paths pair up by index. The same order is the one the cards must
    // keep from left to right.
    const QStringList lstCards{"ctdHotLine", "ctdQQ", "ctdWeChat", "ctdSupport"};
    const QStringList lstIcons{":/pic/service/custom_hotline.png", ":/pic/service/custom_qq.png",
                               ":/pic/service/custom_wechat.png", ":/pic/service/custom_support.png"};
    for (int i = 0; i < lstCards.size(); ++i) {
        auto* pCard = dlg.findChild<CustomDraw*>(lstCards.at(i));
        QVERIFY(pCard != nullptr);
        QCOMPARE(pCard->GetIconPath(), lstIcons.at(i));
        QCOMPARE(pCard->size(), QSize(150, 220));
    }
    // The pointer is checked before the pixmap it points to is read.
    QVERIFY(dlg.findChild<QLabel*>(QStringLiteral("lblQQrcode"))->pixmap() != nullptr);
    QVERIFY(!dlg.findChild<QLabel*>(QStringLiteral("lblQQrcode"))->pixmap()->isNull());
    QVERIFY(!dlg.findChild<QLabel*>(QStringLiteral("lblWechatrcode"))->pixmap()->isNull());

    dlg.show();
    // The dialog shows at a fixed 658x278.
    QCOMPARE(dlg.size(), QSize(658, 278));
    QVERIFY(!MaxButtonShown(&dlg));
    // Cards left to right in their order.
    int nLastX = -1;
    for (const QString& strCard : lstCards) {
        const int nX = dlg.findChild<CustomDraw*>(strCard)->x();
        QVERIFY(nX > nLastX);
        nLastX = nX;
    }
}

void TestAboutDialogs::customerServiceEnds_data()
{
    QTest::addColumn<QString>("strWay");

    // The customer-service dialog is tested only for closing and Escape, and both must reject.
    QTest::newRow("close button") << "close";
    QTest::newRow("escape") << "escape";
}

void TestAboutDialogs::customerServiceEnds()
{
    QFETCH(QString, strWay);

    CustomerServiceDlg dlg(nullptr);
    QCOMPARE(EndDialog(&dlg, strWay), int(QDialog::Rejected));
}

void TestAboutDialogs::exitNoticeEnds_data()
{
    QTest::addColumn<QString>("strWay");
    QTest::addColumn<int>("nResult");

    // Only OK accepts the exit notice. Closing it or pressing Escape rejects it.
    QTest::newRow("OK") << "ok" << int(QDialog::Accepted);
    QTest::newRow("close button") << "close" << int(QDialog::Rejected);
    QTest::newRow("escape") << "escape" << int(QDialog::Rejected);
}

void TestAboutDialogs::exitNoticeEnds()
{
    QFETCH(QString, strWay);
    QFETCH(int, nResult);

    ExitDialog dlg(nullptr);
    QVERIFY(dlg.findChild<QPushButton*>(QStringLiteral("PopIcon")) != nullptr);
    QCOMPARE(dlg.findChild<QLabel*>(QStringLiteral("Poplabel"))->text(),
             QStringLiteral("The program has been running!"));
    // The flags must be exactly a frameless top-level window, with no other hints.
    QCOMPARE(dlg.windowFlags(), Qt::WindowFlags(Qt::Window | Qt::FramelessWindowHint));
    // OK accepts although the button is no longer called by the name it was connected by.
    QCOMPARE(EndDialog(&dlg, strWay), nResult);
}

TORVEL_TEST_MAIN(TestAboutDialogs)
#include "tst_about_dialogs.moc"
