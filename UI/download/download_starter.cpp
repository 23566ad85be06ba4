/*
 * Starts record downloads at one speed and counts them, so that a batch can report just its first
 * refusal. It also reads, writes and shows the download speed of the record settings.
 */
#include "download_starter.h"

#include "ConfigBeans.h"
#include "ServiceManager.h"
#include "pop_info.h"
#include "txt_err_code.h"

#include <QAbstractButton>

namespace {

void ShowError(int nCode)
{
    PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetErrorText(nCode), "", -1, ""));
}

} // namespace

DownloadStarter::DownloadStarter(int nSpeed) : m_nSpeed(nSpeed), m_nStarted(0), m_nRefused(0), m_nFirstError(0) {}

bool DownloadStarter::Start(CHN_ID lChnId, int nSrc, int nType, N_TIME_T tBegin, N_TIME_T tEnd)
{
    const int nResult =
        CServiceManager::GetInstance()->AvRecordStartDownload(lChnId, nSrc, nType, tBegin, tEnd, m_nSpeed);
    if (nResult == 0) {
        ++m_nStarted;
        return true;
    }
    // Post-increment: the code is kept only on the first refusal, so later refusals leave
    // m_nFirstError as it was.
    if (m_nRefused++ == 0)
        m_nFirstError = nResult;
    return false;
}

void DownloadStarter::ShowFirstRefusal() const
{
    if (m_nRefused > 0)
        ShowError(m_nFirstError);
}

bool DownloadStarter::LoadSpeed(int& nSpeed)
{
    CRecordParam oParam;
    if (CServiceManager::GetInstance()->GetSysConfig(SYS_CFG_RECORD, oParam) != 0) {
        // On failure the speed reads as 0, and the false result tells the caller.
        nSpeed = 0;
        return false;
    }
    nSpeed = oParam.m_nDownSpeed;
    return true;
}

bool DownloadStarter::SaveSpeed(int nSpeed)
{
    // The whole record settings are read first and written back with only the speed changed, so
    // the other record settings keep their values.
    CRecordParam oParam;
    if (int nResult = CServiceManager::GetInstance()->GetSysConfig(SYS_CFG_RECORD, oParam)) {
        ShowError(nResult);
        return false;
    }
    oParam.m_nDownSpeed = nSpeed;
    if (int nResult = CServiceManager::GetInstance()->SetSysConfig(SYS_CFG_RECORD, oParam)) {
        ShowError(nResult);
        return false;
    }
    return true;
}

void DownloadStarter::ShowSpeed(int nSpeed, QAbstractButton* pNormal, QAbstractButton* pHigh, QAbstractButton* pTop)
{
    pTop->hide();
    // Any value other than normal and top selects the high button.
    if (nSpeed == DOWNLOAD_SPEED_NORMAL)
        pNormal->setChecked(true);
    else if (nSpeed == DOWNLOAD_SPEED_TOP)
        pTop->setChecked(true);
    else
        pHigh->setChecked(true);
}

int DownloadStarter::CheckedSpeed(const QAbstractButton* pNormal, const QAbstractButton* pTop)
{
    if (pNormal->isChecked())
        return DOWNLOAD_SPEED_NORMAL;
    return pTop->isChecked() ? DOWNLOAD_SPEED_TOP : DOWNLOAD_SPEED_HIGH;
}
