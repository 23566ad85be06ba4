/*
 * Shows messages one at a time in a frameless, always-on-top bar at the bottom right of a screen,
 * advancing on a repeating timer. ShowMsg queues a message; if the bar is hidden, it also places
 * and opens the bar, starts the timer and shows the first message at once. Each timeout takes the
 * next waiting entry, and every entry taken, whether shown or skipped, is passed on through
 * already_show_msg together with the repeats folded into it. When the queue overflows, the oldest
 * entries are passed on unshown. Closing stops the timer and passes on everything still waiting.
 */
#include "pop_info.h"
#include "ui_pop_info.h"

#include "foundation_res.h"
#include "txt_err_code.h"

#include "CommonUtil.h"

#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QTime>
#include <QTimer>

namespace {

// A message wider than this many pixels in the application font is cut with a trailing ellipsis
// when the message is built.
const int kElideWidth = 720;

const char* const kIconAlarm = "QPushButton{background-image: url(:/pic/status/msg_alarm.png);border: 0px;}";
const char* const kIconInfo = "QPushButton{background-image: url(:/pic/status/msg_info.png);border: 0px;}";

} // namespace

// ---------------------------------------------------------------------------------------------
// PopMsg

PopMsg::PopMsg() : nType(1), lTaskType(-1) {}

PopMsg::PopMsg(int nType, const QString& strMsg, const std::string& strPath, int lTaskType, const std::string& strFile)
    : nType(nType), strPath(strPath), lTaskType(lTaskType), strFile(strFile)
{
    // The time is stamped when the message is built, not when it is shown.
    strTime = QTime::currentTime().toString(QStringLiteral("hh:mm:ss"));
    // Only the cut text is kept, so two messages that differ only past the cut compare equal in
    // SameAs.
    this->strMsg = QFontMetrics(QApplication::font()).elidedText(strMsg, Qt::ElideRight, kElideWidth, 0);
}

// strTime is left out, so repeats a few seconds apart still match and fold.
bool PopMsg::SameAs(const PopMsg& other) const
{
    return nType == other.nType && lTaskType == other.lTaskType && strMsg == other.strMsg && strPath == other.strPath &&
           strFile == other.strFile;
}

// ---------------------------------------------------------------------------------------------
// PopInfo

PopInfo* PopInfo::s_pInstance = nullptr;

// Created lazily with no parent; it lives until ReleaseInstance.
PopInfo* PopInfo::GetInstance()
{
    if (s_pInstance == nullptr)
        s_pInstance = new PopInfo(nullptr);
    return s_pInstance;
}

void PopInfo::ReleaseInstance()
{
    // The pointer is cleared before the delete, so a later GetInstance builds a fresh bar.
    PopInfo* pInstance = s_pInstance;
    s_pInstance = nullptr;
    delete pInstance;
}

PopInfo::PopInfo(QWidget* parent)
    : QDialog(parent), m_nScreenWidth(0), ui(new Ui::PopInfo), m_pTimer(nullptr), m_lTaskType(-1)
{
    InitFoundationResources();
    setWindowFlags(Qt::Tool | Qt::BypassWindowManagerHint | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_TranslucentBackground);
    ui->setupUi(this);

    // The slots are connected by the form's names; the style sheet addresses these.
    ui->btnClose->setObjectName(QStringLiteral("PopFrameClosed"));
    ui->time->setObjectName(QStringLiteral("Infolabel"));
    ui->btnOpen->setObjectName(QStringLiteral("CommandLinkBtn"));
    ui->btnHistory->setObjectName(QStringLiteral("btnOk"));
    ui->btnNext->setObjectName(QStringLiteral("btnStep"));

    ui->btnOpen->hide();
    ui->btnNext->setEnabled(false);

    // A repeating timer, so the bar advances every interval until OnTimeout finds the queue empty
    // and stops it.
    m_pTimer = new QTimer(this);
    m_pTimer->setInterval(kIntervalMs);
    m_pTimer->setSingleShot(false);
    connect(m_pTimer, &QTimer::timeout, this, &PopInfo::OnTimeout);
}

PopInfo::~PopInfo()
{
    delete ui;
}

void PopInfo::SetInterval(int nMs)
{
    m_pTimer->setInterval(nMs);
}

int PopInfo::Interval() const
{
    return m_pTimer->interval();
}

void PopInfo::ShowMsg(const PopMsg& msg)
{
    Enqueue(msg);
    // While the bar shows, the new message only waits its turn, and Next becomes usable.
    if (!isHidden()) {
        ui->btnNext->setEnabled(true);
        return;
    }
    PlaceBar();
    open();
    m_pTimer->start();
    // Shows the first message at once instead of after one interval.
    OnTimeout();
    repaint();
}

