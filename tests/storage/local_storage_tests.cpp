// The store under scripts' localStorage: records are kept byte for byte
// (keys and values never become SQL), survive closing the file, a file that
// cannot be opened is one logged line and an empty store, and a write that
// another connection keeps out past the wait fails and says why.

#include <gtest/gtest.h>

#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "base/Log.h"
#include "storage/LocalStorage.h"

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

// Drives the key-value store through its free functions, on a database file in a temporary folder.
// Those functions take no handle, so there is one current store: a test opens it with
// localStorageInit(), and localStorageFree() or TearDown closes it. Reads mostly go through get(),
// which turns a missing key into a marker text. Failures are seen either as lines caught in logged
// or as the error text handed to the caller, and two tests open the file with a second SQLite
// connection to look behind the interface.
class LocalStorage : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs that run at the same time out of each other's folders.
    dir = fs::temp_directory_path() / ("mx_storage_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    path = (dir / "jsb.sqlite").string();
    // The sink holds a pointer to this fixture, so TearDown must take it out before the fixture is
    // destroyed.
    mirel2d::setLogSink([this](const std::string& line) { logged.push_back(line); });
  }
  void TearDown() override {
    // Closes the database before its folder is deleted. The busy wait outlives a single test, so
    // it is set back to 0 here.
    localStorageFree();
    localStorageSetBusyWait(0);
    mirel2d::setLogSink(nullptr);
    fs::remove_all(dir);
  }
  static std::string get(const std::string& key, bool* found = nullptr) {
    std::string value = "<absent>";
    bool ok = localStorageGetItem(key, &value);
    // Tells a missing key from one whose stored value happens to be the marker text.
    if (found) *found = ok;
    return ok ? value : "<absent>";
  }

  fs::path dir;
  std::string path;
  std::vector<std::string> logged;
};

// Literals with a NUL inside carry the s suffix, which keeps their full length; a plain literal
// would stop at the first NUL and turn the key a, NUL, b into just a.
const struct {
  const char* name;
  std::string key, value;
} kRecords[] = {
    {"plain", "n", "5"},
    {"empty key", "", "empty key's value"},
    {"empty value", "k", ""},
    {"NUL inside", "a\0b"s, "x\0y\0"s},
    {"NUL key differs from its prefix", "a", "just a"},
    {"SQL in the key", "'); DROP TABLE data;--", "still here"},
    {"SQL in the value", "q", "x'); DELETE FROM data; --"},
    {"quotes and percent", "\"%s%d'", "'\"%n"},
    {"UTF-8", "clé ✓", "värde 🎵"},
};

TEST_F(LocalStorage, KeepsEveryRecordLiterally) {
  localStorageInit(path);
  // All records are written before one is read, so two keys that wrongly fell together would show
  // up as an overwritten value.
  for (const auto& r : kRecords) localStorageSetItem(r.key, r.value);
  for (const auto& r : kRecords) EXPECT_EQ(get(r.key), r.value) << r.name;
  EXPECT_EQ(get("missing"), "<absent>");
  // This key is two bytes long, a and NUL, and so matches neither the stored one-byte key nor the
  // three-byte one.
  EXPECT_EQ(get("a\0"s), "<absent>") << "a key is its whole bytes";

  // Closed and opened again: the same records, the table intact.
  localStorageFree();
  EXPECT_EQ(get("n"), "<absent>") << "a closed store is empty";
  localStorageInit(path);
  for (const auto& r : kRecords) EXPECT_EQ(get(r.key), r.value) << r.name;
  // The message is evaluated only if the check fails, so front() is not reached on an empty list.
  EXPECT_TRUE(logged.empty()) << logged.front();
}

TEST_F(LocalStorage, ReplacesRemovesAndClears) {
  localStorageInit(path);
  localStorageSetItem("k", "one");
  localStorageSetItem("k", "two");
  EXPECT_EQ(get("k"), "two");
  localStorageSetItem("other", "3");
  localStorageRemoveItem("k");
  // Removing a key that does not exist is no error and leaves the other records alone.
  localStorageRemoveItem("never there");
  EXPECT_EQ(get("k"), "<absent>");
  EXPECT_EQ(get("other"), "3");
  localStorageClear();
  EXPECT_EQ(get("other"), "<absent>");
}

TEST_F(LocalStorage, TheFileHoldsOneTableOfTextRecords) {
  localStorageInit(path);
  localStorageSetItem("'); DROP TABLE data;--", "v");
  // When its last connection closes, SQLite moves the write-ahead log into the main file, so the
  // read-only connection finds the record there.
  localStorageFree();
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* stmt = nullptr;
  // Indexes are listed under another type, so the one SQLite makes for the primary key does not
  // add a row.
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT sql FROM sqlite_master WHERE type = 'table'", -1, &stmt, nullptr),
            SQLITE_OK);
  std::vector<std::string> schema;
  while (sqlite3_step(stmt) == SQLITE_ROW)
    schema.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
  sqlite3_finalize(stmt);
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT key, value, typeof(key) FROM data", -1, &stmt, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
  // SQLite owns the column text and drops it on finalize, so it is compared before that call.
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "'); DROP TABLE data;--");
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2)), "text");
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  ASSERT_EQ(schema.size(), 1u);
  // SQLite keeps the text of the definition, so even a changed column type or spacing would be
  // noticed here.
  EXPECT_EQ(schema[0], "CREATE TABLE data(key TEXT PRIMARY KEY, value TEXT)");
}

