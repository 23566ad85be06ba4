#pragma once
// The keyboard camera list: every camera numbered for the network keyboard with its number and
// stream, sortable, filtered by keyword, checked by number. Add numbers cameras through the
// camera picker, Edit changes one entry's number or stream, Delete removes the checked entries.
// The list reloads on the service's keyboard-update events about cameras and whenever it is
// shown.

#include "keyboard_number_panel.h"

#include "DeviceBeans.h"

#include <QList>
#include <QModelIndex>

class CameraInfoModelEx;

namespace Ui {
class KeyboardCameraCfg;
}

class KeyboardCameraCfg : public KeyboardNumberPanel
{
    Q_OBJECT

public:
    explicit KeyboardCameraCfg(QWidget* parent = nullptr);
    ~KeyboardCameraCfg() override;

private slots:
    void on_oAddCameraInfo_clicked();
    void on_oModifyCameraInfo_clicked();
    void on_oDelCameraInfo_clicked();
    void modifyCameraIno(CNetKBCameraInfo info);
    void on_cameraTableView_doubleClicked(QModelIndex index);

protected:
    int ReadEntries() override;
    void ClearEntries() override;

private:
    // the form
    Ui::KeyboardCameraCfg* ui;
    // the numbered cameras in display order, the model over them, and the entry the edit dialog
    // last reported
    QList<CNetKBCameraInfo> m_lstCamera;
    CameraInfoModelEx* m_pModel;
    CNetKBCameraInfo m_editInfo;
};
