#pragma once
// The "Splice Screens" dialog: a wall's screens with its present windows drawn as spliced areas.
// The operator splices rectangles of bound screens or undoes splices; OK turns the result into the
// wall's windows (mode 1) or only hands the window set back to an editor of a scene (mode 2).

#include "dialogex.h"

#include "VideoWallBeans.h"

#include <list>

namespace Ui {
class WallSplitDlg;
}

class WallSplitDlg : public DialogEx
{
    Q_OBJECT

public:
    WallSplitDlg(const CVideoWallScene& scene, int nMode, QWidget* parent = nullptr);
    ~WallSplitDlg() override;

    // After OK: every window the wall should have (kept ones with their ids and numbers, new ones
    // with fresh numbers); before, or when OK made none, the wall's windows as read at start.
    std::list<CVideoWallSceneWndInfo> GetSceneWndList() const;

private slots:
    void on_btnOK_clicked();
    void on_btnCancel_clicked();
    void OnSelWndChanged();
    void OnSplice();
    void OnUnsplice();

private:
    // the form
    Ui::WallSplitDlg* ui;
    // the wall as read at start and what OK does with the result
    CVideoWallInfo m_oWall;
    int m_nMode;
};
