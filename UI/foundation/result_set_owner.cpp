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
