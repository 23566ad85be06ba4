/*
 * Shows the decoder's report for one pane of a wall window in a dialog. The constructor styles the
 * labels, finds the wall window by walking up from the parent, fills the pane chooser from that
 * window's layout, and shows the report it was given. Refresh and the chooser ask the service for
 * a fresh report, clear every value and show it. ShowInfo leaves a value blank where the report
 * holds -1 or a status it cannot name.
 */
#include "wall_wnd_info.h"
#include "svc_access.h"
#include "ui_wall_wnd_info.h"

#include "wall_messages.h"
#include "wall_screen.h"

#include "CommonUtil.h"
#include "ServiceManager.h"

#include <QListView>

WallWndInfo::WallWndInfo(const CVideoWallSceneSubWndInfo& pane, const CVideoWallWndDeCodeInfo& info, QWidget* parent)
    : DialogEx(parent), ui(new Ui::WallWndInfo), m_pWindow(nullptr), m_oPane(pane), m_oInfo(info)
{
    ui->setupUi(this);
    SetTitle(tr("Window Info"));
    // every value is named after its title for assistive tools, as the shared style name
    // cannot tell them apart
    for (QLabel* pValue : ValueLabels()) {
        if (auto* pTitle = findChild<QLabel*>(pValue->objectName() + QStringLiteral("Title")))
            pValue->setAccessibleName(pTitle->text());
    }
    // This must follow the loop above: once every value is called LabWndInfo, findChild can no
    // longer match a value to its "<name>Title" label.
    for (QLabel* pValue : ValueLabels())
        pValue->setObjectName(QStringLiteral("LabWndInfo"));
    // Titles are renamed only after the values have looked them up by their original names.
    for (QLabel* pTitle : findChildren<QLabel*>()) {
        if (pTitle->objectName().endsWith(QLatin1String("Title")))
            pTitle->setObjectName(QStringLiteral("LabWndInfoTitle"));
    }
    ui->btnRefresh->setObjectName(QStringLiteral("RefreshInfo"));
    ui->line1->setObjectName(QStringLiteral("lineWndInfoframe"));
    ui->line2->setObjectName(QStringLiteral("lineWndInfoframe"));
    ui->frameBottom->setObjectName(QStringLiteral("WdnInfoframe"));
    ui->cbxPane->setObjectName(QStringLiteral("combPublic"));
    ui->cbxPane->setView(new QListView(ui->cbxPane));
    SetMaxEnable(false);

    // the window that holds the pane: the pane sits in a frame of it
    for (QWidget* pWidget = parent; pWidget && !m_pWindow; pWidget = pWidget->parentWidget())
        m_pWindow = qobject_cast<WallScreen*>(pWidget);
    const int nLayout = m_pWindow ? m_pWindow->GetWndInfo().m_nLayout : 0;
    // every pane of the window's split can be chosen
    const int nPanes = CCommonUtil::GetWndCountByViewLayout(nLayout);
    for (int i = 1; i <= nPanes; ++i)
        ui->cbxPane->addItem(QString::number(i));
    // The chooser appears only while a sequence runs, and then it stands in for the split id.
    // Index 0 is pane 1.
    if (m_pWindow && m_pWindow->IsPatrolRunning()) {
        ui->cbxPane->setCurrentIndex(0);
        ui->labSplitId->hide();
    } else {
        ui->cbxPane->hide();
    }
    ShowInfo(m_oInfo);
    connect(ui->btnRefresh, &QPushButton::clicked, this, &WallWndInfo::OnRefresh);
    connect(ui->cbxPane, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &WallWndInfo::OnCurIndexChanged);
}

WallWndInfo::~WallWndInfo()
{
    delete ui;
}

QList<QLabel*> WallWndInfo::ValueLabels() const
{
    return {ui->labWndId,      ui->labSplitId, ui->labTaskId,    ui->labStreamStatus, ui->labStreamSrc,
            ui->labSrcPort,    ui->labEncDev,  ui->labEncChn,    ui->labDecDev,       ui->labAudio,
            ui->labResolution, ui->labVideo,   ui->labFrameRate, ui->labStream,       ui->labLossRate};
}

