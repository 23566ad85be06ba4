/*
 * Tool bar of a picture panel: a form with six buttons and a page label. Getters let the panel
 * connect to them, and one switch changes the buttons between the normal look and the full-screen
 * look.
 */
#include "alarm_record_link_picture_ctrl.h"

#include "ui_alarm_record_link_picture_ctrl.h"

namespace {

// Square buttons of nSize pixels with the image centred once, no border, and a blue background
// under hover.
QString ButtonStyle(int nSize, const QString& strImage)
{
    return QStringLiteral("QPushButton{min-width:%1px;max-width:%1px;min-height:%1px;max-height:%1px;"
                          "background-image:url(%2);background-position:center;background-repeat:no-repeat;"
                          "border:none;}QPushButton:hover{background-color:#62a8f6;}")
        .arg(nSize)
        .arg(strImage);
}

} // namespace

AlarmRecordLinkPictureCtrl::AlarmRecordLinkPictureCtrl(QWidget* parent)
    : QWidget(parent), ui(new Ui::AlarmRecordLinkPictureCtrl)
{
    ui->setupUi(this);
    ui->lblPage->setObjectName(QStringLiteral("PicturePage"));
    // Starts in the smaller, normal look.
    SetFullScreenStyle(false);
}

AlarmRecordLinkPictureCtrl::~AlarmRecordLinkPictureCtrl()
{
    delete ui;
}

void AlarmRecordLinkPictureCtrl::SetFullScreenStyle(bool bFullScreen)
{
    // Only the size and the picture change between the looks; the hover colour stays the same.
    const int nSize = bFullScreen ? 40 : 24;
    ui->btnZoomin->setStyleSheet(
        ButtonStyle(nSize, bFullScreen ? ":/pic/play_ctrl/zoom_in.png" : ":/pic/button/zoom_in.png"));
    ui->btnZoomout->setStyleSheet(
        ButtonStyle(nSize, bFullScreen ? ":/pic/play_ctrl/zoom_out.png" : ":/pic/button/zoom_out.png"));
    ui->btnPrev->setStyleSheet(
        ButtonStyle(nSize, bFullScreen ? ":/pic/bigbtn/prev_fullscreen.png" : ":/pic/play_ctrl/prev_normal.png"));
    ui->btnNext->setStyleSheet(
        ButtonStyle(nSize, bFullScreen ? ":/pic/bigbtn/next_fullscreen.png" : ":/pic/play_ctrl/next_normal.png"));
    ui->btnSave->setStyleSheet(ButtonStyle(nSize, bFullScreen ? ":/pic/play_ctrl/save.png" : ":/pic/button/save.png"));
    ui->btnFullscreen->setStyleSheet(
        ButtonStyle(nSize, bFullScreen ? ":/pic/play_ctrl/restore_screen.png" : ":/pic/play_ctrl/full_screen.png"));
}

// The buttons and the label stay children of this widget; callers connect to them and set whether
// they are visible.
QPushButton* AlarmRecordLinkPictureCtrl::ZoomInButton() const
{
    return ui->btnZoomin;
}

QPushButton* AlarmRecordLinkPictureCtrl::ZoomOutButton() const
{
    return ui->btnZoomout;
}

QPushButton* AlarmRecordLinkPictureCtrl::PrevButton() const
{
    return ui->btnPrev;
}

QPushButton* AlarmRecordLinkPictureCtrl::NextButton() const
{
    return ui->btnNext;
}

QPushButton* AlarmRecordLinkPictureCtrl::SaveButton() const
{
    return ui->btnSave;
}

QPushButton* AlarmRecordLinkPictureCtrl::FullScreenButton() const
{
    return ui->btnFullscreen;
}

QLabel* AlarmRecordLinkPictureCtrl::PageLabel() const
{
    return ui->lblPage;
}
