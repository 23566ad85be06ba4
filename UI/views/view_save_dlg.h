#pragma once
// Asks whether to overwrite the current item or to save under a new name. It saves nothing
// itself: the caller reads the choice after acceptance and saves.

#include "SvcTypes.h"
#include "dialogex.h"

#include <QString>

class QButtonGroup;

namespace Ui {
class ViewSaveDlg;
}

class ViewSaveDlg : public DialogEx
{
    Q_OBJECT

public:
    // A new name keeps at most this many characters.
    static const int kMaxNameLength = 20;

    explicit ViewSaveDlg(QWidget* parent = nullptr);
    ~ViewSaveDlg() override;

    // An id above 0 offers overwriting that item; otherwise only a new name can be given.
    void SetCurName(COMMON_ID lId, const QString& strName);
    // True with the entered name when a new name was chosen; false when overwriting.
    bool GetSaveAsName(QString& strName);

private slots:
    void on_btnOK_clicked();
    void on_btnCancel_clicked();

private:
    // the form and its two exclusive choices
    Ui::ViewSaveDlg* ui;
    QButtonGroup* m_pGroup;
};
