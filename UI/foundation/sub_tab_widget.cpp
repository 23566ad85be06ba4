/*
 * Builds a strip of CSubTabButtons, laid out inside a label, above a stacked layout of pages. The
 * button list and the stack stay index-aligned: tab i's button sits at layout position i and its
 * page at stack index i. A press reaches on_tabbar_clicked, which announces the index and then
 * makes that tab current. SetCurrentTab checks the chosen button and unchecks the others.
 */
#include "sub_tab_widget.h"

#include "sub_tab_button.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStackedLayout>
#include <QStyleOption>
#include <QVBoxLayout>

CSubTabWidget::CSubTabWidget(QWidget* parent) : QWidget(parent), m_nCurrent(-1)
{
    m_pTabBar = new QLabel(this);
    m_pTabBar->setObjectName(QStringLiteral("SubCustomTabBar"));
    m_pTabLayout = new QHBoxLayout(m_pTabBar);
    m_pTabLayout->setSpacing(10);
    m_pTabLayout->setContentsMargins(5, 0, 5, 0);
    // The trailing stretch keeps the buttons packed to the left, and AddTab inserts each new
    // button in front of it.
    m_pTabLayout->addStretch();

    m_pPageArea = new QWidget(this);
    m_pStackLayout = new QStackedLayout(m_pPageArea);
    m_pStackLayout->setContentsMargins(0, 0, 0, 0);

    QVBoxLayout* pMainLayout = new QVBoxLayout(this);
    pMainLayout->setSpacing(0);
    pMainLayout->setContentsMargins(0, 0, 0, 0);
    pMainLayout->addWidget(m_pTabBar);
    pMainLayout->addWidget(m_pPageArea);
}

// The buttons, the pages, the strip and the stacked layout all belong to this widget's tree.
CSubTabWidget::~CSubTabWidget() = default;

void CSubTabWidget::AddTab(const QString& strText, QWidget* pPage)
{
    CSubTabButton* pBtn = new CSubTabButton(this);
    pBtn->setObjectName(QStringLiteral("CustomTabBtn"));
    connect(pBtn, QOverload<int>::of(&CSubTabButton::clicked), this, &CSubTabWidget::on_tabbar_clicked);
    pBtn->SetText(strText);
    // The new index is the count before the append, so the third tab gets 2; this equals the
    // page's stack index as long as every page came in through AddTab.
    const int nIndex = m_lstTabBtn.size();
    pBtn->SetIndex(nIndex);
    m_pTabLayout->insertWidget(nIndex, pBtn);
    m_lstTabBtn.append(pBtn);
    m_pStackLayout->addWidget(pPage);
    SetCurrentTab(nIndex);
}

void CSubTabWidget::SetCurrentTab(int nIndex)
{
    if (nIndex < 0 || nIndex >= m_lstTabBtn.size()) {
        qDebug() << "CSubTabWidget::SetCurrentTab error!!!" << nIndex;
        return;
    }
    m_nCurrent = nIndex;
    m_pTabBar->show();
    for (int i = 0; i < m_lstTabBtn.size(); ++i) {
        CSubTabButton* pBtn = m_lstTabBtn.at(i);
        // Indexes are written again on every switch, so each button reports its present position.
        pBtn->SetIndex(i);
        pBtn->show();
        pBtn->setChecked(i == nIndex);
    }
    m_pStackLayout->setCurrentIndex(nIndex);
}

void CSubTabWidget::SetCurrentWidget(QWidget* pPage)
{
    if (pPage == nullptr)
        return;
    const int nIndex = m_pStackLayout->indexOf(pPage);
    if (nIndex >= 0)
        SetCurrentTab(nIndex);
}

QWidget* CSubTabWidget::GetTabWidget(int nIndex) const
{
    if (nIndex < 0 || nIndex >= m_lstTabBtn.size())
        return nullptr;
    return m_pStackLayout->widget(nIndex);
}

void CSubTabWidget::ClearTabs()
{
    for (CSubTabButton* pBtn : qAsConst(m_lstTabBtn)) {
        // Each button leaves the layout before it is deleted; the pages then leave the stack one
        // at a time from index 0 until none are left.
        m_pTabLayout->removeWidget(pBtn);
        delete pBtn;
    }
    m_lstTabBtn.clear();
    while (m_pStackLayout->count() > 0) {
        QWidget* pPage = m_pStackLayout->widget(0);
        m_pStackLayout->removeWidget(pPage);
        delete pPage;
    }
    m_nCurrent = -1;
}

void CSubTabWidget::on_tabbar_clicked(int nIndex)
{
    if (nIndex < 0 || nIndex >= m_lstTabBtn.size())
        return;
    // The signal goes out before the switch, so its receivers still see the previous tab in
    // GetCurrentIndex.
    emit sendTabIndex(nIndex);
    SetCurrentTab(nIndex);
}

void CSubTabWidget::paintEvent(QPaintEvent*)
{
    // Style-sheet backgrounds apply to plain widgets only when painted through the style.
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
