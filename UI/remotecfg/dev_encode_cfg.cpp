#include "dev_encode_cfg.h"
#include "ui_dev_encode_cfg.h"

#include "pop_info.h"
#include "video_widget.h"
#include "widget_title.h"

#include "ServiceManager.h"

#include <QIntValidator>
#include <QListView>
#include <QSignalBlocker>

namespace {

const int kTabImage = 0;
const int kTabEncode = 1;

// Network cameras have one channel and get no channel choice.
bool IsSingleChannelCamera(int nDevType)
{
    return nDevType == 2 || nDevType == 36868;
}

} // namespace

CDevEncodeCfg::CDevEncodeCfg(QWidget* parent)
    : QDialog(parent), ui(new Ui_CDevEncodeCfg), m_nChnId(0), m_bImageLoaded(0), m_bEncodeLoaded(0)
{
    m_imageInfo.m_nBrightness = m_imageInfo.m_nSaturation = m_imageInfo.m_nContrast = 0;
    m_imageInfo.m_nSharpness = m_imageInfo.m_nNr2D = m_imageInfo.m_nNr3D = m_imageInfo.m_nRotate = 0;

    ui->setupUi(this);
    setObjectName(QStringLiteral("DialogBK"));
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    ui->widget->SetTitle(tr("Configuration"));
    ui->widget->HideMaxButton();

    const QList<QComboBox*> lstCombos = {
        ui->oEncodeFormCombo_1, ui->oResolutionCombo_1, ui->oFrameRateCombo_1,  ui->oEncodeModeCombo_1,
        ui->oGopCombo_1,        ui->oUcodeCombo,        ui->oEncodeFormCombo_2, ui->oResolutionCombo_2,
        ui->oFrameRateCombo_2,  ui->oEncodeModeCombo_2, ui->oGopCombo_2,        ui->oUcodeCombo2,
        ui->oEncodeFormCombo_3, ui->oResolutionCombo_3, ui->oFrameRateCombo_3,  ui->oEncodeModeCombo_3,
        ui->oGopCombo_3,        ui->oUcodeCombo3,       ui->oDateFmtCombo,      ui->oTimeFmtCombo,
        ui->oAlignCombo,        ui->oFontSizecombo,     ui->oMirrorCombox,      ui->oNvrChanlistcombo};
    for (QComboBox* pCombo : lstCombos)
        pCombo->setView(new QListView(pCombo));

    // A customisation that cannot be read names the feature by its generic name.
    CCustomizedInfo custom;
    const bool bSmart = CServiceManager::GetInstance()->GetSysConfig(SYS_CFG_CUSTOMIZED, custom) == 0 &&
                        custom.m_strSmartEncodeName == "Smart Encoding";
    const QString strSmart = bSmart ? tr("Smart Encoding") : tr("D-Evud");
    ui->labelUcode->setText(strSmart);
    ui->labelUcode2->setText(strSmart);
    ui->labelUcode3->setText(strSmart);

    ui->oNvrChanlistcombo->hide();
    ui->oNvrChanelgroup->hide();
    ui->oPeocountCbx->hide();

    for (CustomEdit* pEdit : {ui->oBitRatioEdit_1, ui->oBitRatioEdit_2, ui->oBitRatioEdit_3})
        pEdit->SetNumRange(16384, 128);
    for (CustomEdit* pEdit : {ui->oIFrameGapEdit_1, ui->oIFrameGapEdit_2, ui->oIFrameGapEdit_3})
        pEdit->SetNumRange(250, 5);

    ui->tableWidget->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui->tableWidget->setSelectionBehavior(QAbstractItemView::SelectRows);
    ui->tableWidget->setSelectionMode(QAbstractItemView::SingleSelection);
    ui->XAxisEdit->setValidator(new QIntValidator(0, 9999, ui->XAxisEdit));
    ui->YAxisEdit->setValidator(new QIntValidator(0, 9999, ui->YAxisEdit));

    // The OSD page is built but not offered; removing the current tab makes "Encoding" current.
    ui->tabWidget->removeTab(2);
    InitMirrorCombo();

    // Nothing is loaded yet, so there is nothing to save.
    ui->oEncodeCfgBtn->setEnabled(false);

    connect(ui->widget, &WidgetTitle::closeWdtSig, this, &CDevEncodeCfg::closeWdtSlot);
    connect(ui->tabWidget, &QTabWidget::currentChanged, this, &CDevEncodeCfg::OnTabIndexChanged);
}

