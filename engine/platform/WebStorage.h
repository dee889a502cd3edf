// The browser build keeps its data folder in memory and mirrors it to the page's IndexedDB; Persist
// starts that copy after a save. Elsewhere files are already on disk and Persist does nothing.
#pragma once

namespace Engine::Platform::WebStorage {

/// Starts copying the data folder to IndexedDB (asynchronous; a copy asked for while one runs follows it).
void Persist();

} // namespace Engine::Platform::WebStorage
