/*
 * Runs the tag-naming dialog. SetTagInfo fills in the read-only time and the name before the
 * dialog is shown, and showing it puts the focus in the name box. OK accepts only when the name is
 * not empty; otherwise a message pops up and the dialog stays open. Cancel and the title bar's
 * close button both close it without accepting, so GetTagName means something only after an
 * accepted run.
 */
#include "playback_custom_tag.h"

#include "pop_info.h"
#include "ui_playback_custom_tag.h"

#include "CommonUtil.h"

PlaybackCustomTag::PlaybackCustomTag(QWidget* parent) : QDialog(parent), ui(new Ui::PlaybackCustomTag)
{
    ui->setupUi(this);
    // The dialog draws no system frame, so widgetTitle supplies its title and close button.
    setWindowFlags(Qt::Tool | Qt::BypassWindowManagerHint | Qt::FramelessWindowHint);
    ui->lineEdit_tagTime->setEnabled(false);
    ui->lineEdit_tagName->SetRule(1, 12, 1);
    ui->widgetTitle->HideMaxButton();
    ui->widgetTitle->SetTitle(tr("Add Tag"));
    connect(ui->btnOK, &QPushButton::clicked, this, &PlaybackCustomTag::OnBtnOk);
    connect(ui->btnCancel, &QPushButton::clicked, this, &PlaybackCustomTag::OnCancel);
    connect(ui->widgetTitle, &WidgetTitle::closeWdtSig, this, &PlaybackCustomTag::OnCancel);
    ui->btnCancel->setObjectName(QStringLiteral("btnCancel"));
    ui->btnOK->setObjectName(QStringLiteral("btnOk"));
}

PlaybackCustomTag::~PlaybackCustomTag()
{
    delete ui;
}

void PlaybackCustomTag::SetTagInfo(const QString& strName, N_TIME_T lTime)
{
    ui->lineEdit_tagTime->setText(QString::fromUtf8(CCommonUtil::GetLocalTimeString(lTime).c_str()));
    ui->lineEdit_tagName->setText(strName);
}

void PlaybackCustomTag::GetTagName(QString& strName) const
{
    strName = ui->lineEdit_tagName->text();
}

void PlaybackCustomTag::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    ui->lineEdit_tagName->setFocus(Qt::OtherFocusReason);
}

void PlaybackCustomTag::OnBtnOk()
{
    // An empty name leaves the dialog open, and the caller sees no result.
    if (ui->lineEdit_tagName->text().isEmpty()) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, tr("Please enter the tag name."), "", -1, ""));
        return;
    }
    accept();
}

void PlaybackCustomTag::OnCancel()
{
    close();
}
