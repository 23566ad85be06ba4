/*
 * Side panel that holds one AlarmRecordLinkPicture in a tab and relays signals both ways: picture
 * requests and resets go in, the picture result comes out.
 */
#include "alarm_record_link_action.h"

#include "alarm_record_link_picture.h"
#include "ui_alarm_record_link_action.h"

AlarmRecordLinkAction::AlarmRecordLinkAction(QWidget* parent)
    : QWidget(parent), ui(new Ui::AlarmRecordLinkAction), m_pPicture(nullptr)
{
    ui->setupUi(this);
    m_pPicture = new AlarmRecordLinkPicture(ui->tabWidget);
    ui->tabWidget->addTab(m_pPicture, tr("Image"));
    // Signals are connected to signals, so the page talks only to this panel.
    connect(this, &AlarmRecordLinkAction::openPictureSignal, m_pPicture, &AlarmRecordLinkPicture::openPictureSlot);
    connect(m_pPicture, &AlarmRecordLinkPicture::openPictureResultSignal, this,
            &AlarmRecordLinkAction::openPictureResultSignal);
    connect(this, &AlarmRecordLinkAction::ResetCtrlSignal, m_pPicture, &AlarmRecordLinkPicture::ResetCtrl);
}

AlarmRecordLinkAction::~AlarmRecordLinkAction()
{
    delete ui;
}