void PopInfo::Enqueue(const PopMsg& msg)
{
    // A flood of one failure repeated: shown once, every copy still reaches the history.
    if (m_lstMsg.size() >= kFoldFrom && m_lstMsg.last().msg.SameAs(msg)) {
        m_lstMsg.last().vecFolded.append(msg);
        return;
    }
    m_lstMsg.append(WaitingMsg{msg, {}});
    // Each entry pushed out is passed on with its folded copies, oldest first.
    while (m_lstMsg.size() > kMaxWaiting) {
        WaitingMsg oldest = m_lstMsg.takeFirst();
        HandOn(oldest);
    }
}

void PopInfo::PlaceBar()
{
    QRect rcArea;
    bool bMainFrame = false;
    if (!pMainFrame.isNull() && pMainFrame->screen() != nullptr) {
        rcArea = pMainFrame->screen()->availableGeometry();
        bMainFrame = true;
    } else if (QScreen* pScreen = QGuiApplication::primaryScreen()) {
        // No main window has maximised yet: the primary screen's corner.
        rcArea = pScreen->availableGeometry();
    }
    const int nWidth = width();
    const int nHeight = height();
    // QRect::right() is the last pixel column. Example: right 1919 and width 300 give x 1620, so
    // the bar's last column is 1919.
    int nX = rcArea.right() - (nWidth - 1);
    // When the cursor lies right of m_nScreenWidth and the main window's screen area starts at x
    // 0, the bar is shifted right by m_nScreenWidth.
    if (bMainFrame && QCursor::pos().x() > m_nScreenWidth && rcArea.left() == 0)
        nX = m_nScreenWidth + rcArea.right() - (nWidth - 1);
    const int nY = rcArea.bottom() - (nHeight - 1);
    move(nX, nY);
}

void PopInfo::HandOn(WaitingMsg& waiting)
{
    // The entry's own message goes first, then its folded copies in arrival order.
    emit already_show_msg(waiting.msg);
    for (PopMsg& folded : waiting.vecFolded)
        emit already_show_msg(folded);
}

void PopInfo::OnTimeout()
{
    if (m_lstMsg.isEmpty()) {
        hide();
        m_pTimer->stop();
        return;
    }
    // The shown entry is passed on in the same step that shows it.
    WaitingMsg waiting = m_lstMsg.takeFirst();
    const PopMsg& msg = waiting.msg;
    ui->Infolabel->setText(msg.strMsg);
    ui->time->setText(msg.strTime);
    ui->btnNext->setEnabled(!m_lstMsg.isEmpty());
    ui->icon->setStyleSheet(QLatin1String(msg.nType == 0 ? kIconAlarm : kIconInfo));
    if (msg.nType == 2 || msg.nType == 3) {
        ui->btnOpen->setText(msg.nType == 2 ? tr("Open Folder") : tr("View Task"));
        ui->btnOpen->show();
        // These stay until the next type 2 or 3 message replaces them.
        m_strPath = QString::fromStdString(msg.strPath);
        m_strFile = msg.strFile;
        m_lTaskType = msg.lTaskType;
    } else {
        ui->btnOpen->hide();
    }
    HandOn(waiting);
}

void PopInfo::on_btnHistory_clicked()
{
    emit show_history();
}

void PopInfo::on_btnNext_clicked()
{
    // Restarting the timer gives the newly shown message a full interval.
    m_pTimer->start();
    OnTimeout();
}

void PopInfo::on_btnClose_clicked()
{
    m_pTimer->stop();
    hide();
    // Skipped messages reach the history unshown, in queue order.
    QList<WaitingMsg> lstSkipped;
    // The queue is emptied before the signals go out, so a ShowMsg from a receiver starts a fresh
    // queue.
    lstSkipped.swap(m_lstMsg);
    for (WaitingMsg& waiting : lstSkipped)
        HandOn(waiting);
}

void PopInfo::on_btnOpen_clicked()
{
    // The choice depends on m_strPath, but the file that gets selected is m_strFile.
    if (m_strPath.isEmpty())
        emit show_task(m_lTaskType);
    else
        CCommonUtil::SelectAssignedFile(QString::fromStdString(m_strFile));
}

void PopInfo::reject()
{
    // Escape takes the same path as the close button, so waiting messages are still passed on;
    // QDialog's own reject is not called.
    on_btnClose_clicked();
}

void PopInfo::ShowBatchResult(const std::list<CBatchTaskResult>& lstResult, bool bShowSuccess)
{
    const QString strText = TxtErrCode::GetInstance()->GetBatchResultText(lstResult);
    // A non-empty result text is shown with the alarm icon (type 0). An empty text produces a
    // message only when bShowSuccess is set.
    if (!strText.isEmpty())
        ShowMsg(PopMsg(0, strText, "", -1, ""));
    else if (bShowSuccess)
        ShowMsg(PopMsg(1, tr("Operation succeeded."), "", -1, ""));
}
