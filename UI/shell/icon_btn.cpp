#include "icon_btn.h"
#include "ui_icon_btn.h"

#include <QFont>
#include <QFontMetrics>
#include <QMouseEvent>

#include <algorithm>

IconBtn::IconBtn(PAGE_BTN_E enId, QWidget* parent) : QPushButton(parent), m_enId(enId), ui(new Ui::IconBtn), m_nState(0)
{
    ui->setupUi(this);
    m_sizeMin = minimumSize();
    m_strStyleSheet = ModuleBtn::StyleSheetFor(enId);
    setStyleSheet(m_strStyleSheet);
    // Hover colours need moves without a pressed button too.
    setMouseTracking(true);
    ui->lblName->setText(ModuleBtn::GetBtnName(enId));
    connect(this, &IconBtn::drag_start, this, &IconBtn::OnDragStart);
    // Until hovered only the picture and the caption show.
    m_colors[0] = QColor(0, 0, 0, 0);
    m_colors[1] = QColor(0x5A, 0x70, 0x91);
    m_colors[2] = QColor(0x4F, 0x63, 0x81);

    // The buttons sit packed in one row: as narrow as the picture allows, wider only for a long
    // caption, measured in a 12-pixel font.
    QFont font;
    font.setPixelSize(12);
    const int nTextWidth = QFontMetrics(font).horizontalAdvance(ui->lblName->text());
    setMinimumWidth(std::max(nTextWidth + 10, ui->icon->width()));
    m_sizeMin = minimumSize();
}

bool IconBtn::event(QEvent* event)
{
    const bool bHandled = QPushButton::event(event);
    if (event->type() == QEvent::Polish || event->type() == QEvent::StyleChange)
        ModuleBtn::KeepMinimumSize(this, m_sizeMin);
    return bHandled;
}

IconBtn::~IconBtn()
{
    delete ui;
}

void IconBtn::OnDragStart(PAGE_BTN_E enBtnId)
{
    ModuleBtn::RunDrag(this, ui->icon, enBtnId);
}

void IconBtn::mousePressEvent(QMouseEvent* event)
{
    m_nState = 2;
    update();
    QPushButton::mousePressEvent(event);
}

void IconBtn::mouseMoveEvent(QMouseEvent* event)
{
    QPushButton::mouseMoveEvent(event);
    if (ModuleBtn::IsDragMove(this, event->pos(), event->buttons()))
        emit drag_start(m_enId);
}

void IconBtn::enterEvent(QEvent* event)
{
    m_nState = 1;
    update();
    QPushButton::enterEvent(event);
}

void IconBtn::leaveEvent(QEvent* event)
{
    m_nState = 0;
    update();
    QPushButton::leaveEvent(event);
}

void IconBtn::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    ModuleBtn::PaintBackground(this, m_colors[m_nState], 8);
}
