#include "rec_plan_copy_panel.h"

#include "rec_plan_copy_to.h"
#include "svc_access.h"

RecPlanCopyPanel::RecPlanCopyPanel(QWidget* parent) : RecPlanChnPanel(parent, false), m_llSourceParent(0)
{
    // Set before the first build, so that no build carries counts.
    m_bShowCount = false;
    SetTreeMode(true, false, false, false);
}

void RecPlanCopyPanel::LoadTree()
{
    m_devTypes.clear();
    const QList<qint64>& lstSource = RecPlanCopyTo::s_lstSourceDevice;
    if (lstSource.isEmpty())
        return;
    // A default record would stand for "no parent" and offer every camera without one.
    CDeviceBean source;
    if (const int nResult = Svc()->DevGetElement(lstSource.first(), source)) {
        ShowError(nResult);
        return;
    }
    m_llSourceParent = source.m_llParentId;
    m_devTypes.insert(source.m_lDevId, source.m_nDevType);
    RecPlanChnPanel::LoadTree();
    m_devTypes.clear();
}

bool RecPlanCopyPanel::FilterChannel(const CChannelBean& chn, QList<QString>& lstStatusIcon)
{
    if (!IsOnlineStatus(chn.m_nStatus) || chn.m_llParentId != m_llSourceParent)
        return false;
    const DEV_ID lDev = static_cast<DEV_ID>(static_cast<qint32>(chn.m_lChnId & 0xFFFFFFFF));
    auto it = m_devTypes.constFind(lDev);
    if (it == m_devTypes.constEnd()) {
        // A device that cannot be read shows no sign, and is not asked again in this build.
        CDeviceBean dev;
        Svc()->DevGetElement(lDev, dev);
        it = m_devTypes.insert(lDev, dev.m_nDevType);
    }
    AppendCloudSign(it.value(), lstStatusIcon);
    return true;
}
