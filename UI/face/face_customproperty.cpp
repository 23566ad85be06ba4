/*
 * Lists the custom attribute definitions from Svc() in a flat tree model, each row carrying the
 * attribute id in its bean data, an Edit button and Enable or Disable by the current flag. A press
 * re-reads the attribute by id, then opens the rename dialog or writes the flipped flag; neither
 * redraws. Redrawing is Refresh's, reached on the GUI thread when an attribute event, copied on
 * the library's thread, arrives through the queued report_event signal.
 */
#include "face_customproperty.h"
#include "svc_access.h"

#include "face_custompropertydlg.h"
#include "face_messages.h"
#include "treemodel.h"
#include "treeviewex.h"
#include "ui_face_customproperty.h"

#include "RecognitionBeans.h"

#include <QCursor>
#include <QToolTip>

#include <list>

namespace {

// Appends a button and its hover icon together, so the two lists keep the same length and order.
void AddButton(TreeItem& prototype, int nButton, const char* pszNormal, const char* pszHover)
{
    prototype.m_lstButton.append(TreeItemButton(nButton, QLatin1String(pszNormal)));
    prototype.m_lstHoverIcon.append(QLatin1String(pszHover));
}

} // namespace

FaceCustomProperty::FaceCustomProperty(QWidget* parent)
    : QWidget(parent), ui(new Ui::FaceCustomProperty), m_pModel(nullptr)
{
    // Event copies cross threads through a queued signal.
    qRegisterMetaType<CEventBean*>("CEventBean*");

    ui->setupUi(this);
    m_pModel = new TreeModel(ui->treeView, false, false, false, true, 0, nullptr);
    ui->treeView->setModel(m_pModel);
    // Filled once before the connections, so the first rows need no event.
    Refresh();
    connect(ui->treeView, &TreeViewEx::click_left_button, this, &FaceCustomProperty::on_pushTreeItemButton);
    connect(ui->treeView, &TreeViewEx::mouse_over_button, this, &FaceCustomProperty::OnMouseOverTreeButton);
    connect(this, &FaceCustomProperty::report_event, this, &FaceCustomProperty::OnReportEvent, Qt::QueuedConnection);
    Svc()->AttachServiceEvent(this, EVENT_GROUP_FACE_LIB);
}

FaceCustomProperty::~FaceCustomProperty()
{
    // No callback may run once anything of the panel starts to go.
    Svc()->DetachServiceEvent(this, EVENT_GROUP_FACE_LIB);
    // Drops the event copies still queued, after detaching so no new copy can be added.
    m_pendingEvents.Clear();
    // The view outlives the model by a little: it must not reach it meanwhile.
    ui->treeView->setModel(nullptr);
    delete m_pModel;
    delete ui;
}

void FaceCustomProperty::Refresh()
{
    // Nothing is kept between refreshes, so an attribute no longer listed disappears.
    m_pModel->Clear(false);
    std::list<CCustomProperty> lstProp;
    Svc()->GetAllCustomProperty(lstProp);
    for (const CCustomProperty& prop : lstProp) {
        TreeItem prototype;
        prototype.m_bean.m_varData = static_cast<int>(prop.m_lId);
        prototype.m_bean.m_strText = QString::fromStdString(prop.m_strName);
        AddButton(prototype, ButtonEdit, ":/pic/button/edit_normal.png", ":/pic/button/edit_active.png");
        // A nonzero flag offers Disable, zero offers Enable; the slot tells them apart by button
        // id, not position.
        if (prop.m_bEnable != 0)
            AddButton(prototype, ButtonDisable, ":/pic/button/disable_normal.png", ":/pic/button/disable_active.png");
        else
            AddButton(prototype, ButtonEnable, ":/pic/button/enable_normal.png", ":/pic/button/enable_active.png");
        m_pModel->AddItem(prototype, nullptr);
    }
    m_pModel->Refresh();
}

void FaceCustomProperty::Update(CEventBean& event)
{
    if (event.m_nEventType != EVENT_FACE_PROPERTY)
        return;
    emit report_event(m_pendingEvents.Copy(event));
}

void FaceCustomProperty::OnReportEvent(CEventBean* pEvent)
{
    if (pEvent == nullptr)
        return;
    m_pendingEvents.Take(pEvent);
    Refresh();
}

void FaceCustomProperty::on_pushTreeItemButton(long nButton, QModelIndex& index)
{
    if (!index.isValid())
        return;
    // The TreeItem the model stored for this row; its bean data is the attribute id set in
    // Refresh.
    const auto* item = static_cast<const TreeItem*>(index.internalPointer());
    // Every press reads the attribute as it stands now, also one beside the buttons.
    CCustomProperty prop;
    // The row may be stale, so a failed read shows the service's error and nothing else happens.
    int nRet = Svc()->FaceGetPropertyInfo(item->m_bean.m_varData.toInt(), prop);
    if (nRet != 0) {
        facemsg::ShowError(nRet);
        return;
    }
    switch (nButton) {
    case ButtonEdit: {
        // The dialog gets the freshly read attribute, not the row's text.
        FaceCustomPropertyDlg dlg(prop, this);
        dlg.exec();
        return;
    }
    case ButtonEnable:
    case ButtonDisable:
        // Enable writes 1 and Disable writes 0 whatever the flag was; every other field goes back
        // as read.
        prop.m_bEnable = nButton == ButtonEnable ? 1 : 0;
        nRet = Svc()->FaceEditProperty(prop);
        if (nRet != 0)
            facemsg::ShowError(nRet);
        return;
    default:
        return;
    }
}

void FaceCustomProperty::OnMouseOverTreeButton(int nButton)
{
    QString strTip;
    switch (nButton) {
    case ButtonEdit:
        strTip = tr("Edit");
        break;
    case ButtonEnable:
        strTip = tr("Enable");
        break;
    case ButtonDisable:
        strTip = tr("Disable");
        break;
    default:
        return;
    }
    // Unknown button ids have returned above, so no empty tip is shown.
    QToolTip::showText(QCursor::pos(), strTip);
}
