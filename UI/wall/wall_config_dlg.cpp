/*
 * Edits one CVideoWallInfo record, m_oWall, which is new when the id is -1 and is read from the
 * service otherwise, and mirrors it into the WallWnd grid. For DX walls the resolution list comes
 * from the chosen decoder's capability; for other walls it comes from the channel formats of the
 * online decoders. Changing the decoder, the format or the size rebuilds the grid and, with
 * auto-bind checked, binds the decoder panel's shown channels to it. The row and column labels and
 * the grid's bindings are what OK reads back: it stores the record, then applies the grid's
 * windows.
 */
#include "wall_config_dlg.h"
#include "ui_wall_config_dlg.h"
#include "ui_wall_layout.h"

#include "decoder_chnconfig.h"
#include "wall_info.h"

#include "CommonUtil.h"
#include "ServiceManager.h"
#include "wall_messages.h"

#include <QListView>

#include <algorithm>
#include <set>
#include <vector>

namespace {

// The format sent with a size edit when no resolution is selected.
const int kNoFormat = 27;
// A decoder adds to the non-DX format list only when its type has at least one of these bits.
const unsigned kDcBits = 0x004 | 0x008 | 0x200;
// Default names are tried up to this number only.
const int kMaxDefaultNames = 20;

} // namespace

WallConfigDlg::WallConfigDlg(int nWallType, WallScene* pScene, qint64 lWallId, QWidget* parent)
    : DialogEx(parent), ui(new Ui::WallConfigDlg), m_bNewWall(lWallId == -1), m_lWallId(lWallId), m_pScene(pScene)
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    ui->oNameEdit->SetRule(1, 20, 1);
    m_oWall.m_nWallType = nWallType;
    ui->titleButton->setObjectName(QStringLiteral("PanelCtrl"));
    ui->oWallWnd->setObjectName(QStringLiteral("wallwnd_background"));
    ui->frame->setObjectName(QStringLiteral("PanelBackgroud"));
    ui->frame_2->setObjectName(QStringLiteral("PanelBackgroud"));
    ui->btnEdit->setObjectName(QStringLiteral("ScenebtnEdit"));
    ui->btnCancel->setObjectName(QStringLiteral("btnCancel"));
    ui->btnOK->setObjectName(QStringLiteral("btnOk"));
    ui->cbxResolution->setView(new QListView(ui->cbxResolution));
    ui->cbAutoBind->setChecked(true);

    connect(ui->oDecodePanel, &DecoderPanel::adu_changed, this, &WallConfigDlg::OnADUDevChanged);
    // Queued, so the list is rebuilt from the event loop after the panel's signal returns, not
    // inside it.
    connect(ui->oDecodePanel, &DecoderPanel::update_signal, this, &WallConfigDlg::addDCResolution,
            Qt::QueuedConnection);
    connect(ui->oDecodePanel, &DecoderPanel::get_decchn_status, ui->oWallWnd, &WallWnd::GetChannelStatus);
    connect(ui->oConfigCtrl->ui->Unbind, &QPushButton::clicked, this, &WallConfigDlg::OnUnbindAll);
    connect(ui->oConfigCtrl->ui->BindAll, &QPushButton::clicked, this, &WallConfigDlg::OnBindAll);
    connect(ui->btnEdit, &QPushButton::clicked, this, &WallConfigDlg::OnEditWall);
    connect(ui->cbxResolution, QOverload<int>::of(&QComboBox::activated), this, &WallConfigDlg::OnResolutionChanged);
    connect(ui->oWallWnd, &WallWnd::bind_status_changed, ui->oDecodePanel, &DecoderPanel::OnChnStatusChanged);

    ui->oDecodePanel->InitPanel(nWallType, m_bNewWall);
    // DX walls take their formats from the chosen decoder instead, in OnADUDevChanged.
    if (nWallType != VIDEOWALL_TYPE_DX)
        addDCResolution();
    CServiceManager* pSvc = CServiceManager::GetInstance();
    if (m_bNewWall) {
        SetDefaultWallName();
        m_oWall.m_nCols = 2;
        m_oWall.m_nRows = 2;
        if (nWallType == VIDEOWALL_TYPE_DX) {
            std::list<CHN_ID> lstChn;
            ui->oDecodePanel->GetShownChannels(lstChn);
            // A new DX wall is sized for the number of channels the decoder panel shows.
            CCommonUtil::GetDefaultWallLayout(static_cast<unsigned>(lstChn.size()), m_oWall.m_nRows, m_oWall.m_nCols);
        }
    } else {
        pSvc->VideoWallGetWall(m_lWallId, m_oWall);
        if (nWallType == VIDEOWALL_TYPE_DX) {
            ui->oDecodePanel->SelectAdu(m_oWall.m_lDecoderId);
            // For an existing wall this loads the decoder's formats and records its id, but
            // returns before the layout or bindings are touched; the stored format then replaces
            // the selection it made.
            OnADUDevChanged(m_oWall.m_lDecoderId);
        }
        ui->cbxResolution->setCurrentIndex(ui->cbxResolution->findData(m_oWall.m_nOutFmt));
        ui->oDecodePanel->SetResolution(m_oWall.m_nOutFmt);
    }
    ui->oNameEdit->setText(QString::fromStdString(m_oWall.m_strName));
    ShowSize();
    ui->oWallWnd->SetWall(m_oWall);
    ui->oWallWnd->SetEditMode(true);
    UpdateEditButton();
    ui->oConfigCtrl->ShowBindButtons();
    // An existing wall shows its stored windows; a new DX wall is bound at once, whatever the
    // check box says.
    if (!m_bNewWall)
        ui->oWallWnd->ReadWindows();
    else if (nWallType == VIDEOWALL_TYPE_DX)
        BindAllChannels();
}

