// Access-control persons and their cards. Each change is one transaction; its events are
// raised after the commit, one per person, so that a client following one id per event misses
// none.

#include "ServiceManager.h"
#include "site/AccessLogs.h"
#include "site/AccessPersons.h"
#include "site/Rights.h"
#include "site/Site.h"

#include <vector>

using torvel::Site;
namespace acs = torvel::acs;

namespace {

// Handles access-control persons, their cards and the access log for CServiceManager. Each write
// passes m_pSite->enter and a torvel::Guard, does all its checks and writes inside one store
// transaction through Transact, and hands store-assigned ids back to the caller only after the
// commit. It then posts its events through PostPersonChanged or PostCardsChanged. Reads go through
// store().read and splice onto the caller's list only when the whole read succeeded, so a failure
// leaves the caller's data unchanged.
void PostPersonChanged(Site* pSite, long long lPersonId, int nKind)
{
    // The third constructor argument carries the change kind; callers here pass 0 for an added
    // person, 2 for a modified one and 1 for a deleted one.
    CEventBean e(EVENT_ACS_PERSON, 0, nKind);
    e.m_listEntry.push_back(CEventEntry(lPersonId));
    pSite->events().post(EVENT_GROUP_PERSON, e);
}

void PostCardsChanged(Site* pSite, long long lPersonId)
{
    CEventBean e(EVENT_ACS_PERSON_CARD, lPersonId);
    e.m_listEntry.push_back(CEventEntry(lPersonId));
    pSite->events().post(EVENT_GROUP_PERSON, e);
}

// Runs fn in one transaction; fn sets the operation's code and returns whether to commit. A
// store that fails to commit answers SVC_ERR_DB_OPERATION.
template <class Fn> int Transact(Site* pSite, Fn fn)
{
    // Starts as the store error so that, if write returns without ever calling fn, the caller
    // still gets a failure rather than SVC_OK.
    int nCode = SVC_ERR_DB_OPERATION;
    const bool bCommitted = pSite->store().write([&](sqlite3* db) {
        nCode = fn(db);
        return nCode == SVC_OK;
    });
    if (nCode == SVC_OK && !bCommitted)
        return SVC_ERR_DB_OPERATION;
    return nCode;
}

} // namespace

int CServiceManager::ACSPersonCtrl(int nType, CAcsPerson& person)
{
    if (int rc = m_pSite->enter("ACSPersonCtrl"))
        return rc;
    // A query reads; only storing a person needs the right.
    torvel::Guard guard(m_pSite, nType == ACS_PERSON_QUERY ? "ACSPersonQuery" : "ACSPersonCtrl");
    if (int rc = guard.refused())
        return rc;
    // A query reads into a local bean and assigns it to person only when found, so an unknown id
    // leaves the caller's person untouched.
    if (nType == ACS_PERSON_QUERY) {
        CAcsPerson stored;
        bool bFound = false;
        m_pSite->store().read([&](sqlite3* db) { bFound = acs::ReadPerson(db, person.lPersonId, stored); });
        if (!bFound)
            return guard.done(SVC_ERR_ACS_PERSON_NOT_EXIST);
        person = stored;
        return guard.done(SVC_OK);
    }
    if (nType != ACS_PERSON_ADD && nType != ACS_PERSON_MODIFY)
        return guard.done(SVC_ERR_INVALID_PARAM);
    if (!acs::ValidPerson(person))
        return guard.done(SVC_ERR_INVALID_PARAM);
    // The transaction works on a copy, and person receives only the id, after the commit, so a
    // rolled-back add leaves it as it was.
    CAcsPerson stored = person;
    const int rc = Transact(m_pSite, [&](sqlite3* db) {
        CAcsPerson existing;
        if (nType == ACS_PERSON_MODIFY && !acs::ReadPerson(db, stored.lPersonId, existing))
            return static_cast<int>(SVC_ERR_ACS_PERSON_NOT_EXIST);
        // For a modify the person's own id is exempted from the identity check, so saving a person
        // with an unchanged identity number is not reported as taken; an add passes 0.
        const long long lExcept = nType == ACS_PERSON_MODIFY ? stored.lPersonId : 0;
        if (acs::IdentityTaken(db, stored.strIdentityNo, lExcept))
            return static_cast<int>(SVC_ERR_ACS_PERSON_EXISTS);
        const bool bOk = nType == ACS_PERSON_ADD ? acs::InsertPerson(db, stored) : acs::UpdatePerson(db, stored);
        return static_cast<int>(bOk ? SVC_OK : SVC_ERR_DB_OPERATION);
    });
    if (rc != SVC_OK)
        return guard.done(rc);
    person.lPersonId = stored.lPersonId;
    PostPersonChanged(m_pSite, stored.lPersonId, nType == ACS_PERSON_ADD ? 0 : 2);
    return guard.done(SVC_OK);
}

