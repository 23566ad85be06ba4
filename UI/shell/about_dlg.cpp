/*
 * Builds the About box from the customized-info record: the product name in the title and label,
 * an optional web link, the mobile-app block and the client version. When the record gives no
 * version, a built-in text stands in. The build line is filled at construction but hidden, and an
 * event filter on both version labels reveals it on a double-click.
 */
#include "about_dlg.h"

#include "ui_about_dlg.h"

#include "ConfigBeans.h"
#include "ServiceManager.h"

#include <QDesktopServices>
#include <QEvent>
#include <QLabel>
#include <QUrl>

const char* const AboutDlg::kInternalVersion = "KPXSV100R001B13V3.2.0.11";
const char* const AboutDlg::kDefaultClientVersion = "Dravena_Mac-Z1101.1.0.0";

AboutDlg::AboutDlg(QWidget* parent) : DialogEx(parent), ui(new Ui::AboutDlg)
{
    ui->setupUi(this);
    ui->pushButton->setObjectName(QStringLiteral("LogoIcon"));
    ui->copyright->setObjectName(QStringLiteral("CopyrightIcon"));
    ui->okBtn->setObjectName(QStringLiteral("btnOk"));

    // A failed read leaves the defaults of the record, which the empty-text rules below cover.
    CCustomizedInfo custom;
    CServiceManager::GetInstance()->GetSysConfig(SYS_CFG_CUSTOMIZED, custom);
    const QString strProduct = QString::fromUtf8(custom.m_strProductName.c_str());
    const QString strWebUrl = QString::fromUtf8(custom.m_strWebUrl.c_str());
    const QString strWebText = QString::fromUtf8(custom.m_strWebText.c_str());
    const QString strClientVer = QString::fromUtf8(custom.m_strClientVersion.c_str());

    if (strWebText.isEmpty()) {
        ui->copyright->hide();
    } else {
        // The link label exists only when there is link text, and it goes in at index 1 of the
        // bottom-left layout.
        auto* pLink = new QLabel(this);
        pLink->setObjectName(QStringLiteral("lblWebLink"));
        if (!strWebUrl.isEmpty()) {
            // Both the address and the text are HTML-escaped, so a quote or angle bracket in the
            // record cannot break the anchor markup.
            pLink->setText(
                QStringLiteral("<a href = \"%1\"> %2</a>").arg(strWebUrl.toHtmlEscaped(), strWebText.toHtmlEscaped()));
            pLink->setOpenExternalLinks(true);
            connect(pLink, &QLabel::linkActivated, this, &AboutDlg::openUrl);
        } else {
            // Without an address the text is plain: nothing to open.
            pLink->setTextFormat(Qt::PlainText);
            pLink->setText(strWebText);
        }
        ui->leftBottomLayout->insertWidget(1, pLink);
    }

    // Any zero value hides both the app label and its QR code.
    if (custom.m_bMobileApp == 0) {
        ui->lblApp->hide();
        ui->QRCode->hide();
    }

    ui->lblAppName->setText(strProduct);
    setWindowTitle(tr("About %1").arg(strProduct));
    connect(ui->okBtn, &QPushButton::clicked, this, &QWidget::close);

    ui->lblOutVer->setText(strClientVer.isEmpty() ? QString::fromLatin1(kDefaultClientVersion) : strClientVer);
    // __DATE__ and __TIME__ are fixed when this file is compiled, so the line tells when the
    // dialog's code was built.
    ui->lblBuildTime->setText(
        QStringLiteral("%1 Built on %2 %3")
            .arg(QLatin1String(kInternalVersion), QLatin1String(__DATE__), QLatin1String(__TIME__)));
    ui->lblBuildTime->hide();

    ui->lblVersion->installEventFilter(this);
    ui->lblOutVer->installEventFilter(this);

    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    adjustSize();
}

AboutDlg::~AboutDlg()
{
    delete ui;
}

bool AboutDlg::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == ui->lblVersion || watched == ui->lblOutVer) && event->type() == QEvent::MouseButtonDblClick) {
        ui->lblBuildTime->show();
        // adjustSize grows the dialog to fit the line that was just shown.
        adjustSize();
    }
    // Returning false passes every event on, so the labels still get their own clicks.
    return false;
}

void AboutDlg::openUrl(QString url)
{
    // TolerantMode accepts a loosely formed address from the record.
    QDesktopServices::openUrl(QUrl(url, QUrl::TolerantMode));
}
