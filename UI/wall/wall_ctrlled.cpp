/*
 * Shows a wall's LEDs as table rows, each with its text in one column and edit, delete and enable
 * buttons in the other, and turns button clicks into signals carrying the LED id. SetLedList keeps
 * the list before filling the rows, because the enable switch reads each LED's current state from
 * it; FillRows only redraws. A click is traced back to its row through the button cell's position,
 * and the id is read from the row's text item.
 */
#include "wall_ctrlled.h"
#include "ui_wall_ctrlled.h"

#include "wall_led_delegate.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>

namespace {

const int kTextColumn = 0;
const int kButtonColumn = 1;
const int kTextWidth = 400;
// Starting widths; the button column, being the last section, stretches to fill the rest.
const int kButtonWidth = 150;
// Added to the text height so that a multi-line row keeps a margin.
const int kRowPadding = 12;

// The enable switch draws its own picture: it shows the action a click takes, so the two states
// differ only in their pictures.
QString SwitchStyle(const QString& strAction)
{
    // %1 selects one action's pictures; for example, "enable" yields enable_normal.png and
    // enable_active.png.
    return QStringLiteral("QPushButton{min-width:24px;max-width:24px;min-height:24px;max-height:24px;"
                          "background-image:url(:/pic/button/%1_normal.png);background-repeat:no-repeat;"
                          "background-position:center;background-color:transparent;border:none;}"
                          "QPushButton:hover{background-color:#5498e6;"
                          "background-image:url(:/pic/button/%1_active.png);}"
                          "QPushButton:pressed{background-color:#3c7dc7;}")
        .arg(strAction);
}

} // namespace

WallCtrlLed::WallCtrlLed(QWidget* parent) : QWidget(parent), ui(new Ui::WallCtrlLed)
{
    // The LED signals may cross a queued connection.
    qRegisterMetaType<COMMON_ID>("COMMON_ID");
    ui->setupUi(this);
    connect(ui->LEDadd, &QPushButton::clicked, this, &WallCtrlLed::sig_AddLed);

    QTableWidget* pTable = ui->tableWidget;
    pTable->setColumnCount(2);
    pTable->setColumnWidth(kTextColumn, kTextWidth);
    pTable->setColumnWidth(kButtonColumn, kButtonWidth);
    pTable->horizontalHeader()->setStretchLastSection(true);
    pTable->horizontalHeader()->setHighlightSections(false);
    pTable->horizontalHeader()->hide();
    pTable->verticalHeader()->hide();
    pTable->setShowGrid(false);
    pTable->setMouseTracking(true);
    pTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    pTable->setSelectionMode(QAbstractItemView::NoSelection);
    // The delegate has this page as its parent, so it is deleted along with the page.
    pTable->setItemDelegate(new WallLedDelegate(this));
}

WallCtrlLed::~WallCtrlLed()
{
    delete ui;
}

QTableWidget* WallCtrlLed::GetTable() const
{
    return ui->tableWidget;
}

void WallCtrlLed::SetLedList(const std::list<CVideoWallLEDBean>& lstLed)
{
    m_listLed = lstLed;
    FillRows(m_listLed);
}

void WallCtrlLed::FillRows(const std::list<CVideoWallLEDBean>& lstLed)
{
    // Both calls together drop the old items and cell widgets before the rows are appended again.
    ui->tableWidget->clearContents();
    ui->tableWidget->setRowCount(0);
    for (const CVideoWallLEDBean& led : lstLed)
        AddRow(led);
}

