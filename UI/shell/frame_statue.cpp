/*
 * Builds the bottom status strip with a task window and a multi-download window that it owns and
 * toggles from their buttons. A downloading animation is swapped in for the task button while
 * TaskWindow reports a running task. The strip also shows the session's user name. Showing any of
 * these windows emits hide_frame_pop so the pop-up strip gives way.
 */
#include "frame_statue.h"

#include "multi_download_window.h"
#include "pop_info.h"
#include "task_window.h"
#include "ui_frame_statue.h"

#include "ServiceManager.h"
#include "SessionBeans.h"

#include <QEvent>
#include <QMovie>

FrameStatue::FrameStatue(QWidget* parent)
    : QWidget(parent), m_pTaskWindow(nullptr), m_pMultiDownloadWindow(nullptr), m_pMovie(nullptr)
{
    ui = new Ui::FrameStatue;
    ui->setupUi(this);
    ui->alarmBtn->setObjectName(QStringLiteral("FrameAlarm"));
    ui->downBtn->setObjectName(QStringLiteral("FrameTask"));
    ui->multiDownBtn->setObjectName(QStringLiteral("MultiDown"));
    // Messages have their own history in the message bar; the button stays out of sight.
    ui->InfoBtn->hide();

    connect(ui->downBtn, &QPushButton::clicked, this, &FrameStatue::showDownLoadWin_slot);
    connect(ui->multiDownBtn, &QPushButton::clicked, this, &FrameStatue::showMultiDownLoadWin_slot);

    m_pTaskWindow = new TaskWindow(this);
    m_pTaskWindow->hide();
    m_pMultiDownloadWindow = new MultiDownloadWindow(this);
    m_pMultiDownloadWindow->hide();

    // Created without a parent, so the destructor deletes it explicitly.
    m_pMovie = new QMovie(QStringLiteral(":/pic/gif/downloading.gif"));
    ui->lblDownloading->setMovie(m_pMovie);
    m_pMovie->start();
    ui->lblDownloading->hide();
    // The animation stands where the task button was, so a press on it opens the tasks too.
    ui->lblDownloading->installEventFilter(this);

    UpdateUserInfo();

    connect(PopInfo::GetInstance(), &PopInfo::show_task, this, &FrameStatue::OnShowTask);
    connect(m_pTaskWindow, &TaskWindow::update_status, this, &FrameStatue::OnUpdateDownloadStatus);
}

FrameStatue::~FrameStatue()
{
    delete m_pMovie;
    delete m_pTaskWindow;
    delete m_pMultiDownloadWindow;
    delete ui;
}

void FrameStatue::UpdateUserInfo()
{
    CUserBean user;
    CServiceManager::GetInstance()->SessionQueryUserInfo(user);
    // The explicit length takes the name straight from the std::string's bytes.
    ui->user->setText(QString::fromUtf8(user.m_strUserName.data(), static_cast<int>(user.m_strUserName.size())));
}

QPushButton* FrameStatue::AlarmButton() const
{
    return ui->alarmBtn;
}

void FrameStatue::ToggleWindow(QWidget* pWindow)
{
    if (pWindow->isHidden()) {
        pWindow->show();
        // Replaces any minimised state with an active one after the window is shown.
        pWindow->setWindowState(Qt::WindowActive);
        emit hide_frame_pop();
    } else {
        pWindow->hide();
    }
}

void FrameStatue::showDownLoadWin_slot()
{
    ToggleWindow(m_pTaskWindow);
}

void FrameStatue::showMultiDownLoadWin_slot()
{
    ToggleWindow(m_pMultiDownloadWindow);
}

void FrameStatue::OnShowTask(int lTaskType)
{
    // Opens the requested tab even when the window is already up; unlike ToggleWindow() this never
    // hides it.
    m_pTaskWindow->ShowTab(lTaskType);
    m_pTaskWindow->show();
    m_pTaskWindow->activateWindow();
    emit hide_frame_pop();
}

void FrameStatue::OnUpdateDownloadStatus()
{
    // Swaps only on a change: the task button is hidden exactly while the animation shows, so each
    // branch first checks the widget it would hide.
    if (m_pTaskWindow->HasRunningTask()) {
        if (!ui->downBtn->isHidden()) {
            ui->downBtn->hide();
            ui->lblDownloading->show();
        }
    } else if (!ui->lblDownloading->isHidden()) {
        ui->downBtn->show();
        ui->lblDownloading->hide();
    }
}

bool FrameStatue::eventFilter(QObject* pObj, QEvent* pEvent)
{
    if (pObj == ui->lblDownloading && pEvent->type() == QEvent::MouseButtonPress)
        ToggleWindow(m_pTaskWindow);
    // Returning false passes the press on to the label as well.
    return false;
}
