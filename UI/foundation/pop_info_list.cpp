/*
 * Keeps the history of messages the bar handed on. Each already_show_msg from the bar's single
 * instance puts a copy at the front of m_lstMsg. The model reads that list through the pointer it
 * was given, so the table shows the newest message on top.
 */
#include "pop_info_list.h"
#include "ui_pop_info_list.h"

#include "alarm_history_viewex.h"
#include "msg_model.h"

PopInfoList::PopInfoList(QWidget* parent) : QWidget(parent), ui(new Ui::PopInfoList), m_pModel(nullptr)
{
    ui->setupUi(this);
    ui->frame->setObjectName(QStringLiteral("FramePop"));

    m_pModel = new MsgModel(ui->tableView, &m_lstMsg, nullptr);
    m_pModel->SetCheckable(false);
    ui->tableView->setModel(m_pModel);
    ui->tableView->setColumnWidth(0, 100);
    ui->tableView->setColumnWidth(1, 100);
    ui->tableView->setColumnWidth(2, 500);

    connect(PopInfo::GetInstance(), &PopInfo::already_show_msg, this, &PopInfoList::OnShowMsg);
}

PopInfoList::~PopInfoList()
{
    // The view is detached before the model is deleted, so the view never keeps a pointer to a
    // freed model.
    ui->tableView->setModel(nullptr);
    delete m_pModel;
    m_pModel = nullptr;
    delete ui;
}

AlarmHistoryViewEx* PopInfoList::View() const
{
    return ui->tableView;
}

void PopInfoList::OnShowMsg(PopMsg& msg)
{
    // The begin and end calls wrap the prepend, so the model's rows stay in step with the list it
    // reads.
    m_pModel->BeginInsertFront();
    m_lstMsg.prepend(msg);
    m_pModel->EndInsertFront();
}
