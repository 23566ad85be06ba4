#pragma once
// The facade of the service library: one instance per process. Every operation returns 0 on
// success or an error code (SvcErrors.h), is safe from any thread, and fills its output
// records only with consistent data. Output lists are appended to.

#include "AccessBeans.h"
#include "AlarmBeans.h"
#include "AudioBeans.h"
#include "AvBeans.h"
#include "CommonBeans.h"
#include "ConfigBeans.h"
#include "DevCfgBeans.h"
#include "DeviceBeans.h"
#include "EmapBeans.h"
#include "EventBeans.h"
#include "FlowBeans.h"
#include "LogBeans.h"
#include "Observer.h"
#include "PtzBeans.h"
#include "RecognitionBeans.h"
#include "ScheduleBeans.h"
#include "SessionBeans.h"
#include "SvcErrors.h"
#include "SvcTypes.h"
#include "VideoWallBeans.h"
#include "ViewBeans.h"

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QString>
#include <list>
#include <map>
#include <set>
#include <string>

namespace torvel {
class Site;
}

class TORVELSVC_EXPORT CServiceManager
{
public:
    static CServiceManager* GetInstance();
    static void DelInstance();

    // Life
    int StartupService();
    int CleanupService();
    int TakeImportCfgEffect();

    static void SysLog(qint64 pid, Qt::HANDLE tid, int nLevel, const char* pszFile, int nLine, const QString& strText);
    static void SysLog(qint64 pid, Qt::HANDLE tid, int nLevel, const char* pszFile, int nLine, const char* pszFormat,
                       ...) Q_ATTRIBUTE_FORMAT_PRINTF(6, 7);

    // System configuration; the void* form takes a default-constructed record of the id's class
    // (std::string for 901).
    int GetSysConfig(int nId, void* pRecord) const;
    int SetSysConfig(int nId, void* pRecord);
    int ResetSysConfig(int nId);
    int GetSysConfig(int nId, CVideoParam& r) const;
    int GetSysConfig(int nId, CAudioParam& r) const;
    int GetSysConfig(int nId, CSnapshotParam& r) const;
    int GetSysConfig(int nId, CRecordParam& r) const;
    int GetSysConfig(int nId, CStartupParam& r) const;
    int GetSysConfig(int nId, CCommParam& r) const;
    int GetSysConfig(int nId, CLogParam& r) const;
    int GetSysConfig(int nId, CAlarmParam& r) const;
    int GetSysConfig(int nId, CServiceParam& r) const;
    int GetSysConfig(int nId, CEmailParam& r) const;
    int GetSysConfig(int nId, CCustomizedInfo& r) const;
    int GetSysConfig(int nId, std::string& r) const;
    int SetSysConfig(int nId, const CVideoParam& r);
    int SetSysConfig(int nId, const CAudioParam& r);
    int SetSysConfig(int nId, const CSnapshotParam& r);
    int SetSysConfig(int nId, const CRecordParam& r);
    int SetSysConfig(int nId, const CStartupParam& r);
    int SetSysConfig(int nId, const CCommParam& r);
    int SetSysConfig(int nId, const CLogParam& r);
    int SetSysConfig(int nId, const CAlarmParam& r);
    int SetSysConfig(int nId, const CServiceParam& r);
    int SetSysConfig(int nId, const CEmailParam& r);
    int SetSysConfig(int nId, const std::string& r);
    // Switches GPU decoding on (nMode 1) and fills stState with the codecs the GPU decodes.
    int SetGpuMode(int nMode, tagGpuAbleState& stState);
    // Sends a letter to the receivers of the stored e-mail settings (id 202); blocking, for a
    // mail thread. The stand-in writes it into the data folder's "mail/".
    int SendMail(const CEmailLetter& letter);
    // Sends one letter with the given settings, to param's first receiver only; the settings are
    // checked first (SVC_ERR_SMTP_SERVER, SVC_ERR_SMTP_AUTH, SVC_ERR_MAIL_RECEIVER).
    int SendMail(const CEmailParam& param, const CEmailLetter& letter);
    // The configuration records as one zip archive. An import is only staged: it replaces the
    // records at the next start, through TakeImportCfgEffect.
    int ImportSysConfig(const std::string& strPath) const;
    int ExportSysConfig(const std::string& strPath) const;

    // Session
    int SessionLogin(const std::string& strUser, const std::string& strPassword, int nMode);
    int SessionLogin(const std::string& strServer, int nPort, const std::string& strUser,
                     const std::string& strPassword);
    int SessionLoginCloud(int nArea, const std::string& strUser, const std::string& strPassword);
    int SessiongGetCloudDeviceInfo(std::list<CCloudDevBean>& lstDev);
    int SessionLoginCloudDev(const CCloudDevBean& dev);
    int SessionLogout();
    int SessionUnlock(const std::string& strPassword);
    int SessionGetLoginStatus();
    int SessionSetCallBack();
    int SubscribePushInfo();
    int SessionQueryUserInfo(CUserBean& user);
    int SessionQueryUserPermission(int nPermission);
    int GetUiCapability(int nCapability);
    int GetDevVersion(CDeviceVerInfo& info);
    int GetNatType(int nArea, int& nType);

    // Cloud account of the cloud page, apart from the cloud login of the session above. Only
    // one account is logged in at a time; the lists are empty while none is.
    int MyCloudLogin(const std::string& strUser, const std::string& strPassword);
    int MyCloudLogout();
    int MyCloudRefresh();
    int MyCloudGetLoginUser(std::string& strName);
    // Would open the cloud's web page (0 register, 1 recover a password); records the request.
    int MyCloudGotoWebUrl(int nKind);
    std::string MyCloudGetAlias(DEV_ID lDevId);
    int MyCloudRenameDevice(DEV_ID lDevId, const std::string& strName, int nSyncToCloud);
    int MyCloudShareDevice(long long lDevId, const CShareDevInfo& info);
    int MyCloudGetShareList(std::list<CShareDevInfo>& lstShare);
    int MyCloudUnShareDevice(const CShareDevInfo& info);
    int MyCloudUnShareDevice(long long lDevId);
    // One list by tagDevCloudType, or all four at once (own, shared, own managed, shared managed).
    int DevGetCloudDeviceList(int nType, std::list<CDeviceBean>& lstDev);
    int DevGetCloudDeviceList(std::list<CDeviceBean>& lstAllOwn, std::list<CDeviceBean>& lstAllShared,
                              std::list<CDeviceBean>& lstOwnManaged, std::list<CDeviceBean>& lstSharedManaged);
    // Takes cloud devices under this client's management (1) or releases them (0): all or none;
    // 19 when more than 64 would be managed.
    int DevUpdateManageState(const std::list<DEV_ID>& lstDev, int nManage);

