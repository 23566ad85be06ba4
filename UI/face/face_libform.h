#pragma once
// The library member page of face recognition: the libraries of one type with the custom
// attribute panel on the left, one page of the chosen library's members on the right as a table
// or as picture tiles, with delete, import, template download and paging. Its vocabulary
// (gender, library type, ID type, template titles) serves every face page and export, so it is
// reachable without a page.

#include "EventBeans.h"
#include "Observer.h"
#include "pending_events.h"

#include <QList>
#include <QModelIndex>
#include <QString>
#include <QStringList>
#include <QWidget>

class CFaceInfo;
class FaceLibMemeberModel;
class QButtonGroup;

namespace Ui {
class FaceLibForm;
}

class FaceLibForm : public QWidget, public IObserver<CEventBean>
{
    Q_OBJECT

public:
    // The tiles of the picture mode: columns per row and the picture size.
    static const int kPicColumns = 8;
    static const int kPicWidth = 154;
    static const int kPicHeight = 186;

    explicit FaceLibForm(QWidget* pParent = nullptr);
    ~FaceLibForm() override;

    // The words of the coded fields; any thread that may translate can call them.
    static QString GetGenderText(bool bMale);
    static QString GetLibTypeText(int nType);
    static QString GetIdTypeText(int nType);
    // The title of a fixed column of the member template (0 to 8); empty for another index.
    static QString GetTemplateColText(int nIndex);
    // The titles a member file may give that column: the current language's first, then those of
    // every other language the client ships, so that a template saved in one language imports in
    // another. Safe from any thread.
    static QStringList GetTemplateColTitles(int nIndex);

    // Back to the blacklist type, no library, the attribute panel and header reloaded.
    void ResetPage();

    // Library thread: hands a copy of an attribute or member event to the GUI thread.
    void Update(CEventBean& event) override;

    int GetShownLibId() const { return m_nShownLibId; }
    int GetPageCount() const { return m_nPageCount; }
    int GetCurPage() const { return m_nCurPage; }
    int GetTotal() const { return m_nTotal; }
    const QList<CFaceInfo*>& GetMembers() const { return m_lstMember; }
    bool IsImporting() const { return m_bImporting; }

signals:
    void report_event(CEventBean* pEvent);

public slots:
    // Shows the first page of a library; -1 shows none.
    void OnQueryLib(int lLibId);
    void OnRefreshLater(bool bImporting, bool bRefresh);

private slots:
    void on_oBlackBtn_clicked();
    void on_oWhiteBtn_clicked();
    void on_btnTable_clicked();
    void on_btnPic_clicked();
    void on_perPageNumberCombo_activated(int index);
    void on_homeBtn_clicked();
    void on_prevBtn_clicked();
    void on_nextBtn_clicked();
    void on_lastBtn_clicked();
    void on_btnDel_clicked();
    void on_btnImport_clicked();
    void on_btnDownload_clicked();
    void OnCurrentPageChanged();
    void OnDelMember(int nRow);
    void OnEditMember(int nRow);
    void OnoTitleclicked(bool bChecked);
    void OnAllChkChanged();
    void OnPicCheckStateChanged();
    void OnCheckAll(int nColumn);
    void mouseEnterEncView(QModelIndex index);
    void OnReportEvent(CEventBean* pEvent);

private:
    void InitHeader();
    void SetLibType(int nType);
    void QueryPage();
    // Runs the member query of a page; on failure the view empties (see the definition).
    void RunQuery(int nStart);
    void UpdatePageCtrl();
    void RefreshView();
    void ShowPictures();
    void ClearMembers();
    int PageSize() const;
    // A monitoring task uses the shown library: the operator is told, and true.
    bool RefuseInUse();

    // the form, the type buttons and the member table's model
    Ui::FaceLibForm* ui;
    QButtonGroup* m_pTypeGroup;
    FaceLibMemeberModel* m_pModel;
    // state: an import runs; the shown library's total, pages and current page; the library and
    // its type
    bool m_bImporting;
    int m_nTotal;
    int m_nPageCount;
    int m_nCurPage;
    int m_nShownLibId;
    int m_nLibType;
    // the members of the current page, owned
    QList<CFaceInfo*> m_lstMember;
    // event copies on their way to the GUI thread, freed here if the page goes first
    PendingEvents m_pendingEvents;
};
