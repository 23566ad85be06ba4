#pragma once
// The keyboard camera list: every camera numbered for the network keyboard with its number and
// stream, sortable, filtered by keyword, checked by number. Add numbers cameras through the
// camera picker, Edit changes one entry's number or stream, Delete removes the checked entries.
// The list reloads on the service's keyboard-update events about cameras and whenever it is
// shown.

#include "DeviceBeans.h"
#include "Observer.h"

#include <QList>
#include <QModelIndex>
#include <QWidget>

class CEventBean;
class CameraInfoModelEx;

namespace Ui {
class KeyboardCameraCfg;
}

class KeyboardCameraCfg : public QWidget, public IObserver<CEventBean>
{
    Q_OBJECT

public:
    explicit KeyboardCameraCfg(QWidget* parent = nullptr);
    ~KeyboardCameraCfg() override;

    // Called by the service on its own thread: passes camera changes on to the GUI thread.
    void Update(CEventBean& event) override;

signals:
    void sendRefresh();

private slots:
    void on_oAddCameraInfo_clicked();
    void on_oModifyCameraInfo_clicked();
    void on_oDelCameraInfo_clicked();
    void mouseEnterCameraInfoView(QModelIndex index);
    void onCameraInfoViewHeaderClicked(int section);
    void onFilter(QString str);
    void modifyCameraIno(CNetKBCameraInfo info);
    void on_cameraTableView_doubleClicked(QModelIndex index);
    void refreshSlot();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Appends the numbered cameras as the service has them; a failed read is shown.
    void LoadCameras();
    // Empties the list and reads it again.
    void Reload();

    // the form
    Ui::KeyboardCameraCfg* ui;
    // the numbered cameras in display order, the model over them, and the entry the edit dialog
    // last reported
    QList<CNetKBCameraInfo> m_lstCamera;
    CameraInfoModelEx* m_pModel;
    CNetKBCameraInfo m_editInfo;
};
