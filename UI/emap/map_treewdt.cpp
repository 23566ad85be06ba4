/*
 * Builds the row of tab buttons above the channel tree and keeps the tree's filter and the canvas
 * in step with the checked tab. The constructor styles the three buttons and groups them so only
 * one is checked. It hides all but video and applies the video tab at once. Each group click and
 * each show then calls ApplyTab, which passes the tab's device-type mask and channel types to the
 * tree and emits the same types through filter_map. onButtonClicked reads which button is checked,
 * not the id it is handed.
 */
#include "map_treewdt.h"

#include "map_chnpanel.h"
#include "ui_map_treewdt.h"

#include <QButtonGroup>
#include <QIcon>
#include <QShowEvent>

namespace {

// What one tab lists: devices sharing a bit with the mask (the service's device-type bits), and
// these channel types in this order.
struct Tab
{
    int nDevTypeMask;
    QList<CHN_TYPE_E> lstChnType;
};

// The masks go to the tree's filter as they stand; a tab's channel-type list is also what
// filter_map hands the canvas.
const Tab kVideoTab{0x9D17, {CHN_TYPE_VIDEO}};
const Tab kAlarmTab{0x3FFF, {CHN_TYPE_ALARM_IN, CHN_TYPE_ALARM_POINT}};
const Tab kDoorTab{0x2040, {CHN_TYPE_DOOR}};

} // namespace

MapTreeWdt::MapTreeWdt(QWidget* parent) : QWidget(parent), ui(new Ui::MapTreeWdt), m_pBtnGroup(nullptr)
{
    ui->setupUi(this);

    const struct
    {
        QPushButton* pBtn;
        QString strTip;
        const char* pszIcon;
    } buttons[] = {{ui->btnVideo, tr("Video"), ":/pic/tree_node/chn_video.png"},
                   {ui->btnAlarm, tr("Alarm Input"), ":/pic/tree_node/chn_switch.png"},
                   {ui->btnDoor, tr("Door Access Control"), ":/pic/tree_node/chn_da_door.png"}};
    for (const auto& button : buttons) {
        button.pBtn->setCheckable(true);
        button.pBtn->setToolTip(button.strTip);
        button.pBtn->setIcon(QIcon(QString::fromLatin1(button.pszIcon)));
        // Style names, given once the form no longer needs the objects' own names.
        button.pBtn->setObjectName(QStringLiteral("btnBigIcon"));
    }
    ui->frame->setObjectName(QStringLiteral("PanelBackgroud"));
    ui->frameBtn->setObjectName(QStringLiteral("PanelCtrl"));

    m_pBtnGroup = new QButtonGroup(this);
    // Exclusive, so checking one button unchecks the others and the checks in onButtonClicked
    // never see two buttons checked.
    m_pBtnGroup->setExclusive(true);
    m_pBtnGroup->addButton(ui->btnAlarm);
    m_pBtnGroup->addButton(ui->btnDoor);
    m_pBtnGroup->addButton(ui->btnVideo);
    connect(m_pBtnGroup, &QButtonGroup::idClicked, this, &MapTreeWdt::onButtonClicked);

    // Only video channels are offered; the other tabs stay ready but out of sight.
    ui->btnVideo->setChecked(true);
    ui->btnAlarm->hide();
    ui->btnDoor->hide();
    // Applies the video tab now, because the setChecked call above is not a click and emits no
    // idClicked.
    onButtonClicked(0);
}

MapTreeWdt::~MapTreeWdt()
{
    delete m_pBtnGroup;
    m_pBtnGroup = nullptr;
    delete ui;
    ui = nullptr;
}

void MapTreeWdt::SetDragMode(bool bDrag)
{
    ui->oTree->SetTreeMode(false, bDrag, bDrag, bDrag);
}

void MapTreeWdt::onButtonClicked(int nId)
{
    Q_UNUSED(nId);
    // Alarm is tested first, then door; with neither checked, the video tab is applied.
    if (ui->btnAlarm->isChecked())
        ApplyTab(kAlarmTab.nDevTypeMask, kAlarmTab.lstChnType);
    else if (ui->btnDoor->isChecked())
        ApplyTab(kDoorTab.nDevTypeMask, kDoorTab.lstChnType);
    else
        ApplyTab(kVideoTab.nDevTypeMask, kVideoTab.lstChnType);
}

void MapTreeWdt::showEvent(QShowEvent* event)
{
    ui->btnVideo->setChecked(true);
    ApplyTab(kVideoTab.nDevTypeMask, kVideoTab.lstChnType);
    QWidget::showEvent(event);
}

void MapTreeWdt::ApplyTab(int nDevTypeMask, const QList<CHN_TYPE_E>& types)
{
    ui->oTree->SetChannelFilter(nDevTypeMask, types);
    // A copy is emitted because the signal takes a non-const reference, which the const parameter
    // cannot bind to.
    QList<CHN_TYPE_E> lstTypes = types;
    emit filter_map(lstTypes);
}
