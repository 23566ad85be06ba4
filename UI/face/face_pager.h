#pragma once
// The paging bar of the face record pages: the per-page choice ("16", "24", "32"), the page box,
// the page count "/N" and the first, previous, next and last buttons. The page decides when to
// fetch; the pager keeps the box within the pages there are and the buttons in step with it.

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class FacePager
{
public:
    FacePager();

    // The bar's controls (owned by the page's form); fills the per-page choice and the box.
    void Bind(QComboBox* pPerPage, QLineEdit* pPageBox, QLabel* pPageCount, QPushButton* pHome, QPushButton* pPrev,
              QPushButton* pNext, QPushButton* pLast);

    int PageSize() const;
    // The page box as a number; 0 for an empty or unreadable text.
    long long PageBox() const;
    void SetPageBox(long long nPage);
    int PageCount() const { return m_nPageCount; }
    int CurPage() const { return m_nCurPage; }

    // The page count for nTotal records, the current page from the box, and the buttons.
    void Update(int nTotal);
    // After a recount: the box no further than the last page of nTotal records.
    void KeepWithin(int nTotal);

    // The operator's paging: each sets the box and says whether a page is to be fetched.
    bool Home();
    bool Prev();
    bool Next();
    bool Last();
    // The box was edited: kept within 1 and the page count; a fetch unless it shows the current
    // page.
    bool Typed();

private:
    static int PageCountOf(int nTotal, int nSize);

    // the bar's controls
    QComboBox* m_pPerPage;
    QLineEdit* m_pPageBox;
    QLabel* m_pPageCount;
    QPushButton* m_pHome;
    QPushButton* m_pPrev;
    QPushButton* m_pNext;
    QPushButton* m_pLast;
    // the page count and the page shown, as of the last update
    int m_nPageCount;
    int m_nCurPage;
};
