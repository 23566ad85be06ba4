#pragma once
// One screen of a wall in the binding grid: the decoding channel bound to it (or none, or that
// the channel is offline), drops of decoding channels, the grid's selection and drag gestures,
// and the splice the screen takes part in (the anchor of a spliced area, or hidden under one).

#include "EventBeans.h"
#include "Observer.h"
#include "SvcTypes.h"
#include "pending_events.h"

#include <QList>
#include <QWidget>

class WallPaneStatus;

namespace Ui {
class WallCfgPane;
}

class WallCfgPane : public QWidget, public IObserver<CEventBean>
{
    Q_OBJECT

public:
    // Output format code meaning "none set": the screen follows the wall's format.
    static const int kNoFormat = 27;

    WallCfgPane(int nRow, int nCol, QWidget* parent = nullptr);
    ~WallCfgPane() override;

    void SetChannel(bool bBind, CHN_ID lChannel);
    // The text for the current channel; not stored.
    QString GetDisplayText() const;
    void UpdateStyle();
    void PlaceStatus();
    void HideCloseButton();

    // Library thread: only event 41 goes on to the GUI thread.
    void Update(CEventBean& event) override;

    CHN_ID GetChannel() const { return m_lChannel; }
    long long GetScreenNo() const { return m_nScreenNo; }
    int GetRow() const { return m_nRow; }
    int GetCol() const { return m_nCol; }
    int GetResolution() const { return m_nResolution; }
    bool IsSelected() const { return m_bSelected; }
    bool IsBound() const { return m_bBound; }
    QString GetText() const { return m_strText; }
    int GetSpanCols() const { return m_nSpanCols; }
    int GetSpanRows() const { return m_nSpanRows; }
    const QList<WallCfgPane*>& GetCoveredPanes() const { return m_lstCovered; }
    bool IsSpliced() const { return !m_lstCovered.isEmpty(); }
    bool IsCovered() const { return m_pCoveredBy != nullptr; }
    // The strip with the close button, made on first use.
    WallPaneStatus* GetStatus();

signals:
    void pane_selected(WallCfgPane* pPane, bool bMultiSel);
    void bind_status_changed();
    void report_event(CEventBean* pEvent);
    void unsplice_window(WallCfgPane* pPane);
    void sig_startpos(int nRow, int nCol);
    void sig_endpos(int nRow, int nCol);

public slots:
    void OnClose();
    void OnReportEvent(CEventBean* pEvent);

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // The grid keeps the cells' positions, bindings and splices itself.
    friend class WallWnd;

    void SetSelected(bool bSelected);
    // Text, bound flag and look after the channel or the splice changed.
    void Refresh();

    // the form and the close-button strip
    Ui::WallCfgPane* ui;
    WallPaneStatus* m_pStatus;
    // state
    bool m_bSelected;
    bool m_bBound;
    QString m_strText;
    QString m_strStyle; // the frame's style sheet as last set, so an unchanged look costs nothing
    long long m_nScreenNo;
    CHN_ID m_lChannel;
    int m_nResolution;
    int m_nRow;
    int m_nCol;
    // a spliced area: the anchor's spans and the cells hidden under it, row by row
    int m_nSpanCols;
    int m_nSpanRows;
    QList<WallCfgPane*> m_lstCovered;
    WallCfgPane* m_pCoveredBy; // the anchor this cell is hidden under; null when shown
    bool m_bCloseHidden;       // outside edit mode the strip's close button stays hidden
    // event copies on their way to the GUI thread
    PendingEvents m_pendingEvents;
};
