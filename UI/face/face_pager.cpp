/*
 * Keeps a paging bar's state in step with its controls. The page box text is the one record of the
 * requested page: it is read back through PageBox and written through SetPageBox. Update must run
 * after each fetch so that m_nPageCount and m_nCurPage match the total. Next, Last and Typed
 * compare against those cached values, so a missing Update leaves them judging against the old
 * page count.
 */
#include "face_pager.h"

#include <QComboBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>

FacePager::FacePager()
    : m_pPerPage(nullptr), m_pPageBox(nullptr), m_pPageCount(nullptr), m_pHome(nullptr), m_pPrev(nullptr),
      m_pNext(nullptr), m_pLast(nullptr), m_nPageCount(1), m_nCurPage(1)
{
}

void FacePager::Bind(QComboBox* pPerPage, QLineEdit* pPageBox, QLabel* pPageCount, QPushButton* pHome,
                     QPushButton* pPrev, QPushButton* pNext, QPushButton* pLast)
{
    m_pPerPage = pPerPage;
    m_pPageBox = pPageBox;
    m_pPageCount = pPageCount;
    m_pHome = pHome;
    m_pPrev = pPrev;
    m_pNext = pNext;
    m_pLast = pLast;
    // The view is parented to the combo box, so Qt deletes it with the box.
    m_pPerPage->setView(new QListView(m_pPerPage));
    m_pPerPage->addItems({QStringLiteral("16"), QStringLiteral("24"), QStringLiteral("32")});
    m_pPerPage->setCurrentIndex(0);
    m_pPageBox->setValidator(new QIntValidator(m_pPageBox));
    m_pPageBox->setText(QStringLiteral("1"));
}

int FacePager::PageSize() const
{
    // An unreadable choice reads as 0 and is raised to 1, so PageCountOf never divides by zero.
    return qMax(1, m_pPerPage->currentText().toInt());
}

long long FacePager::PageBox() const
{
    return m_pPageBox->text().toLongLong();
}

void FacePager::SetPageBox(long long nPage)
{
    m_pPageBox->setText(QString::number(nPage));
}

int FacePager::PageCountOf(int nTotal, int nSize)
{
    // Ceiling division with at least one page: 33 records at 16 a page give (33 + 15) / 16 = 3,
    // and 0 records give 0, raised to 1.
    return qMax(1, (nTotal + nSize - 1) / nSize);
}

void FacePager::Update(int nTotal)
{
    m_nPageCount = PageCountOf(nTotal, PageSize());
    m_pPageCount->setText(QStringLiteral("/%1").arg(m_nPageCount));
    // The box's number becomes the current page. An empty box gives 0, which is neither 1 nor the
    // page count, so all four buttons are enabled.
    m_nCurPage = static_cast<int>(PageBox());
    m_pHome->setEnabled(m_nCurPage != 1);
    m_pPrev->setEnabled(m_nCurPage != 1);
    m_pNext->setEnabled(m_nCurPage != m_nPageCount);
    m_pLast->setEnabled(m_nCurPage != m_nPageCount);
}

void FacePager::KeepWithin(int nTotal)
{
    const long long nPageCount = PageCountOf(nTotal, PageSize());
    if (PageBox() > nPageCount)
        SetPageBox(nPageCount);
}

bool FacePager::Home()
{
    SetPageBox(1);
    return true;
}

bool FacePager::Prev()
{
    const long long nPage = PageBox();
    if (nPage < 2)
        return false;
    SetPageBox(nPage - 1);
    return true;
}

bool FacePager::Next()
{
    const long long nPage = PageBox();
    if (nPage >= m_nPageCount)
        return false;
    SetPageBox(nPage + 1);
    return true;
}

bool FacePager::Last()
{
    SetPageBox(m_nPageCount);
    return true;
}

bool FacePager::Typed()
{
    const long long nPage = PageBox();
    // An empty or unreadable box reads as 0 and lands here, so it is shown as page 1.
    if (nPage <= 0)
        SetPageBox(1);
    else if (nPage > m_nPageCount)
        SetPageBox(m_nPageCount);
    // Compared with the page of the last Update, so retyping the page already shown asks for no
    // fetch.
    return PageBox() != m_nCurPage;
}
