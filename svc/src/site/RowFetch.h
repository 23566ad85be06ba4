#pragma once
// Rows of one table read by their ids through one statement, prepared once per opening of the
// store: an export fetches every record on its own, and preparing each time would cost more
// than the read.

#include <functional>
#include <memory>
#include <string>
#include <vector>

struct sqlite3;

namespace torvel {

class Stmt;
class Store;

class RowFetch
{
public:
    // strSql selects the columns of one row and ends in "WHERE id=?".
    explicit RowFetch(std::string strSql);
    ~RowFetch();
    RowFetch(const RowFetch&) = delete;
    RowFetch& operator=(const RowFetch&) = delete;

    // Under the store's lock: for each id whose row exists, in this order, fnRow reads the row
    // from the statement. False when the store failed.
    bool read(Store& store, const std::vector<long long>& ids, const std::function<void(Stmt&)>& fnRow);
    // Forgets the statement (the store closed: its connection goes once its last statement does).
    void drop();

private:
    std::string m_strSql;
    sqlite3* m_pDb = nullptr;
    std::unique_ptr<Stmt> m_pStmt;
};

} // namespace torvel
