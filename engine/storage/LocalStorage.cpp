#include "storage/LocalStorage.h"

#include <sqlite3.h>

#include <climits>

#include "base/Log.h"

namespace {

// Every statement is fixed text: keys and values only ever travel as bound
// parameters, with their byte length (so NUL bytes and quotes stay data).
constexpr const char* kCreateTable = "CREATE TABLE IF NOT EXISTS data(key TEXT PRIMARY KEY, value TEXT)";
constexpr const char* kSetSql = "INSERT OR REPLACE INTO data (key, value) VALUES (?1, ?2)";
constexpr const char* kGetSql = "SELECT value FROM data WHERE key = ?1";
constexpr const char* kRemoveSql = "DELETE FROM data WHERE key = ?1";
constexpr const char* kClearSql = "DELETE FROM data";

struct Store {
  sqlite3* db = nullptr;
  sqlite3_stmt* set = nullptr;
  sqlite3_stmt* get = nullptr;
  sqlite3_stmt* remove = nullptr;
  sqlite3_stmt* clear = nullptr;
};

Store g_store;

void close_store() {
  for (sqlite3_stmt** stmt : {&g_store.set, &g_store.get, &g_store.remove, &g_store.clear}) {
    sqlite3_finalize(*stmt);
    *stmt = nullptr;
  }
  if (g_store.db) sqlite3_close(g_store.db);
  g_store.db = nullptr;
}

bool bind_text(sqlite3_stmt* stmt, int index, const std::string& text) {
  if (text.size() > static_cast<size_t>(INT_MAX)) return false;
  return sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) == SQLITE_OK;
}

// Runs a prepared statement to its end and makes it ready for the next use.
bool run(sqlite3_stmt* stmt, const char* what) {
  int rc = sqlite3_step(stmt);
  bool ok = rc == SQLITE_DONE || rc == SQLITE_ROW;
  if (!ok) mirel2d::log("localStorage: %s failed: %s", what, sqlite3_errmsg(g_store.db));
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  return ok;
}

}  // namespace

void localStorageInit(const std::string& fullpath) {
  close_store();
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(fullpath.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  g_store.db = db;
  if (rc == SQLITE_OK) {
    // Another process may hold the file for a moment.
    sqlite3_busy_timeout(db, 2000);
    rc = sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr);
  }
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

void localStorageSetItem(const std::string& key, const std::string& value) {
  sqlite3_stmt* stmt = g_store.set;
  if (!stmt) return;
  if (!bind_text(stmt, 1, key) || !bind_text(stmt, 2, value)) {
    mirel2d::log("localStorage: setItem: the record is too large");
    sqlite3_clear_bindings(stmt);
    return;
  }
  run(stmt, "setItem");
}

bool localStorageGetItem(const std::string& key, std::string* outItem) {
  sqlite3_stmt* stmt = g_store.get;
  if (!stmt || !outItem) return false;
  if (!bind_text(stmt, 1, key)) {
    sqlite3_clear_bindings(stmt);
    return false;
  }
  bool found = false;
  int rc = sqlite3_step(stmt);
  if (rc == SQLITE_ROW) {
    const auto* text = static_cast<const char*>(sqlite3_column_blob(stmt, 0));
    int bytes = sqlite3_column_bytes(stmt, 0);
    outItem->assign(text ? text : "", text ? static_cast<size_t>(bytes) : 0);
    found = true;
  } else if (rc != SQLITE_DONE) {
    mirel2d::log("localStorage: getItem failed: %s", sqlite3_errmsg(g_store.db));
  }
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  return found;
}

void localStorageRemoveItem(const std::string& key) {
  sqlite3_stmt* stmt = g_store.remove;
  if (!stmt) return;
  if (!bind_text(stmt, 1, key)) {
    sqlite3_clear_bindings(stmt);
    return;
  }
  run(stmt, "removeItem");
}

void localStorageClear() {
  if (g_store.clear) run(g_store.clear, "clear");
}
