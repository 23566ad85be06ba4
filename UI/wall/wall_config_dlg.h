#pragma once
// The dialog that adds a video wall or changes one: its name, size, output format, decoder and
// the decoding channel of each screen. OK stores the wall and makes its windows from the bound
// screens.

#include "dialogex.h"

#include "VideoWallBeans.h"

class WallScene;

namespace Ui {
class WallConfigDlg;
}

class WallConfigDlg : public DialogEx
{
    Q_OBJECT

public:
    WallConfigDlg(int nWallType, WallScene* pScene, qint64 lWallId, QWidget* parent = nullptr);
    ~WallConfigDlg() override;

    // After acceptance: the stored record, with the id of a new wall.
    const CVideoWallInfo& GetWallInfo() const { return m_oWall; }

public slots:
    void OnEditWall();
    void OnUnbindAll();
    void OnBindAll();
    void OnBindChannel(bool bBind, CHN_ID lChnId);
    void OnADUDevChanged(DEV_ID lDevId);
    void OnResolutionChanged(int nIndex);
    void addDCResolution();
    void DeletedAllWndAndLed();

private slots:
    void on_btnOK_clicked();
    void on_btnCancel_clicked();

private:
    void SetDefaultWallName();
    void LoadAduResolutions(DEV_ID lAdu);
    void UpdateEditButton();
    void BindAllChannels();
    void ShowSize();
    int SelectedFormat(int nNone) const;
    bool DeleteWindowsAndLeds();

    // the form
    Ui::WallConfigDlg* ui;
    // what is defined: a new wall or the wall of this id, and the record being edited
    bool m_bNewWall;
    qint64 m_lWallId;
    CVideoWallInfo m_oWall;
    // the canvas of the wall being edited; null when adding
    WallScene* m_pScene;
};
