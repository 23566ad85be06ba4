#pragma once
// A light tab widget for a second row of tabs: a strip of checkable tab buttons above a stack
// of pages, built from plain widgets so that the style sheet can draw the strip
// ("SubCustomTabBar") and its buttons ("CustomTabBtn") freely. The widget owns its pages.

#include <QList>
#include <QWidget>

class CSubTabButton;
class QHBoxLayout;
class QLabel;
class QStackedLayout;

class CSubTabWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CSubTabWidget(QWidget* parent = nullptr);
    ~CSubTabWidget() override;

    // Appends a tab showing pPage and makes it current.
    void AddTab(const QString& strText, QWidget* pPage);
    // Out-of-range indexes change nothing.
    void SetCurrentTab(int nIndex);
    void SetCurrentWidget(QWidget* pPage);
    // Null for an index out of range.
    QWidget* GetTabWidget(int nIndex) const;
    // -1 while there is no tab.
    int GetCurrentIndex() const { return m_nCurrent; }
    int GetTabCount() const { return m_lstTabBtn.size(); }
    // Deletes every tab button and every page.
    void ClearTabs();

signals:
    void sendTabIndex(int nIndex);

protected:
    void paintEvent(QPaintEvent* event) override;

private slots:
    void on_tabbar_clicked(int nIndex);

private:
    // the strip of tab buttons, in tab order
    QList<CSubTabButton*> m_lstTabBtn;
    QHBoxLayout* m_pTabLayout;
    QLabel* m_pTabBar;
    // the pages
    QStackedLayout* m_pStackLayout;
    QWidget* m_pPageArea;
    // index of the current tab
    int m_nCurrent;
};
