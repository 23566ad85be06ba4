#include "sys_config_dlg.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const int kWidth = 860;
const int kHeight = 620;

} // namespace

SysConfigDlg::SysConfigDlg(int nPage, QWidget* parent) : DialogEx(parent)
{
    // The pages to choose from are not here yet.
    Q_UNUSED(nPage);
    setModal(true);
    setWindowTitle(tr("Client Configuration"));
    resize(kWidth, kHeight);

    auto* pClose = new QPushButton(tr("Close"), this);
    pClose->setObjectName(QStringLiteral("btnOk"));
    connect(pClose, &QPushButton::clicked, this, &SysConfigDlg::OnCloseWindow);

    auto* pButtons = new QHBoxLayout;
    pButtons->addStretch(1);
    pButtons->addWidget(pClose);
    auto* pLayout = new QVBoxLayout(this);
    // The title bar lies over the top.
    pLayout->setContentsMargins(14, kTitleHeight + 14, 14, 14);
    pLayout->addStretch(1);
    pLayout->addLayout(pButtons);
}
