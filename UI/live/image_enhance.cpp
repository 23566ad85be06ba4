#include "image_enhance.h"

#include "ServiceManager.h"
#include "image_slider.h"
#include "ui_image_enhance.h"

#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMutex>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QThreadPool>
#include <QtConcurrent>

#include <algorithm>
#include <atomic>
#include <iterator>

namespace {

const int kResetValue = 128;

// Sends run on the global pool and may start in any order. They pass one at a time through this
// gate, each with the ticket it got when it was made; a send that finds a later ticket already
// applied for its channel is dropped, so an older value never lands after a newer one.
struct SendGate
{
    QMutex mutex;
    QHash<long long, quint64> applied;
    std::atomic<quint64> nNextTicket{0};
};

SendGate& Gate()
{
    static SendGate s_gate;
    return s_gate;
}

// Owns its copies, so it never touches the dialog and may outlive it; the result is dropped.
void SendImageEnhanceInfo(long long lId, const CImageEnhanceInfo& info, quint64 nTicket)
{
    SendGate& gate = Gate();
    QMutexLocker lock(&gate.mutex);
    quint64& nApplied = gate.applied[lId];
    if (nApplied > nTicket)
        return;
    nApplied = nTicket;
    CServiceManager::GetInstance()->SetImageEnhanceInfo(lId, info);
}

} // namespace

ImageEnhance::ImageEnhance(long long lId, QWidget* parent)
    : DialogEx(parent), ui(new Ui::ImageEnhance), m_lId(lId), m_info()
{
    ui->setupUi(this);
    m_pSliders[0] = ui->BrightnessSlider;
    m_pSliders[1] = ui->ContrastSlider;
    m_pSliders[2] = ui->SaturationSlider;
    m_pSliders[3] = ui->SharpnessSlider;
    m_pFields[0] = ui->Brightness_value;
    m_pFields[1] = ui->Contrast_value;
    m_pFields[2] = ui->Saturation_value;
    m_pFields[3] = ui->Sharpness_value;

    // The slots are connected by the form's names; the style sheet addresses these.
    ui->downframe->setObjectName(QStringLiteral("PanelBackgroud2_4"));
    ui->btnClose->setObjectName(QStringLiteral("btnCancel"));
    for (ImageSlider* pSlider : m_pSliders)
        pSlider->setObjectName(QStringLiteral("sliderPublic"));
    ui->btndefaultvalue->setObjectName(QStringLiteral("btnFirst"));

    // A failure leaves the library's default record; nothing to tell the operator.
    CServiceManager::GetInstance()->GetImageEnhanceInfo(m_lId, m_info);
    m_pSliders[0]->setValue(m_info.m_nBrightness);
    m_pSliders[1]->setValue(m_info.m_nContrast);
    m_pSliders[2]->setValue(m_info.m_nSaturation);
    m_pSliders[3]->setValue(m_info.m_nSharpness);
    // The sliders keep the values within range; the record agrees with them from the start.
    m_info.m_nBrightness = m_pSliders[0]->value();
    m_info.m_nContrast = m_pSliders[1]->value();
    m_info.m_nSaturation = m_pSliders[2]->value();
    m_info.m_nSharpness = m_pSliders[3]->value();
    WriteValueFields();

    // Whole numbers from 0 to 255 only: a key that would leave anything else (such as the last 0
    // of "300") is refused. An integer validator would let "300" stand as unfinished input,
    // and Return takes the field as it stands.
    const QRegularExpression reValue(QStringLiteral("25[0-5]|2[0-4][0-9]|1[0-9][0-9]|[1-9]?[0-9]|"));
    for (QLineEdit* pField : m_pFields) {
        pField->setValidator(new QRegularExpressionValidator(reValue, pField));
        pField->installEventFilter(this);
    }
    // A drag reports its value once, when the handle is released.
    for (ImageSlider* pSlider : m_pSliders) {
        pSlider->setTracking(false);
        pSlider->setFocusPolicy(Qt::NoFocus);
    }
    ConnectValueSignals();
    SetToolTip();
}

ImageEnhance::~ImageEnhance()
{
    delete ui;
}

void ImageEnhance::ConnectValueSignals()
{
    for (QLineEdit* pField : m_pFields)
        connect(pField, &QLineEdit::editingFinished, this, &ImageEnhance::SetImageValue);
    for (ImageSlider* pSlider : m_pSliders)
        connect(pSlider, &QSlider::valueChanged, this, &ImageEnhance::SetImageEnhanceInfo);
}

void ImageEnhance::DisconnectValueSignals()
{
    for (QLineEdit* pField : m_pFields)
        disconnect(pField, &QLineEdit::editingFinished, this, &ImageEnhance::SetImageValue);
    for (ImageSlider* pSlider : m_pSliders)
        disconnect(pSlider, &QSlider::valueChanged, this, &ImageEnhance::SetImageEnhanceInfo);
}

void ImageEnhance::WriteValueFields()
{
    m_pFields[0]->setText(QStringLiteral("%1").arg(m_info.m_nBrightness));
    m_pFields[1]->setText(QStringLiteral("%1").arg(m_info.m_nContrast));
    m_pFields[2]->setText(QStringLiteral("%1").arg(m_info.m_nSaturation));
    m_pFields[3]->setText(QStringLiteral("%1").arg(m_info.m_nSharpness));
}

void ImageEnhance::StartSend()
{
    const quint64 nTicket = ++Gate().nNextTicket;
    QtConcurrent::run(QThreadPool::globalInstance(), SendImageEnhanceInfo, m_lId, m_info, nTicket);
}

void ImageEnhance::SetImageEnhanceInfo()
{
    SetToolTip();
    m_info.m_nBrightness = m_pSliders[0]->value();
    m_info.m_nContrast = m_pSliders[1]->value();
    m_info.m_nSaturation = m_pSliders[2]->value();
    m_info.m_nSharpness = m_pSliders[3]->value();
    WriteValueFields();
    StartSend();
}

void ImageEnhance::SetImageValue()
{
    // All four are read first: a slider that changes rewrites every field.
    int nValues[4];
    for (int i = 0; i < 4; ++i)
        nValues[i] = m_pFields[i]->text().toInt();
    for (int i = 0; i < 4; ++i)
        m_pSliders[i]->setValue(nValues[i]);
    SetImageEnhanceInfo();
}

void ImageEnhance::SetToolTip()
{
    for (ImageSlider* pSlider : m_pSliders)
        pSlider->setToolTip(QString::number(pSlider->value()));
}

void ImageEnhance::on_btndefaultvalue_clicked()
{
    // One send for the whole reset, not one per slider that moves.
    DisconnectValueSignals();
    for (ImageSlider* pSlider : m_pSliders)
        pSlider->setValue(kResetValue);
    m_info.m_nBrightness = m_info.m_nContrast = m_info.m_nSaturation = m_info.m_nSharpness = kResetValue;
    WriteValueFields();
    for (ImageSlider* pSlider : m_pSliders)
        pSlider->setToolTip(QString::number(kResetValue));
    StartSend();
    ConnectValueSignals();
}

void ImageEnhance::on_btnClose_clicked()
{
    reject();
}

bool ImageEnhance::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int nKey = static_cast<QKeyEvent*>(event)->key();
        const bool bField = std::find(std::begin(m_pFields), std::end(m_pFields), watched) != std::end(m_pFields);
        if (bField && (nKey == Qt::Key_Return || nKey == Qt::Key_Enter)) {
            SetImageValue();
            for (QLineEdit* pField : m_pFields)
                pField->clearFocus();
            return true;
        }
    }
    return DialogEx::eventFilter(watched, event);
}
