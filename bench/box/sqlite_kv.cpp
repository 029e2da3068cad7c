/*
 * Keeps integer keys and texts in one SQLite table. The constructor sets up the database and
 * prepares two statements, which put and get then bind, step and reset on each call; a failed
 * check throws with SQLite's message.
 */
#include "sqlite_kv.h"

#include <sqlite3.h>
#include <stdexcept>

namespace {

// A finished write reports SQLITE_DONE rather than SQLITE_OK, hence the parameter.
void check(int result, sqlite3* db, int expected = SQLITE_OK) {
    if (result != expected)
        throw std::runtime_error(std::string("sqlite: ") + sqlite3_errmsg(db));
}

} // namespace

SqliteKv::SqliteKv(const std::string& path) {
    check(sqlite3_open(path.c_str(), &m_db), m_db);
    check(sqlite3_exec(m_db,
                       "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                       "CREATE TABLE IF NOT EXISTS kv(k INTEGER PRIMARY KEY, v TEXT NOT NULL);",
                       nullptr, nullptr, nullptr),
          m_db);
    // Prepared after the table exists, since preparing resolves its name. Putting an existing key
    // replaces its row.
    check(sqlite3_prepare_v2(m_db, "INSERT OR REPLACE INTO kv(k, v) VALUES(?, ?)", -1, &m_put,
                             nullptr),
          m_db);
    check(sqlite3_prepare_v2(m_db, "SELECT v FROM kv WHERE k = ?", -1, &m_get, nullptr), m_db);
}

SqliteKv::~SqliteKv() {
    // Statements go first: sqlite3_close refuses to close while any remain.
    sqlite3_finalize(m_put);
    sqlite3_finalize(m_get);
    sqlite3_close(m_db);
}

void SqliteKv::put(std::int64_t key, std::string_view json) {
    sqlite3_bind_int64(m_put, 1, key);
    // SQLITE_STATIC makes no copy, so json must stay valid through the step.
    sqlite3_bind_text(m_put, 2, json.data(), int(json.size()), SQLITE_STATIC);
    check(sqlite3_step(m_put), m_db, SQLITE_DONE);
    sqlite3_reset(m_put);
}

std::size_t SqliteKv::get(std::int64_t key) {
    sqlite3_bind_int64(m_get, 1, key);
    std::size_t size = 0;
    if (sqlite3_step(m_get) == SQLITE_ROW) {
        const auto* text = sqlite3_column_text(m_get, 0);
        // The first byte's value is added to the length: 1000 bytes starting with { (123) give
        // 1123.
        size = std::size_t(sqlite3_column_bytes(m_get, 0)) + (text ? text[0] : 0);
    }
    // Ends the read, which could otherwise hold back a checkpoint.
    sqlite3_reset(m_get);
    return size;
}

void SqliteKv::checkpoint() {
    check(sqlite3_wal_checkpoint_v2(m_db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr),
          m_db);
}