    // Users
    // Every user of the site (id, name, level, rights) in id order; the password field holds
    // nothing.
    int UserQueryElement(std::list<CUserBean>& lstUser);
    // One user; the password field holds nothing.
    int UserGetElement(long long lUserId, CUserBean& user);
    // The password comes in its stored form (CCommonUtil::Encrypt); the new id is written back.
    int UserAddElement(CUserBean& user);
    // An empty password keeps the stored one. Changing the logged-in user rebuilds the session's
    // rights and raises the forced-logout event (reason 0 rights, 1 password, 4 level).
    int UserModifyElement(const CUserBean& user);
    // All or nothing; an empty list succeeds.
    int UserDelElements(const std::list<long long>& lstUserId);

    // Organisations and devices
    int OrgGetRootOrgList(std::list<ORG_ID>& lstRoot);
    int OrgGetOrgList(ORG_ID lParent, std::list<COrgBean>& lstOrg);
    int OrgGetSubOrgList(ORG_ID lParent, std::list<COrgBean>& lstOrg, int nMode);
    int OrgGetDevList(ORG_ID lOrg, std::list<CDeviceBean>& lstDev);
    int OrgGetLogicOrgBean(ORG_ID lOrg, COrgBean& org) const;
    int OrgGetOrgBean(long long lOrg, COrgBean& org);
    int GetCollectRoot(long long& lRootId);
    int DevGetChannelList(DEV_ID lDev, int nChnType, unsigned int nMask, std::list<CChannelBean>& lstChn) const;
    int DevGetLogicChannelList(ORG_ID lOrg, int nChnType, unsigned int nMask, std::list<CChannelBean>& lstChn);
    int DevGetElement(DEV_ID lDev, CDeviceBean& dev) const;
    int DevGetElement(const std::string& strDevCode, CDeviceBean& dev) const;
    int GetChnInfo(CHN_ID lChn, CChannelBean& chn) const;
    int DevGetDeviceList(int nDevClass, std::list<DEV_ID>& lstDev) const;
    int DevRefreshElements(DEV_ID lDev);
    int GetImageEnhanceInfo(long long lChn, CImageEnhanceInfo& info);
    int SetImageEnhanceInfo(long long lChn, const CImageEnhanceInfo& info);
    int DevAddElement(CDeviceBean& dev, long long lGroup);
    int DevModifyElement(const CDeviceBean& dev);
    // Renames one channel (1-63 characters); its device keeps its name. Event 35.
    int DevModifyChannelName(CHN_ID lChn, const std::string& strName);
    int DevDelElements(const std::list<DEV_ID>& lstDev);
    // Every encoding device (ascending id) with its cameras, coded as GroupGetCameraList codes them.
    int DevGetAllDevAndCameraMap(std::map<DEV_ID, std::list<CCameraInfo>>& mapDev);
    // Would open the device's own configuration; the stand-in records the device (SimControl).
    int DevGotoRemoteConfig(long long lDev, int nMode);
    // Restarts the devices: each goes offline (event 0) and comes back after a short boot.
    int DevRebootSystem(const std::list<DEV_ID>& lstDev);
    // Sets the device's clock from this computer's; an offline device answers its status code.
    int DevSyncTime(long long lDev);
    // Whether the camera (a device code, or "<device code>-<n>" for a recorder's channel n) or
    // any camera of the device records at tNow: nResult 1. An unknown code gives 8 and 0.
    int AvIsRecording(const std::string& strCode, N_TIME_T tNow, int& nResult);
    // The disks of a recorder (types 1 and 36869); other devices give 4, an offline recorder its
    // status code.
    int DevGetDiskStatus(long long lDev, CDiskListInfo& info);
    // Whether a managed device already has the record's address: 7 when it has, else 0.
    int DevCheckExist(const CDeviceBean& dev);
    // The default name of a device being added: model + "_" + address.
    std::string MakeupDevCamName(int nKind, const char* pszModel, const char* pszIp);

    // LAN discovery. Every device answering a probe reaches each discovery observer once per
    // probe, on the dispatcher thread; a detach returns only when no callback runs or will run.
    int DevOnvifAttachEvent(IObserver<CDiscoveryBean>* pObserver);
    int DevOnvifDetachEvent(IObserver<CDiscoveryBean>* pObserver);
    // Probes the whole network, or only the addresses in [nStart, nEnd] (CCommonUtil::ToULongIp).
    int DevOnvifDiscovery();
    int DevOnvifDiscovery(unsigned int nStart, unsigned int nEnd);
    // Gives a discovered device a new address, under which it answers from the next probe;
    // 5045 for an invalid address, mask or gateway, 8 when no device answers to the marker.
    int DevOnvifModifyIpAddr(const CDeviceMarker& marker, const char* pszUser, const char* pszPassword,
                             const CDeviceAddrBean& addr);

    // One camera channel's configuration on the device itself, kept per channel.
    int DevGetImageInfo(CHN_ID lChn, CImageBean& img);
    int DevSetImageInfo(CHN_ID lChn, const CImageBean& img);
    int DecGetEncodeCapability(CHN_ID lChn, tagVideoCapabilityInfo& cap);
    int DevGetEncodeInfo(CHN_ID lChn, tagVideoStreamInfoList& lst);
    // Checked against the channel's capability; 2 when the device would not take it.
    int DevSetEncodeInfo(CHN_ID lChn, const tagVideoStreamInfoList& lst);
    // The channel's on-screen display: what it offers, its areas and their content, and the
    // style common to all areas. The records are kept whole; fields the client does not read
    // pass through.
    int DecGetOsdCapability(CHN_ID lChn, tagOsdCapabilities& cap);
    int DevGetOsdContentInfo(CHN_ID lChn, tagOsdContent& content);
    int DevSetOsdContentInfo(CHN_ID lChn, const tagOsdContent& content);
    int DevGetOsdContentStyleInfo(CHN_ID lChn, tagOsdContentStyle& style);
    int DevSetOsdContentStyleInfo(CHN_ID lChn, const tagOsdContentStyle& style);

