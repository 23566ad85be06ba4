/*
 * Maps five slider steps to library playback speeds through one table, so the slider range, the
 * speed codes and the shown names come from the same entries. Moving the slider emits the step's
 * speed and relabels it. Losing activation hides the pop-up.
 */
#include "video_speed.h"
#include "ui_video_speed.h"

#include "AvBeans.h"

#include <QEvent>

namespace {

struct SpeedStep
{
    int nSpeed;
    const char* pszName;
};

// Slider step -> library speed code and the name shown with an "x" behind it.
const SpeedStep kSteps[] = {{PLAYBACK_SPEED_NORMAL, "1"},
                            {PLAYBACK_SPEED_2X, "2"},
                            {PLAYBACK_SPEED_4X, "4"},
                            {PLAYBACK_SPEED_8X, "8"},
                            {PLAYBACK_SPEED_16X, "16"}};
// The number of table entries; the slider range and all three lookups are bounded by it.
const int kStepCount = static_cast<int>(sizeof(kSteps) / sizeof(kSteps[0]));

} // namespace

VideoSpeed::VideoSpeed(QWidget* parent) : QWidget(parent), ui(new Ui::VideoSpeed)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    installEventFilter(this);
    // Renamed after the form connected its slot by name; the names select the style sheet's looks.
    ui->frame->setObjectName(QStringLiteral("PopWindBackgroud"));
    ui->verticalSlider->setObjectName(QStringLiteral("playBackVerSlider"));
    // The range is 0 to 4 for five entries, with step 0 as normal speed at the bottom.
    ui->verticalSlider->setRange(0, kStepCount - 1);
}

VideoSpeed::~VideoSpeed()
{
    delete ui;
}

int VideoSpeed::StepToSpeed(int nStep)
{
    return nStep >= 0 && nStep < kStepCount ? kSteps[nStep].nSpeed : -1;
}

QString VideoSpeed::StepName(int nStep)
{
    return nStep >= 0 && nStep < kStepCount ? QString::fromLatin1(kSteps[nStep].pszName) : QString();
}

int VideoSpeed::SpeedToStep(int nSpeed)
{
    for (int i = 0; i < kStepCount; ++i) {
        // A linear search; a speed code that is not in the table gives -1.
        if (kSteps[i].nSpeed == nSpeed)
            return i;
    }
    return -1;
}

void VideoSpeed::SetStep(int nStep)
{
    ui->verticalSlider->setValue(nStep);
}

void VideoSpeed::on_verticalSlider_valueChanged(int nStep)
{
    const int nSpeed = StepToSpeed(nStep);
    // An out-of-range step emits nothing and leaves the old label.
    if (nSpeed < 0)
        return;
    emit setPlaySpeed(nSpeed);
    // Step 3, for example, shows "8x".
    ui->labelSpeed->setText(StepName(nStep) + QLatin1Char('x'));
}

bool VideoSpeed::eventFilter(QObject* watched, QEvent* event)
{
    // Only this widget's deactivation is swallowed after hiding; every other event goes to the
    // base filter.
    if (watched == this && event->type() == QEvent::WindowDeactivate) {
        hide();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
