#pragma once
// The "Add Item" picker of the keyboard video-wall list: the decoding devices with their walls
// that are not numbered yet (an offline device without walls), checkable. OK hands the checked
// walls to the service, which gives them their numbers; the opener reloads its list.

#include "dialogex.h"

class TreeModel;

namespace Ui {
class Keyboard_XWWall_Dlg;
}

class Keyboard_XWWall_Dlg : public DialogEx
{
    Q_OBJECT

public:
    explicit Keyboard_XWWall_Dlg(QWidget* parent = nullptr);
    ~Keyboard_XWWall_Dlg() override;

private slots:
    void on_btnOK_clicked();
    void on_btnCancel_clicked();

private:
    void LoadTree();

    // the form and its tree's model
    Ui::Keyboard_XWWall_Dlg* ui;
    TreeModel* m_pModel;
};
