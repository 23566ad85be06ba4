/*
 * Builds a frameless pop-up with one GridItemWidget per fixed layout from a static table, plus a
 * separate M*N item. The pop-up owns all of them, and they stay hidden until SetLayoutList places
 * them. SetLayoutList empties the grid and lays the offered items out in ascending value order
 * across two rows; when custom is offered, the M*N item sits alone in row 0. Each button's slot
 * passes its fixed value to OnClickBtn, which closes the pop-up before emitting OnClickLayout. The
 * widget filters its own events, so losing activation hides it.
 */
#include "play_ctrl_layout.h"

#include "ui_play_ctrl_layout.h"

#include "grid_item_widget.h"

#include <QEvent>
#include <QPushButton>

namespace {

// Ties a layout value to its button's caption, object name and slot. The slot's hard-coded value
// must equal nLayout, because the slot, not this field, decides what is emitted.
struct LayoutItemDef
{
    int nLayout;
    const char* pszCaption;
    const char* pszObjectName;
    void (PlayCtrlLayout::*pSlot)();
};

// One item per layout value; 5 has none. Captions are window counts, never translated.
const LayoutItemDef kItems[] = {
    {0, "1", "Screen1", &PlayCtrlLayout::OnBtn1Clicked},
    {1, "2", "Screen2", &PlayCtrlLayout::OnBtn2Clicked},
    {2, "3", "Screen3", &PlayCtrlLayout::OnBtn3Clicked},
    {3, "4", "Screen4_1", &PlayCtrlLayout::OnBtn4_1Clicked},
    {4, "4", "Screen4_2", &PlayCtrlLayout::OnBtn4_2Clicked},
    {6, "5", "Screen5_1", &PlayCtrlLayout::OnBtn5_1Clicked},
    {7, "5", "Screen5_2", &PlayCtrlLayout::OnBtn5_2Clicked},
    {8, "6", "Screen6", &PlayCtrlLayout::OnBtn6Clicked},
    {9, "7", "Screen7", &PlayCtrlLayout::OnBtn7Clicked},
    {10, "8", "Screen8", &PlayCtrlLayout::OnBtn8Clicked},
    {11, "9", "Screen9", &PlayCtrlLayout::OnBtn9Clicked},
    {12, "10", "Screen10_1", &PlayCtrlLayout::OnBtn10_1Clicked},
    {13, "10", "Screen10_2", &PlayCtrlLayout::OnBtn10_2Clicked},
    {14, "13", "Screen13", &PlayCtrlLayout::OnBtn13Clicked},
    {15, "16", "Screen16", &PlayCtrlLayout::OnBtn16Clicked},
    {16, "17", "Screen17", &PlayCtrlLayout::OnBtn17Clicked},
    {17, "25", "Screen25", &PlayCtrlLayout::OnBtn25Clicked},
    {18, "32", "Screen32", &PlayCtrlLayout::OnBtn32Clicked},
    {19, "36", "Screen36", &PlayCtrlLayout::OnBtn36Clicked},
    {20, "64", "Screen64", &PlayCtrlLayout::OnBtn64Clicked},
};

} // namespace

