#pragma once
// The "Import Camera" dialog: the cameras of every online encoding device on the left, the
// device groups with their members on the right. Checked cameras, or all of them, go into the
// group chosen on the right; a member is renamed or removed through its item buttons.

#include "dialogex.h"

#include "DeviceBeans.h"

#include <QModelIndex>
#include <QString>

#include <list>

class TreeModel;

namespace Ui {
class GroupImport;
}

class GroupImport : public DialogEx
{
    Q_OBJECT

public:
    // Item buttons of a member node.
    enum { ButtonRename = 100, ButtonRemove = 101 };

    explicit GroupImport(QWidget* parent = nullptr);
    ~GroupImport() override;

    // Makes that group current in the group tree.
    void SetCurrentGroup(int nGroupId);

private slots:
    void on_pushTreeItemButton(long nButton, QModelIndex& index);
    void onFilterEnc(QString strText);
    void onFilterGroup(QString strText);
    void on_btnImportAll_clicked();
    void on_btnImportSel_clicked();
    void OnMouseOverTreeButton(int nButton);

private:
    void LoadEncoderTree();
    void LoadGroupTree();
    void ImportCameras(const std::list<CCameraInfo>& lstCamera);

    // the form and the models of its two trees
    Ui::GroupImport* ui;
    TreeModel* m_pEncModel;
    TreeModel* m_pGroupModel;
};
