#pragma once
// The "Add Item" picker of the keyboard camera list: the camera groups with their cameras that
// can still be numbered (online, not cloud cameras, not numbered yet), checkable and filtered by
// keyword. OK hands the checked cameras to the service, which gives them their numbers; the
// opener reloads its list when the dialog is accepted.

#include "dialogex.h"

#include <QString>

class TreeModel;

namespace Ui {
class Keyboard_Device_Dlg;
}

class Keyboard_Device_Dlg : public DialogEx
{
    Q_OBJECT

public:
    explicit Keyboard_Device_Dlg(QWidget* parent = nullptr);
    ~Keyboard_Device_Dlg() override;

private slots:
    void on_btnOK_clicked();
    void on_btnCancel_clicked();
    void on_Filter(QString str);

private:
    void LoadTree();

    // the form, its tree's model and the filter text
    Ui::Keyboard_Device_Dlg* ui;
    TreeModel* m_pModel;
    QString m_strFilter;
};
