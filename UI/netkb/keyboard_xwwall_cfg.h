#pragma once
// The keyboard video-wall list: every video wall numbered for the network keyboard with its
// number, sortable, filtered by keyword, checked by number. Add numbers walls through the wall
// picker, Edit changes one entry's number, Delete removes the checked entries. The list reloads
// on the service's keyboard-update events about walls and whenever it is shown.

#include "DeviceBeans.h"
#include "Observer.h"

#include <QList>
#include <QModelIndex>
#include <QWidget>

class CEventBean;
class XWWallInfoModelEx;

namespace Ui {
class KeyboardXWWallCfg;
}

class KeyboardXWWallCfg : public QWidget, public IObserver<CEventBean>
{
    Q_OBJECT

public:
    explicit KeyboardXWWallCfg(QWidget* parent = nullptr);
    ~KeyboardXWWallCfg() override;

    // Called by the service on its own thread: passes wall changes on to the GUI thread.
    void Update(CEventBean& event) override;

signals:
    void sendRefresh();

private slots:
    void on_btn_AddXWWallInfo_clicked();
    void on_btn_ModifyXWWallInfo_clicked();
    void on_btn_DelXWWallInfo_clicked();
    void mouseEnterXWWallInfoView(QModelIndex index);
    void onXWWallInfoViewHeaderClicked(int section);
    void onFilter(QString str);
    void modifyXWWallIno(CNetKBXWWallInfo& info);
    void on_XWWallTableView_doubleClicked(QModelIndex index);
    void refreshSlot();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Appends the numbered walls as the service has them; a failed read is shown.
    void LoadWalls();
    // Empties the list and reads it again.
    void Reload();

    // the form
    Ui::KeyboardXWWallCfg* ui;
    // the numbered walls in display order, the model over them, and the entry the edit dialog
    // last reported
    QList<CNetKBXWWallInfo> m_lstWall;
    XWWallInfoModelEx* m_pModel;
    CNetKBXWWallInfo m_editInfo;
};
