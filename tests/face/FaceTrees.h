#pragma once
// Helpers of the face tests around the library and attribute trees: letting the library's events
// and the rebuilds they ask for arrive, finding a panel's rows, and pressing a row where the
// operator would, on its text or on one of its buttons.

#include "treemodel.h"
#include "treeviewex.h"

#include "RecognitionBeans.h"
#include "ServiceManager.h"
#include "SimControl.h"

#include <QCoreApplication>
#include <QTest>
#include <QWidget>

#include <list>

namespace facetrees {

// The id of the stored library of that name, of either type; -1 when there is none.
inline int LibNamed(const QString& strName)
{
    for (int nType = 0; nType <= 1; ++nType) {
        std::list<CFaceLibInfo> lstLib;
        CServiceManager::GetInstance()->FaceGetLib(nType, lstLib);
        for (const CFaceLibInfo& lib : lstLib) {
            if (QString::fromStdString(lib.m_strName) == strName)
                return static_cast<int>(lib.m_lLibId);
        }
    }
    return -1;
}

// Lets the library's events so far, and the rebuilds they ask for, reach the widgets.
inline void SettleEvents()
{
    QVERIFY(SimControl::WaitEventsDelivered());
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

inline TreeViewEx* TreeOf(QWidget* pPanel)
{
    return pPanel->findChild<TreeViewEx*>(QStringLiteral("treeView"));
}

inline TreeModel* ModelOf(QWidget* pPanel)
{
    return static_cast<TreeModel*>(TreeOf(pPanel)->model());
}

inline QStringList Texts(QWidget* pPanel)
{
    QStringList lst;
    TreeModel* pModel = ModelOf(pPanel);
    for (int i = 0; i < pModel->rowCount(); ++i)
        lst << pModel->index(i, 0).data().toString();
    return lst;
}

// The row whose data is nId; null when there is none.
inline TreeItem* RowOf(QWidget* pPanel, int nId)
{
    QList<TreeItem*> lstItem;
    ModelOf(pPanel)->GetAllItems(nullptr, lstItem);
    for (TreeItem* item : lstItem) {
        if (item->m_bean.m_varData.toInt() == nId)
            return item;
    }
    return nullptr;
}

// A left press on the row with data nId: on the button in slot nSlot, or on its text (-1).
inline void PressRow(QWidget* pPanel, int nId, int nSlot)
{
    TreeItem* item = RowOf(pPanel, nId);
    QVERIFY(item != nullptr);
    // Where the buttons lie is known once the row was painted.
    pPanel->grab();
    TreeViewEx* pTree = TreeOf(pPanel);
    const QRect rcRow = pTree->visualRect(ModelOf(pPanel)->GetItemIndex(item));
    const QPoint pt(nSlot < 0 ? rcRow.left() + 30 : item->m_nButtonStart + 12 + 24 * nSlot, rcRow.center().y());
    QCOMPARE(qMax(-1, pTree->GetButtonIndex(item, pt.x())), nSlot);
    QTest::mousePress(pTree->viewport(), Qt::LeftButton, Qt::NoModifier, pt);
    QTest::mouseRelease(pTree->viewport(), Qt::LeftButton, Qt::NoModifier, pt);
}

} // namespace facetrees
