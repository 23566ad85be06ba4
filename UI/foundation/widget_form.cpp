/*
 * A frameless floating window holds one VideoPlayDlg under a WidgetTitle. The title bar's maximise
 * and close signals drive this window, and the dialog's closePlayView is passed on as this
 * window's own signal.
 */
#include "widget_form.h"

#include "ui_widget_form.h"

#include "video_play_dlg.h"

#include <QCloseEvent>
#include <QPushButton>

WidgetForm::WidgetForm(bool bLive, QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags | Qt::FramelessWindowHint), m_lId(-1), ui(new Ui::WidgetForm), m_pPlayDlg(nullptr),
      m_bMax(false)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("WidgetBK"));

    m_pPlayDlg = new VideoPlayDlg(bLive, this);
    ui->verticalLayout->addWidget(m_pPlayDlg);

    connect(ui->widgetTitle, &WidgetTitle::maxWdtSig, this, &WidgetForm::maxWdtSlot);
    connect(ui->widgetTitle, &WidgetTitle::closeWdtSig, this, &WidgetForm::closeWdtSlot);
    connect(m_pPlayDlg, &VideoPlayDlg::closePlayView, this, &WidgetForm::closePlayView);
}

WidgetForm::~WidgetForm()
{
    delete ui;
}

void WidgetForm::SetTitle(const QString& strTitle)
{
    ui->widgetTitle->SetTitle(strTitle);
}

QString WidgetForm::GetTitle() const
{
    return ui->widgetTitle->GetTitle();
}

void WidgetForm::maxWdtSlot()
{
    // The toggle follows m_bMax, not the window's state, and the maximise button is checked to
    // match.
    if (m_bMax) {
        showNormal();
        m_bMax = false;
    } else {
        showMaximized();
        m_bMax = true;
    }
    ui->widgetTitle->GetMaxButton()->setChecked(m_bMax);
}

void WidgetForm::closeWdtSlot()
{
    close();
}

void WidgetForm::closeEvent(QCloseEvent* event)
{
    // Emitted before the accepted close hides the window, so a receiver still finds it shown.
    emit wdtClosedSelf(this);
    event->accept();
}
