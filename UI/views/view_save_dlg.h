#pragma once
// Asks whether to overwrite the current item or to save under a new name. It saves nothing
// itself: the caller reads the choice after acceptance and saves.

#include "SvcTypes.h"
#include "dialogex.h"

#include <QString>

class ViewSaveDlg : public DialogEx
{
    Q_OBJECT

public:
    explicit ViewSaveDlg(QWidget* parent = nullptr);
    ~ViewSaveDlg() override;

    // An id above 0 offers overwriting that item; otherwise only a new name can be given.
    void SetCurName(COMMON_ID lId, const QString& strName);
    // True with the entered name when a new name was chosen; false when overwriting.
    bool GetSaveAsName(QString& strName);

private:
    COMMON_ID m_lCurId = -1;
};