WallConfigDlg::~WallConfigDlg()
{
    delete ui;
}

void WallConfigDlg::ShowSize()
{
    // These labels hold the size that the edit dialog and OK read back.
    ui->labelRow->setText(QString::number(m_oWall.m_nRows));
    ui->labelColumn->setText(QString::number(m_oWall.m_nCols));
}

int WallConfigDlg::SelectedFormat(int nNone) const
{
    // With nothing selected the combo's index is -1, and nNone is returned.
    return ui->cbxResolution->currentIndex() >= 0 ? ui->cbxResolution->currentData().toInt() : nNone;
}

void WallConfigDlg::SetDefaultWallName()
{
    std::list<CVideoWallInfo> lstWall;
    CServiceManager::GetInstance()->VideoWallGetList(lstWall);
    std::set<std::string> setNames;
    for (const CVideoWallInfo& w : lstWall)
        setNames.insert(w.m_strName);
    // byte for byte: a name differing only in case is another name
    for (int i = 1; i <= kMaxDefaultNames; ++i) {
        // The translated name is compared: with walls named Video Wall 1 and Video Wall 3, the new
        // name is Video Wall 2; when all twenty are taken, the record's name is left as it was.
        const std::string strName = tr("Video Wall %1").arg(i).toUtf8().toStdString();
        if (!setNames.count(strName)) {
            m_oWall.m_strName = strName;
            return;
        }
    }
}

void WallConfigDlg::LoadAduResolutions(DEV_ID lAdu)
{
    CADUCapability cap;
    CServiceManager::GetInstance()->DxDevGetCap(lAdu, cap);
    ui->cbxResolution->clear();
    // Copied into a vector to sort, so the list shows formats by ascending number with duplicates
    // kept; clearing first leaves nothing selected until the caller picks one.
    std::vector<int> vecFmt(cap.m_listOutFmt.begin(), cap.m_listOutFmt.end());
    std::sort(vecFmt.begin(), vecFmt.end());
    for (int n : vecFmt)
        ui->cbxResolution->addItem(DecoderChnConfig::GetVideoFmtText(n), n);
}

