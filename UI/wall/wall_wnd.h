#pragma once
// A video wall as a grid of its screens, one cell per screen: binding decoding channels to
// screens, swapping and selecting screens, splicing rectangles of screens into one area, and
// turning the cells into the wall's windows, keeping the windows the wall already has.

#include "waitingdlg.h"

#include "VideoWallBeans.h"

#include <QList>

#include <list>
#include <map>
#include <unordered_set>

class WallCfgPane;

namespace Ui {
class WallWnd;
}

class WallWnd : public WaitTaskWidget
{
    Q_OBJECT

public:
    static const int kMaxSide = 36;

    explicit WallWnd(QWidget* parent = nullptr);
    ~WallWnd() override;

    void SetWall(const CVideoWallInfo& wall);
    // The record as given to SetWall (bindings included); the host may change its default format.
    const CVideoWallInfo& GetWall() const { return m_oWall; }
    CVideoWallInfo& Wall() { return m_oWall; }
    const CADUCapability& GetCapability() const { return m_oCap; }
    void GetBindInfo(std::map<long long, CVideoWallBindInfo>& mapBind) const;
    void GetResolutions(std::map<long long, int>& mapFmt) const;

    void BindChannel(bool bBind, CHN_ID lChannel);
    void UnbindAll();
    void BindAll(const std::list<CHN_ID>& lstChannels);

    void SpliceSelected();
    void UnspliceSelected();
    void SpliceScreens(int nRow, int nCol, int nSpanCols, int nSpanRows);
    void GetSpliceButtonState(bool& bSplice, bool& bUnsplice, bool& bEnable) const;

    void ReadWindows();
    void ReadWindows(long long lWallId);
    void LoadSplicedWindows();
    void SetWindows(const std::list<CVideoWallSceneWndBean>& lstWnd);
    void ApplyWindows(long long lWallId, int nMode);
    std::list<CVideoWallSceneWndInfo> GetResultWindows() const;

    void SetEditMode(bool bOn);
    bool GetEditMode() const { return m_bEditMode; }

    // The cell at a position inside the wall, null elsewhere; the selection in selection order.
    WallCfgPane* GetPane(int nRow, int nCol) const;
    const QList<WallCfgPane*>& GetSelection() const { return m_lstSelected; }
    const std::list<CVideoWallSceneWndBean>& GetCurrentWindows() const { return m_lstCurWnd; }

signals:
    void select_changed();
    void bind_status_changed();

public slots:
    void OnCfgPaneSelected(WallCfgPane* pScreen, bool bMultiSel);
    void GetChannelStatus(CHN_ID lChlId, qint32& lChlStatus);
    void RestoreSplicedScreen(WallCfgPane* pScreen);
    void OnStartPos(int nRow, int nCol);
    void OnEndPos(int nRow, int nCol);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    int Rows() const;
    int Cols() const;
    void UpdateStretch();
    void SwapScreens(int nRow1, int nCol1, int nRow2, int nCol2);
    void SpliceLargeWindows();
    void ClearSelection();
    void Log(int nLevel, int nLine, const QString& strText) const;

    // the form
    Ui::WallWnd* ui;
    // the selection, in the order the cells were selected
    QList<WallCfgPane*> m_lstSelected;
    // the cells by row and column; null outside the wall
    WallCfgPane* m_arrPanes[kMaxSide][kMaxSide];
    // the wall the cells were built from and its decoder's capability
    CVideoWallInfo m_oWall;
    CADUCapability m_oCap;
    // the wall's windows now, and the window set of the last apply
    std::list<CVideoWallSceneWndBean> m_lstCurWnd;
    std::list<CVideoWallSceneWndInfo> m_lstResultWnd;
    // the channels the cells hold, gathered on the first question after a change: the decoder
    // tree asks about every channel it lists, and each answer must not walk all the cells
    std::unordered_set<CHN_ID> m_setChannels;
    bool m_bChannelsStale;
    // the grid's size before the last rebuild, whose stretch factors are reset
    int m_nPrevRows;
    int m_nPrevCols;
    // a drag across the grid
    bool m_bDragging;
    bool m_bEditMode;
    int m_nStartRow;
    int m_nStartCol;
    int m_nEndRow;
    int m_nEndCol;
};
