/*
 * Shows, for each entry of a channel list held elsewhere, the window number and the channel's
 * name. The name is looked up from the service on each display request. The list is only read,
 * never changed.
 */
#include "alarm_link_dev_model_ex.h"

#include "ServiceManager.h"

AlarmLinkDevModelEx::AlarmLinkDevModelEx(QTableView* view, const QList<CHN_ID>* pChannels, QObject* parent)
    : ModelEx(view, parent), m_pChannels(pChannels)
{
    SetCheckable(false);
    connect(this, &ModelEx::changePos, this, &AlarmLinkDevModelEx::OnChangePos, Qt::DirectConnection);
    m_lstHeader << tr("Window") << tr("Video Channel");
}

int AlarmLinkDevModelEx::rowCount(const QModelIndex& parent) const
{
    // A null list or a child index gives no rows.
    return parent.isValid() || m_pChannels == nullptr ? 0 : m_pChannels->size();
}

int AlarmLinkDevModelEx::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant AlarmLinkDevModelEx::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.column() < 0 || index.row() >= rowCount())
        return QVariant();
    if (role != Qt::DisplayRole)
        return ModelEx::data(index, role);
    // Window numbers count from 1, so row 0 shows 1.
    if (index.column() == 0)
        return index.row() + 1;
    if (index.column() != 1)
        return QVariant();
    CChannelBean chn;
    // A channel the service cannot resolve shows an empty cell.
    if (CServiceManager::GetInstance()->GetChnInfo(m_pChannels->at(index.row()), chn) != 0)
        return QVariant();
    return QString::fromUtf8(chn.m_strChnName.c_str());
}

void AlarmLinkDevModelEx::OnChangePos(int a, int b)
{
    Q_UNUSED(a);
    Q_UNUSED(b);
}