void WallConfigDlg::addDCResolution()
{
    if (m_oWall.m_nWallType == VIDEOWALL_TYPE_DX)
        return;
    CServiceManager* pSvc = CServiceManager::GetInstance();
    std::list<DEV_ID> lstDev;
    // If the decoder list can't be read, the combo keeps its items.
    if (pSvc->DevGetDeviceList(DEVICE_TYPE_DECODE, lstDev) != 0)
        return;
    std::set<int> setFmt;
    for (DEV_ID lDev : lstDev) {
        CDeviceBean dev;
        // Decoders that can't be read, lack every one of kDcBits or are offline add nothing.
        if (pSvc->DevGetElement(lDev, dev) != 0 || (static_cast<unsigned>(dev.m_nDevType) & kDcBits) == 0 ||
            !IsOnlineStatus(dev.m_nStatus))
            continue;
        std::list<CChannelBean> lstChn;
        if (pSvc->DevGetChannelList(lDev, CHN_TYPE_DECODE, 0, lstChn) != 0)
            continue;
        for (const CChannelBean& chn : lstChn)
            setFmt.insert(chn.m_listDecFmt.begin(), chn.m_listDecFmt.end());
    }
    // The selection survives the rebuild only if its format is still offered; otherwise findData
    // gives -1 and nothing is selected.
    const int nTaken = SelectedFormat(0);
    ui->cbxResolution->clear();
    for (int n : setFmt)
        ui->cbxResolution->addItem(DecoderChnConfig::GetVideoFmtText(n), n);
    ui->cbxResolution->setCurrentIndex(ui->cbxResolution->findData(nTaken));
}

void WallConfigDlg::OnADUDevChanged(DEV_ID lDevId)
{
    LoadAduResolutions(lDevId);
    std::list<CChannelBean> lstChn;
    CServiceManager::GetInstance()->DevGetChannelList(lDevId, CHN_TYPE_DECODE, 0, lstChn);
    // The decoder's first decode channel decides the selection; with no channel, or with a format
    // not offered, nothing is selected.
    ui->cbxResolution->setCurrentIndex(lstChn.empty() ? -1 : ui->cbxResolution->findData(lstChn.front().m_nDecFmt));
    m_oWall.m_lDecoderId = lDevId;
    // An existing wall keeps its layout and bindings when its decoder is set.
    if (!m_bNewWall)
        return;
    ui->oWallWnd->UnbindAll();
    // A new wall starts over: its size follows the decoder's channel count, bindings and screen
    // formats are dropped, and the format is the selection, or 0 when there is none.
    CCommonUtil::GetDefaultWallLayout(static_cast<unsigned>(lstChn.size()), m_oWall.m_nRows, m_oWall.m_nCols);
    m_oWall.m_mapBind.clear();
    m_oWall.m_mapScreenFmt.clear();
    m_oWall.m_nOutFmt = SelectedFormat(0);
    ShowSize();
    ui->oWallWnd->SetWall(m_oWall);
    // Depends on the decoder just set, which must be online for a new DX wall to be resizable.
    UpdateEditButton();
    if (ui->cbAutoBind->isChecked())
        BindAllChannels();
}

