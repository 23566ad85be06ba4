/*
 * Edits a copy of one view in a modal dialog and writes it to the service library only when OK
 * succeeds. The constructor builds the 64 cells, hands them to the layout manager and loads the
 * copy into them. The cells then report selections, drops and removals through direct connections,
 * and each bind or unbind is mirrored by MarkRes as a mark in the channel or sequence tree. OK
 * gathers the shown cells' resources, the name, remarks and layout into the copy, then adds or
 * modifies it depending on whether a view was passed in.
 */
#include "viewconfig_dlg.h"
#include "svc_access.h"

#include "layout_manager.h"
#include "patrol_list.h"
#include "play_ctrl_layout.h"
#include "play_select_stream.h"
#include "pop_info.h"
#include "txt_err_code.h"
#include "ui_viewconfig_dlg.h"
#include "view_layout.h"
#include "viewconfig_pane.h"

#include "DeviceBeans.h"
#include "ServiceManager.h"

#include <QCoreApplication>
#include <QThread>

ViewConfigDlg::ViewConfigDlg(CViewBean* pView, QWidget* parent)
    : DialogEx(parent), ui(new Ui::ViewConfigDlg), m_bNew(pView == nullptr), m_pSelPane(nullptr), m_pLayoutMgr(nullptr)
{
    ui->setupUi(this);
    ui->oNameEdit->SetRule(1, 64, 1);
    ui->oDescEdit->SetLengthRange(128, 0);
    ui->oPatrolList->SetEditMode(false);
    // The slots are connected by the form's names; the style sheet addresses these.
    ui->btnChnTitle->setObjectName(QStringLiteral("PanelCtrl"));
    ui->btnPatrolTitle->setObjectName(QStringLiteral("PanelCtrl"));
    ui->frame->setObjectName(QStringLiteral("PanelBackgroud"));
    ui->frame_2->setObjectName(QStringLiteral("PanelBackgroud"));
    ui->frame_3->setObjectName(QStringLiteral("PanelBackgroud"));
    ui->frame_4->setObjectName(QStringLiteral("ScenePanelFrame"));
    ui->btnToAll->setObjectName(QStringLiteral("btnPlayToWall"));
    ui->btnOK->setObjectName(QStringLiteral("btnOk"));
    ui->btnCancel->setObjectName(QStringLiteral("btnCancel"));

    CServiceManager* pSvc = Svc();
    // The sequence tree and its title are shown only with the first permission; its toolbar
    // depends separately on the second.
    const bool bPatrols = pSvc->SessionQueryUserPermission(12) != 0;
    ui->btnPatrolTitle->setVisible(bPatrols);
    ui->oPatrol->setVisible(bPatrols);
    ui->oPatrol->SetToolBarVisible(pSvc->SessionQueryUserPermission(11) != 0);

    QList<QWidget*> lstPanes;
    // Every cell exists from the start, whatever the layout; the layout manager decides how many
    // are shown (m_nShowCount). The connections are direct, so a cell's emit runs the dialog's
    // slot before it returns.
    for (int i = 0; i < kPaneCount; ++i) {
        auto* pPane = new ViewConfigPane(this);
        pPane->SetPaneId(i);
        connect(pPane, &ViewConfigPane::bind_res, this, &ViewConfigDlg::OnBindRes, Qt::DirectConnection);
        connect(pPane, &ViewConfigPane::sel_pane, this, &ViewConfigDlg::OnSelPane, Qt::DirectConnection);
        connect(pPane, &ViewConfigPane::del_res, this, &ViewConfigDlg::DelResItem, Qt::DirectConnection);
        connect(pPane, &ViewConfigPane::batch_add, this, &ViewConfigDlg::OnDragAdd, Qt::DirectConnection);
        m_arrPane[i] = pPane;
        lstPanes.append(pPane);
    }
    m_pLayoutMgr = new LayoutManager(ui->gridLayout);
    m_pLayoutMgr->SetPaneList(lstPanes);

    connect(ui->oLayoutCtrl, &ViewLayout::OnClickLayout, this, &ViewConfigDlg::OnSetLayout);
    connect(ui->oLayoutCtrl->m_pLayoutMenu, &PlayCtrlLayout::OnClickLayout, this, &ViewConfigDlg::OnSetLayout);
    connect(ui->oPatrolList, &PatrolList::change_stream, this, &ViewConfigDlg::OnChangeStream);
    connect(ui->oPatrolList, &PatrolList::change_preset, this, &ViewConfigDlg::OnChangePreset);
    connect(ui->oPatrolList, &PatrolList::delete_all, this, &ViewConfigDlg::OnDeleteAll);
    connect(ui->btnToAll, &QPushButton::clicked, this, &ViewConfigDlg::OnBatchAdd);

    // The dialog works on its own copy; the caller's view is not written here, and the library
    // gets the copy only on OK.
    if (pView != nullptr)
        m_oView = *pView;
    // LoadView sets the marks of the bound resources first; the trees are asked to refresh
    // afterwards.
    LoadView();
    ui->oChn->DelayRefresh();
    ui->oPatrol->DelayResetModel();
}

