#pragma once
// A persistent key/value store in one SQLite file. Keys and values are byte
// strings (UTF-8 from scripts, NUL bytes included). A store that cannot be
// opened logs once and then behaves as an empty store that keeps nothing.

#include <string>

// Opens (creating when needed) the store at fullpath, closing any open one.
void localStorageInit(const std::string& fullpath);
// Closes the store; later calls act on an empty store until the next init.
void localStorageFree();
// Stores value under key, replacing what the key held.
void localStorageSetItem(const std::string& key, const std::string& value);
// True with the value when the key is present.
bool localStorageGetItem(const std::string& key, std::string* outItem);
void localStorageRemoveItem(const std::string& key);
void localStorageClear();