void WallConfigDlg::OnResolutionChanged(int nIndex)
{
    Q_UNUSED(nIndex);
    if (ui->cbxResolution->currentIndex() < 0)
        return;
    const bool bDx = m_oWall.m_nWallType == VIDEOWALL_TYPE_DX;
    // For non-DX walls every binding is dropped before the format changes; they are bound again at
    // the end only with auto-bind on.
    if (!bDx)
        ui->oWallWnd->UnbindAll();
    const int nFmt = ui->cbxResolution->currentData().toInt();
    ui->oDecodePanel->SetResolution(nFmt);
    // Set on the grid's wall; m_oWall takes the format here only when an LED size is lowered
    // below.
    ui->oWallWnd->Wall().m_nOutFmt = nFmt;
    if (m_oWall.m_bLedScreen != 0 && m_bNewWall) {
        int nWidth = 0;
        int nHeight = 0;
        CCommonUtil::GetRealPixel(nFmt, nWidth, nHeight);
        bool bLowered = false;
        // Each pair holds a pointer to a size field of m_oWall and its limit, so the copied pair
        // still writes through. A format of 1920 by 1080 pixels cuts an LED width of 3840 to 1920
        // and leaves a width of 1280.
        for (auto pair : {std::make_pair(&m_oWall.m_nLedWidth, nWidth), std::make_pair(&m_oWall.m_nLedHeight, nHeight),
                          std::make_pair(&m_oWall.m_nSpecialLedWidth, nWidth),
                          std::make_pair(&m_oWall.m_nSpecialLedHeight, nHeight)}) {
            if (*pair.first > pair.second) {
                *pair.first = pair.second;
                bLowered = true;
            }
        }
        if (bLowered) {
            m_oWall.m_nOutFmt = nFmt;
            // Bindings are copied from the grid first, so the redraw with the lowered sizes keeps
            // them.
            ui->oWallWnd->GetBindInfo(m_oWall.m_mapBind);
            ui->oWallWnd->SetWall(m_oWall);
        }
    }
    if (!bDx && ui->cbAutoBind->isChecked())
        BindAllChannels();
}

void WallConfigDlg::UpdateEditButton()
{
    bool bShow = false;
    // DC walls can always be resized, card walls only while new, and DX walls only while new with
    // their decoder online; other types never.
    switch (m_oWall.m_nWallType) {
    case VIDEOWALL_TYPE_DC:
        bShow = true;
        break;
    case VIDEOWALL_TYPE_CARD:
        bShow = m_bNewWall;
        break;
    case VIDEOWALL_TYPE_DX:
        if (m_bNewWall) {
            CDeviceBean dev;
            CServiceManager::GetInstance()->DevGetElement(m_oWall.m_lDecoderId, dev);
            bShow = IsOnlineStatus(dev.m_nStatus);
        }
        break;
    default:
        break;
    }
    ui->btnEdit->setVisible(bShow);
}

void WallConfigDlg::OnEditWall()
{
    // The labels, not m_oWall, hold the size shown, so they seed the edit dialog.
    m_oWall.m_nRows = ui->labelRow->text().toInt();
    m_oWall.m_nCols = ui->labelColumn->text().toInt();
    m_oWall.m_nOutFmt = SelectedFormat(kNoFormat);
    CADUCapability cap;
    CServiceManager::GetInstance()->VideoWallGetCap(m_oWall, cap);
    WallInfo dlg(m_oWall, cap, this);
    // A cancelled edit leaves the wall and the grid unchanged.
    if (dlg.exec() != QDialog::Accepted)
        return;
    dlg.GetWallInfo(m_oWall);
    // An accepted edit redraws the grid with no bindings or screen formats.
    ui->oWallWnd->UnbindAll();
    m_oWall.m_mapBind.clear();
    m_oWall.m_mapScreenFmt.clear();
    ui->oWallWnd->SetWall(m_oWall);
    ShowSize();
    if (ui->cbAutoBind->isChecked())
        BindAllChannels();
}

void WallConfigDlg::OnUnbindAll()
{
    ui->oWallWnd->UnbindAll();
}

void WallConfigDlg::OnBindAll()
{
    // Unbinding first lets BindAll fill the grid from empty.
    ui->oWallWnd->UnbindAll();
    BindAllChannels();
}

void WallConfigDlg::BindAllChannels()
{
    std::list<CHN_ID> lstChn;
    // Channels in the order the decoder panel shows them.
    ui->oDecodePanel->GetShownChannels(lstChn);
    ui->oWallWnd->BindAll(lstChn);
}

void WallConfigDlg::OnBindChannel(bool bBind, CHN_ID lChnId)
{
    ui->oWallWnd->BindChannel(bBind, lChnId);
}

