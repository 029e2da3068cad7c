#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

// The baseline store: one SQLite table of integer keys and JSON texts, in WAL mode with
// synchronous=NORMAL, written and read through prepared statements, one transaction per row.
class SqliteKv {
public:
    explicit SqliteKv(const std::string& path);
    ~SqliteKv();
    SqliteKv(const SqliteKv&) = delete;
    SqliteKv& operator=(const SqliteKv&) = delete;

    void put(std::int64_t key, std::string_view json);
    // The stored text's length (0 when absent); the text itself is looked at, not copied.
    std::size_t get(std::int64_t key);
    // Copies the write-ahead log into the database file and flushes it to stable storage.
    void checkpoint();

private:
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_put = nullptr;
    sqlite3_stmt* m_get = nullptr;
};
