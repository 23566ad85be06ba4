/*
 * Keeps one prepared statement across reads, tied to the connection it was prepared on. It is
 * prepared again when the store supplies another connection or after a failed read. read binds
 * each id in turn and hands only rows that exist to the callback.
 */
#include "RowFetch.h"

#include "store/Store.h"

namespace torvel {

RowFetch::RowFetch(std::string strSql) : m_strSql(std::move(strSql)) {}

RowFetch::~RowFetch() = default;

bool RowFetch::read(Store& store, const std::vector<long long>& ids, const std::function<void(Stmt&)>& fnRow)
{
    bool bOk = true;
    store.read([&](sqlite3* db) {
        // A new connection, or a statement dropped after failure, forces a fresh prepare.
        if (!m_pStmt || m_pDb != db) {
            m_pStmt.reset(new Stmt(db, m_strSql.c_str()));
            m_pDb = db;
        }
        Stmt& st = *m_pStmt;
        for (long long lId : ids) {
            st.reset();
            st.bind(1, lId);
            if (st.next())
                fnRow(st);
        }
        st.reset();
        bOk = st.ok() && !st.failed();
        if (!bOk)
            m_pStmt.reset();
    });
    return bOk;
}

void RowFetch::drop()
{
    m_pStmt.reset();
    m_pDb = nullptr;
}

} // namespace torvel
