/*
 * Builds the sound pop-up and hides parts of it according to the constructor flags. It mirrors
 * state between its controls and the library: SetState pushes the library's state into the buttons
 * and sliders, while button clicks and slider moves call the library's open, close and volume
 * functions. A slider is enabled only while its device is on. Losing activation hides the pop-up.
 */
#include "video_volume.h"
#include "svc_access.h"
#include "ui_video_volume.h"

#include "ServiceManager.h"

#include <QEvent>

namespace {

// The top of both slider ranges, and so the highest volume ever sent to the library.
const int kMaxVolume = 255;

} // namespace

VideoVolume::VideoVolume(bool bShowSpeaker, bool bShowMic, QWidget* parent) : QWidget(parent), ui(new Ui::VideoVolume)
{
    ui->setupUi(this);
    // Renamed after the form connected its slots by name; the names select the style sheet's looks.
    ui->frame->setObjectName(QStringLiteral("PopWindBackgroud"));
    // Checkable, so each click hands the new on/off state to the clicked slot.
    ui->btnMic->setCheckable(true);
    ui->btnMic->setObjectName(QStringLiteral("Mic"));
    ui->btnSpeaker->setCheckable(true);
    ui->btnSpeaker->setObjectName(QStringLiteral("Speaker"));
    ui->sldSpeaker->setObjectName(QStringLiteral("hsliderPublic"));
    ui->sldMic->setObjectName(QStringLiteral("hsliderPublic"));

    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    ui->sldSpeaker->setRange(0, kMaxVolume);
    ui->sldSpeaker->setSingleStep(1);
    ui->sldMic->setRange(0, kMaxVolume);
    ui->sldMic->setSingleStep(1);

    // The on/off buttons belong to the two-part pop-up only: with one part the slider stands alone.
    if (!bShowMic) {
        ui->btnMic->hide();
        ui->sldMic->hide();
        ui->btnSpeaker->hide();
    }
    // Either flag being false hides both buttons, leaving only the other slider; both flags false
    // hide every control.
    if (!bShowSpeaker) {
        ui->btnSpeaker->hide();
        ui->sldSpeaker->hide();
        ui->btnMic->hide();
    }

    // Connected here rather than by name; these slots call the library for every value change,
    // whatever caused it.
    connect(ui->sldSpeaker, &QSlider::valueChanged, this, &VideoVolume::OnSldSpeakerValueChanged);
    connect(ui->sldMic, &QSlider::valueChanged, this, &VideoVolume::OnSldMicValueChanged);
    installEventFilter(this);
    adjustSize();
}

VideoVolume::~VideoVolume()
{
    delete ui;
}

void VideoVolume::SetState(bool bSpeakerOn, int nSpeakerVolume, bool bMicOn, int nMicVolume)
{
    // setChecked does not emit clicked, so filling the pop-up neither opens nor closes a device.
    ui->btnSpeaker->setChecked(bSpeakerOn);
    ui->sldSpeaker->setEnabled(bSpeakerOn);
    // setValue emits valueChanged when the value differs, so filling the pop-up also sends that
    // volume back to the library through the slots.
    ui->sldSpeaker->setValue(nSpeakerVolume);
    ui->btnMic->setChecked(bMicOn);
    ui->sldMic->setEnabled(bMicOn);
    ui->sldMic->setValue(nMicVolume);
    // The sliders' own values: a volume outside 0-255 has been clamped by the slider.
    ui->sldSpeaker->setToolTip(QString::number(ui->sldSpeaker->value()));
    ui->sldMic->setToolTip(QString::number(ui->sldMic->value()));
    UpdateButtonTips();
}

void VideoVolume::UpdateButtonTips()
{
    ui->btnMic->setToolTip(ui->btnMic->isChecked() ? tr("Turn MIC Off") : tr("Turn MIC On"));
    ui->btnSpeaker->setToolTip(ui->btnSpeaker->isChecked() ? tr("Turn Audio Off") : tr("Turn Audio On"));
}

void VideoVolume::on_btnSpeaker_clicked(bool bOn)
{
    if (bOn)
        Svc()->AvSpeakerOpen();
    else
        Svc()->AvSpeakerClose();
    // The library call's result is not checked; the slider follows the button regardless.
    ui->sldSpeaker->setEnabled(bOn);
    UpdateButtonTips();
}

void VideoVolume::on_btnMic_clicked(bool bOn)
{
    if (bOn)
        Svc()->AvMicOpen();
    else
        Svc()->AvMicClose();
    ui->sldMic->setEnabled(bOn);
    UpdateButtonTips();
}

void VideoVolume::OnSldSpeakerValueChanged(int nValue)
{
    ui->sldSpeaker->setToolTip(QString::number(nValue));
    // Keeps the pop-up active while the slider moves, so it does not close under the operator.
    ui->sldSpeaker->activateWindow();
    Svc()->AvSetSpeakerVolume(nValue);
}

void VideoVolume::OnSldMicValueChanged(int nValue)
{
    ui->sldMic->setToolTip(QString::number(nValue));
    // Does the same as the speaker slider: keeps the pop-up active, then sends the volume to the
    // library.
    ui->sldMic->activateWindow();
    Svc()->AvSetMicVolume(nValue);
}

bool VideoVolume::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == this && event->type() == QEvent::WindowDeactivate) {
        hide();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