    // PTZ
    int PtzSetCommand(CHN_ID lChn, int nCmd);
    int PtzSetSpeed(CHN_ID lChn, int nSpeed);
    int PtzGetPresetList(CHN_ID lChn, std::list<CResourceBean>& lstPreset);
    int PtzGotoPreset(CHN_ID lChn, int nPreset);
    int PtzSetPreset(CHN_ID lChn, const CResourceBean& preset);
    int PtzDelPreset(CHN_ID lChn, int nPreset);
    int PtzGetCruiseList(CHN_ID lChn, std::list<CCruiseBean>& lstRoute);
    int PtzGetCruise(CHN_ID lChn, CCruiseBean& route);
    int PtzAddCruise(CHN_ID lChn, const CCruiseBean& route);
    int PtzModifyCruise(CHN_ID lChn, const CCruiseBean& route);
    int PtzDelCruise(CHN_ID lChn, int nRoute);
    int PtzStartCruise(CHN_ID lChn, int nRoute);
    int PtzStopCruise(CHN_ID lChn, int nRoute);
    int PtzRecordCruiseTrackStart(CHN_ID lChn, const CTrackCruiseBean& track);
    int PtzRecordCruiseTrackStop(CHN_ID lChn, const CTrackCruiseBean& track);
    int PtzRecordCruiseTrackRec(CHN_ID lChn, const CTrackCruiseBean& track);
    int PtzRecordCruiseTrackRecStop(CHN_ID lChn, const CTrackCruiseBean& track);
    int PtzRecordCruiseTrackDel(CHN_ID lChn, const CTrackCruiseBean& track);
    int GetCruiseStatus(CHN_ID lChn, CCruiseStatus& status);
    int UpdateCruiseStatus(CHN_ID lChn, CCruiseStatus& status);
    int PtzGetCruiseStatus(CHN_ID lChn, CIpcCruiseStatus& status);
    int PtzGetGuard(CHN_ID lChn, CWatchBean& guard);
    int PtzSetGuard(CHN_ID lChn, const CWatchBean& guard);

    // Favourites folders
    int AddOrgInfo(COrgBean& org);
    int ModifyOrgInfo(const COrgBean& org);
    int BatchDeleteOrgInfo(const std::list<long long>& lstOrg);
    int AvAddChnsByOrg(long long lFolder, const std::list<long long>& lstChn);
    int AvDelChnsByOrg(long long lFolder, const std::list<long long>& lstChn);
    int AvDelOneChn(CHN_ID lChn);

    // Device groups
    int GroupQueryElement(std::list<CGroupBean>& lstGroup, int nType);
    int GroupGetElement(long long lGroup, CGroupBean& group);
    int GroupAddElement(CGroupBean& group);
    int GroupModifyElement(const CGroupBean& group);
    int GroupDelElement(long long lGroup);
    int GroupImportCamera(long long lGroup, const std::list<CCameraInfo>& lstCamera);
    int GroupSetCamera(long long lDev, const CDeviceBean& dev);
    int GroupDeleteCamera(const std::list<long long>& lstMember);
    int GroupGetCamera(long long lGroupCamera, CCameraBean& camera);
    int GroupGetCameraList(COMMON_ID lOrgOrGroup, std::list<CCameraInfo>& lstCamera, int nType);

    // Library screens, live play and window state
    int AvSetScreenWnd(int nScreen, const N_HWND* pWnd, int nCount = 64);
    int AvSetLayout(int nScreen, int nLayout);
    int SetLastScreenState(int nScreen, int nLayout, COMMON_ID lViewId);
    int GetLastScreenState(int nScreen, VIDEO_LAYOUT_E& enLayout, COMMON_ID& lViewId);
    int AvPlayLive(CHN_ID lChn, N_HWND hWnd, int nStream);
    int AvRealPlayChangeStream(N_HWND hWnd, int nStream);
    int AvStopPlay(N_HWND hWnd);
    // Draws a playing window by GPU (1) or not (0).
    int AvSetGpuDraw(N_HWND hWnd, int nOn);
    // The overlay-area labels drawn over a window's picture; the library keeps a copy of the
    // table until the next call or until the window stops.
    int AvSetOSDAreaRect(N_HWND hWnd, const COSDArea* pArea, int nCount = 8);
    int AvPlayGetStatus(N_HWND hWnd, CPlayStatusBean& status);
    int AvPlayGetCapability(N_HWND hWnd, unsigned int* pnCaps);
    int AvSetPlayAreaRect(N_HWND hWnd, const QRect& rc);
    int AvSetCtrlPanel(N_HWND hWnd, float fBottom, float fStatusHeight, float fStatusWidth);
    int AvSetRenderScale(N_HWND hWnd, int nScale);
    int AvOnReportEvent(N_HWND hWnd, const CEventBean* pEvent);
    int AvStopDigital(N_HWND hWnd);
    int AvSetDigitalStatus(N_HWND hWnd);
    int AvGetDigitalStatus(N_HWND hWnd, int& nOn);
    int AvSetDigitalZoom(N_HWND hWnd, int nOn);
    int AvStartSound(N_HWND hWnd);
    int AvStopSound();
    int AvVideoGetStatistics(N_HWND hWnd, CStreamStatBean& stat);
    int AvVideoGetEncodeType(N_HWND hWnd, tagVideoEnc& enEnc);
    int AvVideoGetPictureSize(N_HWND hWnd, int& nWidth, int& nHeight);
    int AvVideoResetLostPacketRate(N_HWND hWnd);
    int AvGetVideoData(N_HWND hWnd, CVideoData& data);
    int AvSet3DPosition(N_HWND hWnd, int nOn);
    // 3D (optical) positioning of a window: read, and toggled by each set.
    int AvGetOpticsStatus(N_HWND hWnd, int& nOn);
    int AvSetOpticsStatus(N_HWND hWnd);
    // A window draws by GPU while video configuration 0 has GPU mode 1, until AvSetGpuDraw says
    // otherwise.
    int AvGetGpuDraw(N_HWND hWnd, int& nOn);
    int AvGetAreaZoomStatus(N_HWND hWnd, int& nStatus);
    // Area zoom of a window's PTZ camera: nDirection 0 zooms into the area, 1 out of it.
    int AvAreaZoom(N_HWND hWnd, int nDirection, const CZoomAreaBean& area);
    // Digital zoom: rcShown, a part of the video area rcArea, is shown over the whole window.
    int AvDigitalZoom(N_HWND hWnd, const QRectF& rcShown, const QRectF& rcArea);
    // Redraws the window's video at the given size.
    int AvRefreshDisplay(N_HWND hWnd, int nWidth, int nHeight);
    int AvSetSmartAreaStatus(N_HWND hWnd, int nOn);
    // The window's left button: the smart-search grid of a window (22 x 18 cells, row-major,
    // 1 = inside the area) and the selection rectangle of an area or digital zoom.
    int AvMouseLBtnDown(N_HWND hWnd, const QPointF& pt);
    int AvMouseMove(N_HWND hWnd, const QPointF& pt);
    int AvMouseLBtnUp(N_HWND hWnd, const QPointF& pt);
    int AvCirSmartPaneCoord(N_HWND hWnd, const QRect& rc);
    int AvSetSmartPaneStatus(N_HWND hWnd, const int* pnCells);
    int AvSetSmartArea(N_HWND hWnd, int bDrawing, int* pnCells);
    int AvGetFishEyePtzFixMode(N_HWND hWnd, FISHEYE_PTZ_MODE_E& enDisplay, FISHEYE_FIX_MODE_E& enMount);
    int AvSetFishEyePtzFixMode(N_HWND hWnd, int nDisplay, int nMount);
    int AvFishEyeOnMouseEvent(N_HWND hWnd, int nMode, int nReserved, int nDelta, const QPoint& pt);
    int SetImageMarks(const std::string& strRemark, const std::string& strPicPath);