CDevEncodeCfg::~CDevEncodeCfg()
{
    CServiceManager::GetInstance()->AvStopPlay(ui->frame_image->winId());
    ui->oLivePlayWidget->StopPreview(ui->oLivePlayWidget->winId());
    delete ui;
}

void CDevEncodeCfg::SetDevInfo(CDeviceBean& dev)
{
    m_devInfo = dev;
    CServiceManager::GetInstance()->DevGetChannelList(m_devInfo.m_lDevId, CHN_TYPE_VIDEO, 0xFFFFFFFFu, m_lstAllChn);

    const CChannelBean* pChn = nullptr;
    if (IsSingleChannelCamera(m_devInfo.m_nDevType)) {
        if (!m_lstAllChn.empty())
            pChn = &m_lstAllChn.front();
    } else {
        ui->oNvrChanlistcombo->show();
        ui->oNvrChanelgroup->show();
        ui->oReduction3Dlabel->hide();
        ui->oReduction3DSlider->hide();
        ui->oSubGroup->setTitle(tr("Sub Stream"));
        ui->oThirdGroup->setTitle(tr("Third Stream"));
        InitChannelCombo();
        if (!m_lstChn.empty())
            pChn = &m_lstChn.front();
    }
    // A camera whose channel list came back empty is as unusable as a recorder without an
    // online channel.
    if (!pChn) {
        ui->tabWidget->setEnabled(false);
        ShowFailure(tr("Failed to obtain channel info."));
        return;
    }
    m_nChnId = pChn->m_lChnId;
    if (LoadImageCfg() != 0)
        ShowFailure(tr("Failed to obtain configurations."));
}

void CDevEncodeCfg::InitChannelCombo()
{
    for (const CChannelBean& chn : m_lstAllChn) {
        if (chn.m_nStatus != 0)
            continue;
        m_lstChn.push_back(chn);
        ui->oNvrChanlistcombo->addItem(QString::fromStdString(chn.m_strChnName), static_cast<int>(m_lstChn.size() - 1));
    }
    connect(ui->oNvrChanlistcombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CDevEncodeCfg::OnChannelChanged);
}

void CDevEncodeCfg::closeWdtSlot()
{
    close();
}

void CDevEncodeCfg::OnChannelChanged(int)
{
    const int nPos = ui->oNvrChanlistcombo->currentData().toInt();
    if (nPos < 0 || nPos >= static_cast<int>(m_lstChn.size()))
        return;
    m_nChnId = std::next(m_lstChn.begin(), nPos)->m_lChnId;
    DisconnectPageSignals();
    m_bImageLoaded = 0;
    m_bEncodeLoaded = 0;
    ui->oEncodeCfgBtn->setEnabled(false);
    if (LoadImageCfg() != 0)
        ShowFailure(tr("Failed to obtain configurations."));
}

void CDevEncodeCfg::DisconnectPageSignals()
{
    for (QSlider* pSlider : {ui->oBrightnessSlider, ui->oSaturationSlider, ui->oContrastSlider, ui->oSharpnessSlider,
                             ui->oReduction2DSlider, ui->oReduction3DSlider})
        disconnect(pSlider, nullptr, this, nullptr);
    disconnect(ui->oMirrorCombox, nullptr, this, nullptr);
}

void CDevEncodeCfg::OnTabIndexChanged(int index)
{
    int nResult = 0;
    if (index == kTabImage && !m_bImageLoaded)
        nResult = LoadImageCfg();
    else if (index == kTabEncode && !m_bEncodeLoaded)
        nResult = LoadEncodeCfg();
    if (nResult != 0)
        ShowFailure(tr("Failed to obtain configurations."));
}

void CDevEncodeCfg::ShowFailure(const QString& strText)
{
    PopInfo::GetInstance()->ShowMsg(PopMsg(0, strText, std::string(), -1, std::string()));
}

// ---------------------------------------------------------------- image page

