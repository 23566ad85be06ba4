/*
 * Builds the overview panel and keeps its arrow icon, the thumbnail area's visibility, its size
 * and resize_signal in step through SetExpand. The panel starts open at 292 x 210. The button
 * toggles between open and folded, and hiding the panel folds it to 12 x 210.
 */
#include "map_previewpanel.h"

#include "map_prevwdt.h"
#include "ui_map_previewpanel.h"

MapPreviewPanel::MapPreviewPanel(QWidget* parent)
    : QWidget(parent), m_pPrevWdt(nullptr), ui(new Ui::MapPreviewPanel), m_bExpand(true)
{
    ui->setupUi(this);
    m_pPrevWdt = new MapPrevWdt(this);
    ui->horizontalLayout->insertWidget(1, m_pPrevWdt, 0);
    m_iconCollapsed = QIcon(QStringLiteral(":/pic/minibtn/left.png"));
    m_iconExpanded = QIcon(QStringLiteral(":/pic/minibtn/right.png"));

    m_bExpand = true;
    ui->pushButton->setIcon(m_iconExpanded);
    m_pPrevWdt->show();
    resize(kExpandedWidth, kHeight);
    emit resize_signal(kExpandedWidth, kHeight, true);
    // The slot is connected by the form's name; the style sheet knows the button by this one.
    ui->pushButton->setObjectName(QStringLiteral("btnEmapPre"));
}

MapPreviewPanel::~MapPreviewPanel()
{
    delete ui;
}

void MapPreviewPanel::SetExpand(bool bExpand)
{
    m_bExpand = bExpand;
    // The icon, the visibility and the width are all chosen from the one flag, so they cannot
    // disagree.
    ui->pushButton->setIcon(bExpand ? m_iconExpanded : m_iconCollapsed);
    m_pPrevWdt->setVisible(bExpand);
    const int nWidth = bExpand ? kExpandedWidth : kCollapsedWidth;
    resize(nWidth, kHeight);
    emit resize_signal(nWidth, kHeight, m_bExpand);
}

void MapPreviewPanel::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Only an open panel folds, so hiding a panel that is already folded emits nothing.
    if (m_bExpand)
        SetExpand(false);
}

void MapPreviewPanel::on_pushButton_clicked()
{
    SetExpand(!m_bExpand);
}
