#pragma once
// One cell of the view editor's grid: one window of the view with its resource, a centred
// caption of what is bound, the selected border, drops of channels and sequences from the
// editor's trees, and a close button that empties it. Every change goes to the editor by signal.

#include "SvcTypes.h"
#include "ViewBeans.h"

#include <QList>
#include <QString>
#include <QWidget>

class WallPaneStatus;

namespace Ui {
class ViewConfigPane;
}

class ViewConfigPane : public QWidget
{
    Q_OBJECT

public:
    explicit ViewConfigPane(QWidget* parent = nullptr);
    ~ViewConfigPane() override;

    void SetPaneId(int nPaneId);
    int GetPaneId() const;
    void SetViewRes(const CViewRes& res);
    void SetSelected(bool bSelected);
    bool IsBound() const;
    void SetBound(bool bBound);

    // the window's resource, read by the editor
    CViewRes m_oViewRes;

signals:
    void bind_res(ViewConfigPane* pPane, CViewRes res);
    void sel_pane(ViewConfigPane* pPane);
    void del_res(CViewRes res);
    void batch_add(QList<CHN_ID>& lstChn, int nStream, int nPaneId);

public slots:
    void OnClose();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void UpdateStyle();
    void UpdateCaption();
    void ElideCaption();
    bool DevCodeNamesOtherDevice() const;
    void PlaceCloseBar();

    // the form
    Ui::ViewConfigPane* ui;
    // state
    bool m_bSelected;
    QString m_strCaption;
    int m_nPaneId;
    WallPaneStatus* m_pCloseBar;
    bool m_bBound;
};