void CDevEncodeCfg::InitMirrorCombo()
{
    const QString strDegree(QChar(0x00B0));
    ui->oMirrorCombox->addItem(tr("Normal"), 0);
    ui->oMirrorCombox->addItem(tr("Flip Vertical"), 1);
    ui->oMirrorCombox->addItem(tr("Flip Horizontal"), 2);
    ui->oMirrorCombox->addItem(tr("180%1").arg(strDegree), 3);
    ui->oMirrorCombox->addItem(tr("90%1 Clockwise").arg(strDegree), 4);
    ui->oMirrorCombox->addItem(tr("90%1 Anti-clockwise").arg(strDegree), 5);
    ui->oMirrorCombox->setCurrentIndex(0);
}

int CDevEncodeCfg::LoadImageCfg()
{
    // Switching the tab here is the load's own doing: it must not run the tab handler, which
    // would load the page a second time.
    {
        const QSignalBlocker blocker(ui->tabWidget);
        ui->tabWidget->setCurrentIndex(kTabImage);
    }

    CServiceManager* pSvc = CServiceManager::GetInstance();
    if (pSvc->AvPlayLive(m_nChnId, ui->frame_image->winId(), 0) != 0)
        ShowFailure(tr("Media stream not ready."));
    if (pSvc->DevGetImageInfo(m_nChnId, m_imageInfo) != 0)
        return 1;
    m_bImageLoaded = 1;

    ui->oBrightnessSlider->setValue(m_imageInfo.m_nBrightness);
    ui->oSaturationSlider->setValue(m_imageInfo.m_nSaturation);
    ui->oContrastSlider->setValue(m_imageInfo.m_nContrast);
    ui->oSharpnessSlider->setValue(m_imageInfo.m_nSharpness);
    ui->oReduction2DSlider->setValue(m_imageInfo.m_nNr2D);
    ui->oReduction3DSlider->setValue(m_imageInfo.m_nNr3D);
    ui->oMirrorCombox->setCurrentIndex(m_imageInfo.m_nRotate);

    ConnectSlider(ui->oBrightnessSlider, &CDevEncodeCfg::brightChangedSlot, &CDevEncodeCfg::brightPressSlot,
                  &CDevEncodeCfg::brightReleaseSlot);
    ConnectSlider(ui->oSaturationSlider, &CDevEncodeCfg::saturationChangedSlot, &CDevEncodeCfg::saturationPressSlot,
                  &CDevEncodeCfg::saturationReleaseSlot);
    ConnectSlider(ui->oContrastSlider, &CDevEncodeCfg::contrastChangedSlot, &CDevEncodeCfg::contrastPressSlot,
                  &CDevEncodeCfg::contrastReleaseSlot);
    ConnectSlider(ui->oSharpnessSlider, &CDevEncodeCfg::sharpChangedSlot, &CDevEncodeCfg::sharpPressSlot,
                  &CDevEncodeCfg::sharpReleaseSlot);
    ConnectSlider(ui->oReduction2DSlider, &CDevEncodeCfg::denoise2DChangedSlot, &CDevEncodeCfg::denoise2DPressSlot,
                  &CDevEncodeCfg::denoise2DReleaseSlot);
    ConnectSlider(ui->oReduction3DSlider, &CDevEncodeCfg::denoise3DChangedSlot, &CDevEncodeCfg::denoise3DPressSlot,
                  &CDevEncodeCfg::denoise3DReleaseSlot);
    connect(ui->oMirrorCombox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CDevEncodeCfg::mirrorChangedSlot, Qt::UniqueConnection);
    return 0;
}

void CDevEncodeCfg::ConnectSlider(QSlider* pSlider, void (CDevEncodeCfg::*pChanged)(),
                                  void (CDevEncodeCfg::*pPressed)(), void (CDevEncodeCfg::*pReleased)())
{
    ReconnectChanged(pSlider, pChanged);
    connect(pSlider, &QSlider::sliderPressed, this, pPressed, Qt::UniqueConnection);
    connect(pSlider, &QSlider::sliderReleased, this, pReleased, Qt::UniqueConnection);
}

void CDevEncodeCfg::ReconnectChanged(QSlider* pSlider, void (CDevEncodeCfg::*pChanged)())
{
    connect(pSlider, &QSlider::valueChanged, this, pChanged, Qt::UniqueConnection);
}