PlayCtrlLayout::PlayCtrlLayout(QWidget* parent) : QWidget(parent), ui(new Ui::PlayCtrl_Layout), m_pMNItem(nullptr)
{
    // The choice may travel through queued connections of its owners.
    qRegisterMetaType<VIDEO_LAYOUT_E>("VIDEO_LAYOUT_E");

    ui->setupUi(this);
    setObjectName(QStringLiteral("PopWindBackgroud"));
    // A frameless dialog is a top-level window, which is why ToggleAbove positions it in global
    // coordinates.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // The pop-up watches its own events; eventFilter hides it when it loses activation.
    installEventFilter(this);
    ui->gridLayout->setContentsMargins(10, 10, 10, 10);
    ui->gridLayout->setSpacing(0);

    // The items belong to the pop-up from the start, so that none can ever show as a window
    // of its own.
    m_pMNItem = new GridItemWidget(QStringLiteral("M*N"), QStringLiteral("ScreenMN"), this);
    m_pMNItem->hide();
    connect(m_pMNItem->GetButton(), &QPushButton::clicked, this, &PlayCtrlLayout::OnBtnMNClicked);
    for (const LayoutItemDef& def : kItems) {
        GridItemWidget* pItem =
            new GridItemWidget(QString::fromLatin1(def.pszCaption), QString::fromLatin1(def.pszObjectName), this);
        pItem->hide();
        connect(pItem->GetButton(), &QPushButton::clicked, this, def.pSlot);
        // Keyed by value, so SetLayoutList walks the items in ascending layout order whatever the
        // table's order.
        m_mapItems.insert(static_cast<VIDEO_LAYOUT_E>(def.nLayout), pItem);
    }

    // The default offer is every table value except 1 and 6. Custom is not offered, so the M*N
    // item starts hidden.
    SetLayoutList({static_cast<VIDEO_LAYOUT_E>(0), static_cast<VIDEO_LAYOUT_E>(2), static_cast<VIDEO_LAYOUT_E>(3),
                   static_cast<VIDEO_LAYOUT_E>(4), static_cast<VIDEO_LAYOUT_E>(7), static_cast<VIDEO_LAYOUT_E>(8),
                   static_cast<VIDEO_LAYOUT_E>(9), static_cast<VIDEO_LAYOUT_E>(10), static_cast<VIDEO_LAYOUT_E>(11),
                   static_cast<VIDEO_LAYOUT_E>(12), static_cast<VIDEO_LAYOUT_E>(13), static_cast<VIDEO_LAYOUT_E>(14),
                   static_cast<VIDEO_LAYOUT_E>(15), static_cast<VIDEO_LAYOUT_E>(16), static_cast<VIDEO_LAYOUT_E>(17),
                   static_cast<VIDEO_LAYOUT_E>(18), static_cast<VIDEO_LAYOUT_E>(19), static_cast<VIDEO_LAYOUT_E>(20)});
}

// The items are deleted explicitly here, which takes them out of the pop-up's children before
// QWidget's own destructor runs.
PlayCtrlLayout::~PlayCtrlLayout()
{
    delete ui;
    qDeleteAll(m_mapItems);
    m_mapItems.clear();
    delete m_pMNItem;
    m_pMNItem = nullptr;
}

bool PlayCtrlLayout::ToggleAbove(QWidget* pButton)
{
    // A visible pop-up is hidden and the call reports false.
    if (isVisible()) {
        hide();
        return false;
    }
    // a pop-up window: global coordinates, its bottom a few pixels over the button
    const int kGap = 5;
    const QPoint ptButton = pButton->mapToGlobal(QPoint(0, 0));
    // Example: a button at global (200, 600) and a pop-up 150 high put the pop-up at (200, 445),
    // so its bottom edge is 5 pixels above the button's top.
    move(ptButton.x(), ptButton.y() - height() - kGap);
    show();
    raise();
    return true;
}

void PlayCtrlLayout::SetLayoutList(const QList<VIDEO_LAYOUT_E>& lstLayout)
{
    // Taking the items out of the grid leaves them alive.
    while (QLayoutItem* pLayoutItem = ui->gridLayout->takeAt(0))
        delete pLayoutItem;

    QList<VIDEO_LAYOUT_E> lstLeft = lstLayout;
    // NONE entries are dropped so they do not count towards the column width.
    lstLeft.removeAll(VIDEO_LAYOUT_NONE);

    int nFirstRow = 0;
    // The custom value is taken out of the list before counting, so the M*N item never takes a
    // cell in the two rows.
    if (lstLeft.contains(VIDEO_LAYOUT_CUSTOM)) {
        ui->gridLayout->addWidget(m_pMNItem, 0, 0);
        m_pMNItem->show();
        lstLeft.removeAll(VIDEO_LAYOUT_CUSTOM);
        nFirstRow = 1;
    } else {
        m_pMNItem->hide();
    }

    // Values without an item still count, so the two rows may come out wider than needed.
    const int nCount = lstLeft.size();
    // Example: 18 values give 9 columns, so items 0 to 8 fill the first row and 9 to 17 the
    // second. 5 values give 3 columns, and the second row comes out one short.
    const int nColumns = (nCount + 1) / 2;
    int i = 0;
    for (auto it = m_mapItems.cbegin(); it != m_mapItems.cend(); ++it) {
        GridItemWidget* pItem = it.value();
        // i counts the items placed so far, so cell (i / nColumns, i % nColumns) fills the rows
        // left to right. Items whose value is not offered are hidden so that none remains visible
        // from an earlier call.
        if (i < nCount && lstLeft.contains(it.key())) {
            ui->gridLayout->addWidget(pItem, nFirstRow + i / nColumns, i % nColumns);
            pItem->show();
            ++i;
        } else {
            pItem->hide();
        }
    }
    // Resizes the pop-up to the new grid. ToggleAbove depends on this because it positions the
    // pop-up by height().
    adjustSize();
}

