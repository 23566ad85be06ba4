/*
 * Configures one channel of a device on three pages, each loaded the first time its tab shows for
 * the current channel. Image settings are sent on every slider or rotation change. Encoding of up
 * to three streams is built from the device's capability and stream records and sent by the save
 * button. On-screen display content and style are sent on every edit. Stream(nType) maps stream
 * types 0, 1 and 2 to their controls, so one handler serves every stream. SetDevInfo picks the
 * channel and loads the image page. A channel change disconnects the pages' signals, clears the
 * loaded flags and reloads; each load connects its signals only after filling.
 */
#include "dev_encode_cfg.h"
#include "ui_dev_encode_cfg.h"

#include "custom_combo_box.h"
#include "my_messag_box.h"
#include "pop_info.h"
#include "table_row_data_osd.h"
#include "video_widget.h"
#include "widget_title.h"

#include "ServiceManager.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLayout>
#include <QListView>
#include <QMap>
#include <QSignalBlocker>

#include <algorithm>
#include <cstring>
#include <functional>

namespace {

// Tab positions in the form's order; OnTabIndexChanged loads the page at a position once per
// channel.
const int kTabImage = 0;
const int kTabEncode = 1;
const int kTabOsd = 2;

// Network cameras have one channel and get no channel choice.
bool IsSingleChannelCamera(int nDevType)
{
    return nDevType == 2 || nDevType == 36868;
}

// Captions that the form gives one fixed width per column of a page: each such set grows to its
// widest text in the fonts at hand, so that every caption is whole and the controls beside the
// captions stay aligned.
void FitCaptions(QWidget* pPage)
{
    // A caption joins the set of its width when its minimum and maximum width agree; captions that
    // wrap are left as they are.
    QMap<int, QList<QLabel*>> mapSets;
    for (QLabel* pLabel : pPage->findChildren<QLabel*>()) {
        const int nWidth = pLabel->minimumWidth();
        if (nWidth > 0 && nWidth == pLabel->maximumWidth() && !pLabel->wordWrap())
            mapSets[nWidth] << pLabel;
    }
    for (auto it = mapSets.cbegin(); it != mapSets.cend(); ++it) {
        // The set starts at its form width, so it never shrinks: captions fixed at 80 whose texts
        // need 70, 95 and 88 pixels all become 95 wide.
        int nNeed = it.key();
        for (QLabel* pLabel : it.value()) {
            // Polishing applies the style sheet's font before anything is shown, so sizeHint
            // measures the text as it will be drawn.
            pLabel->ensurePolished();
            nNeed = qMax(nNeed, pLabel->sizeHint().width());
        }
        for (QLabel* pLabel : it.value())
            pLabel->setFixedWidth(nNeed);
    }
}

// The blocks that the form places at fixed spots along a page, left to right: each becomes as wide
// as its content needs (never narrower than the form made it), and the ones after it move right
// by as much. Returns how much wider the row of blocks became.
int LineUpBlocks(const QList<QWidget*>& lstBlocks)
{
    // The running growth of the blocks already placed; each block moves right by it.
    int nGrowth = 0;
    for (QWidget* pBlock : lstBlocks) {
        // the form caps the groups at the blocks' old width
        for (QGroupBox* pGroup : pBlock->findChildren<QGroupBox*>())
            pGroup->setMaximumWidth(QWIDGETSIZE_MAX);
        // Nothing is shown yet: the nested layouts learn their captions' widths now.
        if (QLayout* pLayout = pBlock->layout()) {
            pLayout->invalidate();
            pLayout->activate();
        }
        // Example: two blocks at x 0 and 220, each 200 wide, needing 230 and 180. The first
        // becomes 230 wide (growth 30); the second moves to x 250 and keeps 200; 30 is returned.
        const QRect rcForm = pBlock->geometry();
        const int nWidth = qMax(rcForm.width(), pBlock->sizeHint().width());
        pBlock->setGeometry(rcForm.x() + nGrowth, rcForm.y(), nWidth, rcForm.height());
        nGrowth += nWidth - rcForm.width();
    }
    return nGrowth;
}

} // namespace

namespace {

// Rooms of the records: stream entries and capability records, resolutions per record, and format
// or GOP codes. LoadEncodeCfg cuts the device's counts to these before any loop reads the arrays.
const int kRecordRoom = 16;
const int kResolutionRoom = 32;
const int kCodeRoom = 8;
// Maximum height of a switched-off stream group.
const int kCollapsedHeight = 15;

// The rates offered to every stream; InitFrameRateCombo keeps those up to the stream's maximum.
const int kFrameRates[] = {1, 3, 5, 6, 8, 10, 12, 15, 20, 25, 30, 50, 60};

QString ResolutionText(unsigned int nWidth, unsigned int nHeight)
{
    return QStringLiteral("%1*%2").arg(nWidth).arg(nHeight);
}

// The name and the resolution string of an offered resolution, by its pixel count.
void NameResolution(unsigned int nWidth, unsigned int nHeight, QString& strName, QString& strData)
{
    static const struct
    {
        quint64 nPixels;
        const char* pszName;
        const char* pszData;
    } kNames[] = {{101376, "CIF", "352*288"},     {202752, "2CIF", "704*288"},     {414720, "D1", "720*576"},
                  {921600, "720P", "1280*720"},   {1228800, "960P", "1280*960"},   {1310720, "SXGA", "1280*1024"},
                  {1920000, "UXGA", "1600*1200"}, {2073600, "1080P", "1920*1080"}, {3194880, "3MP", "2048*1560"},
                  {5308416, "5MP", "2592*2048"},  {8294400, "8MP", "3840*2160"}};
    // The product is taken in 64 bits so that no width and height overflow it. Example: 1280 by
    // 720 gives 921600, the row named 720P with the string 1280*720.
    const quint64 nPixels = static_cast<quint64>(nWidth) * nHeight;
    for (const auto& name : kNames) {
        if (name.nPixels == nPixels) {
            strName = QString::fromLatin1(name.pszName);
            strData = QString::fromLatin1(name.pszData);
            return;
        }
    }
    // An unlisted size is named by its own string: 1024 by 768 shows and stores 1024*768.
    strName = strData = ResolutionText(nWidth, nHeight);
}

// The base bit rate proposed for a resolution string; 0 when the string is in no row.
int BaseBitRate(const QString& strResolution)
{
    // Matched by exact text: 1920*1080 gives 4096, while 1024*768 gives 0, and ProposeBitRate then
    // starts from the current text instead.
    static const std::pair<const char*, int> kBase[] = {{"3840*2160", 8192}, {"2592*2048", 6144}, {"2048*1536", 5120},
                                                        {"1920*1080", 4096}, {"1600*1200", 4096}, {"1280*1024", 2048},
                                                        {"1280*960", 2048},  {"1280*720", 2048},  {"720*576", 1024},
                                                        {"704*288", 1024},   {"352*288", 128}};
    for (const auto& row : kBase) {
        if (strResolution == QLatin1String(row.first))
            return row.second;
    }
    return 0;
}

// The current item's datum as a number, 0 without a current item.
int Datum(const QComboBox* pCombo)
{
    return pCombo->currentData().toInt();
}

// A choice's value for the device: the current item's datum, or, without a current item, the
// value the device reported, so that a value the choice cannot show is not replaced by 0.
unsigned int ChosenOr(const QComboBox* pCombo, unsigned int nLoaded)
{
    return pCombo->currentIndex() >= 0 ? static_cast<unsigned int>(Datum(pCombo)) : nLoaded;
}

void SelectData(QComboBox* pCombo, int nValue)
{
    // findData gives -1 for a value that is not offered, which leaves no item current.
    pCombo->setCurrentIndex(pCombo->findData(nValue));
}

void SelectPosition(QComboBox* pCombo, unsigned int nPos)
{
    // The value is an item position, not a datum: bit-rate type 1 selects the second item, and a
    // position past the end leaves no item current.
    pCombo->setCurrentIndex(nPos < static_cast<unsigned int>(pCombo->count()) ? static_cast<int>(nPos) : -1);
}

// The page shows entries of the three stream types, a main entry only of the first kind.
bool IsShown(const tagVideoStreamInfo& entry)
{
    return entry.m_nStreamType == 1 || entry.m_nStreamType == 2 || (entry.m_nStreamType == 0 && entry.m_nSubKind == 0);
}

} // namespace

// One stream's controls. Every member is a pointer, or a list of them, so each copy returned by
// Stream points at the same controls.
struct CDevEncodeCfg::StreamWidgets
{
    QGroupBox* pGroup;
    QComboBox* pFormat;
    QComboBox* pResolution;
    QComboBox* pFrameRate;
    CustomEdit* pBitRate;
    QComboBox* pBitrateType;
    QSlider* pQuality;
    CustomEdit* pIFrameGap;
    QComboBox* pGop;
    QSlider* pSmoothing;
    QLabel* pSmartLabel;
    QComboBox* pSmart;
    // the I-frame interval, GOP and smoothing rows
    QList<QWidget*> lstDetail;
    // Point at the dialog's own maxima for this stream, so writes through a copy last;
    // OnFormatChanged reads them when the format changes.
    qint64* pMaxFps;
    qint64* pMjpegMaxFps;
};

