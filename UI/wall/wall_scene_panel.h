#pragma once
// The scenes of the shown wall beside its canvas: one row per scene, ordered by pinyin, with a
// play button that asks for a switch to the scene, and buttons that ask to add, rename and
// delete one. The panel changes no scene itself; it reloads when the service reports that the
// wall's scene list changed.

#include "pending_events.h"

#include "EventBeans.h"
#include "Observer.h"
#include "SvcTypes.h"
#include "VideoWallBeans.h"

#include <QModelIndex>
#include <QWidget>

#include <list>

class TreeModel;

namespace Ui {
class WallScenePanel;
}

class WallScenePanel : public QWidget, public IObserver<CEventBean>
{
    Q_OBJECT

public:
    explicit WallScenePanel(QWidget* parent = nullptr);
    ~WallScenePanel() override;

    void Update(CEventBean& event) override;

    // The wall whose scenes are listed; -1 for none.
    void SetWall(qint64 lWallId);
    qint64 GetWall() const { return m_lWallId; }
    void SetBtnDisabled(bool bDisabled);
    void LoadSceneTree();
    TreeModel* GetModel() const { return m_pModel; }

signals:
    void switch_scene(COMMON_ID lSceneId);
    void add_scene(COMMON_ID lCount);
    void edit_scene(COMMON_ID lSceneId);
    void del_scene(COMMON_ID lSceneId);
    void report_event(CEventBean* pEvent);

public slots:
    void On_pushTreeItemButton(long nButton, QModelIndex& index);
    void OnMouseOverTreeButton(int nButton);
    void on_btnAdd_clicked();
    void on_btnEdit_clicked();
    void on_btnDel_clicked();
    void OnEventReport(CEventBean* pEvent);
    void OnFilter(QString strText);

private:
    // The scene id of the view's current row; false without one.
    bool CurrentScene(COMMON_ID& lSceneId) const;

    // the form and its tree
    Ui::WallScenePanel* ui;
    TreeModel* m_pModel;
    // the wall and its scenes as last read
    qint64 m_lWallId;
    std::list<CVideoWallSceneInfo> m_listScene;
    // event copies on their way to the GUI thread
    PendingEvents m_pendingEvents;
};
