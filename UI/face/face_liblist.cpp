#include "face_liblist.h"
#include "svc_access.h"

#include "face_libdelete_thread.h"
#include "face_libdlg.h"
#include "face_messages.h"
#include "my_messag_box.h"
#include "treemodel.h"
#include "treeviewex.h"
#include "ui_face_liblist.h"

#include "RecognitionBeans.h"

#include <QCursor>
#include <QMetaObject>
#include <QToolTip>

#include <list>

namespace {

// The change kind of a library event for a deleted library.
const long long kLibDeleted = 1;

} // namespace

FaceLibList::FaceLibList(QWidget* parent)
    : WaitTaskWidget(parent, true, false), ui(new Ui::FaceLibList), m_pModel(nullptr), m_nLibType(FACE_LIB_BLACK), m_nSelLibId(-1),
      m_bRebuildQueued(false)
{
    // Event copies cross threads through a queued signal.
    qRegisterMetaType<CEventBean*>("CEventBean*");

    ui->setupUi(this);
    // Renamed for the style sheet; the slots stay connected by the form's names.
    ui->btnAdd->setObjectName(QStringLiteral("ScenebtnAdd"));
    ui->btnEdit->setObjectName(QStringLiteral("ScenebtnEdit"));
    ui->btnDel->setObjectName(QStringLiteral("ScenebtnDel"));
    ui->frame->setObjectName(QStringLiteral("PanelBorderTopBottom"));

    m_pModel = new TreeModel(ui->treeView, false, false, false, true, 0, nullptr);
    ui->treeView->setModel(m_pModel);
    connect(this, &FaceLibList::report_event, this, &FaceLibList::OnReportEvent, Qt::QueuedConnection);
    connect(ui->treeView, &TreeViewEx::click_left_button, this, &FaceLibList::on_pushTreeItemButton);
    connect(ui->treeView, &TreeViewEx::mouse_over_button, this, &FaceLibList::OnMouseOverTreeButton);
    Svc()->AttachServiceEvent(this, EVENT_GROUP_FACE_LIB);
    Svc()->AttachServiceEvent(this, EVENT_GROUP_FACE_TASK);
}

FaceLibList::~FaceLibList()
{
    // No callback may run once anything of the list starts to go.
    Svc()->DetachServiceEvent(this, EVENT_GROUP_FACE_LIB);
    Svc()->DetachServiceEvent(this, EVENT_GROUP_FACE_TASK);
    m_pendingEvents.Clear();
    // The view outlives the model by a little: it must not reach it meanwhile.
    ui->treeView->setModel(nullptr);
    delete m_pModel;
    delete ui;
}

void FaceLibList::SetLibType(int nType)
{
    m_nLibType = nType;
    Refresh(false);
}

void FaceLibList::HideButtons()
{
    ui->btnAdd->hide();
    ui->btnEdit->hide();
    ui->btnDel->hide();
}

void FaceLibList::Refresh(bool bKeepCurrent)
{
    m_pModel->BeginUpdate(bKeepCurrent);
    // A failed read shows whatever the list holds.
    std::list<CFaceLibInfo> lstLib;
    Svc()->FaceGetLib(m_nLibType, lstLib);
    for (const CFaceLibInfo& lib : lstLib) {
        TreeItem prototype;
        prototype.m_bean.m_varData = static_cast<int>(lib.m_lLibId);
        prototype.m_bean.m_strText = QString::fromStdString(lib.m_strName);
        prototype.m_strIcon = QStringLiteral(":/pic/widget/folder_unexpand.png");
        if (Svc()->isFaceLibMonitor(lib.m_lLibId) != 0)
            prototype.m_lstButton.append(TreeItemButton(ButtonInUse, QStringLiteral(":/pic/button/monitor.png")));
        else
            prototype.m_lstButton.append(TreeItemButton(ButtonNotInUse, QStringLiteral(":/pic/button/dismonitor.png")));
        m_pModel->AddItem(prototype, nullptr);
    }
    // The libraries keep the service library's order.
    m_pModel->EndUpdate(false, bKeepCurrent);
}

void FaceLibList::Update(CEventBean& event)
{
    if (event.m_nEventType != EVENT_FACE_LIB && event.m_nEventType != EVENT_FACE_TASK)
        return;
    emit report_event(m_pendingEvents.Copy(event));
}

void FaceLibList::OnReportEvent(CEventBean* pEvent)
{
    if (pEvent == nullptr)
        return;
    const std::unique_ptr<CEventBean> event = m_pendingEvents.Take(pEvent);
    if (event->m_nEventType == EVENT_FACE_LIB && event->m_lParam2 == kLibDeleted && m_nSelLibId != -1 &&
        static_cast<int>(event->m_lParam1) == m_nSelLibId) {
        m_nSelLibId = -1;
        emit query_lib(-1);
    }
    // A burst of events (an import, a batch of task changes) rebuilds once: the rebuild runs
    // after every copy already queued has been told.
    if (m_bRebuildQueued)
        return;
    m_bRebuildQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this]() {
            m_bRebuildQueued = false;
            Refresh(true);
        },
        Qt::QueuedConnection);
}

void FaceLibList::on_pushTreeItemButton(long nButton, QModelIndex& index)
{
    // The mark and the text of a row pick it alike.
    Q_UNUSED(nButton);
    if (!index.isValid())
        return;
    const auto* item = static_cast<const TreeItem*>(index.internalPointer());
    m_nSelLibId = item->m_bean.m_varData.toInt();
    emit query_lib(m_nSelLibId);
}

void FaceLibList::OnMouseOverTreeButton(int nButton)
{
    if (nButton == ButtonInUse)
        QToolTip::showText(QCursor::pos(), tr("In Use"));
    else if (nButton == ButtonNotInUse)
        QToolTip::showText(QCursor::pos(), tr("Not In Use"));
}

int FaceLibList::CurrentLibId() const
{
    const QVariant data = m_pModel->GetCurrentData();
    return data.isValid() ? data.toInt() : -1;
}

void FaceLibList::on_btnAdd_clicked()
{
    // The new library shows once the library's event tells of it.
    CFaceLibInfo lib;
    lib.m_nLibType = m_nLibType;
    FaceLibDlg dlg(lib, this);
    dlg.exec();
}

void FaceLibList::on_btnEdit_clicked()
{
    const int nLibId = CurrentLibId();
    if (nLibId <= 0) {
        facemsg::ShowInfo(tr("Please select a library."));
        return;
    }
    CFaceLibInfo lib;
    const int nRet = Svc()->FaceGetLibInfo(nLibId, lib);
    if (nRet != 0) {
        facemsg::ShowError(nRet);
        return;
    }
    FaceLibDlg dlg(lib, this);
    dlg.exec();
}

void FaceLibList::on_btnDel_clicked()
{
    const int nLibId = CurrentLibId();
    if (nLibId < 1) {
        facemsg::ShowInfo(tr("Please select a library."));
        return;
    }
    if (MyMessagBox::ShowMsg(1, tr("Do you want to delete it?")) != 1)
        return;
    // The row goes, and the owner hears of a deleted selection, through the library's event. The
    // store drops every member with it: behind the busy cover, off the GUI thread.
    StartTask(new FaceLibDeleteThread(nLibId));
}

void FaceLibList::OnTaskDone(int nResult, TaskThread* pThread)
{
    if (qobject_cast<FaceLibDeleteThread*>(pThread) != nullptr && nResult != 0)
        facemsg::ShowError(nResult);
}