    // Recorded playback
    int AvRecordPlay(N_HWND hWnd, const CVideoRecordParam& param);
    int AvPlayTransByTime(N_HWND hWnd, CHN_ID lChn, N_TIME_T tBegin, N_TIME_T tEnd, unsigned int nSrc,
                          unsigned int nSession);
    int AvFilePlay(N_HWND hWnd, const char* pszPath);
    int AvGetFileTime(N_HWND hWnd, int* pnSeconds);
    int AvSpeedPlay(N_HWND hWnd, int nSpeed);
    int AvGetPlaySpeed(N_HWND hWnd, int& nSpeed);
    int AvPausePlay(N_HWND hWnd, int nPause);
    int AvStepBack(N_HWND hWnd);
    int AvStepForward(N_HWND hWnd);
    int AvSetPlayTime(N_HWND hWnd, N_TIME_T tTime);
    int AvGetPlayTime(N_HWND hWnd, int& tTime);
    int AvGetPlaySrc(N_HWND hWnd, RECORD_SRC_E& enSrc);

    // Snapshots and recording
    int AvSnapshot(N_HWND hWnd, int nMode, std::string& strFile);
    int AvStartRecord(N_HWND hWnd);
    int AvStopRecord(N_HWND hWnd);
    int AvStartManualRec(N_HWND hWnd);
    int AvStopManualRec(N_HWND hWnd);
    int QueryCpuUtilization(int* pnPercent);

    // Recording downloads: reported through event 69 (group 15, sub-code 1)
    int AvRecordStartDownload(CHN_ID lChn, int nSrc, int nType, N_TIME_T tBegin, N_TIME_T tEnd, int nSpeed);
    int BatchTaskStop(unsigned int nTaskId);
    int AvRecordReDownload(const CDownloadTaskBean& task);
    int AvRecordDownloadTaskClear(unsigned int nTaskId);

    // Record searches
    int AvSearchRecord(CHN_ID lChn, int nSrc, int nType, N_TIME_T tBegin, N_TIME_T tEnd, RECORD_LIST& lstRecord);
    int AvQureryRecordMonthStatus(const CRecMonthInfo& query, CRecMonthResult& result);
    int AvSmartRecordSearch(CHN_ID lChn, int nSrc, N_TIME_T tBegin, N_TIME_T tEnd, const N_BOOL* pbCells,
                            int nSensitivity, RECORD_LIST& lstRecord);
    int AvSearchSnap(const std::list<CHN_ID>& lstChn, N_TIME_T tBegin, N_TIME_T tEnd,
                     std::map<CHN_ID, SNAP_LIST>& mapSnap);
    int AvSearchRecordTags(CHN_ID lChn, int nSrc, N_TIME_T tBegin, N_TIME_T tEnd, const std::string& strKeywords,
                           RECORDTAG_LIST& lstTag);
    int AvSearchChnsRecTags(const std::list<CHN_ID>& lstChn, int nSrc, N_TIME_T tBegin, N_TIME_T tEnd,
                            const std::string& strKeywords, std::map<CHN_ID, RECORDTAG_LIST>& mapTag);
    int AvSearchLockedRecord(CHN_ID lChn, N_TIME_T tBegin, N_TIME_T tEnd, int nSrc, RECORDLOCK_LIST& lstLock);
    int AvSearchLockedRecord(const std::list<CHN_ID>& lstChn, N_TIME_T tBegin, N_TIME_T tEnd, int nSrc,
                             std::map<CHN_ID, RECORDLOCK_LIST>& mapLock);

    // Tags and locks of recordings
    int AvAddChnTag(CPlaybackTagInfo& tag, unsigned int nSrc, std::string& strTagId);
    int AvModifyTagName(const CPlaybackTagInfo& tag, unsigned int nSrc);
    int AvDeleteTag(const CPlaybackTagInfo& tag, unsigned int nSrc);
    int AvAddRecordLock(CPlaybackLockInfo& lock);
    int AvDeleteReordLock(const CPlaybackLockInfo& lock);

    // E-maps. Every change raises event 53 of group 9 naming the map whose content changed
    // (0 when a root map comes or goes); alarms on a hot point's channel relate to the point
    // and raise event 54, as does clearing them.
    int EmapGetElement(long long lMapId, CEmapBean& map) const;
    int EmapGetElement(long long lId, CEmapPointBean& elem) const;
    int EmapGetHotZone(long long lMapId, std::list<CEmapPointBean>& lstElem) const;
    int EmapAddElement(CEmapPointBean& elem);
    int EmapModifyElement(const CEmapPointBean& elem);
    int EmapDelHotZones(std::list<CBatchTaskResult>& lstZone);
    int EmapDelHotPoints(std::list<CBatchTaskResult>& lstPoint);
    int EmapModifyMapPos(long long lMapId, int nHScroll, int nVScroll, int nZoom) const;
    int EmapGetRelatedAlarm(long long lPointId, std::list<long long>& lstAlarmId) const;
    int EmapGetRelatedPoint(CHN_ID lChn, CEmapPointBean& point) const;
    int EmapClearAlarm(long long lPointId) const;
    // Map pictures
    int PicGetElement(long long lPicId, CEmapPic& pic) const;
    int PicAddElement(CEmapPic& pic);
    int PicQueryElement(std::list<CEmapPic>& lstPic) const;
    int PicDelElements(std::list<CBatchTaskResult>& lstPic);

    // Views and sequences
    int ViewQueryElement(std::list<CViewBean>& lstView, int nType) const;
    int ViewGetElement(COMMON_ID lId, CViewBean& view) const;
    int ViewAddElement(CViewBean& view);
    int ViewModifyElement(const CViewBean& view);
    int ViewDelElements(std::list<CBatchTaskResult>& lstView);
    int PatrolQueryElement(std::list<CPatrolBean>& lstPatrol, int nType);
    int PatrolGetElement(long long lId, CPatrolBean& patrol) const;
    int PatrolAddElement(CPatrolBean& patrol);
    int PatrolModifyElement(const CPatrolBean& patrol);
    int PatrolDelElements(std::list<CBatchTaskResult>& lstPatrol);
    int PatrolEnable(int nEnable, std::list<CBatchTaskResult>& lstPatrol);