int CServiceManager::GetACSPersonlist(std::list<CAcsPerson>& lstPerson)
{
    if (int rc = m_pSite->enter("GetACSPersonlist"))
        return rc;
    // Reads into a local list and splices it onto the end of lstPerson only on success; lstPerson
    // is appended to, never cleared.
    std::list<CAcsPerson> lstRead;
    bool bOk = false;
    m_pSite->store().read([&](sqlite3* db) { bOk = acs::ReadPersons(db, lstRead); });
    if (!bOk)
        return SVC_ERR_DB_OPERATION;
    lstPerson.splice(lstPerson.end(), lstRead);
    return SVC_OK;
}

int CServiceManager::BatchDeleteACSPerson(std::list<CBatchTaskResult>& lstPerson)
{
    if (int rc = m_pSite->enter("BatchDeleteACSPerson"))
        return rc;
    torvel::Guard guard(m_pSite, "BatchDeleteACSPerson");
    if (int rc = guard.refused())
        return rc;
    // The entries are written only once the whole request is committed.
    std::vector<int> codes;
    std::vector<long long> deleted;
    const int rc = Transact(m_pSite, [&](sqlite3* db) {
        // Both vectors are emptied at the start of fn so that they describe only the run whose
        // result is committed, should the store call fn more than once.
        codes.clear();
        deleted.clear();
        for (const CBatchTaskResult& r : lstPerson) {
            CAcsPerson existing;
            // A nonzero code from faults().checkId or a missing person is recorded for that entry
            // only, and the loop moves on, so one bad id does not stop the batch.
            int nCode = m_pSite->faults().checkId("BatchDeleteACSPerson", r.m_lId);
            if (nCode == SVC_OK && !acs::ReadPerson(db, r.m_lId, existing))
                nCode = SVC_ERR_ACS_PERSON_NOT_EXIST;
            if (nCode == SVC_OK) {
                // A failed delete instead ends fn with the store error, which rolls back every
                // delete of the request and leaves all entries' codes unwritten.
                if (!acs::DeletePerson(db, r.m_lId))
                    return static_cast<int>(SVC_ERR_DB_OPERATION);
                deleted.push_back(r.m_lId);
            }
            codes.push_back(nCode);
        }
        return static_cast<int>(SVC_OK);
    });
    if (rc != SVC_OK)
        return guard.done(rc);
    // codes holds exactly one code per entry in list order; for ids 7, 8 and 9 with 8 unknown, the
    // entries get SVC_OK, SVC_ERR_ACS_PERSON_NOT_EXIST and SVC_OK, and the method still returns
    // SVC_OK.
    size_t i = 0;
    for (CBatchTaskResult& r : lstPerson)
        r.m_nErrCode = codes[i++];
    for (long long lId : deleted)
        PostPersonChanged(m_pSite, lId, 1);
    return guard.done(SVC_OK);
}

