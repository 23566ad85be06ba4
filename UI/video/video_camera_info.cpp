/*
 * Fills the stream panel of one video window with figures read from the service. Frame rate, bit
 * rate and loss come from the window's statistics; compression type and picture size are read on
 * top. Each figure is shown as text, or as "--" when it cannot be read. SetCameraInfo stores its
 * arguments so that the timer's tick can repeat the same call. The tick stops the timer and the
 * call restarts it, so refreshing runs every kRefreshMs while the panel is shown and ends at the
 * first tick after it hides. Both close controls go through close(), so closeEvent emits wdtClosed
 * whichever one is used.
 */
#include "video_camera_info.h"
#include "svc_access.h"
#include "ui_video_camera_info.h"

#include "AvBeans.h"
#include "DeviceBeans.h"
#include "ServiceManager.h"
#include "widget_title.h"

#include <QCloseEvent>
#include <QTimer>

namespace {

// The text shown for any figure that cannot be read, and for a negative loss rate.
const char* const kNoFigure = "--";

} // namespace

VideoCameraInfo::VideoCameraInfo(QWidget* parent)
    : QWidget(parent), ui(new Ui::VideoCameraInfo), m_pTimer(nullptr), m_lChnId(0), m_hWnd(0), m_nWndId(0),
      m_nPlayType(0)
{
    ui->setupUi(this);
    // Renamed after the form connected its slots by name; the names select the style sheet's looks.
    ui->widget->setObjectName(QStringLiteral("PanelBackgroud5"));
    ui->btnResetPLR->setObjectName(QStringLiteral("CommandLinkBtn"));
    ui->btnCloseDlg->setObjectName(QStringLiteral("btnOk"));
    setObjectName(QStringLiteral("WidgetBK"));

    // A window of its own without the system frame; the title widget's close button stands in for
    // it.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);

    connect(ui->widgetTitle, &WidgetTitle::closeWdtSig, this, &VideoCameraInfo::closeWdtSlot);
    // Parented to the panel, so it is deleted with it; it only runs once SetCameraInfo has started
    // it.
    m_pTimer = new QTimer(this);
    connect(m_pTimer, &QTimer::timeout, this, &VideoCameraInfo::OnUpdateTimeout);

    ui->widgetTitle->HideMaxButton();
    ui->frame->setFrameShape(QFrame::NoFrame);
}

VideoCameraInfo::~VideoCameraInfo()
{
    delete ui;
}

QString VideoCameraInfo::BitRateText(int nBitRate)
{
    // Rates above 1000999 bit/s show in Mbps with two decimals, the rest as whole kbps rounded
    // down: 1500000 gives "1.50Mbps", 1000999 gives "1000kbps", 64000 gives "64kbps".
    if (nBitRate > 1000999) {
        const float fMbps = static_cast<float>(nBitRate) / 1000.0f / 1000.0f;
        return QString::number(fMbps, 'f', 2) + QStringLiteral("Mbps");
    }
    return QStringLiteral("%1kbps").arg(nBitRate / 1000);
}

QString VideoCameraInfo::LossRateText(int nLossRate)
{
    if (nLossRate < 0)
        return QString::fromLatin1(kNoFigure);
    // Hundredths of a percent, so 250 becomes "2.50%".
    const float fPercent = static_cast<float>(nLossRate) / 100.0f;
    return QString::number(fPercent, 'f', 2) + QLatin1Char('%');
}

int VideoCameraInfo::GetResolution(N_HWND hWnd, QString& strText)
{
    int nWidth = 0;
    int nHeight = 0;
    const int nRet = Svc()->AvVideoGetPictureSize(hWnd, nWidth, nHeight);
    if (nRet != 0)
        return nRet;
    strText = QStringLiteral("%1x%2").arg(nWidth).arg(nHeight);
    return 0;
}

int VideoCameraInfo::GetBitRate(N_HWND hWnd, QString& strText)
{
    CStreamStatBean stat;
    const int nRet = Svc()->AvVideoGetStatistics(hWnd, stat);
    if (nRet != 0)
        return nRet;
    strText = BitRateText(stat.m_nBitRate);
    return 0;
}

const QString& VideoCameraInfo::GetEncodeName(int nType)
{
    // Function-static, so the returned reference changes with the next call; a caller that needs
    // the name later copies it.
    static QString s_strName;
    switch (nType) {
    case VIDEO_ENC_MJPEG:
        s_strName = QStringLiteral("MJPEG");
        break;
    case VIDEO_ENC_H264:
        s_strName = QStringLiteral("H.264");
        break;
    case VIDEO_ENC_H265:
        s_strName = QStringLiteral("H.265");
        break;
    default:
        s_strName.clear();
        break;
    }
    return s_strName;
}

void VideoCameraInfo::SetCameraInfo(CHN_ID lChnId, N_HWND hWnd, int nWndId, int nPlayType)
{
    // Returning here without restarting the timer is what ends the refresh loop once the panel
    // hides.
    if (isHidden())
        return;
    m_lChnId = lChnId;
    m_hWnd = hWnd;
    m_nWndId = nWndId;
    m_nPlayType = nPlayType;

    QString strTitle = tr("Window %1").arg(nWndId + 1);
    const QString strNone = QString::fromLatin1(kNoFigure);
    QString strFrameRate = strNone;
    QString strResolution = strNone;
    QString strBitRate = strNone;
    QString strEncode = strNone;
    QString strLoss = strNone;

    CChannelBean chn;
    // Nothing playing, or a channel the service does not know, leaves every figure at "--" and the
    // title at the one-based window number.
    if (nPlayType != VIDEO_PLAY_NONE && Svc()->GetChnInfo(lChnId, chn) == 0) {
        strTitle = QString::fromStdString(chn.m_strChnName);
        CStreamStatBean stat;
        if (Svc()->AvVideoGetStatistics(hWnd, stat) == 0) {
            strFrameRate = QStringLiteral("%1fps").arg(stat.m_nFrameRate);
            strBitRate = BitRateText(stat.m_nBitRate);
            strLoss = LossRateText(stat.m_nLossRate);
            tagVideoEnc enEnc = VIDEO_ENC_UNKNOWN;
            // Its return is not checked; GetEncodeName gives empty text for any type other than
            // the three it names.
            Svc()->AvVideoGetEncodeType(hWnd, enEnc);
            strEncode = GetEncodeName(enEnc);
            // On failure the resolution keeps its "--".
            GetResolution(hWnd, strResolution);
        }
    }

    ui->widgetTitle->SetTitle(strTitle);
    ui->labFrameRate->setText(strFrameRate);
    ui->labResolution->setText(strResolution);
    ui->labBitRate->setText(strBitRate);
    ui->labEncForm->setText(strEncode);
    ui->labPLR->setText(strLoss);
    m_pTimer->start(kRefreshMs);
}

void VideoCameraInfo::OnUpdateTimeout()
{
    m_pTimer->stop();
    SetCameraInfo(m_lChnId, m_hWnd, m_nWndId, m_nPlayType);
}

void VideoCameraInfo::on_btnResetPLR_clicked()
{
    // Shows "0.00%" at once instead of waiting for the next refresh.
    if (Svc()->AvVideoResetLostPacketRate(m_hWnd) == 0)
        ui->labPLR->setText(LossRateText(0));
}

void VideoCameraInfo::on_btnCloseDlg_clicked()
{
    close();
}

void VideoCameraInfo::closeWdtSlot()
{
    close();
}

void VideoCameraInfo::closeEvent(QCloseEvent* event)
{
    emit wdtClosed();
    QWidget::closeEvent(event);
}