    // TV walls: walls and their decoders' capabilities. Every change is reported in event
    // group 7 (44 walls, 45 scene lists, 46 scene switches, 47 windows, 48 LEDs), also to the
    // client that made it.
    int VideoWallGetList(std::list<CVideoWallInfo>& lstWall);
    int VideoWallGetWall(WALL_ID lWall, CVideoWallInfo& wall);
    int VideoWallAddWall(CVideoWallInfo& wall);
    // Deletes walls (batch): a wall's windows, LEDs, scenes and screen power settings go with
    // it; each deleted wall is reported as event 44 kind 1.
    int VideoWallDelWall(std::list<CBatchTaskResult>& lstWall);
    // Number of decoding-card walls (value, not a code).
    int GetCardVideoWallCount();
    int VideoWallGetCap(const CVideoWallInfo& wall, CADUCapability& cap) const;
    int AduGetLayoutItems(DEV_ID lDecoder, std::list<int>& lstLayout);
    // TV walls: defining walls. An edit is checked first (8 the wall is gone, 2044 a bound
    // channel is used by another wall); a decoding channel's status is 1 when the stored
    // bindings of a wall other than lWall hold it.
    int VideoWallEditWall(const CVideoWallInfo& wall);
    int VideoWallCheckWallExist(const CVideoWallInfo& wall);
    int DxDevGetCap(DEV_ID lDecoder, CADUCapability& cap) const;
    int VideoWallGetDevWallNum(long long lDecoder);
    int CheckDecDevWallExist(long long lDecoder, int nWallType);
    int DevGetChannelStatus(CHN_ID lChn, WALL_ID lWall, int& nStatus);
    // TV walls: screen power of a DX wall over its decoder's serial ports.
    int VideoWallGetComInfoList(WALL_ID lWall, std::list<CVideoWallComCfgInfo>& lstCom);
    int VideoWallGetScreenCtrlInfo(WALL_ID lWall, CVideoWallScreenCtrlInfo& info);
    int VideoWallSetScreenCtrlInfo(WALL_ID lWall, const CVideoWallScreenCtrlInfo& info);
    int VideoWallGetTimingSwitchInfo(WALL_ID lWall, CVideoWallTimingSwitchInfo& info);
    int VideoWallSetTimingSwitchInfo(WALL_ID lWall, const CVideoWallTimingSwitchInfo& info);
    int VideoWallManualSwitchPower(WALL_ID lWall, int nType);
    int VideoWallDelaySwitchPower(WALL_ID lWall, const CVideoWallDelaySwitchInfo& info);
    int VideoWallDelDelaySwitchPower(WALL_ID lWall);
    // TV walls: scenes. A scene list is replaced, not appended to.
    int VideoWallGetCurScene(WALL_ID lWall, int nWallType, CVideoWallScene& scene);
    int VideoWallGetCurSceneInfo(WALL_ID lWall, CVideoWallSceneInfo& info);
    int VideoWallGetSceneList(WALL_ID lWall, std::list<CVideoWallSceneInfo>& lstScene);
    int VideoWallAddScene(WALL_ID lWall, CVideoWallSceneInfo& info);
    int VideoWallSaveScene(WALL_ID lWall, COMMON_ID lScene);
    int VideoWallGetSceneInfo(WALL_ID lWall, COMMON_ID lScene, CVideoWallSceneInfo& info);
    int VideoWallEditSceneName(WALL_ID lWall, const CVideoWallSceneInfo& info);
    int VideoWallDelScene(WALL_ID lWall, std::list<CBatchTaskResult>& lstScene);
    int VideoWallEnableScene(WALL_ID lWall, COMMON_ID lScene);
    // TV walls: windows, with the decoder's rules on opening, size, overlap and panes.
    int VideoWallGetSceneWndList(WALL_ID lWall, std::list<CVideoWallSceneWndBean>& lstWnd);
    int VideoWallGetSceneWnd(WALL_ID lWall, long long lWnd, CVideoWallSceneWndBean& wnd);
    int VideoWallAddSceneWnd(WALL_ID lWall, CVideoWallSceneWndBean& wnd);
    int VideoWallAddSceneWnds(WALL_ID lWall, std::list<CVideoWallSceneWndBean>& lstWnd);
    int VideoWallEditSceneWnd(WALL_ID lWall, const CVideoWallSceneWndInfo& wnd);
    int VideoWallDelSceneWnd(WALL_ID lWall, std::list<CBatchTaskResult>& lstWnd);
    int VideoWallSetLayer(WALL_ID lWall, long long lWnd, int nLayer);
    int VideoWallSetLayout(WALL_ID lWall, long long lWnd, int nLayout);
    int VideoWallSetLocked(WALL_ID lWall, long long lWnd, int nLocked);
    int VideoWallMaxWnd(WALL_ID lWall, long long lWnd, int nMax);
    int VideoWallMaxSubWnd(WALL_ID lWall, long long lWnd, int nSubWnd, int nMax);
    // TV walls: decoding on panes and sequences on windows (resource type 0) or the whole
    // wall (1, the scene's group id).
    int VideoWallRealPlay(CVideoWallLiveParam& param);
    int VideoWallStopPlay(WALL_ID lWall, long long lWnd, int nSubWnd);
    int VideoWallStartLive(CVideoWallLiveParam& param);
    int VideoWallStopLinkLive(WALL_ID lWall, long long lWnd, int nSubWnd, int nPlayHandle);
    int VideoWallStartSeqDisplay(WALL_ID lWall, long long lId, COMMON_ID lSeqId, int nResType);
    int VideoWallStopSeqDisplay(WALL_ID lWall, long long lId, int nResType);
    int VideoWallPauseSeqDisplay(WALL_ID lWall, long long lId, int nResType);
    int VideoWallResumeSeqDisplay(WALL_ID lWall, long long lId, int nResType);
    int VideoWallSetGroupPatrolStatus(WALL_ID lWall, long long lGroupId, int nOn);
    // Whole-wall sequence of a wall: nRunning non-zero while it runs, enState playing or paused.
    // Both keep their values when the wall is unknown.
    int GetPatrolStatus(WALL_ID lWall, int& nRunning, tagPatrolStatus& enState);
    // TV walls: recordings, bindings, local video windows and decoding state of one pane.
    // Playback and transfer write their handle; the decoding state of an idle pane is all -1.
    int VideoWallPlaybackByTime(CVideoWallPlaybackParam& param);
    int VideoWallStopPlayback(WALL_ID lWall, long long lWnd, int nSubWnd, int nPlayHandle);
    int VideoWallSubWndBindChn(WALL_ID lWall, long long lWnd, int nSubWnd, CHN_ID lChn, int nStream, int nBind);
    int VideoWallGetWndDeCodeInfo(WALL_ID lWall, long long lWnd, int nSubWnd, CVideoWallWndDeCodeInfo& info);
    int AvPlayTransByWnd(N_HWND hWnd, WALL_ID lWall, long long lWnd, int nSubWnd, int& nPlayHandle);
    // TV walls: virtual LEDs.
    int VideoWallGetLEDList(WALL_ID lWall, std::list<CVideoWallLEDBean>& lstLed);
    int VideoWallAddLED(WALL_ID lWall, CVideoWallLEDBean& led);
    int VideoWallEditLED(WALL_ID lWall, const CVideoWallLEDBean& led);
    int VideoWallDelLED(WALL_ID lWall, std::list<CBatchTaskResult>& lstLed);
    int VideoWallLEDSetEnable(WALL_ID lWall, COMMON_ID lLed, int nEnable);

