#include "view_save_dlg.h"

ViewSaveDlg::ViewSaveDlg(QWidget* parent) : DialogEx(parent) {}

ViewSaveDlg::~ViewSaveDlg() = default;

void ViewSaveDlg::SetCurName(COMMON_ID lId, const QString&)
{
    m_lCurId = lId;
}

bool ViewSaveDlg::GetSaveAsName(QString&)
{
    return m_lCurId <= 0;
}