bool WallConfigDlg::DeleteWindowsAndLeds()
{
    CServiceManager* pSvc = CServiceManager::GetInstance();
    int rc = 0;
    std::list<CVideoWallSceneWndBean> lstWnd;
    // Windows go first, then LEDs; each step runs only after the ones before it returned 0, and
    // the first nonzero code is shown.
    rc = pSvc->VideoWallGetSceneWndList(m_oWall.m_lWallId, lstWnd);
    std::list<CBatchTaskResult> lstTask;
    for (const CVideoWallSceneWndBean& w : lstWnd)
        lstTask.emplace_back(w.m_lWndId, 0);
    // No window delete is sent for an empty list, while the LED delete is sent even when the list
    // is empty.
    if (rc == 0 && !lstTask.empty())
        rc = pSvc->VideoWallDelSceneWnd(m_oWall.m_lWallId, lstTask);
    if (rc == 0) {
        std::list<CVideoWallLEDBean> lstLed;
        rc = pSvc->VideoWallGetLEDList(m_oWall.m_lWallId, lstLed);
        lstTask.clear();
        for (const CVideoWallLEDBean& l : lstLed)
            lstTask.emplace_back(l.m_lLedId, 0);
        if (rc == 0)
            rc = pSvc->VideoWallDelLED(m_oWall.m_lWallId, lstTask);
    }
    if (rc != 0)
        ShowWallFailure(rc);
    return rc == 0;
}

void WallConfigDlg::DeletedAllWndAndLed()
{
    DeleteWindowsAndLeds();
}

void WallConfigDlg::on_btnOK_clicked()
{
    // Checks run in this order and stop at the first failure, before anything is stored.
    if (ui->cbxResolution->currentIndex() < 0) {
        ShowWallFailure(tr("Please select resolution."));
        return;
    }
    if (ui->oNameEdit->text().isEmpty()) {
        ShowWallFailure(tr("Please enter the video wall name."));
        return;
    }
    m_oWall.m_strName = ui->oNameEdit->text().toUtf8().toStdString();
    m_oWall.m_nRows = ui->labelRow->text().toInt();
    m_oWall.m_nCols = ui->labelColumn->text().toInt();
    m_oWall.m_nOutFmt = ui->cbxResolution->currentData().toInt();
    // Bindings and per-screen formats come from the grid, not from m_oWall.
    ui->oWallWnd->GetBindInfo(m_oWall.m_mapBind);
    ui->oWallWnd->GetResolutions(m_oWall.m_mapScreenFmt);
    if (m_oWall.m_mapBind.empty()) {
        ShowWallFailure(tr("Please bind decoding channel(s)."));
        return;
    }
    CServiceManager* pSvc = CServiceManager::GetInstance();
    if (m_bNewWall) {
        // ApplyWindows below uses m_oWall's id as it stands after the add.
        if (int rc = pSvc->VideoWallAddWall(m_oWall)) {
            ShowWallFailure(rc);
            return;
        }
    } else {
        if (int rc = pSvc->VideoWallCheckWallExist(m_oWall)) {
            ShowWallFailure(rc);
            return;
        }
        // the wall is stored before anything of it is deleted, so that a refused edit leaves
        // its windows and LEDs where they were
        if (int rc = pSvc->VideoWallEditWall(m_oWall)) {
            ShowWallFailure(rc);
            return;
        }
        // DC walls keep their windows and LEDs; for other types a failed delete is shown but the
        // save goes on, and the grid then reads back the windows that remain.
        if (m_oWall.m_nWallType != VIDEOWALL_TYPE_DC)
            DeleteWindowsAndLeds();
        ui->oWallWnd->ReadWindows();
    }
    // Windows are made from the grid's bound screens, then the dialog closes as accepted.
    ui->oWallWnd->ApplyWindows(m_oWall.m_lWallId, 1);
    accept();
}

void WallConfigDlg::on_btnCancel_clicked()
{
    reject();
}
