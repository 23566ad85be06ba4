/*
 * Builds the window that takes the main window's place after the login. It is titled with the
 * product name from the customized system configuration and registers itself with the login
 * dialog. Init and ShowFrame(true) show it maximised, and closing it ends the client.
 */
#include "placeholder_frame.h"

#include "login_dlg.h"

#include "ConfigBeans.h"
#include "ServiceManager.h"

#include <QCloseEvent>
#include <QCoreApplication>

PlaceholderFrame::PlaceholderFrame(QWidget* parent) : QWidget(parent)
{
    CCustomizedInfo custom;
    CServiceManager::GetInstance()->GetSysConfig(SYS_CFG_CUSTOMIZED, custom);
    setWindowTitle(QString::fromUtf8(custom.m_strProductName.c_str()));
    // The style sheet's look of the main window.
    setObjectName(QStringLiteral("CustomTabPane"));
    setMinimumSize(800, 600);
    LoginDlg::GetInstance()->SetMainFrame(this);
}

void PlaceholderFrame::ShowFrame(bool bShow)
{
    // A repeated request is skipped, so a second show does not maximise again a window the user
    // has resized.
    if (bShow == isVisible())
        return;
    if (bShow)
        showMaximized();
    else
        hide();
}

void PlaceholderFrame::Init()
{
    showMaximized();
}

void PlaceholderFrame::closeEvent(QCloseEvent* pEvent)
{
    pEvent->accept();
    QCoreApplication::exit(0);
}
