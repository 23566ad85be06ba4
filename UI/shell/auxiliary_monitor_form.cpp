#include "auxiliary_monitor_form.h"

#include "ui_auxiliary_monitor_form.h"

#include "auxiliary_title_form.h"
#include "custom_tab_widget.h"
#include "frame_central.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QStackedLayout>

AuxiliaryMonitorForm::AuxiliaryMonitorForm(QWidget* pages[TAB_PAGE_NONE], QWidget* parent)
    : WaitTaskWidget(parent, true, false), ui(new Ui::AuxiliaryMonitorForm), m_bMax(false), m_pTitle(nullptr),
      m_pCentral(nullptr), m_ptNormalPos(0, 0)
{
    // The owner may take the delete request through a queued connection.
    static const int s_nKeyTypeId = qRegisterMetaType<quintptr>("quintptr");
    Q_UNUSED(s_nKeyTypeId);

    ui->setupUi(this);
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    // The style sheet draws every window with module tabs alike.
    setObjectName(QStringLiteral("CustomTabPane"));

    m_pCentral = new FrameCentral(this);
    m_pTitle = new AuxiliaryTitleForm(this);

    // No pinned home tab and no action group: the overflow menu here only lists the hidden tabs.
    CCustomTabWidget* pTabs = m_pTitle->GetTabWidget();
    pTabs->m_pStackLayout = m_pCentral->m_pStackLayout;
    pTabs->InitTabs(pages, false);

    connect(m_pTitle, &AuxiliaryTitleForm::showMax, this, &AuxiliaryMonitorForm::showMax);
    connect(m_pTitle, &AuxiliaryTitleForm::closeWnd, this, &AuxiliaryMonitorForm::close_slot);
    connect(pTabs, &CCustomTabWidget::dragTab_out, this, &AuxiliaryMonitorForm::dragTab_out);
    // Queued: the drag or close that emptied the bar must return before the window may go.
    connect(pTabs, &CCustomTabWidget::shut_down_aux, this, &AuxiliaryMonitorForm::OnAuxShutdown, Qt::QueuedConnection);

    ui->mainLayout->addWidget(m_pTitle);
    ui->mainLayout->addWidget(m_pCentral);
}

AuxiliaryMonitorForm::~AuxiliaryMonitorForm()
{
    // The pages are the main window's: should the window go while it still holds any, they are
    // handed back rather than destroyed with the body.
    if (m_pCentral->m_pStackLayout->count() > 0)
        m_pTitle->GetTabWidget()->ReleaseAllPages();
    delete ui;
}

bool AuxiliaryMonitorForm::OpenTab(TAB_PAGE_E ePage, bool bAppend, bool bBringForward)
{
    return m_pTitle->GetTabWidget()->OpenTab(ePage, bAppend, bBringForward);
}

void AuxiliaryMonitorForm::AddTab(TAB_PAGE_E ePage)
{
    m_pTitle->GetTabWidget()->AddTab(ePage, true, false);
}

QList<TAB_PAGE_E> AuxiliaryMonitorForm::GetTabList() const
{
    return m_pTitle->GetTabWidget()->GetTabList();
}

TAB_PAGE_E AuxiliaryMonitorForm::GetCurrentTab() const
{
    return m_pTitle->GetTabWidget()->GetCurrentTab();
}

void AuxiliaryMonitorForm::showMax(bool bMax)
{
    // Only a change of state remembers the normal geometry, so a repeated maximise cannot replace
    // it with the maximised one.
    const bool bWasMax = m_bMax;
    m_bMax = bMax;
    if (bMax) {
        if (!bWasMax) {
            m_rcNormal = QRect(0, 0, width(), height());
            m_ptNormalPos = pos();
        }
        showMaximized();
        setGeometry(AvailableScreenArea());
    } else {
        showNormal();
        // One request for place and size: a separate move would be sent with the size the window
        // system last reported, which may still be the maximised one.
        if (!m_rcNormal.isEmpty())
            setGeometry(QRect(m_ptNormalPos, m_rcNormal.size()));
    }
    m_pTitle->SetMaximized(bMax);
    m_pTitle->GetMaxButton()->setChecked(bMax);
}

void AuxiliaryMonitorForm::close_slot()
{
    m_pTitle->GetTabWidget()->ReleaseAllPages();
    emit delete_aux_screen(static_cast<quintptr>(winId()));
}

void AuxiliaryMonitorForm::OnAuxShutdown()
{
    emit delete_aux_screen(static_cast<quintptr>(winId()));
}

void AuxiliaryMonitorForm::OnVideoFullScreen(bool bFull)
{
    setVisible(!bFull);
}

void AuxiliaryMonitorForm::resizeEvent(QResizeEvent* event)
{
    WaitTaskWidget::resizeEvent(event);
    if (!m_bMax)
        return;
    // A maximised window keeps covering its screen, whatever asked it to resize. The state is set
    // rather than shown, so that a window hidden behind full-screen video stays hidden.
    setWindowState(windowState() | Qt::WindowMaximized);
    const QRect rcArea = AvailableScreenArea();
    if (geometry() != rcArea)
        setGeometry(rcArea);
}

void AuxiliaryMonitorForm::closeEvent(QCloseEvent* event)
{
    // The window never closes by itself: it gives its pages back and asks its owner to delete it.
    event->ignore();
    close_slot();
}

void AuxiliaryMonitorForm::showEvent(QShowEvent* event)
{
    setAttribute(Qt::WA_Mapped);
    WaitTaskWidget::showEvent(event);
}

QRect AuxiliaryMonitorForm::AvailableScreenArea() const
{
    QScreen* pScreen = screen();
    if (pScreen == nullptr)
        pScreen = QGuiApplication::primaryScreen();
    return pScreen != nullptr ? pScreen->availableGeometry() : geometry();
}
