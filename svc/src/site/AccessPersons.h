#pragma once
// Access-control persons and their cards on the simulated site. They live in the store only:
// every read and change is one visit to it, under the store's lock, so the uniqueness rules
// (ID numbers among persons, card numbers on the site) hold inside one transaction.

#include "AccessBeans.h"

#include <list>
#include <string>

struct sqlite3;

namespace torvel {
namespace acs {

// Most cards one person holds.
const int kMaxCards = 5;

// Whether the person's fields fit the library's rules: a name that is not blank, at most 20
// characters a field and 40 of remarks, counted in characters.
bool ValidPerson(const CAcsPerson& person);
// A card number that is not empty and has at most 20 characters.
bool ValidCardNo(const std::string& strCardNo);

// Rows of the store; the writing ones inside a transaction the caller runs. A new row's id is
// written back; false when the store failed or ran out of ids.
bool ReadPerson(sqlite3* db, long long lPersonId, CAcsPerson& person);
// Appends every person in the order they were added; false when the store failed.
bool ReadPersons(sqlite3* db, std::list<CAcsPerson>& lstPerson);
// Another person (not lExcept) whose ID number is this one; empty numbers are never taken.
bool IdentityTaken(sqlite3* db, const std::string& strIdentityNo, long long lExcept);
bool InsertPerson(sqlite3* db, CAcsPerson& person);
bool UpdatePerson(sqlite3* db, const CAcsPerson& person);
// The person and every card of theirs.
bool DeletePerson(sqlite3* db, long long lPersonId);

// Appends the person's cards in the order they were added.
bool ReadCards(sqlite3* db, long long lPersonId, std::list<CAcsPersonCard>& lstCard);
int CardCount(sqlite3* db, long long lPersonId);
bool CardTaken(sqlite3* db, const std::string& strCardNo);
// The person holding the card, 0 when there is no such card.
long long CardOwner(sqlite3* db, long long lCardId);
bool InsertCard(sqlite3* db, long long lPersonId, CAcsPersonCard& card);
bool DeleteCard(sqlite3* db, long long lCardId);

// Stores nCount generated persons (Latin and Chinese names, each with one to three cards) in a
// transaction the caller runs, numbered after every person stored so far, so that their ID and
// card numbers are new on the site. False when the store failed.
bool WriteGeneratedPersons(sqlite3* db, int nCount);

} // namespace acs
} // namespace torvel
