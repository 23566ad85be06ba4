// The operation log: records written by the site's own operations, queried with the text
// condition language and read page by page.

#include "ServiceManager.h"

#include "CommonUtil.h"
#include "site/LogQuery.h"
#include "site/Site.h"

#include <QDateTime>
#include <sqlite3.h>

namespace torvel {

void Site::addLog(int nType, int nModule, int nResult, int nCode, const std::string& strP1, const std::string& strP2,
                  const std::string& strDevName, const std::string& strUser)
{
    std::string strWho = strUser;
    if (strWho.empty()) {
        std::lock_guard<std::mutex> lock(sessionMutex);
        strWho = current.m_strUserName;
    }
    const std::string strTime =
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toStdString();
    m_store.write([&](sqlite3* db) {
        Stmt st(db, "INSERT INTO oplog(type, module, result, time, user, code, p1, p2, devname)"
                    " VALUES(?,?,?,?,?,?,?,?,?)");
        return st.bind(1, nType)
            .bind(2, nModule)
            .bind(3, nResult)
            .bind(4, strTime)
            .bind(5, strWho)
            .bind(6, nCode)
            .bind(7, strP1)
            .bind(8, strP2)
            .bind(9, strDevName)
            .run();
    });
}

} // namespace torvel

int CServiceManager::LogQueryElement(const char* pszCondition, unsigned int* pnTotal)
{
    if (int rc = m_pSite->enter("LogQueryElement"))
        return rc;
    torvel::LogFilter filter;
    if (!torvel::ParseLogCondition(pszCondition, filter))
        return SVC_ERR_INVALID_PARAM;
    std::vector<long long> ids;
    bool bOk = true;
    const std::string sql = "SELECT id FROM oplog " + filter.strWhere + " ORDER BY time DESC, id DESC";
    m_pSite->store().read([&](sqlite3* db) {
        torvel::Stmt st(db, sql.c_str());
        for (size_t i = 0; i < filter.values.size(); ++i)
            st.bind(static_cast<int>(i + 1), filter.values[i]);
        while (st.next())
            ids.push_back(st.i64(0));
        bOk = !st.failed();
    });
    if (!bOk)
        return SVC_ERR_DB_OPERATION;
    std::lock_guard<std::mutex> lock(m_pSite->logMutex);
    m_pSite->logResult = ids;
    if (pnTotal)
        *pnTotal = static_cast<unsigned int>(ids.size());
    return SVC_OK;
}

int CServiceManager::LogGetElement(int nOffset, unsigned int nCount, std::list<CLogBean>& lstLog)
{
    if (int rc = m_pSite->enter("LogGetElement"))
        return rc;
    std::vector<long long> ids;
    {
        std::lock_guard<std::mutex> lock(m_pSite->logMutex);
        if (nOffset == 0 && nCount == 0) {
            ids = m_pSite->logResult; // every record: the export
        } else if (nOffset >= 0 && static_cast<size_t>(nOffset) < m_pSite->logResult.size()) {
            const size_t nEnd = std::min(m_pSite->logResult.size(), static_cast<size_t>(nOffset) + nCount);
            ids.assign(m_pSite->logResult.begin() + nOffset, m_pSite->logResult.begin() + nEnd);
        }
    }
    m_pSite->store().read([&](sqlite3* db) {
        torvel::Stmt st(db, "SELECT type, module, result, time, user, code, p1, p2, devname FROM oplog WHERE id=?");
        for (long long id : ids) {
            st.bind(1, id);
            if (st.next()) {
                CLogBean b;
                b.m_nLogType = st.i32(0);
                b.m_nModule = st.i32(1);
                b.m_nResult = st.i32(2);
                b.m_strTime = st.text(3);
                b.m_strUser = st.text(4);
                b.m_nTextCode = st.i32(5);
                b.m_strParam1 = st.text(6);
                b.m_strParam2 = st.text(7);
                b.m_strDevName = st.text(8);
                lstLog.push_back(b);
            }
            st.reset();
        }
    });
    return SVC_OK;
}