ViewConfigDlg::~ViewConfigDlg()
{
    delete m_pLayoutMgr;
    delete ui;
}

void ViewConfigDlg::ShowFailure(const QString& strText)
{
    PopInfo::GetInstance()->ShowMsg(PopMsg(0, strText, std::string(), -1, std::string()));
}

// Resource type 0 is a channel, any other type a sequence; the mark goes to the matching tree, by
// channel id or by sequence id, and only that tree is refreshed.
void ViewConfigDlg::MarkRes(const CViewRes& res, bool bMark)
{
    if (res.m_nResType != 0) {
        const int nSeqId = static_cast<int>(res.m_lSeqId);
        if (bMark)
            ui->oPatrol->AddBindPatrol(nSeqId);
        else
            ui->oPatrol->RemoveBindPatrol(nSeqId);
        ui->oPatrol->DelayResetModel();
        return;
    }
    if (bMark)
        ui->oChn->AddBindChn(res.m_lChnId);
    else
        ui->oChn->RemoveBindChn(res.m_lChnId);
    ui->oChn->DelayRefresh();
}

// Cells without an entry in the map get a default CViewRes, so a view with fewer than 64 entries
// still resets every cell.
void ViewConfigDlg::LoadView()
{
    ui->oNameEdit->setText(QString::fromStdString(m_oView.m_strName));
    ui->oDescEdit->setPlainText(QString::fromStdString(m_oView.m_strRemark));
    m_pLayoutMgr->SetLayout(m_oView.m_enLayout, false);
    for (int i = 0; i < kPaneCount; ++i) {
        CViewRes res;
        auto it = m_oView.m_mapRes.find(i);
        if (it != m_oView.m_mapRes.end()) {
            res = it->second;
            // A code naming the channel's own device keeps the channel: a recorder's cameras
            // all carry the recorder's code.
            if (res.m_nResType == 0)
                PatrolList::ResolveDevCode(res.m_strDevCode, res.m_lChnId, res.m_lChnId);
            MarkRes(res, true);
        }
        m_arrPane[i]->SetViewRes(res);
    }
}

// ---- cells ----

void ViewConfigDlg::OnSelPane(ViewConfigPane* pPane)
{
    // A click on a bound cell selects its resource in its tree even when the cell is already
    // selected; only a change of cell moves the highlight and points the channel list at the new
    // cell.
    if (pPane->IsBound()) {
        if (pPane->m_oViewRes.m_nResType != 0)
            ui->oPatrol->SelectPatrolItem(static_cast<int>(pPane->m_oViewRes.m_lSeqId));
        else
            ui->oChn->OnSetSelectChn(pPane->m_oViewRes.m_lChnId);
    }
    if (pPane == m_pSelPane)
        return;
    if (m_pSelPane != nullptr)
        m_pSelPane->SetSelected(false);
    m_pSelPane = pPane;
    m_pSelPane->SetSelected(true);
    ui->oPatrolList->SetViewRes(m_pSelPane, m_pSelPane->m_oViewRes);
}

void ViewConfigDlg::OnBindRes(ViewConfigPane* pPane, CViewRes oViewRes)
{
    OnSelPane(pPane);
    MarkRes(oViewRes, true);
    ui->oPatrolList->SetViewRes(pPane, oViewRes);
}

void ViewConfigDlg::DelResItem(CViewRes oViewRes)
{
    MarkRes(oViewRes, false);
}

void ViewConfigDlg::OnSetLayout(VIDEO_LAYOUT_E enLayout)
{
    // Layouts outside 0..20 are logged and ignored, leaving the grid as it was.
    if (enLayout < 0 || enLayout > 20) {
        UI_LOG(3, QStringLiteral("Invalid layout [%1]").arg(static_cast<int>(enLayout)));
        return;
    }
    m_pLayoutMgr->SetLayout(enLayout, false);
    // A selected cell hidden by the new layout would take no more Batch Add channels, since
    // AddChannels stops at the shown count, so the selection moves to the first cell.
    if (m_pSelPane != nullptr && m_pSelPane->GetPaneId() >= m_pLayoutMgr->m_nShowCount)
        OnSelPane(m_arrPane[0]);
}

void ViewConfigDlg::AddChannels(const QList<CHN_ID>& lstChn, int nStream, int nFirstPane)
{
    // Channels fill consecutive cells from nFirstPane, and the loop stops at the first cell
    // outside the shown layout, so surplus channels are dropped. Example: with 4 cells shown and
    // nFirstPane 2, a list of 5 channels fills cells 2 and 3 only.
    int nPane = nFirstPane;
    for (CHN_ID lChnId : lstChn) {
        if (nPane < 0 || nPane >= m_pLayoutMgr->m_nShowCount || nPane >= kPaneCount)
            break;
        ViewConfigPane* pPane = m_arrPane[nPane++];
        // A cell that already holds a resource gives up its tree mark before being overwritten.
        if (pPane->IsBound())
            MarkRes(pPane->m_oViewRes, false);
        CChannelBean chn;
        Svc()->GetChnInfo(lChnId, chn);
        // A stream of 255 is kept as given; any other request at or above the channel's stream
        // count falls to its last stream. Example: stream 2 on a channel with 2 streams gives 1; a
        // channel reporting 0 streams gives 0.
        int nUse = nStream;
        if (nStream != 255 && chn.m_nStreamNum <= nStream)
            nUse = qMax(0, chn.m_nStreamNum - 1);
        CViewRes res;
        res.m_nResType = 0;
        res.m_lSeqId = -1;
        res.m_lChnId = lChnId;
        res.m_nStream = nUse;
        CDeviceBean dev;
        // If the device cannot be read the code stays empty, and the cell's caption then comes
        // from the channel's own name.
        if (Svc()->DevGetElement(DevIdOfChn(lChnId), dev) == 0)
            res.m_strDevCode = dev.m_strDevCode;
        pPane->SetViewRes(res);
        pPane->SetBound(true);
        MarkRes(res, true);
    }
}

