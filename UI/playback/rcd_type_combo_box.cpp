/*
 * Builds the record-type combo box on a QTreeWidget that is both its model and its drop-down view,
 * so the choices form a two-level tree. InitItems fills the tree with fixed values. It adds the
 * audio and analysis items only when the customisation record read through the service manager
 * turns them on. SelectValue then walks every item and makes the matching one current, briefly
 * re-rooting the combo box when the item is a child.
 */
#include "rcd_type_combo_box.h"

#include "ConfigBeans.h"
#include "ServiceManager.h"

#include <QHeaderView>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {

// Configuration id passed to GetSysConfig to fill the customisation record.
const int kCustomizedInfoId = 900;

// Creates an item with no parent, its text translated in the combo box's context and its value
// under Qt::UserRole in column 0, where SelectValue reads it. The tree or the parent item it is
// added to takes ownership.
QTreeWidgetItem* NewItem(const char* pszText, int nValue)
{
    auto* pItem = new QTreeWidgetItem();
    pItem->setText(0, RcdTypeComboBox::tr(pszText));
    pItem->setData(0, Qt::UserRole, nValue);
    return pItem;
}

} // namespace

// The tree is created as this widget's child, and its model is set before it becomes the view, so
// the closed box and the drop-down show the same items.
RcdTypeComboBox::RcdTypeComboBox(QWidget* parent) : QComboBox(parent), m_pTree(new QTreeWidget(this))
{
    setModel(m_pTree->model());
    setView(m_pTree);
    InitItems();
}

RcdTypeComboBox::~RcdTypeComboBox() = default;

void RcdTypeComboBox::InitItems()
{
    // Clearing first makes a repeated call rebuild the list rather than append to it.
    m_pTree->clear();
    m_pTree->setRootIsDecorated(false);
    m_pTree->header()->hide();
    m_pTree->setSelectionMode(QAbstractItemView::SingleSelection);

    // Values: 0 for normal, 1000 for the event parent with 1001 to 1003 below it, 3000 for the
    // analysis parent with 3002 to 3007. Audio detection takes 3001, although it sits under the
    // event parent.
    m_pTree->addTopLevelItem(NewItem(QT_TR_NOOP("Normal Recording Playback"), 0));
    QTreeWidgetItem* pEvent = NewItem(QT_TR_NOOP("Event Recording Playback"), 1000);
    m_pTree->addTopLevelItem(pEvent);
    pEvent->addChild(NewItem(QT_TR_NOOP("Motion Detection"), 1001));
    pEvent->addChild(NewItem(QT_TR_NOOP("Alarm Input"), 1002));
    pEvent->addChild(NewItem(QT_TR_NOOP("Video Loss"), 1003));

    CCustomizedInfo info;
    CServiceManager::GetInstance()->GetSysConfig(kCustomizedInfoId, info);
    // Only a flag equal to 1 adds the items; any other value leaves them out.
    if (info.m_bAudio == 1)
        pEvent->addChild(NewItem(QT_TR_NOOP("Audio Detection"), 3001));
    if (info.m_bVca == 1) {
        QTreeWidgetItem* pVca = NewItem(QT_TR_NOOP("VCA Recording Playback"), 3000);
        m_pTree->addTopLevelItem(pVca);
        pVca->addChild(NewItem(QT_TR_NOOP("Face Detection"), 3002));
        pVca->addChild(NewItem(QT_TR_NOOP("Cross Line Detection"), 3003));
        pVca->addChild(NewItem(QT_TR_NOOP("Intrusion Detection"), 3004));
        pVca->addChild(NewItem(QT_TR_NOOP("Defocus Detection"), 3005));
        pVca->addChild(NewItem(QT_TR_NOOP("Scene Change"), 3006));
        pVca->addChild(NewItem(QT_TR_NOOP("Auto Tracking"), 3007));
    }
    // Expanded so the children show in the drop-down without the operator opening their parents.
    m_pTree->expandAll();
}

bool RcdTypeComboBox::SelectValue(int nValue)
{
    // Walks the tree in pre-order over top-level items and children alike; the first item holding
    // the value wins.
    for (QTreeWidgetItemIterator it(m_pTree); *it; ++it) {
        if ((*it)->data(0, Qt::UserRole).toInt() != nValue)
            continue;
        QTreeWidgetItem* pParent = (*it)->parent();
        if (!pParent) {
            // A top-level item's row in the tree is its row in the combo box, since the combo
            // box's root is the tree's invisible root.
            setCurrentIndex(m_pTree->indexOfTopLevelItem(*it));
            return true;
        }
        // The combo box addresses rows under its root: the parent becomes the root meanwhile.
        setRootModelIndex(m_pTree->model()->index(m_pTree->indexOfTopLevelItem(pParent), 0));
        setCurrentIndex(pParent->indexOfChild(*it));
        // Example: value 1002 sets the root to row 1, the event parent, makes its child row 1
        // current, then puts the invisible root back so the drop-down shows the whole tree again.
        setRootModelIndex(QModelIndex());
        return true;
    }
    return false;
}