// The frame-rate maxima start at 30 and 5 and are replaced only when a device reports a non-zero
// value.
CDevEncodeCfg::CDevEncodeCfg(QWidget* parent)
    : QDialog(parent), ui(new Ui_CDevEncodeCfg), m_nChnId(0), m_nMainMaxFps(30), m_nSubMaxFps(30), m_nThirdMaxFps(30),
      m_nMainMjpegMaxFps(5), m_nSubMjpegMaxFps(5), m_nThirdMjpegMaxFps(5), m_bImageLoaded(0), m_bEncodeLoaded(0),
      m_bOsdLoaded(0), m_osdRows{}, m_nCurArea(-1), m_bPeopleCount(0)
{
    // The image record is filled only by a successful DevGetImageInfo; zeros stand until then.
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
    // Only the exact name Smart Encoding switches the captions; any other name keeps the default
    // caption.
    const bool bSmart = CServiceManager::GetInstance()->GetSysConfig(SYS_CFG_CUSTOMIZED, custom) == 0 &&
                        custom.m_strSmartEncodeName == "Smart Encoding";
    const QString strSmart = bSmart ? tr("Smart Encoding") : tr("D-Evud");
    ui->labelUcode->setText(strSmart);
    ui->labelUcode2->setText(strSmart);
    ui->labelUcode3->setText(strSmart);

    // Captions whole in the fonts at hand: the pages' blocks and the dialog grow with them.
    FitCaptions(ui->oImageTab);
    FitCaptions(ui->oEncodeTab);
    // Listed left to right, since each block moves right by the growth of those before it.
    const int nEncodeGrowth = LineUpBlocks({ui->layoutWidget4, ui->layoutWidget2, ui->layoutWidget3});
    // Save stays under the right end of the streams.
    ui->oEncodeCfgBtn->move(ui->oEncodeCfgBtn->x() + nEncodeGrowth, ui->oEncodeCfgBtn->y());
    // The form's maximum width grows by the larger of the encoding row's growth and the image page
    // block's growth: growths of 30 and 12 pixels widen it by 30.
    setFixedWidth(maximumWidth() + qMax(nEncodeGrowth, LineUpBlocks({ui->layoutWidget1})));

    // SetDevInfo shows the channel controls for recorders; LoadOsdCfg shows the counting box when
    // the channel offers people counting.
    ui->oNvrChanlistcombo->hide();
    ui->oNvrChanelgroup->hide();
    ui->oPeocountCbx->hide();

    // Bit rates between 128 and 16384; the I-frame gaps below take 5 to 250.
    for (CustomEdit* pEdit : {ui->oBitRatioEdit_1, ui->oBitRatioEdit_2, ui->oBitRatioEdit_3})
        pEdit->SetNumRange(16384, 128);
    for (CustomEdit* pEdit : {ui->oIFrameGapEdit_1, ui->oIFrameGapEdit_2, ui->oIFrameGapEdit_3})
        pEdit->SetNumRange(250, 5);

    ui->tableWidget->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui->tableWidget->setSelectionBehavior(QAbstractItemView::SelectRows);
    ui->tableWidget->setSelectionMode(QAbstractItemView::SingleSelection);
    // Area positions are whole numbers from 0 to 9999.
    ui->XAxisEdit->setValidator(new QIntValidator(0, 9999, ui->XAxisEdit));
    ui->YAxisEdit->setValidator(new QIntValidator(0, 9999, ui->YAxisEdit));

    // The OSD page is built but not offered; removing the current tab makes "Encoding" current.
    ui->tabWidget->removeTab(2);
    InitMirrorCombo();

    // Nothing is loaded yet, so there is nothing to save.
    ui->oEncodeCfgBtn->setEnabled(false);

    connect(ui->widget, &WidgetTitle::closeWdtSig, this, &CDevEncodeCfg::closeWdtSlot);
    connect(ui->tabWidget, &QTabWidget::currentChanged, this, &CDevEncodeCfg::OnTabIndexChanged);
    // Drags in the OSD preview report area positions to OnAreaPosChanged.
    connect(ui->oLivePlayWidget, &CVideoWidget::sigAreaPosChanged, this, &CDevEncodeCfg::OnAreaPosChanged);
}

CDevEncodeCfg::~CDevEncodeCfg()
{
    // Both live pictures are stopped: the image page's frame and the OSD preview.
    CServiceManager::GetInstance()->AvStopPlay(ui->frame_image->winId());
    ui->oLivePlayWidget->StopPreview(ui->oLivePlayWidget->winId());
    // The row objects are the dialog's to delete; their item and choices stay with the table.
    for (TableRowDataOsd* pRow : m_osdRows)
        delete pRow;
    delete ui;
}

