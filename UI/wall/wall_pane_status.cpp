#include "wall_pane_status.h"
#include "ui_wall_pane_status.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QMovie>
#include <QPushButton>

WallPaneStatus::WallPaneStatus(QWidget* parent) : QWidget(parent), ui(new Ui::WallPaneStatus), m_pAlarmMovie(nullptr)
{
    ui->setupUi(this);
    ui->labelStatus->hide();
}

WallPaneStatus::~WallPaneStatus()
{
    delete m_pAlarmMovie;
    delete ui;
}

int WallPaneStatus::ShowItems(bool bClose, bool bStatus, bool bAlarm)
{
    const int nShown = (bClose ? 1 : 0) + (bStatus ? 1 : 0) + (bAlarm ? 1 : 0);
    // A pane asks again at every report and move; the strip changes only when the items do.
    const int nMask = (bClose ? 1 : 0) | (bStatus ? 2 : 0) | (bAlarm ? 4 : 0);
    if (nMask == m_nShown)
        return nShown;
    m_nShown = nMask;
    // Each item shown would lay the strip out at once; laid out once, after all of them.
    QLayout* pItems = ui->frame->layout();
    pItems->setEnabled(false);
    if (bClose || m_pCloseBtn)
        GetCloseBtn()->setVisible(bClose);
    ui->labelStatus->setVisible(bStatus);
    if (bAlarm || m_pAlarmLabel)
        GetAlarmLabel()->setVisible(bAlarm);
    pItems->setEnabled(true);
    pItems->activate();
    if (!bAlarm) {
        if (m_pAlarmMovie)
            m_pAlarmMovie->stop();
    } else if (m_pAlarmMovie->state() != QMovie::Running) {
        m_pAlarmMovie->start();
    }
    resize(nShown == 0 ? 1 : 16 * nShown, height());
    update();
    return nShown;
}

void WallPaneStatus::AddItem(QWidget* pItem, const QString& strName, int nIndex)
{
    pItem->setObjectName(strName);
    pItem->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    pItem->setFixedSize(16, 16);
    // hidden before it joins the layout, which would otherwise show it in a shown strip
    pItem->hide();
    static_cast<QBoxLayout*>(ui->frame->layout())->insertWidget(nIndex, pItem);
}

QPushButton* WallPaneStatus::GetCloseBtn()
{
    // the last item, right of the play-state icon
    if (!m_pCloseBtn) {
        m_pCloseBtn = new QPushButton(ui->frame);
        AddItem(m_pCloseBtn, QStringLiteral("CloseBtn3"), -1);
        m_pCloseBtn->installEventFilter(this);
    }
    return m_pCloseBtn;
}

QPushButton* WallPaneStatus::GetAlarmBtn()
{
    // between the alarm animation and the play-state icon
    if (!m_pAlarmBtn) {
        m_pAlarmBtn = new QPushButton(ui->frame);
        AddItem(m_pAlarmBtn, QStringLiteral("AlarmChannel"), ui->frame->layout()->indexOf(ui->labelStatus));
    }
    return m_pAlarmBtn;
}

QLabel* WallPaneStatus::GetStatusLabel() const
{
    return ui->labelStatus;
}

QLabel* WallPaneStatus::GetAlarmLabel()
{
    // the first item
    if (!m_pAlarmLabel) {
        m_pAlarmLabel = new QLabel(ui->frame);
        AddItem(m_pAlarmLabel, QStringLiteral("labelAlarming"), 0);
        // The animation runs only while the alarm shows: a wall page holds thousands of strips,
        // and an animation running in each of them keeps the event loop busy for nothing.
        m_pAlarmMovie = new QMovie(QStringLiteral(":/pic/gif/alarm.gif"));
        m_pAlarmLabel->setMovie(m_pAlarmMovie);
    }
    return m_pAlarmLabel;
}

bool WallPaneStatus::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pCloseBtn && event->type() == QEvent::Enter)
        setCursor(Qt::ArrowCursor);
    return QWidget::eventFilter(watched, event);
}
