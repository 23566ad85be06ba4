#pragma once
// Helpers of the client-configuration tests: finding the dialog's buttons by their text (the
// style sheet's object names are shared), clicking the boxes as an operator does, and reading
// records from the service.

#include "custom_check.h"

#include "ConfigBeans.h"
#include "ServiceManager.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace cfgtest {

// The visible-or-not push button under root showing this text; null when none.
inline QPushButton* ButtonWithText(QWidget* pRoot, const QString& strText)
{
    const QList<QPushButton*> lstButtons = pRoot->findChildren<QPushButton*>();
    for (QPushButton* pButton : lstButtons) {
        if (pButton->text() == strText)
            return pButton;
    }
    return nullptr;
}

// Clicks the box of a check widget, as the operator does.
inline void ClickBox(CustomCheck* pCheck)
{
    QCheckBox* pBox = pCheck->findChild<QCheckBox*>(QStringLiteral("checkBox"));
    QTest::mouseClick(pBox, Qt::LeftButton, Qt::NoModifier, QPoint(4, pBox->height() / 2));
}

inline QString CheckText(CustomCheck* pCheck)
{
    return pCheck->findChild<QLabel*>(QStringLiteral("label"))->text();
}

template <class T> T Stored(int nId)
{
    T record;
    CServiceManager::GetInstance()->GetSysConfig(nId, static_cast<void*>(&record));
    return record;
}

template <class T> int Store(int nId, T record)
{
    return CServiceManager::GetInstance()->SetSysConfig(nId, static_cast<void*>(&record));
}

} // namespace cfgtest