void PlayCtrlLayout::OnClickBtn(VIDEO_LAYOUT_E enLayout)
{
    // Closing first means the pop-up is already hidden when directly connected receivers run.
    close();
    emit OnClickLayout(enLayout);
}

void PlayCtrlLayout::OnBtn1Clicked()
{
    OnClickBtn(static_cast<VIDEO_LAYOUT_E>(0));
}

void PlayCtrlLayout::OnBtn2Clicked()
{
    OnClickBtn(static_cast<VIDEO_LAYOUT_E>(1));
}

void PlayCtrlLayout::OnBtn3Clicked()
{
    OnClickBtn(static_cast<VIDEO_LAYOUT_E>(2));
}

void PlayCtrlLayout::OnBtn4_1Clicked()
{
    OnClickBtn(static_cast<VIDEO_LAYOUT_E>(3));
}

void PlayCtrlLayout::OnBtn4_2Clicked()
{
    OnClickBtn(static_cast<VIDEO_LAYOUT_E>(4));
}

// Value 5 has no button; the two five-window buttons carry 6 and 7.
void PlayCtrlLayout::OnBtn5_1Clicked()
{
    OnClickBtn(static_cast<VIDEO_LAYOUT_E>(6));
}

void PlayCtrlLayout::OnBtn5_2Clicked()
{
    OnClickBtn(static_cast<VIDEO_LAYOUT_E>(7));
}

void PlayCtrlLayout::OnBtn6Clicked()
{
    OnClickBtn(static_cast<VIDEO_LAYOUT_E>(8));
}

void PlayCtrlLayout::OnBtn7Clicked()
{
    OnClickBtn(static_cast<VIDEO_LAYOUT_E>(9));
}

void PlayCtrlLayout::OnBtn8Clicked()
{
    OnClickBtn(static_cast<VIDEO_LAYOUT_E>(10));
}

void PlayCtrlLayout::OnBtn9Clicked()
{
    OnClickBtn(static_cast<VIDEO_LAYOUT_E>(11));
}

void PlayCtrlLayout::OnBtn10_1Clicked()
{
    OnClickBtn(static_cast<VIDEO_LAYOUT_E>(12));
}

void PlayCtrlLayout::OnBtn10_2Clicked()
{
    OnClickBtn(static_cast<VIDEO_LAYOUT_E>(13));
}

void PlayCtrlLayout::OnBtn13Clicked()
{
    OnClickBtn(static_cast<VIDEO_LAYOUT_E>(14));
}

void PlayCtrlLayout::OnBtn16Clicked()
{
    OnClickBtn(static_cast<VIDEO_LAYOUT_E>(15));
}

void PlayCtrlLayout::OnBtn17Clicked()
{
    OnClickBtn(static_cast<VIDEO_LAYOUT_E>(16));
}

void PlayCtrlLayout::OnBtn25Clicked()
{
    OnClickBtn(static_cast<VIDEO_LAYOUT_E>(17));
}

void PlayCtrlLayout::OnBtn32Clicked()
{
    OnClickBtn(static_cast<VIDEO_LAYOUT_E>(18));
}

void PlayCtrlLayout::OnBtn36Clicked()
{
    OnClickBtn(static_cast<VIDEO_LAYOUT_E>(19));
}

void PlayCtrlLayout::OnBtn64Clicked()
{
    OnClickBtn(static_cast<VIDEO_LAYOUT_E>(20));
}

void PlayCtrlLayout::OnBtnMNClicked()
{
    // The only slot that emits a value outside the fixed table.
    OnClickBtn(VIDEO_LAYOUT_CUSTOM);
}

bool PlayCtrlLayout::eventFilter(QObject* watched, QEvent* event)
{
    // Only the pop-up's own deactivation is handled here; every other event goes on to the base
    // filter.
    if (watched == this && event->type() == QEvent::WindowDeactivate) {
        hide();
        // Returning true stops the deactivation event from going any further.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