void WallWndInfo::ClearValues()
{
    for (QLabel* pValue : ValueLabels())
        pValue->clear();
}

void WallWndInfo::ShowInfo(const CVideoWallWndDeCodeInfo& info)
{
    // When the report has no window id (-1), the id of the holding window is used, or -1 if there
    // is no such window.
    const long long lWndId = info.m_lWndId != -1 ? info.m_lWndId : (m_pWindow ? m_pWindow->GetWndId() : -1);
    ui->labWndId->setText(QString::number(lWndId));
    // The fallback shows the pane 1-based: sub-window 0 is shown as 1.
    ui->labSplitId->setText(QString::number(info.m_nSplitId != -1 ? info.m_nSplitId : m_oPane.m_nSubWndId + 1));
    // With play kind 0 only the stream status is set, and every other label keeps its text.
    if (m_oPane.m_nPlayKind == 0) {
        ui->labStreamStatus->setText(tr("No Stream"));
        return;
    }
    if (info.m_nTaskId != -1)
        ui->labTaskId->setText(QStringLiteral("0x") +
                               QString::number(static_cast<uint>(info.m_nTaskId), 16).toUpper().rightJustified(8, '0'));
    const QStringList lstStatus{tr("No Stream"),      tr("Established"), tr("Establishing"),
                                tr("ReEstablishing"), tr("Failed"),      tr("Insufficient decoding capacity")};
    // A status outside the six names leaves the label as it was.
    if (info.m_nStreamStatus >= 0 && info.m_nStreamStatus < lstStatus.size())
        ui->labStreamStatus->setText(lstStatus.at(info.m_nStreamStatus));
    ui->labStreamSrc->setText(QString::fromStdString(info.m_strStreamSrc));
    if (info.m_nSrcPort != -1)
        ui->labSrcPort->setText(QString::number(info.m_nSrcPort));
    ui->labEncDev->setText(QString::fromStdString(info.m_strEncDev));
    ui->labEncChn->setText(QString::fromStdString(info.m_strEncChn));
    ui->labDecDev->setText(QString::fromStdString(info.m_strDecDev));
    ui->labAudio->setText(QString::fromStdString(info.m_strAudio));
    if (info.m_nResWidth != -1 && info.m_nResHeight != -1)
        ui->labResolution->setText(QStringLiteral("%1X%2").arg(info.m_nResWidth).arg(info.m_nResHeight));
    ui->labVideo->setText(QString::fromStdString(info.m_strVideo));
    if (info.m_nFrameRate != -1)
        ui->labFrameRate->setText(QString::number(info.m_nFrameRate));
    ui->labStream->setText(QString::fromStdString(info.m_strStream));
    // The rate is truncated before the check, so -1.0 and -1.5 are left blank. A rate of 1.234
    // shows as "1.23%".
    if (static_cast<int>(info.m_fLossRate) != -1)
        ui->labLossRate->setText(QString::number(static_cast<double>(info.m_fLossRate), 'f', 2) + QLatin1Char('%'));
}

void WallWndInfo::OnRefresh()
{
    if (!m_pWindow)
        return;
    // isVisibleTo asks about the dialog, not the screen, so the answer holds before the dialog is
    // shown. Both sources number panes from 0.
    const int nPane = ui->cbxPane->isVisibleTo(this) ? ui->cbxPane->currentIndex() : m_oPane.m_nSubWndId;
    CVideoWallWndDeCodeInfo info;
    const int rc = Svc()->VideoWallGetWndDeCodeInfo(m_pWindow->GetWallId(), m_pWindow->GetWndId(), nPane, info);
    // On failure the values shown before stay on screen.
    if (rc != 0) {
        ShowWallFailure(rc);
        return;
    }
    // Clearing first matters because ShowInfo skips values reported as -1, which would otherwise
    // keep the previous pane's text.
    ClearValues();
    ShowInfo(info);
}

void WallWndInfo::OnCurIndexChanged(int index)
{
    if (!m_pWindow)
        return;
    CVideoWallWndDeCodeInfo info;
    Svc()->VideoWallGetWndDeCodeInfo(m_pWindow->GetWallId(), m_pWindow->GetWndId(), index, info);
    ClearValues();
    ShowInfo(info);
}
