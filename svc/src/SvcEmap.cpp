// E-maps and map pictures. Not yet simulated: every operation answers that it failed.

#include "ServiceManager.h"

int CServiceManager::EmapGetElement(long long, CEmapBean&) const { return SVC_ERR_OPERATION; }
int CServiceManager::EmapGetElement(long long, CEmapPointBean&) const { return SVC_ERR_OPERATION; }
int CServiceManager::EmapGetHotZone(long long, std::list<CEmapPointBean>&) const { return SVC_ERR_OPERATION; }
int CServiceManager::EmapAddElement(CEmapPointBean&) { return SVC_ERR_OPERATION; }
int CServiceManager::EmapModifyElement(const CEmapPointBean&) { return SVC_ERR_OPERATION; }
int CServiceManager::EmapDelHotZones(std::list<CBatchTaskResult>&) { return SVC_ERR_OPERATION; }
int CServiceManager::EmapDelHotPoints(std::list<CBatchTaskResult>&) { return SVC_ERR_OPERATION; }
int CServiceManager::EmapModifyMapPos(long long, int, int, int) const { return SVC_ERR_OPERATION; }
int CServiceManager::EmapGetRelatedAlarm(long long, std::list<long long>&) const { return SVC_ERR_OPERATION; }
int CServiceManager::EmapGetRelatedPoint(CHN_ID, CEmapPointBean&) const { return SVC_ERR_OPERATION; }
int CServiceManager::EmapClearAlarm(long long) const { return SVC_ERR_OPERATION; }
int CServiceManager::PicGetElement(long long, CEmapPic&) const { return SVC_ERR_OPERATION; }
int CServiceManager::PicAddElement(CEmapPic&) { return SVC_ERR_OPERATION; }
int CServiceManager::PicQueryElement(std::list<CEmapPic>&) const { return SVC_ERR_OPERATION; }
int CServiceManager::PicDelElements(std::list<CBatchTaskResult>&) { return SVC_ERR_OPERATION; }