    // Two-way talk, broadcast, speaker and microphone; every change is reported whole to the
    // voice observers
    int AvAttachVoiceTalkManager(IObserver<CVoiceStateInfo>* pObserver);
    int AvDetachVoiceTalkManager(IObserver<CVoiceStateInfo>* pObserver);
    int QueryVoiceStatus(CVoiceOpenState& state);
    int AvGetVoiceStatus(CVoiceStateInfo& info);
    int AvStartIntercom(N_HWND hWnd);
    int AvStartIntercom(CHN_ID lChn);
    int AvStopIntercom();
    int AvStartBroadcast(const std::list<long long>& lstChn);
    int AvStopBroadcast();
    int AvModifyBroadcast(const std::list<long long>& lstChn);
    int AvCtrlBroadcastVoice(long long lChn, int nOn);
    int AvRefreshBroadcastStatus();
    int AvMicOpen();
    int AvMicClose();
    int AvSpeakerOpen();
    int AvSpeakerClose();
    int AvSetMicVolume(int nVolume);
    int AvSetSpeakerVolume(int nVolume);

    // Operation logs: a counted query keeps its result set for the page fetches
    int LogQueryElement(const char* pszCondition, unsigned int* pnTotal);
    int LogGetElement(int nOffset, unsigned int nCount, std::list<CLogBean>& lstLog);

    // Events
    int AttachServiceEvent(IObserver<CEventBean>* pObserver, int nGroup);
    int AttachServiceEvent(IObserver<CEventBean>* pObserver, const std::list<tagEventGroup>& lstGroup);
    int DetachServiceEvent(IObserver<CEventBean>* pObserver, int nGroup);
    int DetachServiceEvent(IObserver<CEventBean>* pObserver, const std::list<tagEventGroup>& lstGroup);
    int AlarmSoundAttachEvent(IObserver<int>* pObserver);
    int AlarmSoundDetachEvent(IObserver<int>* pObserver);

    // Live-view history of the logged-in user
    int HisGetHistoryList(std::list<CHN_ID>& lstChn);
    int HisAddHistoryItems(const std::list<CHN_ID>& lstChn);
    int HisDelHistoryItem(const std::set<CHN_ID>& setChn);
    int HisDelHistoryAllItems();

    // Alarms
    int AlarmAttachEvent(IObserver<CAlarmBean>* pObserver);
    int AlarmDetachEvent(IObserver<CAlarmBean>* pObserver);
    int AlarmGetElement(long long lAlarmId, CAlarmBean& alarm);
    // History: the count form keeps the matching ids (newest first) for AlarmGetElement's pages;
    // the list form returns one batch by pageSize/pageStart and leaves the kept ids alone.
    int AlarmQueryElement(const CAlarmQueryCond& cond, int& nTotal);
    int AlarmQueryElement(const CAlarmQueryCond& cond, std::list<CAlarmBean>& lstAlarm);
    int AlarmGetElement(int nOffset, unsigned int nCount, std::list<CAlarmBean>& lstAlarm);
    // Acknowledges every listed record at once with the logged-in user, the time and the remark
    // (UTF-8, at most 128 characters).
    int AlarmCheck(const std::list<long long>& lstAlarmId, const char* pszRemark);
    // The snapshots of the alarm with this picture key (low 32 bits of the source id, alarm
    // time, type); 20 or 2057 when it has none. A snapshot is saved as pszFile + ".jpg".
    int AlarmFindAlarmSnapShotURL(long long lSrcId, N_TIME_T tAlarmTime, int nAlarmType,
                                  std::list<CAlarmSnapshotPic>& lstPic);
    int AlarmSaveSnapshotFile(const CAlarmSnapshotPic& pic, const char* pszFile);
    int IsRecoverAlarm(int nAlarmType);
    int AlarmTriggerEmergency(long long lDevId);
    // The channels of one type (3: alarm outputs) on the device of a channel, in display order,
    // with their state (m_nStatus) and output state (m_nAlarmOutStatus: 0 triggered, 1 cleared).
    int GetRelatedChnList(CHN_ID lChn, int nChnType, std::list<CChannelBean>& lstChn);
    // Triggers (0) or clears (1) each listed alarm output; each result gets its own code (5023
    // for an output that cannot be reached).
    int AlarmOutTrigger(int nAction, std::list<CBatchTaskResult>& lstOut);

    // Doors and alarm-host points. Each entry names a full channel id; its result is 8 for an id
    // that is no door (no alarm point), the channel's status code while it is offline, 2 for an
    // alarm point of the wrong kind (arming a zone, bypassing a partition). Otherwise the door
    // status (0 open, 1 closed) or the point state follows the action and is stored.
    int DoorSetCommand(int nAction, std::list<CBatchTaskResult>& lstDoor);
    int AlarmPointSetCommand(int nAction, std::list<CBatchTaskResult>& lstPoint);

    // Alarm sub-types
    int AlarmInitSubType();
    int InitAlarmSubType(const std::list<long long>& lstPanel, const std::list<long long>& lstDoor);
    int GetAlarmType(int nGroup, std::list<long long>& lstType);
    int AlarmGetSubTypeName(long long lSubType, std::string& strName);
    int AlarmGetSubTypeList(std::list<long long>& lstSubType);
    int IsDeviceAlarm(int nAlarmType, long long lSrcId);
    // A known sub-type missing from its group's chosen list goes back in while the group has
    // room (16): 8 for an unknown id, 14 for a full group. Removing takes it out of its group's
    // list (0 also when it was not chosen; 8 for an unknown id).
    int CheckAlarmSubType(long long lSubType);
    int RemoveAlarmSubType(long long lSubType);

    // Alarm linkage configuration. A camera's linkage is keyed by its full channel id, a
    // device's by the device id. Changes raise event 38 of group 0 (p1 the device).
    int AlarmGetLink(long long lTarget, const std::string& strDevCode, int nAlarmType, const std::string& strAlarmInput,
                     CAlarmLinkActCfg& cfg);
    int AlarmSetLink(long long lTarget, const std::string& strDevCode, int nAlarmType, const std::string& strAlarmInput,
                     const CAlarmLinkActCfg& cfg);
    int CopyAlarmCfg(const std::list<long long>& lstTarget, int nAlarmType, const std::string& strAlarmInput,
                     const CAlarmLinkActCfg& cfg);
    // A device's alarm inputs and outputs (number, name), numbered as the device counts them.
    int DevGetSwitchInList(DEV_ID lDev, std::list<CResourceBean>& lstIn);
    int DevGetSwitchOutList(DEV_ID lDev, std::list<CResourceBean>& lstOut);
    int DevGetAlarmInputConfig(DEV_ID lDev, std::list<tagAlarmInputParam>& lstParam);
    int DevSetAlarmInputConfig(DEV_ID lDev, const tagAlarmInputParam& param);

