/*
 * Reads and writes access-control persons and their cards in the acs_person and acs_card tables
 * through the Stmt wrapper, checks field lengths, and generates sample persons. Every function
 * takes a raw database handle, and the writing ones expect the caller to hold a transaction, so a
 * failure part way leaves rollback to that caller. Column order is fixed once in kPersonColumns
 * and PersonFromRow. BindFields binds the same seven fields for both insert and update. The
 * generator goes through InsertPerson and IdentityTaken, so generated rows get the same id checks
 * as entered ones.
 */
#include "AccessPersons.h"

#include "Site.h"
#include "store/Store.h"

#include <QString>
#include <QVector>

#include <sqlite3.h>

#include <cstdio>

namespace torvel {
namespace acs {

namespace {

const int kMaxFieldChars = 20;
const int kMaxRemarkChars = 40;

// Lengths are counted in characters, not bytes: twenty Chinese characters fit.
int Chars(const std::string& str)
{
    // toUcs4 yields one element per code point, so a character outside the Basic Multilingual
    // Plane still counts once, where QString::size would count it twice.
    return QString::fromStdString(str).toUcs4().size();
}

// This order must match the indexes PersonFromRow reads: id at 0, then the seven fields in the
// order BindFields binds them.
const char* const kPersonColumns = "id, name, gender, identity_no, telephone, company, department, description";

void PersonFromRow(const Stmt& st, CAcsPerson& person)
{
    person.lPersonId = st.i64(0);
    person.strName = st.text(1);
    person.nGender = st.i32(2);
    person.strIdentityNo = st.text(3);
    person.strTelephone = st.text(4);
    person.strCompany = st.text(5);
    person.strDepartment = st.text(6);
    person.strDescription = st.text(7);
}

// Binds the seven fields after the id, from parameter nFirst on.
Stmt& BindFields(Stmt& st, int nFirst, const CAcsPerson& person)
{
    // InsertPerson binds from 1 and leaves the id to the store; UpdatePerson also binds from 1 and
    // puts the id at parameter 8 for its WHERE clause.
    return st.bind(nFirst, person.strName)
        .bind(nFirst + 1, person.nGender)
        .bind(nFirst + 2, person.strIdentityNo)
        .bind(nFirst + 3, person.strTelephone)
        .bind(nFirst + 4, person.strCompany)
        .bind(nFirst + 5, person.strDepartment)
        .bind(nFirst + 6, person.strDescription);
}

// The id of the row just inserted, 0 when it lies beyond the ids the interface carries.
long long InsertedId(sqlite3* db)
{
    const long long lId = sqlite3_last_insert_rowid(db);
    // A rowid of 0 or below also maps to 0, which InsertPerson and InsertCard both treat as
    // failure.
    return lId > 0 && lId <= kMaxId ? lId : 0;
}

// Reads the first column of the first row; no row, as for a card id that does not exist, gives 0.
long long QueryNumber(sqlite3* db, const char* sql, long long lBind)
{
    Stmt st(db, sql);
    st.bind(1, lBind);
    return st.next() ? st.i64(0) : 0;
}

} // namespace

bool ValidPerson(const CAcsPerson& person)
{
    // A name of only whitespace counts as blank, but the name is stored as given, untrimmed.
    if (QString::fromStdString(person.strName).trimmed().isEmpty())
        return false;
    // The five short fields share kMaxFieldChars, and the description has its own limit below.
    for (const std::string* p :
         {&person.strName, &person.strIdentityNo, &person.strTelephone, &person.strCompany, &person.strDepartment}) {
        if (Chars(*p) > kMaxFieldChars)
            return false;
    }
    return Chars(person.strDescription) <= kMaxRemarkChars;
}

bool ValidCardNo(const std::string& strCardNo)
{
    const int n = Chars(strCardNo);
    // For example, a 21-character number fails, and a single Chinese character passes.
    return n >= 1 && n <= kMaxFieldChars;
}

bool ReadPerson(sqlite3* db, long long lPersonId, CAcsPerson& person)
{
    const std::string sql = std::string("SELECT ") + kPersonColumns + " FROM acs_person WHERE id=?";
    Stmt st(db, sql.c_str());
    st.bind(1, lPersonId);
    // No matching row and a failed step both return false, and in both cases person is left
    // unchanged.
    if (!st.next())
        return false;
    PersonFromRow(st, person);
    return true;
}

bool ReadPersons(sqlite3* db, std::list<CAcsPerson>& lstPerson)
{
    const std::string sql = std::string("SELECT ") + kPersonColumns + " FROM acs_person ORDER BY id";
    Stmt st(db, sql.c_str());
    // Rows are appended to whatever the list already holds, and rows read before a failure stay in
    // it.
    while (st.next()) {
        lstPerson.emplace_back();
        PersonFromRow(st, lstPerson.back());
    }
    return st.ok() && !st.failed();
}

bool IdentityTaken(sqlite3* db, const std::string& strIdentityNo, long long lExcept)
{
    if (strIdentityNo.empty())
        return false;
    // Exact text match. Passing 0 for lExcept, as the generator does, checks against every stored
    // person, since inserted ids are above 0.
    Stmt st(db, "SELECT 1 FROM acs_person WHERE identity_no=? AND id<>? LIMIT 1");
    st.bind(1, strIdentityNo).bind(2, lExcept);
    return st.next();
}

bool InsertPerson(sqlite3* db, CAcsPerson& person)
{
    Stmt st(db, "INSERT INTO acs_person(name, gender, identity_no, telephone, company, department, description)"
                " VALUES(?,?,?,?,?,?,?)");
    if (!BindFields(st, 1, person).run())
        return false;
    const long long lId = InsertedId(db);
    if (lId == 0)
        return false;
    person.lPersonId = lId;
    return true;
}

bool UpdatePerson(sqlite3* db, const CAcsPerson& person)
{
    Stmt st(db, "UPDATE acs_person SET name=?, gender=?, identity_no=?, telephone=?, company=?, department=?,"
                " description=? WHERE id=?");
    return BindFields(st, 1, person).bind(8, person.lPersonId).run();
}

bool DeletePerson(sqlite3* db, long long lPersonId)
{
    // Cards are deleted first; if that fails, the person row is not touched.
    Stmt cards(db, "DELETE FROM acs_card WHERE person=?");
    Stmt person(db, "DELETE FROM acs_person WHERE id=?");
    return cards.bind(1, lPersonId).run() && person.bind(1, lPersonId).run();
}

bool ReadCards(sqlite3* db, long long lPersonId, std::list<CAcsPersonCard>& lstCard)
{
    Stmt st(db, "SELECT id, card_no FROM acs_card WHERE person=? ORDER BY id");
    st.bind(1, lPersonId);
    while (st.next()) {
        CAcsPersonCard card;
        card.lCardId = st.i64(0);
        card.strCardNo = st.text(1);
        lstCard.push_back(card);
    }
    return st.ok() && !st.failed();
}

int CardCount(sqlite3* db, long long lPersonId)
{
    // count(*) always yields one row, so 0 here means the person holds no card.
    return static_cast<int>(QueryNumber(db, "SELECT count(*) FROM acs_card WHERE person=?", lPersonId));
}

bool CardTaken(sqlite3* db, const std::string& strCardNo)
{
    // Searches every person's cards, so a card number is unique on the whole site, not per person.
    Stmt st(db, "SELECT 1 FROM acs_card WHERE card_no=? LIMIT 1");
    st.bind(1, strCardNo);
    return st.next();
}

long long CardOwner(sqlite3* db, long long lCardId)
{
    return QueryNumber(db, "SELECT person FROM acs_card WHERE id=?", lCardId);
}

bool InsertCard(sqlite3* db, long long lPersonId, CAcsPersonCard& card)
{
    Stmt st(db, "INSERT INTO acs_card(person, card_no) VALUES(?,?)");
    if (!st.bind(1, lPersonId).bind(2, card.strCardNo).run())
        return false;
    const long long lId = InsertedId(db);
    if (lId == 0)
        return false;
    card.lCardId = lId;
    return true;
}

bool DeleteCard(sqlite3* db, long long lCardId)
{
    Stmt st(db, "DELETE FROM acs_card WHERE id=?");
    return st.bind(1, lCardId).run();
}

bool WriteGeneratedPersons(sqlite3* db, int nCount)
{
    static const char* const kFamily[] = {"王", "李", "张", "刘", "陈", "杨", "赵", "黄", "周", "吴"};
    static const char* const kGiven[] = {"伟", "芳", "娜", "敏", "静", "磊", "洋", "勇", "艳", "杰", "秀英", "建国"};
    static const char* const kFirst[] = {"Anna",  "Ben",   "Clara", "David", "Emma", "Felix",
                                         "Grace", "Henry", "Iris",  "Jonas", "Lena", "Marco"};
    static const char* const kLast[] = {"Smith", "Brown", "Meyer", "Rossi",   "Martin",
                                        "Novak", "Silva", "Berg",  "Fischer", "Laurent"};
    static const char* const kCompany[] = {"Torvel Security", "North Gate Logistics", "城东物业", "Harbour Labs"};
    static const char* const kDepartment[] = {"Operations", "Maintenance", "研发部", "Reception", "财务部", "IT"};
    // These sizes serve as moduli below, which keeps each index in range.
    const size_t nFamily = sizeof(kFamily) / sizeof(kFamily[0]);
    const size_t nGiven = sizeof(kGiven) / sizeof(kGiven[0]);
    const size_t nFirstNames = sizeof(kFirst) / sizeof(kFirst[0]);
    const size_t nLast = sizeof(kLast) / sizeof(kLast[0]);

    // Each generated person is numbered by the id it is about to get, so numbers never repeat.
    Stmt seq(db, "SELECT coalesce((SELECT seq FROM sqlite_sequence WHERE name='acs_person'), 0)");
    // coalesce gives 0 when sqlite_sequence has no entry for acs_person yet, so the first
    // generated person is numbered 1.
    if (!seq.next())
        return false;
    const long long lBase = seq.i64(0);
    Stmt cardNo(db, "INSERT OR IGNORE INTO acs_card(person, card_no) VALUES(?,?)");
    for (int i = 0; i < nCount; ++i) {
        // With lBase 40, the values 0, 1 and 2 of i give n 41, 42 and 43.
        const unsigned long long n = static_cast<unsigned long long>(lBase + i + 1);
        CAcsPerson person;
        // Odd n gets a name from kFamily and kGiven, even n a Latin one. For example, n 4 picks
        // kFirst[2] and kLast[1], giving "Clara Brown", with gender (4/3)%2 = 1.
        if (n % 2 == 1) {
            person.strName = std::string(kFamily[n % nFamily]) + kGiven[(n / 2) % nGiven];
        } else {
            person.strName = std::string(kFirst[(n / 2) % nFirstNames]) + " " + kLast[(n / 3) % nLast];
        }
        person.nGender = static_cast<int>((n / 3) % 2);
        char buf[32];
        std::snprintf(buf, sizeof(buf), "110101%012llu", n);
        // A taken ID number is stored empty instead of failing the run, since empty numbers never
        // count as taken.
        person.strIdentityNo = IdentityTaken(db, buf, 0) ? std::string() : std::string(buf);
        // The literal prefix is followed by the low eight decimal digits of n, zero padded.
        std::snprintf(buf, sizeof(buf), "138%08llu", n % 100000000ULL);
        person.strTelephone = buf;
        // Company and department cycle with n modulo their array sizes, 4 and 6.
        person.strCompany = kCompany[n % 4];
        person.strDepartment = kDepartment[n % 6];
        if (n % 5 == 0)
            person.strDescription = "Visitor badge on request";
        if (!InsertPerson(db, person))
            return false;
        // One to three cards per person. For example, n 4 gives two: "3", then n padded to seven
        // digits, then the card index, so 300000040 and 300000041. These rows bypass InsertCard,
        // and three stays within kMaxCards.
        const int nCards = 1 + static_cast<int>(n % 3);
        for (int c = 0; c < nCards; ++c) {
            std::snprintf(buf, sizeof(buf), "3%07llu%d", n % 10000000ULL, c);
            // a number someone entered by hand keeps its owner
            if (!cardNo.bind(1, person.lPersonId).bind(2, std::string(buf)).run())
                return false;
        }
    }
    return true;
}

} // namespace acs
} // namespace torvel
