#include "storage/LocalStorage.h"

#include <sqlite3.h>

#include <chrono>
#include <climits>
#include <random>
#include <thread>

#include "base/Log.h"

namespace {

using Clock = std::chrono::steady_clock;

// Every statement is fixed text: keys and values only ever travel as bound
// parameters, with their byte length (so NUL bytes and quotes stay data).
constexpr const char* kCreateTable = "CREATE TABLE IF NOT EXISTS data(key TEXT PRIMARY KEY, value TEXT)";
constexpr const char* kSetSql = "INSERT OR REPLACE INTO data (key, value) VALUES (?1, ?2)";
constexpr const char* kGetSql = "SELECT value FROM data WHERE key = ?1";
constexpr const char* kRemoveSql = "DELETE FROM data WHERE key = ?1";
constexpr const char* kClearSql = "DELETE FROM data";
constexpr const char* kNoStore = "nothing can be kept: the store could not be opened";

struct Store {
  sqlite3* db = nullptr;
  sqlite3_stmt* set = nullptr;
  sqlite3_stmt* get = nullptr;
  sqlite3_stmt* remove = nullptr;
  sqlite3_stmt* clear = nullptr;
  // When the call under way stops waiting for another process.
  Clock::time_point giveUpAt;
};

Store g_store;
int g_busyWaitMs = kLocalStorageBusyWaitMs;

void close_store() {
  for (sqlite3_stmt** stmt : {&g_store.set, &g_store.get, &g_store.remove, &g_store.clear}) {
    sqlite3_finalize(*stmt);
    *stmt = nullptr;
  }
  if (g_store.db) sqlite3_close(g_store.db);
  g_store.db = nullptr;
}

void start_waiting_budget() { g_store.giveUpAt = Clock::now() + std::chrono::milliseconds(g_busyWaitMs); }

// A short wait of random length: two processes that keep meeting drift apart,
// so neither is shut out by the other's rhythm.
bool wait_a_moment() {
  if (Clock::now() >= g_store.giveUpAt) return false;
  thread_local std::minstd_rand random(std::random_device{}());
  std::this_thread::sleep_for(std::chrono::microseconds(100 + random() % 900));
  return true;
}

int on_busy(void*, int) { return wait_a_moment() ? 1 : 0; }

bool is_busy(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }

bool bind_text(sqlite3_stmt* stmt, int index, const std::string& text) {
  if (text.size() > static_cast<size_t>(INT_MAX)) return false;
  return sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) == SQLITE_OK;
}

// One step of a statement, taken again while another process holds the file
// (the busy handler waits inside most steps; this covers those it cannot).
int step(sqlite3_stmt* stmt) {
  start_waiting_budget();
  for (;;) {
    const int rc = sqlite3_step(stmt);
    if (!is_busy(rc) || !wait_a_moment()) return rc;
    sqlite3_reset(stmt);
  }
}

bool fail(const char* what, const std::string& why, std::string* error) {
  if (error)
    *error = why;
  else
    mirel2d::log("localStorage: %s failed: %s", what, why.c_str());
  return false;
}

// Runs a prepared statement to its end and makes it ready for the next use.
bool run(sqlite3_stmt* stmt, const char* what, std::string* error) {
  const int rc = step(stmt);
  const bool ok = rc == SQLITE_DONE || rc == SQLITE_ROW;
  const std::string why = ok ? std::string() : sqlite3_errmsg(g_store.db);
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  return ok || fail(what, why, error);
}

// Readers and one writer side by side, so that a second process of the same
// game is rarely made to wait; a file system without shared memory keeps the
// rollback journal (still correct, with more waiting).
void use_write_ahead_log(sqlite3* db) {
  std::string mode;
  start_waiting_budget();
  sqlite3_exec(
      db, "PRAGMA journal_mode=WAL",
      [](void* out, int columns, char** values, char**) {
        if (columns > 0 && values[0]) *static_cast<std::string*>(out) = values[0];
        return 0;
      },
      &mode, nullptr);
  if (mode != "wal") mirel2d::log("localStorage: the store keeps a rollback journal (%s)", sqlite3_errmsg(db));
}

}  // namespace

void localStorageInit(const std::string& fullpath) {
  close_store();
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(fullpath.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  g_store.db = db;
  if (rc == SQLITE_OK) {
    // Another process may hold the file for a moment.
    sqlite3_busy_handler(db, &on_busy, nullptr);
    start_waiting_budget();
    rc = sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr);
  }
  if (rc == SQLITE_OK) use_write_ahead_log(db);
  if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db, kSetSql, -1, &g_store.set, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db, kGetSql, -1, &g_store.get, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db, kRemoveSql, -1, &g_store.remove, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db, kClearSql, -1, &g_store.clear, nullptr);
  if (rc != SQLITE_OK) {
    mirel2d::log("localStorage: cannot open %s (%s); nothing will be kept", fullpath.c_str(),
                 db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    close_store();
  }
}

void localStorageFree() { close_store(); }

void localStorageSetBusyWait(int milliseconds) {
  g_busyWaitMs = milliseconds > 0 ? milliseconds : kLocalStorageBusyWaitMs;
}

bool localStorageSetItem(const std::string& key, const std::string& value, std::string* error) {
  sqlite3_stmt* stmt = g_store.set;
  if (!stmt) {
    if (error) *error = kNoStore;
    return false;
  }
  if (!bind_text(stmt, 1, key) || !bind_text(stmt, 2, value)) {
    sqlite3_clear_bindings(stmt);
    return fail("setItem", "the record is too large", error);
  }
  return run(stmt, "setItem", error);
}

bool localStorageGetItem(const std::string& key, std::string* outItem, std::string* error) {
  sqlite3_stmt* stmt = g_store.get;
  if (error) error->clear();
  if (!stmt || !outItem) return false;
  if (!bind_text(stmt, 1, key)) {
    // No key that long was ever stored.
    sqlite3_clear_bindings(stmt);
    return false;
  }
  bool found = false;
  const int rc = step(stmt);
  if (rc == SQLITE_ROW) {
    const auto* text = static_cast<const char*>(sqlite3_column_blob(stmt, 0));
    int bytes = sqlite3_column_bytes(stmt, 0);
    outItem->assign(text ? text : "", text ? static_cast<size_t>(bytes) : 0);
    found = true;
  } else if (rc != SQLITE_DONE) {
    fail("getItem", sqlite3_errmsg(g_store.db), error);
  }
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  return found;
}

bool localStorageRemoveItem(const std::string& key, std::string* error) {
  sqlite3_stmt* stmt = g_store.remove;
  if (!stmt) return true;
  if (!bind_text(stmt, 1, key)) {
    sqlite3_clear_bindings(stmt);
    return true;
  }
  return run(stmt, "removeItem", error);
}

bool localStorageClear(std::string* error) { return !g_store.clear || run(g_store.clear, "clear", error); }