void CDevEncodeCfg::SetDevInfo(CDeviceBean& dev)
{
    // m_devInfo decides camera or recorder for every later page.
    m_devInfo = dev;
    CServiceManager::GetInstance()->DevGetChannelList(m_devInfo.m_lDevId, CHN_TYPE_VIDEO, 0xFFFFFFFFu, m_lstAllChn);

    const CChannelBean* pChn = nullptr;
    // A camera takes the first channel of the list, whatever its status; a recorder takes the
    // first channel with status 0, from InitChannelCombo.
    if (IsSingleChannelCamera(m_devInfo.m_nDevType)) {
        if (!m_lstAllChn.empty())
            pChn = &m_lstAllChn.front();
    } else {
        ui->oNvrChanlistcombo->show();
        ui->oNvrChanelgroup->show();
        // Recorder channels get no 3D noise reduction control.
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
    // Every later load and send goes to this channel.
    m_nChnId = pChn->m_lChnId;
    // LoadImageCfg also makes the image tab current.
    if (LoadImageCfg() != 0)
        ShowFailure(tr("Failed to obtain configurations."));
}

void CDevEncodeCfg::InitChannelCombo()
{
    // Item data is the channel's position in m_lstChn, which OnChannelChanged maps back to its id;
    // channels with a non-zero status get no item.
    for (const CChannelBean& chn : m_lstAllChn) {
        if (chn.m_nStatus != 0)
            continue;
        m_lstChn.push_back(chn);
        ui->oNvrChanlistcombo->addItem(QString::fromStdString(chn.m_strChnName), static_cast<int>(m_lstChn.size() - 1));
    }
    // Connected after filling: adding the first item makes it current, which would otherwise run
    // OnChannelChanged before SetDevInfo has chosen the channel.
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
    // A position outside the list, as with an empty combo, switches nothing.
    if (nPos < 0 || nPos >= static_cast<int>(m_lstChn.size()))
        return;
    m_nChnId = std::next(m_lstChn.begin(), nPos)->m_lChnId;
    // Disconnected before anything is refilled, so the new channel's values are not sent back to
    // it as edits.
    DisconnectPageSignals();
    // Cleared so every page rereads the new channel when its tab next shows.
    m_bImageLoaded = 0;
    m_bEncodeLoaded = 0;
    m_bOsdLoaded = 0;
    disconnect(ui->oAlignCombo, nullptr, this, nullptr);
    for (QComboBox* pCombo : {ui->oDateFmtCombo, ui->oTimeFmtCombo, ui->oFontSizecombo})
        disconnect(pCombo, nullptr, this, nullptr);
    // Saving stays off until the encoding page is loaded for the new channel.
    ui->oEncodeCfgBtn->setEnabled(false);
    if (LoadImageCfg() != 0)
        ShowFailure(tr("Failed to obtain configurations."));
}

void CDevEncodeCfg::DisconnectPageSignals()
{
    // Cuts every connection from these controls to the dialog, including the press and release
    // slots; LoadImageCfg and LoadEncodeCfg connect them again.
    for (QSlider* pSlider : {ui->oBrightnessSlider, ui->oSaturationSlider, ui->oContrastSlider, ui->oSharpnessSlider,
                             ui->oReduction2DSlider, ui->oReduction3DSlider})
        disconnect(pSlider, nullptr, this, nullptr);
    disconnect(ui->oMirrorCombox, nullptr, this, nullptr);
    for (int nType = 0; nType < 3; ++nType) {
        const StreamWidgets w = Stream(nType);
        for (QComboBox* pCombo : {w.pFormat, w.pBitrateType, w.pResolution, w.pFrameRate, w.pSmart})
            disconnect(pCombo, nullptr, this, nullptr);
    }
    // Only the groups' clicked connections are cut; other connections of the groups stay.
    disconnect(ui->oSubGroup, &QGroupBox::clicked, this, &CDevEncodeCfg::onSubStateChanged);
    disconnect(ui->oThirdGroup, &QGroupBox::clicked, this, &CDevEncodeCfg::onThirdStateChanged);
}

void CDevEncodeCfg::OnTabIndexChanged(int index)
{
    // A page's flag is set only by a successful load, so a failed page is read again on its next
    // visit, while a loaded page is not reread.
    int nResult = 0;
    if (index == kTabImage && !m_bImageLoaded)
        nResult = LoadImageCfg();
    else if (index == kTabEncode && !m_bEncodeLoaded)
        nResult = LoadEncodeCfg();
    else if (index == kTabOsd && !m_bOsdLoaded)
        nResult = LoadOsdCfg();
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
    // The degree sign goes in through %1, so the translated texts carry no special character.
    const QString strDegree(QChar(0x00B0));
    ui->oMirrorCombox->addItem(tr("Normal"), 0);
    ui->oMirrorCombox->addItem(tr("Flip Vertical"), 1);
    ui->oMirrorCombox->addItem(tr("Flip Horizontal"), 2);
    // Item data equal positions. LoadImageCfg selects the record's code as a position while
    // SetImageCfg reads the datum, so the two agree only while this order stays.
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
    // A picture that cannot play only warns; the settings are still read.
    if (pSvc->AvPlayLive(m_nChnId, ui->frame_image->winId(), 0) != 0)
        ShowFailure(tr("Media stream not ready."));
    // On failure the flag stays unset and the sliders keep their previous values.
    if (pSvc->DevGetImageInfo(m_nChnId, m_imageInfo) != 0)
        return 1;
    m_bImageLoaded = 1;

    // Set while the slots are disconnected, so loading sends nothing to the device.
    ui->oBrightnessSlider->setValue(m_imageInfo.m_nBrightness);
    ui->oSaturationSlider->setValue(m_imageInfo.m_nSaturation);
    ui->oContrastSlider->setValue(m_imageInfo.m_nContrast);
    ui->oSharpnessSlider->setValue(m_imageInfo.m_nSharpness);
    ui->oReduction2DSlider->setValue(m_imageInfo.m_nNr2D);
    ui->oReduction3DSlider->setValue(m_imageInfo.m_nNr3D);
    // The code is used as a position: a code beyond the six items leaves no item current, and
    // SetImageCfg then keeps the code as reported.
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
    // Unique, so a reload after a channel change does not add a second connection.
    connect(ui->oMirrorCombox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CDevEncodeCfg::mirrorChangedSlot, Qt::UniqueConnection);
    return 0;
}

void CDevEncodeCfg::ConnectSlider(QSlider* pSlider, void (CDevEncodeCfg::*pChanged)(),
                                  void (CDevEncodeCfg::*pPressed)(), void (CDevEncodeCfg::*pReleased)())
{
    // Every connection is unique, so repeated loads leave one of each.
    ReconnectChanged(pSlider, pChanged);
    connect(pSlider, &QSlider::sliderPressed, this, pPressed, Qt::UniqueConnection);
    connect(pSlider, &QSlider::sliderReleased, this, pReleased, Qt::UniqueConnection);
}

void CDevEncodeCfg::ReconnectChanged(QSlider* pSlider, void (CDevEncodeCfg::*pChanged)())
{
    // Unique, so a release that followed no press does not connect the slot twice.
    connect(pSlider, &QSlider::valueChanged, this, pChanged, Qt::UniqueConnection);
}

void CDevEncodeCfg::SetImageCfg()
{
    // Every change sends the whole record, all six sliders and the rotation, so each slot calls
    // this whatever control moved.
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
    // A refused send only shows the failure; the record keeps the new values.
    if (CServiceManager::GetInstance()->DevSetImageInfo(m_nChnId, m_imageInfo) != 0)
        ShowFailure(tr("Configuration Failed."));
}

// While a handle is dragged nothing is sent; its release sends the final position once.
void CDevEncodeCfg::brightPressSlot()
{
    // Only a mouse press on the handle disconnects; keyboard and wheel steps still arrive through
    // valueChanged and are sent one by one.
    disconnect(ui->oBrightnessSlider, &QSlider::valueChanged, this, &CDevEncodeCfg::brightChangedSlot);
}

void CDevEncodeCfg::brightReleaseSlot()
{
    // Reconnected before sending, so later keyboard steps are sent again.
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

CDevEncodeCfg::StreamWidgets CDevEncodeCfg::Stream(int nType) const
{
    // The maxima pointers refer to members, which a const method can hand out only through a
    // non-const pointer to the dialog.
    auto* self = const_cast<CDevEncodeCfg*>(this);
    // Types 1 and 2 are the sub and third streams; any other type maps to the main stream's
    // controls.
    switch (nType) {
    case 1:
        return {ui->oSubGroup,
                ui->oEncodeFormCombo_2,
                ui->oResolutionCombo_2,
                ui->oFrameRateCombo_2,
                ui->oBitRatioEdit_2,
                ui->oEncodeModeCombo_2,
                ui->oPicQualitySlider_2,
                ui->oIFrameGapEdit_2,
                ui->oGopCombo_2,
                ui->oSmoothingSlider_2,
                ui->labelUcode2,
                ui->oUcodeCombo2,
                {ui->label_120, ui->oIFrameGapEdit_2, ui->label_121, ui->label, ui->oGopCombo_2, ui->label_10,
                 ui->label_11, ui->label_3, ui->oSmoothingSlider_2},
                &self->m_nSubMaxFps,
                &self->m_nSubMjpegMaxFps};
    case 2:
        return {ui->oThirdGroup,
                ui->oEncodeFormCombo_3,
                ui->oResolutionCombo_3,
                ui->oFrameRateCombo_3,
                ui->oBitRatioEdit_3,
                ui->oEncodeModeCombo_3,
                ui->oPicQualitySlider_3,
                ui->oIFrameGapEdit_3,
                ui->oGopCombo_3,
                ui->oSmoothingSlider_3,
                ui->labelUcode3,
                ui->oUcodeCombo3,
                {ui->label_131, ui->oIFrameGapEdit_3, ui->label_132, ui->label_4, ui->oGopCombo_3, ui->label_12,
                 ui->label_13, ui->label_5, ui->oSmoothingSlider_3},
                &self->m_nThirdMaxFps,
                &self->m_nThirdMjpegMaxFps};
    default:
        return {ui->oMainGroup,
                ui->oEncodeFormCombo_1,
                ui->oResolutionCombo_1,
                ui->oFrameRateCombo_1,
                ui->oBitRatioEdit_1,
                ui->oEncodeModeCombo_1,
                ui->oPicQualitySlider_1,
                ui->oIFrameGapEdit_1,
                ui->oGopCombo_1,
                ui->oSmoothingSlider_1,
                ui->labelUcode,
                ui->oUcodeCombo,
                {ui->label_109, ui->oIFrameGapEdit_1, ui->label_110, ui->labelGop, ui->oGopCombo_1, ui->label_7,
                 ui->label_9, ui->labelSmoothing, ui->oSmoothingSlider_1},
                &self->m_nMainMaxFps,
                &self->m_nMainMjpegMaxFps};
    }
}

int CDevEncodeCfg::QualityToSliderPos(int nValue)
{
    // Its own inverse: device quality 3 shows at slider position 7, and position 7 saves 3.
    return 10 - nValue;
}

unsigned int CDevEncodeCfg::AlignBitRate(unsigned int nBitRate)
{
    // Rounds up to a multiple of 128: 1000 gives 1024, 1024 stays, and 0 stays 0.
    return (nBitRate + 127u) / 128u * 128u;
}

int CDevEncodeCfg::LoadEncodeCfg()
{
    // All three streams are emptied first, so a failed read shows no values from an earlier
    // channel.
    for (int nType = 0; nType < 3; ++nType) {
        const StreamWidgets w = Stream(nType);
        for (QComboBox* pCombo : {w.pFormat, w.pResolution, w.pFrameRate, w.pBitrateType, w.pGop, w.pSmart})
            pCombo->clear();
        w.pQuality->setValue(0);
        w.pSmoothing->setValue(0);
    }
    // The records are reset too, so nothing of an earlier channel survives a failed read.
    m_streamInfoList = tagVideoStreamInfoList();
    m_capabilityInfo = tagVideoCapabilityInfo();

    CServiceManager* pSvc = CServiceManager::GetInstance();
    // A failed read returns before the flag is set, and the save button stays as it was.
    if (pSvc->DecGetEncodeCapability(m_nChnId, m_capabilityInfo) != 0)
        return 1;
    if (pSvc->DevGetEncodeInfo(m_nChnId, m_streamInfoList) != 0)
        return 1;
    // The records have room for so many entries; a device reporting more is read as far as
    // they go.
    m_capabilityInfo.m_nStreamCount = std::min<unsigned int>(m_capabilityInfo.m_nStreamCount, kRecordRoom);
    m_streamInfoList.m_nCount = std::min<unsigned int>(m_streamInfoList.m_nCount, kRecordRoom);
    m_capabilityInfo.m_nFormatCount = std::min<unsigned int>(m_capabilityInfo.m_nFormatCount, kCodeRoom);
    m_capabilityInfo.m_nGopCount = std::min<unsigned int>(m_capabilityInfo.m_nGopCount, kCodeRoom);
    // Every stream record is cut to the room for resolutions, whatever the record count.
    for (tagStreamCapability& record : m_capabilityInfo.m_stream)
        record.m_nResCount = std::min<unsigned int>(record.m_nResCount, kResolutionRoom);

    m_bEncodeLoaded = 1;
    // Filled before the signals are connected, so filling runs no handler; step 19 calls the
    // handlers itself.
    FillEncodePage();
    ConnectEncodeSignals();
    // Saving sends what the page shows, so it is offered only while a channel's page is loaded.
    ui->oEncodeCfgBtn->setEnabled(true);
    return 0;
}

void CDevEncodeCfg::FillEncodePage()
{
    const unsigned int nRecords = m_capabilityInfo.m_nStreamCount;
    const unsigned int nEntries = m_streamInfoList.m_nCount;
    // Visits the shown entries and passes each entry's index, which step 9-10 also uses to read
    // the capability record at the same position.
    auto forShown = [&](const std::function<void(const tagVideoStreamInfo&, unsigned int, const StreamWidgets&)>& fn) {
        for (unsigned int i = 0; i < nEntries; ++i) {
            const tagVideoStreamInfo& entry = m_streamInfoList.m_stream[i];
            if (IsShown(entry))
                fn(entry, i, Stream(entry.m_nStreamType));
        }
    };

    // 1-3: which stream groups show, and whether they are on
    ui->oSubGroup->hide();
    ui->oThirdGroup->hide();
    // A recorder's sub stream is always on: the group is checked and loses its check box, which
    // CollectEncodeInfo reads as enabled.
    if (!IsSingleChannelCamera(m_devInfo.m_nDevType)) {
        ui->oSubGroup->setChecked(true);
        ui->oSubGroup->setCheckable(false);
    }
    for (unsigned int i = 0; i < nRecords; ++i) {
        const tagVideoStreamInfo& entry = m_streamInfoList.m_stream[i];
        if (entry.m_nStreamType != 1 && entry.m_nStreamType != 2)
            continue;
        QGroupBox* pGroup = entry.m_nStreamType == 1 ? ui->oSubGroup : ui->oThirdGroup;
        pGroup->show();
        // A switched-off stream collapses to kCollapsedHeight.
        pGroup->setMaximumHeight(entry.m_nEnable ? QWIDGETSIZE_MAX : kCollapsedHeight);
        pGroup->setChecked(entry.m_nEnable != 0);
        // The third stream can be changed only while the sub stream is on.
        if (entry.m_nStreamType == 1)
            ui->oThirdGroup->setEnabled(entry.m_nEnable != 0);
    }

    // 4: MJPEG maxima
    for (unsigned int i = 0; i < nRecords; ++i) {
        const tagStreamCapability& record = m_capabilityInfo.m_stream[i];
        // A maximum of 0 keeps the value held so far, 5 at first.
        if (record.m_nStreamType >= 0 && record.m_nStreamType <= 2 && record.m_nMjpegMaxFps != 0)
            *Stream(record.m_nStreamType).pMjpegMaxFps = record.m_nMjpegMaxFps;
    }

    // 5-6: formats
    for (int nType = 0; nType < 3; ++nType)
        Stream(nType).pFormat->clear();
    // Every stream is offered the same formats, with codes outside 0 to 2 skipped: codes 1 and 2
    // give H.264 and H.265 in every list.
    for (unsigned int k = 0; k < m_capabilityInfo.m_nFormatCount; ++k) {
        static const char* const kFormats[] = {"MJPEG", "H.264", "H.265"};
        const int nCode = m_capabilityInfo.m_nFormat[k];
        if (nCode < 0 || nCode > 2)
            continue;
        for (int nType = 0; nType < 3; ++nType)
            Stream(nType).pFormat->addItem(QString::fromLatin1(kFormats[nCode]), nCode);
    }
    forShown([](const tagVideoStreamInfo& entry, unsigned int, const StreamWidgets& w) {
        // A format the list lacks leaves no item current, and saving then keeps the reported code.
        SelectData(w.pFormat, static_cast<int>(entry.m_nFormat));
    });

    // 7-8: resolutions
    for (unsigned int i = 0; i < nRecords; ++i) {
        const tagStreamCapability& record = m_capabilityInfo.m_stream[i];
        if (record.m_nStreamType < 0 || record.m_nStreamType > 2)
            continue;
        // Each capability record refills its stream's list, so with two records of one type the
        // later one wins.
        QComboBox* pCombo = Stream(record.m_nStreamType).pResolution;
        pCombo->clear();
        for (unsigned int r = 0; r < record.m_nResCount; ++r) {
            QString strName, strData;
            NameResolution(record.m_res[r].m_nWidth, record.m_res[r].m_nHeight, strName, strData);
            pCombo->addItem(strName, strData);
        }
    }
    forShown([](const tagVideoStreamInfo& entry, unsigned int, const StreamWidgets& w) {
        const QString strData = ResolutionText(entry.m_nWidth, entry.m_nHeight);
        // The entry's own size is added when it is not offered, so it shows and is saved back
        // unchanged: 1024 by 768 gets an item 1024*768.
        int nIndex = w.pResolution->findData(strData);
        if (nIndex < 0) {
            w.pResolution->addItem(strData, strData);
            nIndex = w.pResolution->count() - 1;
        }
        w.pResolution->setCurrentIndex(nIndex);
    });

    // 9-10: frame rates
    forShown([this](const tagVideoStreamInfo& entry, unsigned int i, const StreamWidgets& w) {
        const unsigned int nMax = m_capabilityInfo.m_stream[i].m_nMaxFps;
        // A maximum of 0 offers rates up to 30; a non-zero maximum is kept for later format
        // changes.
        InitFrameRateCombo(entry.m_nStreamType, nMax != 0 ? static_cast<int>(nMax) : 30);
        if (nMax != 0)
            *w.pMaxFps = nMax;
        // Selected by value: a rate missing from the list, such as 7, leaves no item current, and
        // the loaded rate is saved back.
        SelectData(w.pFrameRate, static_cast<int>(entry.m_nFps));
    });

    // 11-14: bit-rate type, quality, I-frame interval
    InitBitrateTypeCombos();
    forShown([](const tagVideoStreamInfo& entry, unsigned int, const StreamWidgets& w) {
        // Selected by position: 0 is CBR and 1 is VBR.
        SelectPosition(w.pBitrateType, entry.m_nBitRateType);
        // Clamped before the conversion to int; device quality 4 shows at position 6.
        w.pQuality->setValue(QualityToSliderPos(static_cast<int>(std::min(entry.m_nQuality, 1000u))));
        w.pIFrameGap->setText(QString::number(entry.m_nIFrameInterval));
    });

    // 15-17: GOP structures and smoothing
    for (int nType = 0; nType < 3; ++nType)
        Stream(nType).pGop->clear();
    // Without reported codes, every stream offers IP with code 0.
    if (m_capabilityInfo.m_nGopCount == 0) {
        for (int nType = 0; nType < 3; ++nType)
            Stream(nType).pGop->addItem(tr("IP"), 0);
    }
    for (unsigned int k = 0; k < m_capabilityInfo.m_nGopCount; ++k) {
        const QString lstGop[] = {tr("IP"), tr("IBP"), tr("IBBP"), tr("I")};
        const unsigned int nCode = m_capabilityInfo.m_nGop[k];
        // Codes above 3 name no structure and are skipped.
        if (nCode > 3)
            continue;
        for (int nType = 0; nType < 3; ++nType)
            Stream(nType).pGop->addItem(lstGop[nCode], static_cast<int>(nCode));
    }
    forShown([](const tagVideoStreamInfo& entry, unsigned int, const StreamWidgets& w) {
        SelectData(w.pGop, static_cast<int>(entry.m_nGop));
        w.pSmoothing->setValue(static_cast<int>(std::min(entry.m_nSmoothing, 1000u)));
    });

    // 18: smart encoding, by the capability's records
    for (unsigned int i = 0; i < nRecords; ++i) {
        const tagStreamCapability& record = m_capabilityInfo.m_stream[i];
        if (record.m_nStreamType < 0 || record.m_nStreamType > 2)
            continue;
        const StreamWidgets w = Stream(record.m_nStreamType);
        // A record value of 0 hides the choice, 1 offers only off, and any other value offers off,
        // basic and advanced; the entry at the record's position gives the selected position.
        if (record.m_nSmartEncode == 0) {
            w.pSmartLabel->hide();
            w.pSmart->hide();
            continue;
        }
        w.pSmartLabel->show();
        w.pSmart->show();
        w.pSmart->clear();
        w.pSmart->addItem(tr("off"), 0);
        if (record.m_nSmartEncode != 1) {
            w.pSmart->addItem(tr("Basic Mode"), 1);
            w.pSmart->addItem(tr("Advanced Mode"), 2);
        }
        SelectPosition(w.pSmart, m_streamInfoList.m_stream[i].m_nSmartEncode);
    }

    // 19: the states that follow from smart encoding and the bit-rate type
    ucodeSet_1_ChangedSlot();
    // Called directly because the signals are connected only after the fill; the smart-encoding
    // handlers also write proposed bit rates.
    ucodeSet_2_ChangedSlot();
    ucodeSet_3_ChangedSlot();
    encMode_1_ChangedSlot();
    encMode_2_ChangedSlot();
    encMode_3_ChangedSlot();

    // 20: the device's own bit rates replace the proposals
    forShown([](const tagVideoStreamInfo& entry, unsigned int, const StreamWidgets& w) {
        w.pBitRate->setText(QString::number(entry.m_nBitRate));
    });
}

void CDevEncodeCfg::InitBitrateTypeCombos()
{
    // Items are appended, so callers clear the lists first; OnFormatChanged and
    // OnSmartEncodeChanged select VBR by its position, 1.
    for (int nType = 0; nType < 3; ++nType)
        Stream(nType).pBitrateType->addItem(tr("CBR"), 0);
    for (int nType = 0; nType < 3; ++nType)
        Stream(nType).pBitrateType->addItem(tr("VBR"), 1);
}

void CDevEncodeCfg::ConnectEncodeSignals()
{
    using Slot = void (CDevEncodeCfg::*)();
    const auto indexChanged = QOverload<int>::of(&QComboBox::currentIndexChanged);
    // Rows are by stream type and columns follow the combos listed below. The two must stay in
    // step, or a choice would run another choice's handler.
    const Slot pSlots[3][5] = {{&CDevEncodeCfg::encFmt_1_ChangedSlot, &CDevEncodeCfg::encMode_1_ChangedSlot,
                                &CDevEncodeCfg::resolution_1_ChangedSlot, &CDevEncodeCfg::frameRate_1_ChangedSlot,
                                &CDevEncodeCfg::ucodeSet_1_ChangedSlot},
                               {&CDevEncodeCfg::encFmt_2_ChangedSlot, &CDevEncodeCfg::encMode_2_ChangedSlot,
                                &CDevEncodeCfg::resolution_2_ChangedSlot, &CDevEncodeCfg::frameRate_2_ChangedSlot,
                                &CDevEncodeCfg::ucodeSet_2_ChangedSlot},
                               {&CDevEncodeCfg::encFmt_3_ChangedSlot, &CDevEncodeCfg::encMode_3_ChangedSlot,
                                &CDevEncodeCfg::resolution_3_ChangedSlot, &CDevEncodeCfg::frameRate_3_ChangedSlot,
                                &CDevEncodeCfg::ucodeSet_3_ChangedSlot}};
    for (int nType = 0; nType < 3; ++nType) {
        const StreamWidgets w = Stream(nType);
        const QComboBox* combos[5] = {w.pFormat, w.pBitrateType, w.pResolution, w.pFrameRate, w.pSmart};
        for (int k = 0; k < 5; ++k)
            connect(combos[k], indexChanged, this, pSlots[nType][k], Qt::UniqueConnection);
    }
    connect(ui->oSubGroup, &QGroupBox::clicked, this, &CDevEncodeCfg::onSubStateChanged, Qt::UniqueConnection);
    connect(ui->oThirdGroup, &QGroupBox::clicked, this, &CDevEncodeCfg::onThirdStateChanged, Qt::UniqueConnection);
}

void CDevEncodeCfg::InitMainFrameRateCombo(int nMaxFps)
{
    InitFrameRateCombo(0, nMaxFps);
}

void CDevEncodeCfg::InitSubFrameRateCombo(int nMaxFps)
{
    InitFrameRateCombo(1, nMaxFps);
}

void CDevEncodeCfg::InitThirdFrameRateCombo(int nMaxFps)
{
    InitFrameRateCombo(2, nMaxFps);
}

void CDevEncodeCfg::InitFrameRateCombo(int nType, int nMaxFps)
{
    // All rates are added, rates above the maximum are removed from the end, and the highest left
    // is selected. A maximum of 25 leaves 1 to 25 with 25 current; a maximum below 1 leaves an
    // empty list.
    QComboBox* pCombo = Stream(nType).pFrameRate;
    pCombo->clear();
    for (int nRate : kFrameRates)
        pCombo->addItem(QString::number(nRate), nRate);
    for (int i = pCombo->count() - 1; i >= 0; --i) {
        if (pCombo->itemData(i).toInt() > nMaxFps)
            pCombo->removeItem(i);
    }
    pCombo->setCurrentIndex(pCombo->count() - 1);
}

void CDevEncodeCfg::OnFormatChanged(int nType)
{
    const StreamWidgets w = Stream(nType);
    // Unlocked first, so that leaving MJPEG frees them again.
    const QList<QWidget*> lstLocked = {w.pBitRate, w.pBitrateType, w.pIFrameGap, w.pSmart, w.pSmoothing};
    for (QWidget* pWidget : lstLocked)
        pWidget->setEnabled(true);
    const int nFormat = Datum(w.pFormat);
    // MJPEG turns smart encoding off and selects VBR. Both are set before the lock, because the
    // smart-encoding handler they can trigger enables the bit-rate type again.
    if (nFormat == 0) {
        w.pSmart->setCurrentIndex(0);
        w.pBitrateType->setCurrentIndex(1);
        for (QWidget* pWidget : lstLocked)
            pWidget->setEnabled(false);
        // Rates up to the MJPEG maximum: a maximum of 5 leaves 1, 3 and 5.
        InitFrameRateCombo(nType, static_cast<int>(*w.pMjpegMaxFps));
    } else if (nFormat == 1 || nFormat == 2) {
        InitFrameRateCombo(nType, static_cast<int>(*w.pMaxFps));
    }
    // Proposed last, from the final format, rate and smart choice, after the handlers run by the
    // changes above may have proposed from intermediate states.
    ProposeBitRate(nType);
}

void CDevEncodeCfg::OnBitrateTypeChanged(int nType)
{
    const StreamWidgets w = Stream(nType);
    const int nMode = Datum(w.pBitrateType);
    // CBR disables the quality slider, and so does a choice without a current item, which reads 0.
    if (nMode == 0)
        w.pQuality->setEnabled(false);
    else if (nMode == 1)
        w.pQuality->setEnabled(true);
}

void CDevEncodeCfg::OnSmartEncodeChanged(int nType)
{
    const StreamWidgets w = Stream(nType);
    // No current item reads 0 and counts as off.
    const int nSmart = Datum(w.pSmart);
    if (nSmart == 0) {
        w.pBitrateType->setEnabled(true);
        for (QWidget* pWidget : w.lstDetail)
            pWidget->show();
    } else if (nSmart == 1 || nSmart == 2) {
        // Basic and advanced force VBR and lock it, and hide the detail rows.
        w.pBitrateType->setCurrentIndex(1);
        w.pBitrateType->setEnabled(false);
        for (QWidget* pWidget : w.lstDetail)
            pWidget->hide();
    }
    ProposeBitRate(nType);
}

void CDevEncodeCfg::ProposeBitRate(int nType)
{
    const StreamWidgets w = Stream(nType);
    const QString strResolution = w.pResolution->currentData().toString();
    // A resolution missing from the table leaves the current text as the starting value.
    if (const int nBase = BaseBitRate(strResolution))
        w.pBitRate->setText(QString::number(nBase));
    // Example: 1920*1080 at 25 fps, basic smart encoding, H.265. The base 4096 is unchanged by the
    // rate, becomes 3072 after basic and 1536 after H.265.
    unsigned int nBitRate = w.pBitRate->text().toUInt();
    const int nFormat = Datum(w.pFormat);
    const int nFps = Datum(w.pFrameRate);
    const int nSmart = Datum(w.pSmart);

    // Rates up to 19 halve the value, rates from 31 to 60 raise it by half, and 20 to 30 keep it;
    // no current rate reads 0 and halves.
    if (nFps >= 0 && nFps <= 19)
        nBitRate = static_cast<unsigned int>(nBitRate * 0.5);
    else if (nFps >= 31 && nFps <= 60)
        nBitRate = static_cast<unsigned int>(nBitRate * 1.5);
    nBitRate = AlignBitRate(nBitRate);

    // Basic smart encoding leaves the largest resolutions unreduced and gives the others three
    // quarters; advanced halves every resolution.
    const bool bLargest = strResolution == QLatin1String("3840*2160") || strResolution == QLatin1String("4000*3000");
    if (nSmart == 2)
        nBitRate = static_cast<unsigned int>(nBitRate * 0.5);
    else if (nSmart == 1 && !bLargest)
        nBitRate = static_cast<unsigned int>(nBitRate * 0.75);
    nBitRate = AlignBitRate(nBitRate);

    // H.265 halves once more before the last alignment: 3072 gives 1536.
    if (nFormat == 2)
        nBitRate = static_cast<unsigned int>(nBitRate * 0.5);
    w.pBitRate->setText(QString::number(AlignBitRate(nBitRate)));
}

void CDevEncodeCfg::encFmt_1_ChangedSlot()
{
    OnFormatChanged(0);
}

void CDevEncodeCfg::encFmt_2_ChangedSlot()
{
    OnFormatChanged(1);
}

void CDevEncodeCfg::encFmt_3_ChangedSlot()
{
    OnFormatChanged(2);
}

void CDevEncodeCfg::encMode_1_ChangedSlot()
{
    OnBitrateTypeChanged(0);
}

void CDevEncodeCfg::encMode_2_ChangedSlot()
{
    OnBitrateTypeChanged(1);
}

void CDevEncodeCfg::encMode_3_ChangedSlot()
{
    OnBitrateTypeChanged(2);
}

void CDevEncodeCfg::resolution_1_ChangedSlot()
{
    // A resolution or frame-rate change only proposes a new bit rate.
    resetMainbyteByOtherparameter();
}

void CDevEncodeCfg::resolution_2_ChangedSlot()
{
    resetSubbyteByOtherparameter();
}

void CDevEncodeCfg::resolution_3_ChangedSlot()
{
    resetThirdbyteByOtherparameter();
}

void CDevEncodeCfg::frameRate_1_ChangedSlot()
{
    resetMainbyteByOtherparameter();
}

void CDevEncodeCfg::frameRate_2_ChangedSlot()
{
    resetSubbyteByOtherparameter();
}

void CDevEncodeCfg::frameRate_3_ChangedSlot()
{
    resetThirdbyteByOtherparameter();
}

void CDevEncodeCfg::ucodeSet_1_ChangedSlot()
{
    OnSmartEncodeChanged(0);
}

void CDevEncodeCfg::ucodeSet_2_ChangedSlot()
{
    OnSmartEncodeChanged(1);
}

void CDevEncodeCfg::ucodeSet_3_ChangedSlot()
{
    OnSmartEncodeChanged(2);
}

void CDevEncodeCfg::resetMainbyteByOtherparameter()
{
    ProposeBitRate(0);
}

void CDevEncodeCfg::resetSubbyteByOtherparameter()
{
    ProposeBitRate(1);
}

void CDevEncodeCfg::resetThirdbyteByOtherparameter()
{
    ProposeBitRate(2);
}

void CDevEncodeCfg::onSubStateChanged(bool checked)
{
    // Switching the sub stream off while the third is on asks first; any answer but 1 checks the
    // sub stream again and changes nothing else.
    if (checked) {
        ui->oSubGroup->setMaximumHeight(QWIDGETSIZE_MAX);
    } else if (ui->oThirdGroup->isChecked()) {
        if (MyMessagBox::ShowMsg(1, tr("This operation will also disable the third stream. Continue?")) != 1) {
            ui->oSubGroup->setChecked(true);
            return;
        }
        ui->oSubGroup->setMaximumHeight(kCollapsedHeight);
        ui->oThirdGroup->setMaximumHeight(kCollapsedHeight);
        ui->oThirdGroup->setChecked(false);
    } else {
        ui->oSubGroup->setMaximumHeight(kCollapsedHeight);
    }
    // The third stream stays usable only while the sub stream is on.
    ui->oThirdGroup->setEnabled(ui->oSubGroup->isChecked());
}

void CDevEncodeCfg::onThirdStateChanged(bool checked)
{
    ui->oThirdGroup->setMaximumHeight(checked ? QWIDGETSIZE_MAX : kCollapsedHeight);
}

void CDevEncodeCfg::on_oEncodeCfgBtn_clicked()
{
    SaveEncodeCfg();
}

void CDevEncodeCfg::SaveEncodeCfg()
{
    // Without a loaded page there is nothing the device's settings could be made from.
    if (!m_bEncodeLoaded)
        return;
    // The stream records are updated in place: entries the page does not show go back as the
    // device reported them, and the next save starts from the page's last values.
    CollectEncodeInfo();
    if (CServiceManager::GetInstance()->DevSetEncodeInfo(m_nChnId, m_streamInfoList) == 0)
        PopInfo::GetInstance()->ShowMsg(PopMsg(1, tr("Configuration succeeded"), std::string(), -1, std::string()));
    else
        ShowFailure(tr("Configuration Failed."));
}

void CDevEncodeCfg::CollectEncodeInfo()
{
    // Clamped again, so the loop stays within the records' room whatever the count holds.
    const unsigned int nEntries = std::min<unsigned int>(m_streamInfoList.m_nCount, kRecordRoom);
    for (unsigned int i = 0; i < nEntries; ++i) {
        tagVideoStreamInfo& entry = m_streamInfoList.m_stream[i];
        // Entries the page does not show keep what the device reported.
        if (!IsShown(entry))
            continue;
        const StreamWidgets w = Stream(entry.m_nStreamType);
        // The main stream is always sent enabled; the sub stream is enabled when checked or, on
        // recorders, when it cannot be switched.
        if (entry.m_nStreamType == 0)
            entry.m_nEnable = 1;
        else if (entry.m_nStreamType == 1)
            entry.m_nEnable = (ui->oSubGroup->isChecked() || !ui->oSubGroup->isCheckable()) ? 1 : 0;
        else
            entry.m_nEnable = ui->oThirdGroup->isChecked() ? 1 : 0;
        entry.m_nFormat = ChosenOr(w.pFormat, entry.m_nFormat);
        // Only a resolution string of two numbers replaces the loaded size.
        const QStringList lstSize = w.pResolution->currentData().toString().split(QLatin1Char('*'));
        if (lstSize.size() == 2) {
            bool bWidth = false, bHeight = false;
            const unsigned int nWidth = lstSize.at(0).toUInt(&bWidth);
            const unsigned int nHeight = lstSize.at(1).toUInt(&bHeight);
            if (bWidth && bHeight) {
                entry.m_nWidth = nWidth;
                entry.m_nHeight = nHeight;
            }
        }
        entry.m_nFps = ChosenOr(w.pFrameRate, entry.m_nFps);
        // Text that is not a number gives 0, for the bit rate and the I-frame gap alike.
        entry.m_nBitRate = w.pBitRate->text().toUInt();
        entry.m_nBitRateType = ChosenOr(w.pBitrateType, entry.m_nBitRateType);
        // The same mapping back: position 6 saves quality 4.
        entry.m_nQuality = static_cast<unsigned int>(QualityToSliderPos(w.pQuality->value()));
        entry.m_nIFrameInterval = w.pIFrameGap->text().toUInt();
        entry.m_nGop = ChosenOr(w.pGop, entry.m_nGop);
        entry.m_nSmoothing = static_cast<unsigned int>(w.pSmoothing->value());
        entry.m_nSmartEncode = ChosenOr(w.pSmart, entry.m_nSmartEncode);
    }
}

// ---------------------------------------------------------------- OSD page

namespace {

// The page's lists (positions, alignments, preview labels, table rows) have room for eight areas
// and eight rows, whatever a device reports.
const int kOsdRoom = 8;
// The content-type code for people counting, which LoadOsdCfg looks for among the capability's
// content types.
const int kPeopleCountingType = 14;
// a line of the operator's own text
const int kCustomLineType = 1;

// A device code and the text shown for it; codes that the tables below lack are not offered.
struct FormatName
{
    int nCode;
    const char* pszText;
};

const FormatName kDateFormats[] = {
    {0, "yyyy-MM-dd"},      {1, "MM-dd-yyyy"},      {100, "dd/MM/yyyy"},          {101, "MM/dd/yyyy"},
    {102, "dd MMMM, yyyy"}, {103, "MMMM dd, yyyy"}, {104, "dddd, dd MMMM, yyyy"}, {105, "dddd, MMMM dd, yyyy"},
    {106, "yyyy/MM/dd"},    {107, "yyyy, MMMM dd"}, {108, "dddd, yy, MM dd"}};
const FormatName kTimeFormats[] = {{0, "HH:mm:ss"},    {1, "hh:mm:ss t.t."}, {2, "hh:mm:ss tt"},
                                   {3, "tt hh:mm:ss"}, {5, "HH:mm:ss.xxx"},  {6, "hh:mm:ss.xxx tt"}};

bool IsOsdSupported(const tagOsdCapabilities& cap)
{
    // Support must be exactly 1, and the channel must report areas and lines.
    return cap.m_bSupport == 1 && cap.m_nAreaCount != 0 && cap.m_nLineCount != 0;
}

// Offers the codes of the device's list that the table names, in the device's order, and makes
// the current value's item current (none when it is not offered).
template <size_t N>
void FillFormatCombo(QComboBox* pCombo, const int* pCodes, int nCount, int nRoom, const FormatName (&names)[N],
                     int nCurrent)
{
    pCombo->clear();
    // The count is cut to the codes array's room, 15 dates or 7 times. Each code the table names
    // adds one item in the device's order: date codes 1, 100 and an unnamed code give two items.
    for (int i = 0; i < qBound(0, nCount, nRoom); ++i) {
        for (const FormatName& name : names) {
            if (name.nCode == pCodes[i])
                pCombo->addItem(QString::fromLatin1(name.pszText), name.nCode);
        }
    }
    // A current value that is not offered leaves no item current.
    pCombo->setCurrentIndex(pCombo->findData(nCurrent));
}

QString OsdText(const char (&szText)[68])
{
    // Reads up to the first zero byte or all 68 bytes, so a full field without a terminator still
    // reads.
    return QString::fromUtf8(szText, static_cast<int>(qstrnlen(szText, sizeof(szText))));
}

// Stores the text as UTF-8 in the zero-terminated field, cut before the first character that
// would not fit whole, so that a long text never leaves half a character behind.
void StoreOsdText(char (&szText)[68], const QString& strText)
{
    const QByteArray bytes = strText.toUtf8();
    // At most 67 bytes, leaving room for the terminating zero.
    int nLen = qMin(bytes.size(), static_cast<int>(sizeof(szText)) - 1);
    if (nLen < bytes.size()) {
        // bytes.at(nLen) is the first byte left out; while it is a continuation byte the cut lies
        // inside a character and moves back. Example: 66 ASCII bytes and a two-byte letter make
        // 68; the cut at 67 falls inside the letter and moves to 66.
        while (nLen > 0 && (static_cast<unsigned char>(bytes.at(nLen)) & 0xC0) == 0x80)
            --nLen;
    }
    // Zeroed whole, so the text is terminated and nothing of a longer earlier text remains.
    std::memset(szText, 0, sizeof(szText));
    std::memcpy(szText, bytes.constData(), static_cast<size_t>(nLen));
}

void ClearLines(tagOsdArea& area)
{
    for (tagOsdLine& line : area.m_line)
        line = tagOsdLine();
}

// The area a row belongs to: -1 for the empty item, and for a choice without a current item.
int RowArea(const TableRowDataOsd* pRow)
{
    return pRow->m_pAreaCombo->currentIndex() < 0 ? -1 : pRow->m_pAreaCombo->currentData().toInt();
}

} // namespace

bool CDevEncodeCfg::IsRecorderChannel() const
{
    return !IsSingleChannelCamera(m_devInfo.m_nDevType);
}

bool CDevEncodeCfg::IsFixedArea(int nArea) const
{
    // On recorders, area 0, area 1 and (with people counting) area 2 belong to the name, time and
    // counting check boxes.
    return IsRecorderChannel() && (nArea == 0 || nArea == 1 || (nArea == 2 && m_bPeopleCount));
}

int CDevEncodeCfg::OsdAreaCount() const
{
    // Cut to the page's room of eight.
    return qBound(0, m_osdContent.m_nAreaCount, kOsdRoom);
}

int CDevEncodeCfg::OsdRowCount() const
{
    return qBound(0, m_osdCapability.m_nLineCount, kOsdRoom);
}

void CDevEncodeCfg::SetOsdGroupsVisible(bool bVisible)
{
    ui->tableWidget->setVisible(bVisible);
    ui->styleGroup->setVisible(bVisible);
    // The channel group exists only for recorders, so a camera keeps it hidden.
    if (IsRecorderChannel())
        ui->oNvrChanelgroup->setVisible(bVisible);
}

int CDevEncodeCfg::LoadOsdCfg()
{
    // The preview starts even if the reads below fail.
    ui->oLivePlayWidget->StartPreview(m_nChnId, ui->oLivePlayWidget->winId());
    ui->areaGroup->hide();
    ui->oPeocountCbx->hide();

    // Reset, so a failed read leaves no record of an earlier channel.
    m_osdContent = tagOsdContent();
    m_osdStyle = tagOsdContentStyle();
    m_osdCapability = tagOsdCapabilities();
    CServiceManager* pSvc = CServiceManager::GetInstance();
    // Any failed read hides the page's groups and leaves the flag unset, so the next visit reads
    // again.
    if (pSvc->DecGetOsdCapability(m_nChnId, m_osdCapability) != 0 ||
        pSvc->DevGetOsdContentInfo(m_nChnId, m_osdContent) != 0 ||
        pSvc->DevGetOsdContentStyleInfo(m_nChnId, m_osdStyle) != 0) {
        SetOsdGroupsVisible(false);
        return 1;
    }
    m_bOsdLoaded = 1;

    // Each channel says for itself whether people counting is a fixed area: a flag left from
    // another channel would take that channel's third area from the operator.
    m_bPeopleCount = 0;
    if (IsRecorderChannel()) {
        // All eight content types are searched, not only the reported count.
        for (int i = 0; i < kOsdRoom; ++i) {
            if (m_osdCapability.m_nContentType[i] == kPeopleCountingType)
                m_bPeopleCount = 1;
        }
        ui->oPeocountCbx->setVisible(m_bPeopleCount != 0);
    }

    // Every area the record describes keeps its own position when the page sends it back.
    for (int k = 0; k < kOsdRoom; ++k) {
        const tagOsdArea& area = m_osdContent.m_area[k];
        // Areas beyond the count start at the origin.
        m_osdAreaPos[k] = k < OsdAreaCount() ? QPoint(area.m_nX, area.m_nY) : QPoint();
    }
    FillOsdPage();
    return 0;
}

void CDevEncodeCfg::ConnectOsdSignals(bool bConnect)
{
    // One list of signals serves both connecting and disconnecting, so the two stay symmetric.
    const auto link = [this, bConnect](auto* pSender, auto signal, auto slot) {
        if (bConnect)
            connect(pSender, signal, this, slot, Qt::UniqueConnection);
        else
            disconnect(pSender, signal, this, slot);
    };
    const auto indexChanged = QOverload<int>::of(&QComboBox::currentIndexChanged);
    for (QComboBox* pCombo : {ui->oDateFmtCombo, ui->oTimeFmtCombo, ui->oFontSizecombo})
        link(pCombo, indexChanged, &CDevEncodeCfg::onStyleChanged);
    link(ui->tableWidget, &QTableWidget::itemSelectionChanged, &CDevEncodeCfg::OnSelectionAreaChanged);
    link(ui->XAxisEdit, &QLineEdit::editingFinished, &CDevEncodeCfg::OnCurAreaPosChanged);
    link(ui->YAxisEdit, &QLineEdit::editingFinished, &CDevEncodeCfg::OnCurAreaPosChanged);
    link(ui->oAlignCombo, indexChanged, &CDevEncodeCfg::OnAreaAlignChanged);
    link(ui->oShowNameCbx, &QCheckBox::clicked, &CDevEncodeCfg::onShowNameStateChanged);
    link(ui->oTimeCbx, &QCheckBox::clicked, &CDevEncodeCfg::onTimeStateChanged);
    link(ui->oPeocountCbx, &QCheckBox::clicked, &CDevEncodeCfg::onPeocountStateChanged);
    link(ui->oNvrCamnameEdit, &QLineEdit::editingFinished, &CDevEncodeCfg::onEditingFinished);
}

void CDevEncodeCfg::FillOsdPage()
{
    SetOsdGroupsVisible(IsOsdSupported(m_osdCapability));
    // Disconnected while the choices and the table are filled, so filling sends nothing to the
    // device.
    ConnectOsdSignals(false);

    // The capability record holds room for 15 date codes and 7 time codes.
    FillFormatCombo(ui->oDateFmtCombo, m_osdCapability.m_nDateFmt, m_osdCapability.m_nDateFmtCount, 15, kDateFormats,
                    m_osdStyle.m_nDateFmt);
    FillFormatCombo(ui->oTimeFmtCombo, m_osdCapability.m_nTimeFmt, m_osdCapability.m_nTimeFmtCount, 7, kTimeFormats,
                    m_osdStyle.m_nTimeFmt);
    if (m_osdCapability.m_bFontSize) {
        ui->oFontSizecombo->clear();
        ui->oFontSizecombo->addItem(tr("X-large"), 0);
        ui->oFontSizecombo->addItem(tr("Large"), 1);
        ui->oFontSizecombo->addItem(tr("Medium"), 2);
        ui->oFontSizecombo->addItem(tr("Small"), 3);
        SelectData(ui->oFontSizecombo, m_osdStyle.m_nFontSize);
        ui->oFontSizecombo->show();
    } else {
        ui->oFontSizecombo->hide();
    }
    ui->oAlignCombo->clear();
    ui->oAlignCombo->addItem(tr("Left"), 0);
    ui->oAlignCombo->addItem(tr("Right"), 1);
    // No alignment shows until a row with an area is selected.
    ui->oAlignCombo->setCurrentIndex(-1);

    // The rows own nothing of the table once they are in it; they go before the table drops
    // their item and choices.
    for (TableRowDataOsd*& pRow : m_osdRows) {
        if (pRow)
            disconnect(pRow->m_pAreaCombo, nullptr, this, nullptr);
        delete pRow;
        pRow = nullptr;
    }
    ui->tableWidget->clearContents();
    ui->tableWidget->setRowCount(0);

    // Without the content-overlay flag the table is left without rows.
    if (m_osdCapability.m_bContentOverlay) {
        QTableWidget* pTable = ui->tableWidget;
        pTable->setColumnCount(3);
        pTable->setHorizontalHeaderLabels({tr("No."), tr("Position"), tr("Overlay OSD Content")});
        pTable->setColumnWidth(0, 40);
        pTable->setColumnWidth(1, 70);
        pTable->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
        pTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        pTable->horizontalHeader()->setStretchLastSection(true);

        unsigned int codes[26];
        // At most 26 codes are copied for the rows' content choices.
        const int nCodes = qBound(0, m_osdCapability.m_nContentTypeCount, 26);
        for (int i = 0; i < nCodes; ++i)
            codes[i] = static_cast<unsigned int>(m_osdCapability.m_nContentType[i]);
        for (int r = 0; r < OsdRowCount(); ++r) {
            pTable->insertRow(r);
            TableRowDataOsd* pRow = new TableRowDataOsd(static_cast<unsigned long>(r));
            m_osdRows[r] = pRow;
            pRow->InitAreaCombo(static_cast<unsigned int>(qBound(0, m_osdCapability.m_nAreaCount, kOsdRoom)));
            pTable->setItem(r, 0, pRow->m_pNoItem);
            pTable->setCellWidget(r, 1, pRow->m_pAreaCombo);
            pTable->setCellWidget(r, 2, pRow->m_pContentCombo);
            pRow->InitContentCombo(codes, static_cast<unsigned int>(nCodes));
            // Empty until FillOsdRows sets the stored content.
            pRow->m_pContentCombo->setCurrentIndex(-1);
            pRow->m_pNoItem->setText(QString::number(r + 1));
            pTable->setRowCount(r + 1);
        }
        // Selected while selection changes are disconnected, so the area group stays hidden until
        // the operator picks a row.
        pTable->selectRow(0);
        // Rows are filled before their signals are connected below, so filling sends nothing.
        FillOsdRows();
        for (int r = 0; r < OsdRowCount(); ++r) {
            TableRowDataOsd* pRow = m_osdRows[r];
            // Plain connections suffice, since the rows are new on every fill.
            connect(pRow, &TableRowDataOsd::signalSelectRow, this, &CDevEncodeCfg::OnCellClicked);
            connect(pRow, &TableRowDataOsd::signalContentChanged, this, &CDevEncodeCfg::onContentChanged);
            connect(pRow->m_pAreaCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                    &CDevEncodeCfg::onAreaChanged);
        }
    }
    // Without editable content the style, the alignment and the fixed areas still work.
    ShowOsdAreasInPreview();
    ConnectOsdSignals(true);
}

void CDevEncodeCfg::FillOsdRows()
{
    const int nRows = OsdRowCount();
    if (IsRecorderChannel()) {
        const tagOsdContent& c = m_osdContent;
        ui->oShowNameCbx->setChecked(c.m_area[0].m_bUse != 0);
        ui->oNvrCamnameEdit->setText(OsdText(c.m_area[0].m_line[0].m_szText));
        ui->oTimeCbx->setChecked(c.m_area[1].m_bUse != 0);
        if (m_bPeopleCount)
            ui->oPeocountCbx->setChecked(c.m_area[2].m_bUse != 0);
    }
    int nCursor = 0;
    // Rows are handed out in order. Each used area takes rows for its lines up to its first empty
    // line; a fixed area takes rows for all its lines. Example: four rows; fixed areas 0 and 1
    // with one line each; area 2 unused; area 3 with lines of types 1, 5 and 0. Rows one and two
    // go to areas 0 and 1, rows three and four to area 3's types 1 and 5.
    for (int a = 0; a < OsdAreaCount() && nCursor < nRows; ++a) {
        const tagOsdArea& area = m_osdContent.m_area[a];
        const int nLines = qBound(0, area.m_nLineCount, 8);
        const bool bFixed = IsFixedArea(a);
        // Areas without lines, and content areas not in use, get no row.
        if (nLines == 0 || (!bFixed && !area.m_bUse))
            continue;
        int nPlaced = 0;
        for (int j = 0; j < nLines && nCursor + j < nRows; ++j) {
            const tagOsdLine& line = area.m_line[j];
            // A content area's lines end at the first of type 0.
            if (!bFixed && line.m_nType == 0)
                break;
            TableRowDataOsd* pRow = m_osdRows[nCursor + j];
            pRow->m_pAreaCombo->setCurrentIndex(pRow->m_pAreaCombo->findData(a));
            pRow->m_pContentCombo->setCurrentIndex(pRow->m_pContentCombo->findData(line.m_nType));
            if (bFixed) {
                // The fixed areas are switched by their check boxes, not edited here.
                pRow->m_pAreaCombo->setEnabled(false);
                pRow->m_pContentCombo->setEnabled(false);
            } else {
                // A custom line shows its own text rather than the item's name.
                if (line.m_nType == kCustomLineType)
                    pRow->m_pContentCombo->setCurrentText(OsdText(line.m_szText));
                pRow->m_strContent = pRow->m_pContentCombo->currentText();
            }
            ++nPlaced;
        }
        nCursor += nPlaced;
    }
}

void CDevEncodeCfg::ShowOsdAreasInPreview()
{
    // Labels of areas the channel does not have are taken off the picture.
    for (int i = 0; i < kOsdRoom; ++i) {
        const tagOsdArea& area = m_osdContent.m_area[i];
        // Labels are numbered from 1, so area 0 shows as Area1; positions come from the content
        // record, not from the edits.
        if (i < OsdAreaCount())
            ui->oLivePlayWidget->SetAreaInfo(static_cast<ulong>(i), QPoint(area.m_nX, area.m_nY),
                                             tr("Area%1").arg(i + 1), area.m_bUse);
        else
            ui->oLivePlayWidget->SetAreaInfo(static_cast<ulong>(i), QPoint(), QString(), 0);
    }
}

void CDevEncodeCfg::OnCellClicked(int nRow)
{
    // Making the row current changes the selection, which runs OnSelectionAreaChanged.
    ui->tableWidget->setCurrentCell(nRow, 0);
}

void CDevEncodeCfg::OnSelectionAreaChanged()
{
    const int nRow = ui->tableWidget->currentRow();
    // Rows outside the array, or not built, show nothing.
    if (nRow < 0 || nRow >= kOsdRoom || !m_osdRows[nRow])
        return;
    const int nArea = RowArea(m_osdRows[nRow]);
    // A row without an area hides the area group and leaves no current area for the position and
    // alignment edits.
    if (nArea < 0 || nArea >= kOsdRoom) {
        m_nCurArea = -1;
        ui->areaGroup->hide();
        return;
    }
    m_nCurArea = nArea;
    ui->areaGroup->setTitle(tr("Overlay Area%1").arg(nArea + 1));
    ui->areaGroup->show();
    ui->XAxisEdit->setText(QString::number(m_osdContent.m_area[nArea].m_nX));
    ui->YAxisEdit->setText(QString::number(m_osdContent.m_area[nArea].m_nY));
    // Blocked, so showing the area's alignment does not send the style.
    const QSignalBlocker blocker(ui->oAlignCombo);
    SelectData(ui->oAlignCombo, m_osdStyle.m_nAlign[nArea]);
}

void CDevEncodeCfg::onAreaChanged()
{
    OnSelectionAreaChanged();
    const int nRow = ui->tableWidget->currentRow();
    // A row moved to another area is sent at once if it has content; an empty row changes nothing
    // the device sees.
    if (nRow >= 0 && nRow < kOsdRoom && m_osdRows[nRow] && !m_osdRows[nRow]->m_pContentCombo->currentText().isEmpty())
        onContentChanged();
}

void CDevEncodeCfg::OnCurAreaPosChanged()
{
    // With no area selected, the edits belong to no area.
    if (m_nCurArea < 0)
        return;
    // An empty edit reads 0.
    const QPoint pos(ui->XAxisEdit->text().toInt(), ui->YAxisEdit->text().toInt());
    // A position equal to the stored one sends nothing.
    if (pos == m_osdAreaPos[m_nCurArea])
        return;
    ui->oLivePlayWidget->SetAreaPos(static_cast<ulong>(m_nCurArea), pos);
    m_osdAreaPos[m_nCurArea] = pos;
    onContentChanged();
}

void CDevEncodeCfg::OnAreaPosChanged(ulong nIndex, QPoint pos)
{
    // Reports for areas past the room, or of the stored position again, are dropped.
    if (nIndex >= static_cast<ulong>(kOsdRoom) || pos == m_osdAreaPos[nIndex])
        return;
    // The edits follow a drag only for the selected area.
    if (m_nCurArea >= 0 && static_cast<ulong>(m_nCurArea) == nIndex) {
        ui->XAxisEdit->setText(QString::number(pos.x()));
        ui->YAxisEdit->setText(QString::number(pos.y()));
    }
    m_osdAreaPos[nIndex] = pos;
    onContentChanged();
}

void CDevEncodeCfg::PlaceRowContent(tagOsdArea& area, const TableRowDataOsd* pRow, const QString& strText) const
{
    const int nLines = qBound(0, area.m_nLineCount, 8);
    int nSlot = 0;
    // Finds the area's first line of type 0 within its line count; when every line is taken, the
    // row's content is dropped.
    while (nSlot < nLines && area.m_line[nSlot].m_nType != 0)
        ++nSlot;
    if (nSlot >= nLines)
        return;
    tagOsdLine& line = area.m_line[nSlot];
    line = tagOsdLine();
    // A text that is the first item's (the custom entry where the device lists it first) is
    // kept as free text; any other item's text stands for its type, except the custom entry's
    // own text wherever it is listed: a custom line carries its text.
    const int nItem = pRow->m_pContentCombo->findText(strText, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // Example: a typed text that is no item (-1) and the item at position 0 both give a custom
    // line carrying the text; the item at position 2 with datum 5 gives a line of type 5 without
    // text.
    const int nType = nItem >= 1 ? pRow->m_pContentCombo->itemData(nItem).toInt() : kCustomLineType;
    if (nType != kCustomLineType) {
        line.m_nType = nType;
    } else {
        line.m_nType = kCustomLineType;
        StoreOsdText(line.m_szText, strText);
    }
}

void CDevEncodeCfg::onContentChanged()
{
    // Rebuilds the whole content record from the rows, the positions and the check boxes, and
    // sends it on every edit.
    const bool bRecorder = IsRecorderChannel();
    // Areas beyond the page's room pass through as the device reported them.
    tagOsdContent next = m_osdContent;
    // Every area the page knows starts unused, at the position the page holds for it; a row
    // pointing at an area marks it used.
    for (int i = 0; i < OsdAreaCount(); ++i) {
        tagOsdArea& area = next.m_area[i];
        area.m_nX = m_osdAreaPos[i].x();
        area.m_nY = m_osdAreaPos[i].y();
        area.m_bUse = 0;
        // The rows say what every content area holds; fixed areas keep their lines.
        if (!IsFixedArea(i))
            ClearLines(area);
    }
    for (int r = 0; r < OsdRowCount(); ++r) {
        const TableRowDataOsd* pRow = m_osdRows[r];
        if (!pRow)
            continue;
        const QString strText = pRow->m_pContentCombo->currentText();
        const int nArea = RowArea(pRow);
        // Rows without an area or without text add nothing.
        if (nArea < 0 || nArea >= kOsdRoom || strText.isEmpty())
            continue;
        tagOsdArea& area = next.m_area[nArea];
        // On recorders, area 0 carries the name edit's text in its first line, whether the name is
        // shown or not.
        if (bRecorder && nArea == 0) {
            area.m_bUse = ui->oShowNameCbx->isChecked() ? 1 : 0;
            StoreOsdText(area.m_line[0].m_szText, ui->oNvrCamnameEdit->text());
        } else if (bRecorder && nArea == 1) {
            area.m_bUse = ui->oTimeCbx->isChecked() ? 1 : 0;
        } else if (bRecorder && nArea == 2 && m_bPeopleCount) {
            area.m_bUse = ui->oPeocountCbx->isChecked() ? 1 : 0;
        } else {
            area.m_bUse = 1;
            // Several rows of one area fill its free lines in row order.
            PlaceRowContent(area, pRow, strText);
        }
    }
    // Kept whether or not the device accepts it; every later edit sends the whole record again.
    m_osdContent = next;
    // A recorder's labels follow the edit at once; a camera's only once the device took it.
    if (bRecorder)
        ShowOsdAreasInPreview();
    if (CServiceManager::GetInstance()->DevSetOsdContentInfo(m_nChnId, m_osdContent) != 0) {
        ShowFailure(tr("Configuration Failed."));
        return;
    }
    if (!bRecorder)
        ShowOsdAreasInPreview();
}

void CDevEncodeCfg::onStyleChanged()
{
    // Every style field is sent together; a choice without a current item sends 0.
    m_osdStyle.m_nDateFmt = Datum(ui->oDateFmtCombo);
    m_osdStyle.m_nTimeFmt = Datum(ui->oTimeFmtCombo);
    // The font size stays as reported when the channel offers no size choice.
    if (m_osdCapability.m_bFontSize)
        m_osdStyle.m_nFontSize = Datum(ui->oFontSizecombo);
    if (CServiceManager::GetInstance()->DevSetOsdContentStyleInfo(m_nChnId, m_osdStyle) != 0)
        ShowFailure(tr("Configuration Failed."));
}

void CDevEncodeCfg::OnAreaAlignChanged()
{
    if (m_nCurArea < 0)
        return;
    // Alignment is held per area in the style record, which is then sent whole.
    m_osdStyle.m_nAlign[m_nCurArea] = Datum(ui->oAlignCombo);
    onStyleChanged();
}

void CDevEncodeCfg::onShowNameStateChanged()
{
    onContentChanged();
}

void CDevEncodeCfg::onTimeStateChanged()
{
    onContentChanged();
}

void CDevEncodeCfg::onPeocountStateChanged()
{
    onContentChanged();
}

void CDevEncodeCfg::onEditingFinished()
{
    // Name edits are sent only while the name is shown; otherwise the text goes out with the next
    // content change.
    if (ui->oShowNameCbx->isChecked())
        onContentChanged();
}