    // Passenger flow. A search runs inside the library and is polled: its progress reaches 100
    // when every channel is counted; the results come one record per channel in the
    // condition's order (the channels done so far while it still runs). Stopping frees the
    // handle, after which every call on it answers SVC_ERR_NOT_FOUND. At most four searches
    // are open at a time (SVC_ERR_TASK_BUSY).
    int AvSearchPassengerFlow(const CTrafficStatisticsCond& cond, long long& lHandle);
    int AvGetTreafficSearchPro(long long lHandle, unsigned int& nProgress);
    int AvGetTrafficData(long long lHandle, std::list<CTrafficStatisticsData>& lstData);
    int AvStopTrafficSearch(long long lHandle);
    // The devices standing behind a device (a recorder's cameras), in display order; none for
    // 0 or an unknown id.
    int GetSubDevList(long long lParent, std::list<CDeviceBean>& lstDev);

    // Recording schedules: the templates by id 0 … 19 and each camera's local recording plan.
    // A plan or template with a malformed or reversed period, or with dated holidays out of
    // order or more than 16, is refused with SVC_ERR_INVALID_PARAM and nothing is stored.
    // A camera that keeps its plan to itself answers SVC_ERR_NOT_SUPPORTED with the plan filled.
    int TempQueryElement(std::list<long long>& lstId) const;
    int TempGetElement(long long lId, CPlanTemplateBean& tmpl) const;
    // Only an existing template; "All Day" (1) and "Work Day" (2) keep their plans.
    int TempModifyElement(const CPlanTemplateBean& tmpl);
    int CameraGetLocalRecordPlan(long long lChn, CLocalRecordPlanBean& plan) const;
    int CameraGetDefaultLocalRecordPlan(long long lChn, CLocalRecordPlanBean& plan) const;
    int CameraSetLocalRecordPlan(long long lChn, const CLocalRecordPlanBean& plan) const;
    // Copies a plan to other cameras as a batch configuration: event 69 sub-code 2 (the channels)
    // at once, then one sub-code 3 per channel about every 200 ms, each stored as
    // CameraSetLocalRecordPlan would or answered with the code of a camera that is offline
    // (SVC_ERR_CAMERA_OFFLINE) or keeps no plan (SVC_ERR_NOT_SUPPORTED); BatchTaskStop ends the
    // rest. An empty list, or a plan that could not be stored, is refused before any task
    // starts. nMode is not used.
    int CopyRecplan(const std::list<long long>& lstChn, const CLocalRecordPlanBean& plan, int nMode);

    // Network keyboard: the keyboard numbers of group cameras (1-99999999, with the stream the
    // keyboard brings up) and of video walls (1-254), in number order. Setting numbers new
    // entries from the lowest free number; a number in use or out of range is refused with 2053
    // (cameras) or 2055 (walls), an unknown number with 8. Every change raises event 92 to the
    // keyboard observers (group 27), m_lParam3 2 for cameras and 0x80 for walls.
    int NetKBGetCamera(std::list<CNetKBCameraInfo>& lstCamera);
    int NetKBGetXWWall(std::list<CNetKBXWWallInfo>& lstWall);
    int NetKBSetCamera(const std::list<long long>& lstGroupCamera);
    int NetKBSetXWWall(const std::list<long long>& lstWall);
    int NetKBModifyCamera(const CNetKBCameraInfo& info);
    int NetKBModifyXWWall(const CNetKBXWWallInfo& info);
    int NetKBRemoveCamera(int nKeyboardNo);
    int NetKBRemoveXWWall(int nKeyboardNo);
    int NetKBAttachDeviceUpdateEvent(IObserver<CEventBean>* pObserver);
    int NetKBDetachDeviceUpdateEvent(IObserver<CEventBean>* pObserver);
    // The most streams any video channel of the device offers; 8 for an unknown device.
    int DevGetMaxStreamNum(DEV_ID lDev, int& nCount);
    // The walls a decoding device drives, in wall order.
    int VideoWallGetListOfDev(DEV_ID lDecoder, std::list<CVideoWallInfo>& lstWall);

    // Face recognition: libraries (blacklists and whitelists), their members, the five custom
    // attributes of members and the monitoring tasks. Changes raise event 79 (p1 the library,
    // p2 0 added, 2 edited, 1 deleted), 80, 81 (entries: the libraries, p2 1) of group 19 and 82
    // (p1 the task) of group 21. Names are 1-20 characters, thresholds 1-100, a task's start
    // before its end (else 2). A library used by a task is not deleted (2106); a camera belongs
    // to one task at most (2107).
    int FaceGetLib(int nType, std::list<CFaceLibInfo>& lstLib);
    int FaceGetLibInfo(long long lLibId, CFaceLibInfo& lib);
    int FaceAddLib(CFaceLibInfo& lib);
    int FaceEditLib(const CFaceLibInfo& lib);
    int FaceDeleteLib(long long lLibId);
    int isFaceLibMonitor(long long lLibId);
    int isFaceChnMonitor(CHN_ID lChn);
    // A page of a library's members (with photos) in member order; nTotal counts them all.
    int FaceQueryLib(long long lLibId, const CFaceMemberQueryCond& cond, int& nTotal, std::list<CFaceInfo>& lstMember);
    // Stores the member's fields; an empty photo keeps the stored one, and only the attribute
    // values the record holds are replaced.
    int FaceEditInfo(long long lLibId, const CFaceInfo& member);
    int FaceDelete(long long lLibId, std::list<CBatchTaskResult>& lstMember);
    // Checks that the photo decodes, before an import.
    int FaceProcessPic(CFaceInfo& member);
    int FaceImport(long long lLibId, CFaceInfo& member);
    int GetAllCustomProperty(std::list<CCustomProperty>& lstProp);
    // Creates the attributes whose ids are missing; existing ones keep their names and flags.
    int InitCustomProperty(const std::list<CCustomProperty>& lstProp);
    int FaceGetPropertyInfo(long long lId, CCustomProperty& prop);
    int FaceEditProperty(const CCustomProperty& prop);
    int FaceGetTaskList(int nLibType, std::list<CFaceTaskInfo>& lstTask);
    int FaceGetTaskInfo(long long lTaskId, CFaceTaskInfo& task);
    int FaceAddTaskInfo(CFaceTaskInfo& task);
    int FaceModifyTaskInfo(const CFaceTaskInfo& task);
    int FaceDeleteTaskInfoList(std::list<CBatchTaskResult>& lstTask);
    // Stored face records (tagFaceRecordType). A count query keeps its matches, newest first,
    // per record type; page fetches of that type read them and replace the list's content.
    // Pass-through records come without the scene picture, which FaceGetBigPicSingle adds.
    int FaceAlarmQueryElement(const CAlarmQueryCond& cond, int nRecordType, int& nTotal);
    int FaceAlarmGetElement(int nOffset, int nCount, int nRecordType, std::list<CFaceAlarmLogInfo>& lstRecord);
    int FaceGetBigPicSingle(CFaceAlarmLogInfo& record);
    int FaceGetAlarmDetial(long long lAlarmId, int nLibType, CFaceAlarmLogInfo& record);
    // Live results of smart analysis (tagSmartSubscribeInfo) per window: non-zero only when the
    // set of subscribed channels changed.
    int SmartSubscribe(int nKind, CHN_ID lChn, N_HWND hWnd);
    int SmartUnsubscribe(int nKind, N_HWND hWnd);
    int SmartSubscribeGetList(int nKind, std::list<CHN_ID>& lstChn);
    int SmartSubscribeClear();

