/*
 * Turns four fixed buttons into OnClickLayout signals, each with its own VIDEO_LAYOUT_E value. It
 * also toggles the PlayCtrlLayout pop-up, which it creates hidden and places beside the Layout
 * button.
 */
#include "view_layout.h"

#include "play_ctrl_layout.h"
#include "ui_view_layout.h"

ViewLayout::ViewLayout(QWidget* parent) : QWidget(parent), m_pLayoutMenu(nullptr), ui(new Ui::ViewLayout)
{
    ui->setupUi(this);
    // The slots are connected by the form's names; the style sheet draws the buttons by these.
    ui->btn1->setObjectName(QStringLiteral("Screen1"));
    ui->btn4->setObjectName(QStringLiteral("Screen4_1"));
    ui->btn9->setObjectName(QStringLiteral("Screen9"));
    ui->btn16->setObjectName(QStringLiteral("Screen16"));
    ui->btnLayout->setObjectName(QStringLiteral("btnLayout"));
    ui->frame->setObjectName(QStringLiteral("PlayCtrlPanel"));
    m_pLayoutMenu = new PlayCtrlLayout(this);
    m_pLayoutMenu->hide();
}

ViewLayout::~ViewLayout()
{
    // The pop-up is a child of this widget and is deleted here first; Qt drops it from the
    // children, so it is not deleted twice.
    delete m_pLayoutMenu;
    delete ui;
}

void ViewLayout::on_btn1_clicked()
{
    emit OnClickLayout(static_cast<VIDEO_LAYOUT_E>(0));
}

void ViewLayout::on_btn4_clicked()
{
    emit OnClickLayout(static_cast<VIDEO_LAYOUT_E>(3));
}

void ViewLayout::on_btn9_clicked()
{
    emit OnClickLayout(static_cast<VIDEO_LAYOUT_E>(11));
}

void ViewLayout::on_btn16_clicked()
{
    emit OnClickLayout(static_cast<VIDEO_LAYOUT_E>(15));
}

void ViewLayout::on_btnLayout_clicked()
{
    // A click while the pop-up shows hides it, so the button works as a toggle.
    if (!m_pLayoutMenu->isHidden()) {
        m_pLayoutMenu->hide();
        return;
    }
    // Above the button, its lowest row 6 px above the button's top.
    const QPoint pt = mapToGlobal(ui->btnLayout->pos());
    m_pLayoutMenu->move(pt.x() - 115, pt.y() - m_pLayoutMenu->height() - 5);
    m_pLayoutMenu->show();
    m_pLayoutMenu->raise();
}
