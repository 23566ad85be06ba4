#pragma once
// Adds or edits one view: its name, remarks and layout, and for each window a channel (with
// stream and preset) or a sequence, bound by dropping from the trees onto the cells or, for
// checked channels, with "Batch Add". Bound resources are marked in their trees. OK stores all
// 64 windows with one call; the callers learn of it from the change event.

#include "dialogex.h"

#include "SvcTypes.h"
#include "ViewBeans.h"

#include <QList>

class LayoutManager;
class ViewConfigPane;

namespace Ui {
class ViewConfigDlg;
}

class ViewConfigDlg : public DialogEx
{
    Q_OBJECT

public:
    static const int kPaneCount = 64;

    // A null view adds a new one; otherwise the view is copied and OK modifies it.
    explicit ViewConfigDlg(CViewBean* pView, QWidget* parent = nullptr);
    ~ViewConfigDlg() override;

public slots:
    void DelResItem(CViewRes oViewRes);

private slots:
    void on_btnOK_clicked();
    void on_btnCancel_clicked();
    void OnSetLayout(VIDEO_LAYOUT_E enLayout);
    void OnSelPane(ViewConfigPane* pPane);
    void OnBindRes(ViewConfigPane* pPane, CViewRes oViewRes);
    void OnDragAdd(QList<CHN_ID>& oChnList, int lStream, int lPaneId);
    void OnBatchAdd();
    void OnChangeStream(N_LPVOID pContext, int nStream);
    void OnChangePreset(N_LPVOID pContext, CHN_ID lChnId, int nPreset);
    void OnDeleteAll(N_LPVOID pContext);

private:
    void LoadView();
    void CollectRes();
    void CollectView();
    void AddChannels(const QList<CHN_ID>& lstChn, int nStream, int nFirstPane);
    void MarkRes(const CViewRes& res, bool bMark);
    void ShowFailure(const QString& strText);

    // the form
    Ui::ViewConfigDlg* ui;
    // whether OK adds, the selected cell and the dialog's copy of the view
    bool m_bNew;
    ViewConfigPane* m_pSelPane;
    CViewBean m_oView;
    // the cells and their placement
    LayoutManager* m_pLayoutMgr;
    ViewConfigPane* m_arrPane[kPaneCount];
};