    // Access control: persons and their access cards. Person changes raise event 77 of group 17
    // once per person (entries: the person; p2 0 added, 1 deleted, 2 modified), card changes
    // event 78 (p1 and the one entry: the person). A person is queried, added or modified by
    // tagACSPersonType: 2084 an unknown person, 2085 an ID number another person has, 2 a
    // blank name or a field beyond its length. A deleted person takes its cards. Card numbers
    // are unique on the site (2086), a person holds at most five cards (2088), 2087 an
    // unknown card.
    int ACSPersonCtrl(int nType, CAcsPerson& person);
    int GetACSPersonlist(std::list<CAcsPerson>& lstPerson);
    int BatchDeleteACSPerson(std::list<CBatchTaskResult>& lstPerson);
    int GetACSPersonCardList(long long lPersonId, std::list<CAcsPersonCard>& lstCard);
    int AddACSPersonCardInfo(long long lPersonId, CAcsPersonCard& card);
    int DeleteACSPersonCardInfo(long long lCardId);
    // Alarm plans: a plan joins alarm sources to trigger actions under a time template. Every
    // rule keeps all eight action lists as given. A plan holds at most 128 sources, no two
    // equal, at most 16 actions of one kind per source and at most 256 live-view, preset and
    // output actions together (SVC_ERR_RANGE for a limit, SVC_ERR_INVALID_PARAM for a repeated
    // source, an empty or over-long name or text); an unknown template is SVC_ERR_NOT_FOUND, a
    // name another plan has SVC_ERR_OBJ_NAME_EXISTS. Changes raise event 70 (added or deleted)
    // or 71 (modified, enabled or disabled) of group 12, p1 the plan.
    int AlarmGetAllPlans(std::list<CAlarmPlanInfo>& lstPlan);
    int AlarmGetPlan(long long lPlanId, CAlarmPlanBean& plan);
    // Writes the plan's id and its rules' ids.
    int AlarmAddPlan(CAlarmPlanBean& plan);
    // Replaces plan lPlanId: rules with id -1 are new, rules left out are removed.
    int AlarmModifyPlan(long long lPlanId, const CAlarmPlanBean& plan);
    int AlarmDelPlan(std::list<CBatchTaskResult>& lstPlan);
    int AlarmEnablePlan(int bEnable, std::list<CBatchTaskResult>& lstPlan);
    // 0 when no other plan than info.m_lPlanId carries info.m_strName.
    int CheckAlarmNameExit(const CAlarmPlanInfo& info);
    // The schedule templates by their names ("" listed as "Template %1"), in id order.
    int TempGetInfo(long long lTemplateId, CPlanTemplateInfo& info);
    int TemplateGetAll(std::list<CPlanTemplateInfo>& lstInfo);
    // Alarm-to-wall tasks: a named layout of windows on one wall with what each pane plays, kept
    // apart from the wall's own scenes and never shown on the wall by these calls. A task's name
    // is 1-64 characters and its remark at most 128 (else SVC_ERR_INVALID_PARAM); an unknown
    // task or wall is SVC_ERR_NOT_FOUND. Adding and modifying give windows without an id of
    // their own (temporary negative ones) real ones, written back into the record; adding
    // writes the task id. Every change raises event 72 of group 12, p1 the task.
    int AlarmGetAllTasks(std::list<CVideoWallSceneInfo>& lstTask);
    int AlarmGetTask(long long lTaskId, CVideoWallScene& task);
    int AlarmAddTask(CVideoWallScene& task);
    int AlarmModifyTask(CVideoWallScene& task);
    int AlarmDelTask(std::list<CBatchTaskResult>& lstTask);
    // Vehicle recognition: stored passing records and plate alarms (tagVehicleRecordType), the
    // plate provinces and the monitoring tasks. Task changes raise event 86 of group 25. A task's
    // name is 1-20 characters, its start before its end within 2001-2036, its cause 0-4 or
    // 65535, its plate a province and a letter with up to six letters or digits, its photo a
    // JPEG, PNG or BMP file (2097 beyond 2 MiB); else 2.
    // A count query keeps its matches per record type, newest first. A page fetch of that type
    // REPLACES the list's content (unlike the other output lists) with records from nIndex on,
    // each with its plate picture; past the end the list is empty.
    int VehicleRecordQueryElement(const CAlarmQueryCond& cond, int nRecordType, int& nTotal);
    int VehicleRecordGetElement(int nIndex, int nCount, int nRecordType, std::list<CVehicleRecordLogInfo>& lstRecord);
    // The scene of a stored record (found by id, channel and time), and its plate picture when
    // the record holds none.
    int VehicleGetRecordPicSingle(CVehicleRecordLogInfo& record);
    // The photo of the task watching the record's plate; 8008 when no task has one.
    int VehicleGetConPicSingle(CVehicleRecordLogInfo& record);
    int VehicleGetPlateProvince(std::list<std::string>& lstProvince);
    int VehicleGetTaskList(std::list<CVehicleTaskInfo>& lstTask);
    int VehicleGetTaskInfo(long long lTaskId, CVehicleTaskInfo& task);
    int VehicleAddTaskInfo(CVehicleTaskInfo& task);
    int VehicleModifyTaskInfo(const CVehicleTaskInfo& task);
    int VehicleDeleteTaskInfoList(std::list<CBatchTaskResult>& lstTask);
    // Entry/exit records, newest first (the record id breaks ties, so offsets are stable):
    // appends at most query.m_nCount records from query.m_nOffset on and writes the number of
    // all matches to *pnTotal, only on success. An unknown field or comparison, a time that is
    // no number, or a negative count or offset is refused with 2.
    int FindACSLogs(const CAcsLogQueryInfo& query, std::list<CAcsLog>& lstLog, int* pnTotal) const;

    // The simulated site behind the facade (for the library's own sources and SimControl).
    torvel::Site* site() const { return m_pSite; }

private:
    CServiceManager();
    ~CServiceManager();
    CServiceManager(const CServiceManager&) = delete;
    CServiceManager& operator=(const CServiceManager&) = delete;

    torvel::Site* m_pSite = nullptr;
};
