#pragma once
// The editor of one vehicle monitoring task: name, plate, monitoring span, cause, remarks and a
// photo of the vehicle. Opened with -1 it adds a task; with a task id it edits that task.

#include "RecognitionBeans.h"
#include "SvcTypes.h"
#include "dialogex.h"

#include <QByteArray>
#include <QDateTime>

#include <functional>

class ClickedLabel;
class QDateTimeEdit;
class QPixmap;

namespace Ui {
class VehicleConfigDlg;
}

class VehicleConfigDlg : public DialogEx
{
    Q_OBJECT

public:
    // Picks the photo file; an empty path means the operator cancelled.
    using FileChooser = std::function<QString(QWidget* parent)>;

    explicit VehicleConfigDlg(long long lTaskId, QWidget* parent = nullptr);
    ~VehicleConfigDlg() override;

    // False when the task to edit could not be read: the dialog is then not to be shown, since
    // saving its defaults would overwrite the stored task.
    bool IsLoaded() const { return m_bLoaded; }

    // The open-file dialog is replaced by this chooser while it is set (tests).
    static void SetFileChooser(const FileChooser& chooser);

private slots:
    void on_btnCancel_clicked();
    void on_picBrower_clicked();
    void on_btnOK_clicked();

private:
    void InitComboBox();
    void InitPlateProvince();
    void ShowTaskInfo(CVehicleTaskInfo& task);
    // Shows the preview of the photo bytes (an empty picture when they do not decode) in place
    // of the add tile.
    void ShowPhoto(const QPixmap& preview);
    // The time to save from an edit: the stored one while the edit still shows what it was
    // loaded with, so that a value the edit cannot hold is not clamped by merely opening it.
    static N_TIME_T TimeToSave(const QDateTimeEdit* pEdit, const QDateTime& dtShown, N_TIME_T tStored);

    // the form
    Ui::VehicleConfigDlg* ui;
    // the task: mode, id, status carried through unchanged, photo bytes
    bool m_bAdd;
    long long m_lTaskId;
    int m_nStatus;
    QByteArray m_baPhoto;
    // the stored times and what the edits showed of them after loading (edit mode)
    N_TIME_T m_tStoredStart;
    N_TIME_T m_tStoredEnd;
    QDateTime m_dtShownStart;
    QDateTime m_dtShownEnd;
    // false after a failed read of the task to edit
    bool m_bLoaded;
    // the photo preview, in the add tile's place once there is a photo
    ClickedLabel* m_pPicLabel;
};
