#pragma once
// "Picture Management": the stored map pictures, where the operator adds pictures and deletes
// the selected ones (with the maps that use them). It only ends rejected and hands its opener
// nothing.

#include "dialogex.h"

namespace Ui {
class MapPicDlg;
}

class MapPicDlg : public DialogEx
{
    Q_OBJECT

public:
    explicit MapPicDlg(QWidget* parent = nullptr);
    ~MapPicDlg() override;

private slots:
    void on_btnDel_clicked();
    void on_okBtn_clicked();

private:
    // the form
    Ui::MapPicDlg* ui;
};
