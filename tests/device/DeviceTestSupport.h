#pragma once
// Helpers of the device-management tests.

#include "ServiceManager.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <vector>

// The device ids of a group's members, in order, as the library lists them.

inline std::vector<DEV_ID> Members(long long lGroup)
{
    CGroupBean group;
    CServiceManager::GetInstance()->GroupGetElement(lGroup, group);
    std::vector<DEV_ID> out;
    for (const CGroupMember& m : group.m_listMember)
        out.push_back(DevIdOfChn(m.m_lMemberId));
    return out;
}

// The push button of a window with that text (where several buttons share one object name).
inline QPushButton* ButtonByText(QWidget* pWindow, const QString& strText)
{
    for (QPushButton* pButton : pWindow->findChildren<QPushButton*>()) {
        if (pButton->text() == strText)
            return pButton;
    }
    return nullptr;
}

// Types a filter into a search box as the operator does (the box reports text typed while it has
// the focus).
inline void TypeFilter(QWidget* pSearchEdit, const QString& strText)
{
    QLineEdit* pBox = pSearchEdit->findChild<QLineEdit*>();
    QFocusEvent focusIn(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(pBox, &focusIn);
    pBox->selectAll();
    QTest::keyClick(pBox, Qt::Key_Delete);
    if (!strText.isEmpty())
        QTest::keyClicks(pBox, strText);
}
