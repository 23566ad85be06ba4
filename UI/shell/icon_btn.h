#pragma once
// The compact button of the home page's Basic area: the module's picture with its name below.
// Behaves like ModuleBtn (colours by state, drag when pulled up or down out of it).

#include "module_btn.h"

#include <QColor>
#include <QPushButton>
#include <QSize>
#include <QString>

namespace Ui {
class IconBtn;
}

class IconBtn : public QPushButton
{
    Q_OBJECT

public:
    IconBtn(PAGE_BTN_E enId, QWidget* parent);
    ~IconBtn() override;

    PAGE_BTN_E GetId() const { return m_enId; }

signals:
    void drag_start(PAGE_BTN_E enTabId);

public slots:
    void OnDragStart(PAGE_BTN_E enBtnId);

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // identity
    PAGE_BTN_E m_enId;
    // the form
    Ui::IconBtn* ui;
    // look: style sheet and the background of each state
    QString m_strStyleSheet;
    QColor m_colors[3];
    // 0 normal, 1 hovered, 2 pressed
    int m_nState;
    // the smallest size the form allows, kept against the application's push-button rules
    QSize m_sizeMin;
};