void CDevEncodeCfg::SetImageCfg()
{
    m_imageInfo.m_nBrightness = ui->oBrightnessSlider->value();
    m_imageInfo.m_nSaturation = ui->oSaturationSlider->value();
    m_imageInfo.m_nContrast = ui->oContrastSlider->value();
    m_imageInfo.m_nSharpness = ui->oSharpnessSlider->value();
    m_imageInfo.m_nNr2D = ui->oReduction2DSlider->value();
    m_imageInfo.m_nNr3D = ui->oReduction3DSlider->value();
    // A rotation code the choice does not list stays as the device reported it until the
    // operator picks a mode.
    if (ui->oMirrorCombox->currentIndex() >= 0)
        m_imageInfo.m_nRotate = ui->oMirrorCombox->currentData().toInt();
    if (CServiceManager::GetInstance()->DevSetImageInfo(m_nChnId, m_imageInfo) != 0)
        ShowFailure(tr("Configuration Failed."));
}

// While a handle is dragged nothing is sent; its release sends the final position once.
void CDevEncodeCfg::brightPressSlot()
{
    disconnect(ui->oBrightnessSlider, &QSlider::valueChanged, this, &CDevEncodeCfg::brightChangedSlot);
}

void CDevEncodeCfg::brightReleaseSlot()
{
    ReconnectChanged(ui->oBrightnessSlider, &CDevEncodeCfg::brightChangedSlot);
    SetImageCfg();
}

void CDevEncodeCfg::brightChangedSlot()
{
    SetImageCfg();
}

void CDevEncodeCfg::saturationPressSlot()
{
    disconnect(ui->oSaturationSlider, &QSlider::valueChanged, this, &CDevEncodeCfg::saturationChangedSlot);
}

void CDevEncodeCfg::saturationReleaseSlot()
{
    ReconnectChanged(ui->oSaturationSlider, &CDevEncodeCfg::saturationChangedSlot);
    SetImageCfg();
}

void CDevEncodeCfg::saturationChangedSlot()
{
    SetImageCfg();
}

void CDevEncodeCfg::contrastPressSlot()
{
    disconnect(ui->oContrastSlider, &QSlider::valueChanged, this, &CDevEncodeCfg::contrastChangedSlot);
}

void CDevEncodeCfg::contrastReleaseSlot()
{
    ReconnectChanged(ui->oContrastSlider, &CDevEncodeCfg::contrastChangedSlot);
    SetImageCfg();
}

void CDevEncodeCfg::contrastChangedSlot()
{
    SetImageCfg();
}

void CDevEncodeCfg::sharpPressSlot()
{
    disconnect(ui->oSharpnessSlider, &QSlider::valueChanged, this, &CDevEncodeCfg::sharpChangedSlot);
}

void CDevEncodeCfg::sharpReleaseSlot()
{
    ReconnectChanged(ui->oSharpnessSlider, &CDevEncodeCfg::sharpChangedSlot);
    SetImageCfg();
}

void CDevEncodeCfg::sharpChangedSlot()
{
    SetImageCfg();
}

void CDevEncodeCfg::denoise2DPressSlot()
{
    disconnect(ui->oReduction2DSlider, &QSlider::valueChanged, this, &CDevEncodeCfg::denoise2DChangedSlot);
}

void CDevEncodeCfg::denoise2DReleaseSlot()
{
    ReconnectChanged(ui->oReduction2DSlider, &CDevEncodeCfg::denoise2DChangedSlot);
    SetImageCfg();
}

void CDevEncodeCfg::denoise2DChangedSlot()
{
    SetImageCfg();
}

void CDevEncodeCfg::denoise3DPressSlot()
{
    disconnect(ui->oReduction3DSlider, &QSlider::valueChanged, this, &CDevEncodeCfg::denoise3DChangedSlot);
}

void CDevEncodeCfg::denoise3DReleaseSlot()
{
    ReconnectChanged(ui->oReduction3DSlider, &CDevEncodeCfg::denoise3DChangedSlot);
    SetImageCfg();
}

void CDevEncodeCfg::denoise3DChangedSlot()
{
    SetImageCfg();
}

void CDevEncodeCfg::mirrorChangedSlot()
{
    SetImageCfg();
}

// ---------------------------------------------------------------- encoding page

int CDevEncodeCfg::LoadEncodeCfg()
{
    return 0;
}

void CDevEncodeCfg::SaveEncodeCfg() {}

void CDevEncodeCfg::on_oEncodeCfgBtn_clicked()
{
    SaveEncodeCfg();
}
