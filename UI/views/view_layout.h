#pragma once
// The layout strip of the view editor: one, four, nine and sixteen windows, and "Layout" for the
// pop-up of every split. It only reports a choice; its owner also connects the pop-up's own
// signal, which it does not pass on.

#include "SvcTypes.h"

#include <QWidget>

class PlayCtrlLayout;

namespace Ui {
class ViewLayout;
}

class ViewLayout : public QWidget
{
    Q_OBJECT

public:
    explicit ViewLayout(QWidget* parent = nullptr);
    ~ViewLayout() override;

    // the layout pop-up, hidden until "Layout" shows it
    PlayCtrlLayout* m_pLayoutMenu;

signals:
    void OnClickLayout(VIDEO_LAYOUT_E enLayout);

private slots:
    void on_btn1_clicked();
    void on_btn4_clicked();
    void on_btn9_clicked();
    void on_btn16_clicked();
    void on_btnLayout_clicked();

private:
    // the form
    Ui::ViewLayout* ui;
};