void ViewConfigDlg::OnDragAdd(QList<CHN_ID>& oChnList, int lStream, int lPaneId)
{
    AddChannels(oChnList, lStream, lPaneId);
    ui->oChn->ClearChecked();
    // The pane id is checked before it indexes the cell array.
    if (lPaneId >= 0 && lPaneId < kPaneCount)
        OnSelPane(m_arrPane[lPaneId]);
}

void ViewConfigDlg::OnBatchAdd()
{
    QList<CHN_ID> lstChn;
    // Without checked channels the method returns before asking for a window or a stream.
    if (!ui->oChn->GetCheckedChannels(lstChn, true))
        return;
    if (m_pSelPane == nullptr) {
        ShowFailure(tr("Please select a window."));
        return;
    }
    PlaySelectStream dlg(this);
    // Only an accepted stream dialog (result 1) adds; the chosen stream is then capped per channel
    // by AddChannels.
    if (dlg.exec() != 1)
        return;
    AddChannels(lstChn, dlg.GetStreamType(), m_pSelPane->GetPaneId());
    ui->oChn->ClearChecked();
    // The channel list is pointed again at the selected cell, the first one filled, so it shows
    // the new resource.
    ui->oPatrolList->SetViewRes(m_pSelPane, m_pSelPane->m_oViewRes);
}

// ---- requests of the channel list ----

void ViewConfigDlg::OnChangeStream(N_LPVOID pContext, int nStream)
{
    // The context is the cell the channel list was given through SetViewRes; a null context does
    // nothing.
    auto* pPane = static_cast<ViewConfigPane*>(pContext);
    if (pPane == nullptr)
        return;
    // The cell gets a whole new resource through SetViewRes, which redraws its caption and style.
    CViewRes res = pPane->m_oViewRes;
    res.m_nStream = nStream;
    pPane->SetViewRes(res);
}

void ViewConfigDlg::OnChangePreset(N_LPVOID pContext, CHN_ID lChnId, int nPreset)
{
    auto* pPane = static_cast<ViewConfigPane*>(pContext);
    if (pPane == nullptr)
        return;
    CViewRes res = pPane->m_oViewRes;
    res.m_lChnId = lChnId;
    res.m_nPreset = nPreset;
    pPane->SetViewRes(res);
}

void ViewConfigDlg::OnDeleteAll(N_LPVOID pContext)
{
    auto* pPane = static_cast<ViewConfigPane*>(pContext);
    if (pPane == nullptr)
        return;
    // The emptied window gives up its mark, as its close button does.
    if (pPane->IsBound())
        MarkRes(pPane->m_oViewRes, false);
    pPane->SetViewRes(CViewRes());
}

// ---- OK ----

void ViewConfigDlg::CollectRes()
{
    // All 64 entries are written: cells beyond the shown layout store an empty resource, so their
    // bindings are not saved even though the cells still hold them.
    for (int i = 0; i < kPaneCount; ++i)
        m_oView.m_mapRes[i] = i < m_pLayoutMgr->m_nShowCount ? m_arrPane[i]->m_oViewRes : CViewRes();
}

void ViewConfigDlg::CollectView()
{
    CollectRes();
    m_oView.m_strName = ui->oNameEdit->text().toStdString();
    m_oView.m_strRemark = ui->oDescEdit->GetText().toStdString();
    m_oView.m_enLayout = static_cast<VIDEO_LAYOUT_E>(m_pLayoutMgr->m_enCurLayout);
}

void ViewConfigDlg::on_btnOK_clicked()
{
    // Checked before anything is collected, so a refused OK leaves the dialog's copy untouched.
    if (ui->oNameEdit->text().isEmpty()) {
        ShowFailure(tr("Please enter the view name."));
        return;
    }
    CollectView();
    // m_bNew, fixed at construction, chooses add or modify; on failure the dialog stays open and
    // shows the library's error text.
    const int nRet = m_bNew ? Svc()->ViewAddElement(m_oView) : Svc()->ViewModifyElement(m_oView);
    if (nRet != 0) {
        ShowFailure(TxtErrCode::GetInstance()->GetErrorText(nRet));
        return;
    }
    accept();
}

void ViewConfigDlg::on_btnCancel_clicked()
{
    reject();
}
