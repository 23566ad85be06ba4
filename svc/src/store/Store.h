#pragma once
// The site's persistent store: one SQLite file in WAL mode. Every changing operation runs in
// one transaction, so a process killed at any moment keeps every committed change.

#include <QByteArray>
#include <QString>

#include <functional>
#include <mutex>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace torvel {

// A prepared statement; binds are 1-based, columns 0-based.
class Stmt
{
public:
    Stmt(sqlite3* db, const char* sql);
    ~Stmt();
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;

    bool ok() const { return m_stmt != nullptr; }
    Stmt& bind(int i, long long v);
    Stmt& bind(int i, int v) { return bind(i, static_cast<long long>(v)); }
    Stmt& bind(int i, const std::string& v);
    Stmt& bind(int i, const QByteArray& v);
    // Advances to the next row; false at the end or on an error (see failed()).
    bool next();
    // Runs a statement that returns no rows and resets it for the next binds.
    bool run();
    void reset();
    bool failed() const { return m_failed; }

    long long i64(int col) const;
    int i32(int col) const { return static_cast<int>(i64(col)); }
    std::string text(int col) const;
    QByteArray bytes(int col) const;

private:
    sqlite3_stmt* m_stmt = nullptr;
    bool m_failed = false;
};

class Store
{
public:
    Store() = default;
    ~Store();

    // Opens or creates the file and brings its schema to the current version.
    bool open(const QString& strPath);
    void close();
    bool isOpen() const { return m_db != nullptr; }
    int schemaVersion();

    // Runs fn inside one immediate transaction; commits when fn returns true, else rolls back.
    bool write(const std::function<bool(sqlite3*)>& fn);
    // Runs fn under the store's lock (reads see only committed data).
    void read(const std::function<void(sqlite3*)>& fn);

    static bool exec(sqlite3* db, const char* sql);

private:
    bool migrate();

    std::mutex m_mutex;
    sqlite3* m_db = nullptr;
};

} // namespace torvel
