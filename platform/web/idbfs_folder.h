#pragma once

namespace semailles::platform {

// The game's data folder in the browser, kept in IndexedDB. The page's start (web/prelude.js) mounts
// it and loads what it held before main runs; this copies what changed back to IndexedDB.
inline constexpr const char* kBrowserDataFolder = "/data";

// Starts copying the folder to IndexedDB; a change made while a copy runs is copied once it ends.
void persistBrowserData();

} // namespace semailles::platform
