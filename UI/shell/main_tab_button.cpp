#include "main_tab_button.h"
#include "svc_access.h"

#include "custom_tab_widget.h"
#include "module_btn.h"
#include "ui_main_tab_button.h"

#include "ServiceManager.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QThread>

namespace {

// Picture names of the states, indexed by MainTabButton::TabState.
const char* const kStateNames[] = {"null", "hover", "sel", "unsel"};

bool IsState(int nState)
{
    return nState >= MainTabButton::TAB_STATE_NONE && nState <= MainTabButton::TAB_STATE_NORMAL;
}

QString MiddleStyle(int nState)
{
    return QStringLiteral("QFrame{background-image:url(:/pic/tab/maintab_mid_%1.png);}QLabel{color:#ffffff;}")
        .arg(QLatin1String(kStateNames[nState]));
}

QString CloseStyle(int nState)
{
    const char* pszPicture = nState == MainTabButton::TAB_STATE_SELECTED ? "sel" : "unsel";
    // No padding or margin, or the application's button rules would widen it around the picture.
    return QStringLiteral("QPushButton{min-width:13px;max-width:13px;min-height:13px;max-height:13px;border:none;"
                          "padding:0px;margin:0px;background-repeat:no-repeat;background-position:center;"
                          "background-image:url(:/pic/tab/maintab_close_%1.png);}"
                          "QPushButton:hover{background-image:url(:/pic/tab/maintab_close_hover.png);}")
        .arg(QLatin1String(pszPicture));
}

} // namespace

MainTabButton::MainTabButton(TAB_PAGE_E nPage, QWidget* parent)
    : QWidget(parent), pContainer(nullptr), ui(new Ui::MainTabButton), m_bDragging(false), m_bHover(false),
      m_ptPress(0, 0), m_nLeftState(TAB_STATE_NONE), m_nOwnState(TAB_STATE_NONE), m_nRightState(TAB_STATE_NONE),
      m_ePage(nPage)
{
    ui->setupUi(this);
    ui->label->setText(ModuleBtn::GetTabName(nPage));
    // Sized as restyling will draw them, so that a tab measures right before it first shows: the
    // left edge belongs to the first tab of a row only.
    ui->left->hide();
    ui->btnClose->setFixedSize(13, 13);
    if (nPage == TAB_PAGE_HOME)
        ui->btnClose->hide();
    else
        connect(ui->btnClose, &QPushButton::clicked, this, &MainTabButton::OnClose);
}

MainTabButton::~MainTabButton()
{
    delete ui;
}

void MainTabButton::OnClose()
{
    emit closeClicked(m_ePage);
}

int MainTabButton::StateIn(const CCustomTabWidget* pBar) const
{
    // The current tab keeps its selected look under the mouse.
    if (pBar->GetTabButton(pBar->GetCurrentTab()) == this)
        return TAB_STATE_SELECTED;
    return m_bHover ? TAB_STATE_HOVER : TAB_STATE_NORMAL;
}

void MainTabButton::UpdateStyle()
{
    if (pContainer == nullptr) {
        UI_LOG(3, QStringLiteral("pContainer is null"));
        return;
    }
    const QList<MainTabButton*>& lstRow = pContainer->GetVisibleTabs();
    const int nIndex = lstRow.indexOf(this);
    const int nLeft = nIndex > 0 ? lstRow.at(nIndex - 1)->StateIn(pContainer) : TAB_STATE_NONE;
    const int nOwn = StateIn(pContainer);
    const int nRight =
        (nIndex >= 0 && nIndex + 1 < lstRow.size()) ? lstRow.at(nIndex + 1)->StateIn(pContainer) : TAB_STATE_NONE;

    // Each boundary between two tabs is drawn once, by the right edge of the left-hand tab.
    if (nIndex == 0) {
        ui->left->show();
        if (nLeft != m_nLeftState || nOwn != m_nOwnState)
            ui->left->setStyleSheet(GetEdgeStyle(nLeft, nOwn));
    } else {
        ui->left->hide();
    }
    if (nOwn != m_nOwnState) {
        ui->middle->setStyleSheet(MiddleStyle(nOwn));
        ui->btnClose->setStyleSheet(CloseStyle(nOwn));
    }
    if (nRight != m_nRightState || nOwn != m_nOwnState)
        ui->right->setStyleSheet(GetEdgeStyle(nOwn, nRight));

    m_nLeftState = nLeft;
    m_nOwnState = nOwn;
    m_nRightState = nRight;
    adjustSize();
}

void MainTabButton::SetHover(bool bHover)
{
    m_bHover = bHover;
    // Without a container the restyle has already said so; the neighbours are unknown.
    UpdateStyle();
    if (pContainer == nullptr)
        return;
    const QList<MainTabButton*>& lstRow = pContainer->GetVisibleTabs();
    const int nIndex = lstRow.indexOf(this);
    if (nIndex < 0)
        return;
    if (nIndex > 0)
        lstRow.at(nIndex - 1)->UpdateStyle();
    if (nIndex + 1 < lstRow.size())
        lstRow.at(nIndex + 1)->UpdateStyle();
}

QString MainTabButton::GetEdgeStyle(int nLeft, int nRight)
{
    // Two neighbours never share the hovered or the selected state; an edge with no tab on
    // either side is not drawn.
    if (!IsState(nLeft) || !IsState(nRight) || (nLeft == nRight && nLeft != TAB_STATE_NORMAL))
        return QString();
    return QStringLiteral("QFrame{background-image:url(:/pic/tab/maintab_%1_%2.png);}")
        .arg(QLatin1String(kStateNames[nLeft]), QLatin1String(kStateNames[nRight]));
}

void MainTabButton::mousePressEvent(QMouseEvent* event)
{
    raise();
    m_ptPress = event->pos();
    // A drag that left the row ended in a drag-and-drop loop that swallowed its release; a new
    // press must not finish that old sideways drag.
    m_bDragging = false;
    emit clicked(m_ePage);
}

void MainTabButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_bDragging)
        return;
    m_bDragging = false;
    emit drag_completed(x() + event->pos().x());
}

void MainTabButton::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton) || m_ePage == TAB_PAGE_HOME)
        return;
    const QPoint ptCursor = event->pos();
    move(x() + ptCursor.x() - m_ptPress.x(), y());
    m_bDragging = true;
    // The tab only follows the mouse sideways; leaving it above or below pulls it out of the row.
    if (ptCursor.y() < 0 || ptCursor.y() >= height()) {
        m_bDragging = false;
        emit drag_start(m_ePage);
    }
}

void MainTabButton::enterEvent(QEvent* event)
{
    QWidget::enterEvent(event);
    SetHover(true);
}

void MainTabButton::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    SetHover(false);
}
