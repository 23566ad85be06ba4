#pragma once
// "Window Info": what the decoder reports of one pane of a wall window (decoding task, stream
// state, source, devices, audio and video figures), fetched again on Refresh. While a sequence
// runs on the window, a chooser picks which of its panes to inspect.

#include "dialogex.h"

#include "VideoWallBeans.h"

class QLabel;
class WallScreen;

namespace Ui {
class WallWndInfo;
}

class WallWndInfo : public DialogEx
{
    Q_OBJECT

public:
    // The parent is the pane; the window is the wall window that holds it.
    WallWndInfo(const CVideoWallSceneSubWndInfo& pane, const CVideoWallWndDeCodeInfo& info, QWidget* parent);
    ~WallWndInfo() override;

private slots:
    void OnRefresh();
    void OnCurIndexChanged(int index);

private:
    void ShowInfo(const CVideoWallWndDeCodeInfo& info);
    void ClearValues();
    QList<QLabel*> ValueLabels() const;

    Ui::WallWndInfo* ui;
    WallScreen* m_pWindow;
    CVideoWallSceneSubWndInfo m_oPane;
    CVideoWallWndDeCodeInfo m_oInfo;
};
