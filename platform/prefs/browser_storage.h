#pragma once
// The browser build keeps its files in memory; the preference store's folder
// is mounted on the browser's IndexedDB (web/pre.js syncs it in before the
// game starts). Each committed write is copied out to IndexedDB so a reload,
// or a closed tab, finds it.

namespace av {

/// Starts copying the store's folder out to IndexedDB (asynchronously; the
/// page runs one copy at a time and another after it when asked meanwhile).
void persist_browser_storage();

}  // namespace av
