#include "alarmconfig_linkwall.h"

#include "ui_alarmconfig_linkwall.h"

#include <QtGlobal>

namespace {

const int kMinPlayTime = 30;
const int kMaxPlayTime = 3600;
const int kDefaultPlayTime = 60;

} // namespace

AlarmConfigLinkWall::AlarmConfigLinkWall(QWidget* parent) : QWidget(parent), ui(new Ui::AlarmConfigLinkWall)
{
    ui->setupUi(this);
    ui->oTime->SetNumRange(kMaxPlayTime, kMinPlayTime, nullptr);
    ui->oTime->setText(QString::number(kDefaultPlayTime));
    connect(ui->oTaskPanel, &AlarmTaskPanel::link_wall_changed, this, &AlarmConfigLinkWall::link_wall_changed);
}

AlarmConfigLinkWall::~AlarmConfigLinkWall()
{
    delete ui;
}

int AlarmConfigLinkWall::PlayTime() const
{
    // The field is clamped only when its editing ends, which OK need not wait for; a time out of
    // range, or none, would make the library play the task not at all or for hours.
    bool bNumber = false;
    const int nTime = ui->oTime->text().trimmed().toInt(&bNumber, 10);
    if (!bNumber)
        return kDefaultPlayTime;
    return qBound(kMinPlayTime, nTime, kMaxPlayTime);
}

void AlarmConfigLinkWall::GetLinkWall(std::list<CLinkWallBean>& lstLink) const
{
    lstLink.clear();
    QList<qint64> lstTaskId;
    ui->oTaskPanel->GetCheckedTasks(lstTaskId);
    const int nTime = PlayTime();
    for (qint64 lTaskId : lstTaskId) {
        CLinkWallBean link;
        link.lTaskId = lTaskId;
        link.nPlayTime = nTime;
        lstLink.push_back(link);
    }
}

void AlarmConfigLinkWall::SetLinkWall(const std::list<CLinkWallBean>& lstLink)
{
    QList<qint64> lstTaskId;
    for (const CLinkWallBean& link : lstLink) {
        lstTaskId.append(link.lTaskId);
        ui->oTime->setText(QString::number(qBound(kMinPlayTime, link.nPlayTime, kMaxPlayTime)));
    }
    ui->oTaskPanel->SetCheckedTasks(lstTaskId);
    ui->oTaskPanel->LoadTree();
}
