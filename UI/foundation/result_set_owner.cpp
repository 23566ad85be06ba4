/*
 * Tracks which token names the result set currently kept for each (family, type) pair, in one
 * process-wide table guarded by a mutex. Claim hands out a fresh token after each count, and Holds
 * compares a page's token with the current one. ResultSetOwner stores its last successful search
 * together with its token. When another claim has replaced that token, Ensure runs the search
 * again through Count.
 */
#include "result_set_owner.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QPair>

namespace {

using Key = QPair<int, int>;

struct Owners
{
    QMutex mutex;
    QHash<Key, quint64> current;
    // Tokens are never reused, so a token of one key cannot pass for another key's set.
    quint64 nLast = 0;
};

Owners& TheOwners()
{
    static Owners owners;
    return owners;
}

} // namespace

quint64 ResultSetOwner::Claim(int nFamily, int nRecordType)
{
    Owners& owners = TheOwners();
    QMutexLocker lock(&owners.mutex);
    // Tokens start at 1, so 0 stands for no set and Holds always rejects it.
    const quint64 nToken = ++owners.nLast;
    owners.current.insert(Key(nFamily, nRecordType), nToken);
    return nToken;
}

bool ResultSetOwner::Holds(int nFamily, int nRecordType, quint64 nToken)
{
    Owners& owners = TheOwners();
    QMutexLocker lock(&owners.mutex);
    return nToken != 0 && owners.current.value(Key(nFamily, nRecordType), 0) == nToken;
}

ResultSetOwner::ResultSetOwner(int nFamily, int nRecordType, CountCall count)
    : m_nFamily(nFamily), m_nRecordType(nRecordType), m_count(std::move(count)), m_nTotal(0), m_nToken(0)
{
}

int ResultSetOwner::Count(const CAlarmQueryCond& cond)
{
    int nTotal = 0;
    const int nResult = m_count(cond, m_nRecordType, nTotal);
    // A failed count leaves the previous search, total and token unchanged.
    if (nResult != 0)
        return nResult;
    m_cond = cond;
    m_nTotal = nTotal;
    m_nToken = Claim(m_nFamily, m_nRecordType);
    return 0;
}

int ResultSetOwner::Ensure(bool& bRecounted)
{
    bRecounted = false;
    if (Holds(m_nFamily, m_nRecordType, m_nToken))
        return 0;
    bRecounted = true;
    // A copy: Count replaces the search it is given.
    const CAlarmQueryCond cond = m_cond;
    return Count(cond);
}

void ResultSetOwner::Forget()
{
    m_cond = CAlarmQueryCond();
    m_nToken = 0;
}