int CServiceManager::GetACSPersonCardList(long long lPersonId, std::list<CAcsPersonCard>& lstCard)
{
    if (int rc = m_pSite->enter("GetACSPersonCardList"))
        return rc;
    int nCode = SVC_OK;
    std::list<CAcsPersonCard> lstRead;
    m_pSite->store().read([&](sqlite3* db) {
        CAcsPerson existing;
        // The person is checked first, so an unknown person answers SVC_ERR_ACS_PERSON_NOT_EXIST
        // rather than an empty card list.
        if (!acs::ReadPerson(db, lPersonId, existing))
            nCode = SVC_ERR_ACS_PERSON_NOT_EXIST;
        else if (!acs::ReadCards(db, lPersonId, lstRead))
            nCode = SVC_ERR_DB_OPERATION;
    });
    if (nCode == SVC_OK)
        lstCard.splice(lstCard.end(), lstRead);
    return nCode;
}

int CServiceManager::AddACSPersonCardInfo(long long lPersonId, CAcsPersonCard& card)
{
    if (int rc = m_pSite->enter("AddACSPersonCardInfo"))
        return rc;
    torvel::Guard guard(m_pSite, "AddACSPersonCardInfo");
    if (int rc = guard.refused())
        return rc;
    if (!acs::ValidCardNo(card.strCardNo))
        return guard.done(SVC_ERR_INVALID_PARAM);
    CAcsPersonCard stored = card;
    const int rc = Transact(m_pSite, [&](sqlite3* db) {
        CAcsPerson existing;
        // The first failing check decides the code: the person must exist, the card number must be
        // free, and the person must hold fewer than acs::kMaxCards cards, so one already at the
        // limit gets SVC_ERR_ACS_CARD_LIMIT.
        if (!acs::ReadPerson(db, lPersonId, existing))
            return static_cast<int>(SVC_ERR_ACS_PERSON_NOT_EXIST);
        if (acs::CardTaken(db, stored.strCardNo))
            return static_cast<int>(SVC_ERR_ACS_CARD_EXISTS);
        if (acs::CardCount(db, lPersonId) >= acs::kMaxCards)
            return static_cast<int>(SVC_ERR_ACS_CARD_LIMIT);
        return static_cast<int>(acs::InsertCard(db, lPersonId, stored) ? SVC_OK : SVC_ERR_DB_OPERATION);
    });
    if (rc != SVC_OK)
        return guard.done(rc);
    card.lCardId = stored.lCardId;
    PostCardsChanged(m_pSite, lPersonId);
    return guard.done(SVC_OK);
}

int CServiceManager::DeleteACSPersonCardInfo(long long lCardId)
{
    if (int rc = m_pSite->enter("DeleteACSPersonCardInfo"))
        return rc;
    torvel::Guard guard(m_pSite, "DeleteACSPersonCardInfo");
    if (int rc = guard.refused())
        return rc;
    long long lOwner = 0;
    const int rc = Transact(m_pSite, [&](sqlite3* db) {
        // The owner is read in the same transaction as the delete, and an owner of 0 is taken as
        // no such card; it is kept so the event after the commit names that person.
        lOwner = acs::CardOwner(db, lCardId);
        if (lOwner == 0)
            return static_cast<int>(SVC_ERR_ACS_CARD_NOT_EXIST);
        return static_cast<int>(acs::DeleteCard(db, lCardId) ? SVC_OK : SVC_ERR_DB_OPERATION);
    });
    if (rc != SVC_OK)
        return guard.done(rc);
    PostCardsChanged(m_pSite, lOwner);
    return guard.done(SVC_OK);
}

int CServiceManager::FindACSLogs(const CAcsLogQueryInfo& query, std::list<CAcsLog>& lstLog, int* pnTotal) const
{
    if (int rc = m_pSite->enter("FindACSLogs"))
        return rc;
    // No Guard here; pnTotal may be null and is written only when the search succeeded.
    int nTotal = 0;
    const int rc = acs::FindLogs(m_pSite->store(), query, lstLog, nTotal);
    if (rc == SVC_OK && pnTotal)
        *pnTotal = nTotal;
    return rc;
}
