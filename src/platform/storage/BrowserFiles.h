#pragma once
// In a browser page the data folder is a memory file system mirrored to the browser's IndexedDB
// (emscripten's IDBFS, mounted by the page's start-up script before main()); a write survives a
// reload only once the mirror has been synced. Persist() asks the page for that sync: one runs at a
// time, and a request during one runs another after it, so the last write is always carried. Outside
// a browser it does nothing: files there are on disk already.
namespace Engine::BrowserFiles {

void Persist();

} // namespace Engine::BrowserFiles
