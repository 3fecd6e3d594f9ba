#pragma once
// A persistent key/value store in one SQLite file. Keys and values are byte
// strings (UTF-8 from scripts, NUL bytes included). A store that cannot be
// opened logs once and then behaves as an empty store that keeps nothing.
//
// Several processes may share the file (a game started twice): readers and a
// writer work side by side (write-ahead log), and a call that finds the file
// busy waits for its turn, up to kLocalStorageBusyWaitMs, before it fails.
//
// Each call reports a failure: false, with the reason in *error when one is
// given (else in the log). A store that could not be opened holds nothing:
// reading finds nothing and removing succeeds, but storing fails.

#include <string>

constexpr int kLocalStorageBusyWaitMs = 5000;
// Another wait (tests make it short); 0 or less restores the default.
void localStorageSetBusyWait(int milliseconds);

// Opens (creating when needed) the store at fullpath, closing any open one.
void localStorageInit(const std::string& fullpath);
// Closes the store; later calls act on an empty store until the next init.
void localStorageFree();
// Stores value under key, replacing what the key held; true once stored.
bool localStorageSetItem(const std::string& key, const std::string& value, std::string* error = nullptr);
// True with the value when the key is present. False when it is absent (then
// *error is left empty) or when the store could not be read (then *error says why).
bool localStorageGetItem(const std::string& key, std::string* outItem, std::string* error = nullptr);
bool localStorageRemoveItem(const std::string& key, std::string* error = nullptr);
bool localStorageClear(std::string* error = nullptr);