void WallCtrlLed::AddRow(const CVideoWallLEDBean& led)
{
    QTableWidget* pTable = ui->tableWidget;
    const int nRow = pTable->rowCount();
    pTable->insertRow(nRow);

    // The service keeps line breaks as carriage returns; the cell and its tooltip break lines on
    // line feeds.
    QString strText = QString::fromStdString(led.m_strText);
    strText.replace(QChar(13), QChar(10));
    auto* pItem = new QTableWidgetItem(strText);
    // The LED id is stored on the text item, where GetClickedLedId reads it back.
    pItem->setData(Qt::UserRole, QVariant::fromValue<qlonglong>(led.m_lLedId));
    pItem->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    pItem->setToolTip(strText);
    pTable->setItem(nRow, kTextColumn, pItem);
    // A text of several lines gets a row tall enough to read every line.
    const int nLines = strText.count(QChar(10)) + 1;
    // For example, "a\nb\nc" gives 3 lines; with a line spacing of 16 this is 3*16+12 = 60, which
    // is applied only if it exceeds the default row height.
    const int nHeight = nLines * QFontMetrics(pTable->font()).lineSpacing() + kRowPadding;
    if (nHeight > pTable->verticalHeader()->defaultSectionSize())
        pTable->setRowHeight(nRow, nHeight);

    auto* pCell = new QWidget(pTable);
    auto* pLayout = new QHBoxLayout(pCell);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->setAlignment(Qt::AlignCenter);

    auto* pEdit = new QPushButton(pCell);
    pEdit->setObjectName(QStringLiteral("ScenebtnEdit"));
    pEdit->setToolTip(tr("Edit"));
    auto* pDel = new QPushButton(pCell);
    pDel->setObjectName(QStringLiteral("ScenebtnDel"));
    pDel->setToolTip(tr("Delete"));
    auto* pSwitch = new QPushButton(pCell);
    // Only m_bEnable == 1 counts as enabled; the switch then offers Disable and shows the disable
    // pictures.
    if (led.m_bEnable == 1) {
        pSwitch->setToolTip(tr("Disable"));
        pSwitch->setStyleSheet(SwitchStyle(QStringLiteral("disable")));
    } else {
        pSwitch->setToolTip(tr("Enable"));
        pSwitch->setStyleSheet(SwitchStyle(QStringLiteral("enable")));
    }
    pLayout->addWidget(pEdit);
    pLayout->addWidget(pDel);
    pLayout->addWidget(pSwitch);
    connect(pEdit, &QPushButton::clicked, this, &WallCtrlLed::OnClickEdit);
    connect(pDel, &QPushButton::clicked, this, &WallCtrlLed::OnClickDelete);
    connect(pSwitch, &QPushButton::clicked, this, &WallCtrlLed::OnClickEnable);
    // The table takes the cell widget, so FillRows removes it together with its row.
    pTable->setCellWidget(nRow, kButtonColumn, pCell);
}

COMMON_ID WallCtrlLed::GetClickedLedId() const
{
    auto* pButton = qobject_cast<QPushButton*>(sender());
    // Returns -1 when the slot was not called by a button inside a cell.
    if (pButton == nullptr || pButton->parentWidget() == nullptr)
        return -1;
    // The row is found from where the button's cell sits now, not from a number stored when the
    // row was made, so a click still names its own LED after the rows were scrolled or refilled.
    const QModelIndex index = ui->tableWidget->indexAt(pButton->parentWidget()->frameGeometry().topLeft());
    if (index.row() < 0)
        return -1;
    QTableWidgetItem* pItem = ui->tableWidget->item(index.row(), kTextColumn);
    if (pItem == nullptr)
        return -1;
    bool bOk = false;
    const qlonglong lId = pItem->data(Qt::UserRole).toLongLong(&bOk);
    // An id that fails to convert comes back as 0, not -1, so the callers still emit it.
    return bOk ? lId : 0;
}

void WallCtrlLed::OnClickEdit()
{
    const COMMON_ID lId = GetClickedLedId();
    if (lId != -1)
        emit sig_EditLed(lId);
}

void WallCtrlLed::OnClickDelete()
{
    const COMMON_ID lId = GetClickedLedId();
    if (lId != -1)
        emit sig_DelLed(lId);
}

void WallCtrlLed::OnClickEnable()
{
    const COMMON_ID lId = GetClickedLedId();
    if (lId == -1)
        return;
    // The state comes from the kept list, not from the row's pictures, and the signal asks for the
    // opposite of it. An id missing from the list emits nothing.
    for (const CVideoWallLEDBean& led : m_listLed) {
        if (led.m_lLedId == lId) {
            emit sig_EnableLed(lId, led.m_bEnable != 1);
            return;
        }
    }
}
