#pragma once
// The keyboard video-wall list: every video wall numbered for the network keyboard with its
// number, sortable, filtered by keyword, checked by number. Add numbers walls through the wall
// picker, Edit changes one entry's number, Delete removes the checked entries. The list reloads
// on the service's keyboard-update events about walls and whenever it is shown.

#include "keyboard_number_panel.h"

#include "DeviceBeans.h"

#include <QList>
#include <QModelIndex>

class XWWallInfoModelEx;

namespace Ui {
class KeyboardXWWallCfg;
}

class KeyboardXWWallCfg : public KeyboardNumberPanel
{
    Q_OBJECT

public:
    explicit KeyboardXWWallCfg(QWidget* parent = nullptr);
    ~KeyboardXWWallCfg() override;

private slots:
    void on_btn_AddXWWallInfo_clicked();
    void on_btn_ModifyXWWallInfo_clicked();
    void on_btn_DelXWWallInfo_clicked();
    void modifyXWWallIno(CNetKBXWWallInfo& info);
    void on_XWWallTableView_doubleClicked(QModelIndex index);

protected:
    int ReadEntries() override;
    void ClearEntries() override;

private:
    // the form
    Ui::KeyboardXWWallCfg* ui;
    // the numbered walls in display order, the model over them, and the entry the edit dialog
    // last reported
    QList<CNetKBXWWallInfo> m_lstWall;
    XWWallInfoModelEx* m_pModel;
    CNetKBXWWallInfo m_editInfo;
};
