#include "customer_service_dlg.h"

#include "ui_customer_service_dlg.h"

#include <QPixmap>

CustomerServiceDlg::CustomerServiceDlg(QWidget* parent) : DialogEx(parent), ui(new Ui::CustomerServiceDlg)
{
    ui->setupUi(this);
    // The base dialog keeps a one-pixel margin around its content; the row of fixed-size cards
    // gives that pixel back so that the dialog keeps its fixed 658 x 278.
    const QMargins margins = ui->cardLayout->contentsMargins();
    ui->cardLayout->setContentsMargins(margins - QMargins(1, 1, 1, 1));

    // The style sheet gives every contact value one look.
    ui->lblHotLineNum->setObjectName(QStringLiteral("CustomLable"));
    ui->lblQQLine->setObjectName(QStringLiteral("CustomLable"));
    ui->lblWeChat->setObjectName(QStringLiteral("CustomLable"));
    ui->lblSupportLine1->setObjectName(QStringLiteral("CustomLable"));
    ui->lblSupportMail->setObjectName(QStringLiteral("CustomLable"));

    ui->ctdQQ->SetType(1);
    ui->ctdHotLine->SetType(3);
    ui->ctdSupport->SetType(4);
    ui->ctdWeChat->SetType(2);

    ui->lblQQrcode->setPixmap(QPixmap(QStringLiteral(":/pic/service/custom_qqrcode.png")));
    ui->lblWechatrcode->setPixmap(QPixmap(QStringLiteral(":/pic/service/custom_wechatrcode.png")));
}

CustomerServiceDlg::~CustomerServiceDlg()
{
    delete ui;
}
