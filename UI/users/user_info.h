#pragma once
// The user editor: level, name, password twice, the permission table and, for the selected
// permission, the camera and/or device trees whose checks say where it holds. It saves the
// user itself and accepts only after a successful save.
//
// The rights rules (which permissions a level is offered, a level's default rights, whether a
// row is held, the sides of a permission) are plain functions below, so that they can be read
// and checked without the dialog.

#include "dialogex.h"
#include "privilege_model.h"

#include "SessionBeans.h"

#include <QList>
#include <QModelIndex>
#include <QString>

class QTabWidget;
class PermissionCameraPanel;
class PermissionDevicePanel;

namespace Ui {
class UserInfo;
}

namespace UserRights {
// The sides a permission is stored under: camera (0) and device (1) for two-way audio and
// alarm configuration, else 0 alone.
QList<int> Sides(int nCapabilityId);
// The rows of the permission table for a level, in the library's order.
QList<PrivilegeItem> Offered(int nLevel);
// Replaces the user's rights by the defaults of the level (everything for 0 and 1, nothing
// for 2).
void GrantDefaults(int nLevel, CUserBean& user);
// Whether the user holds the permission of a row.
bool IsHeld(int nCapabilityId, const CUserBean& user);
} // namespace UserRights

class UserInfo : public DialogEx
{
    Q_OBJECT

public:
    // A null user opens the editor to add one; otherwise it edits a copy of the record.
    explicit UserInfo(CUserBean* user, QWidget* parent = nullptr);
    ~UserInfo() override;

    static QString GetUserLevelName(int nLevel);
    static QString GetPermissionName(int nCapabilityId);
    static bool IsPermissionAvailable(int nCapabilityId);

private slots:
    void on_btnOK_clicked();
    void on_btnCancel_clicked();
    void OnUserLevelChanged(int index);
    void mouseEnterView(QModelIndex index);
    void onTableViewHeaderClicked(int column);
    void OnSwitchRow(QModelIndex index);
    void OnClickCheck(QModelIndex index);
    void OnSelCamera();
    void OnSelDevice();
    void OnPasswordEdited();

private:
    void InitPermissions(int nLevel, bool bDefault);
    void ShowRightsTabs(bool bDevice, bool bCamera);
    void GetTreeDeviceIds(PermissionDevicePanel* pTree, QList<qint64>& lstIds);
    void GetTreeChannelIds(PermissionCameraPanel* pTree, QList<qint64>& lstIds);
    // Shows the checks of one side of the current permission: side 1 in the device tree, side 0
    // in the camera tree.
    void ShowSide(int nSide);
    // Stores the checks of a tree as one side of the current permission.
    void StoreSide(int nSide);
    // The ids of all nodes of the side's tree (devices or cameras).
    QList<qint64> AllTreeIds(int nSide);

    Ui::UserInfo* ui;
    // the permission table
    PrivilegeModel* m_pModel;
    QList<PrivilegeItem> m_lstRows;
    QTabWidget* m_pTab;
    // the edited record and its state
    CUserBean m_user;
    bool m_bAdd;
    bool m_bAdminLevel;
    bool m_bSelf;
    // a password field was typed in: only then is the password replaced
    bool m_bPasswordEdited;
    int m_nCurCapability;
};