TEST_F(LocalStorage, AStoreThatCannotBeOpenedLogsOnceAndKeepsNothing) {
  const struct {
    const char* name;
    std::string path;
  } cases[] = {
      {"a folder", dir.string()},
      {"in a missing folder", (dir / "no" / "such" / "jsb.sqlite").string()},
      {"not a database", (dir / "garbage.sqlite").string()},
  };
  // 4096 bytes without SQLite's file header. The temporary stream closes at the end of this
  // statement, before the loop opens the file.
  std::ofstream((dir / "garbage.sqlite").string()) << std::string(4096, 'x');
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Emptied for each case, so the single line expected below covers the open and the four calls
    // after it.
    logged.clear();
    localStorageInit(c.path);
    localStorageSetItem("k", "v");
    EXPECT_EQ(get("k"), "<absent>");
    localStorageRemoveItem("k");
    localStorageClear();
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("cannot open"), std::string::npos) << logged[0];
  }
  // A good file after a bad one works again.
  localStorageInit(path);
  localStorageSetItem("k", "v");
  EXPECT_EQ(get("k"), "v");
}

// Another connection holds the file's write lock (as a second process of the
// game would, for longer than the wait): writes fail with the reason, reads
// go on (write-ahead log), and once the lock goes everything works again.
TEST_F(LocalStorage, AWriteKeptOutPastTheWaitFailsAndSaysWhy) {
  localStorageInit(path);
  ASSERT_TRUE(localStorageSetItem("kept", "before"));
  // In milliseconds: how long a write waits for the lock before it gives up.
  localStorageSetBusyWait(150);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open_v2(path.c_str(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
  sqlite3_stmt* mode = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(other, "PRAGMA journal_mode", -1, &mode, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(mode), SQLITE_ROW);
  // The journal mode is stored in the file, so a second connection sees what the store has set.
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(mode, 0)), "wal");
  sqlite3_finalize(mode);
  // With a write-ahead log this shuts out other writers but not readers. The inserted row stays
  // invisible to the store until the commit below.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE; INSERT INTO data VALUES ('theirs', 'x')", nullptr, nullptr, nullptr),
            SQLITE_OK);

  const struct {
    const char* name;
    std::function<bool(std::string*)> call;
  } writes[] = {
      {"setItem", [](std::string* e) { return localStorageSetItem("k", "v", e); }},
      {"removeItem", [](std::string* e) { return localStorageRemoveItem("kept", e); }},
      {"clear", [](std::string* e) { return localStorageClear(e); }},
  };
  for (const auto& w : writes) {
    SCOPED_TRACE(w.name);
    std::string error;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(w.call(&error));
    // Only the lower bound is checked, since the upper one would depend on how busy the machine
    // is.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(150)) << "it waited its turn";
    EXPECT_NE(error.find("locked"), std::string::npos) << error;
  }
  std::string value, error;
  EXPECT_TRUE(localStorageGetItem("kept", &value, &error)) << error;
  EXPECT_EQ(value, "before");
  // The failed setItem left nothing behind. False with an empty error means the key is absent; a
  // failed read would fill in the text.
  EXPECT_FALSE(localStorageGetItem("k", &value, &error));
  EXPECT_EQ(error, "") << "absent, not failed";
  EXPECT_TRUE(logged.empty()) << "the caller reports: " << logged.front();

  ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  EXPECT_TRUE(localStorageSetItem("k", "v"));
  EXPECT_EQ(get("k"), "v");
  EXPECT_EQ(get("theirs"), "x");
  // The remove and the clear that were kept out must not have taken effect later.
  EXPECT_EQ(get("kept"), "before");
}

// A store that could not be opened keeps nothing, and says so to a writer.
TEST_F(LocalStorage, AStoreThatCannotBeOpenedRefusesWrites) {
  localStorageInit(dir.string());
  std::string error;
  EXPECT_FALSE(localStorageSetItem("k", "v", &error));
  EXPECT_NE(error.find("could not be opened"), std::string::npos) << error;
  // Removing and clearing succeed on a store that never opened, since the record is absent either
  // way. Only a set would lose data, so only it reports failure.
  EXPECT_TRUE(localStorageRemoveItem("k", &error)) << "nothing to remove";
  EXPECT_TRUE(localStorageClear(&error));
}

}  // namespace
