#pragma once
// The editor of one face monitoring task: its name, the library it compares against, its valid
// time, the similarity threshold, remarks and the cameras it watches. Opened with -1 it adds a
// task of the given library type; with a task id it edits that task.

#include "dialogex.h"

class CFaceTaskInfo;

namespace Ui {
class FaceConfigDlg;
}

class FaceConfigDlg : public DialogEx
{
    Q_OBJECT

public:
    FaceConfigDlg(int taskId, int libType, QWidget* parent = nullptr);
    ~FaceConfigDlg() override;

    // False when the task to edit could not be read: the dialog is then not to be shown, since
    // saving what it holds would overwrite the stored task with no cameras and today's times.
    bool IsLoaded() const { return m_bLoaded; }

    void LoadLibList();
    void SetTaskInfo(const CFaceTaskInfo& task);

private slots:
    void on_btnOk_clicked();
    void on_btnCancel_clicked();
    void setThreholdValue(int lValue);

private:
    // the form
    Ui::FaceConfigDlg* ui;
    // the task: add mode, its id, the status carried through unchanged, its library type
    bool m_bAdd;
    int m_nTaskId;
    int m_nStatus;
    int m_nLibType;
    // false after a failed read of the task to edit
    bool m_bLoaded;
};
