/*
 * Moves files between the in-memory file system and the player through small JavaScript functions
 * that answer 1 or 0. A download is handed over within one call. Picking is split: Pick prepares
 * the folder and opens the picker, a later browser event writes the file and sets
 * Module.plonkettPicked, and TakePicked polls and clears that flag. Outside the browser build all
 * three calls just return false.
 */
#include "engine/platform/WebFiles.h"
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <filesystem>

// The click reaches the game a frame after the player's tap, well inside the browser's user activation,
// which both the download and the picker need.
EM_JS(int, plonkett_offer_download, (const char* path), {
    try {
        const file = UTF8ToString(path);
        // The Blob holds its own copy of the bytes, so the file may change or vanish afterwards.
        const url = URL.createObjectURL(new Blob([FS.readFile(file)]));
        const link = document.createElement('a');
        link.href = url;
        link.download = file.split('/').pop();
        link.style.display = 'none';
        document.body.appendChild(link);
        link.click();
        link.remove();
        // The browser may still be reading the URL after click() returns, so it is released a
        // minute later (60000 ms) rather than at once.
        setTimeout(
            function() { URL.revokeObjectURL(url); }, 60000);
        return 1;
    } catch (e) {
        console.warn('plonkett: the download could not be offered: ' + (e.message || e));
        return 0;
    }
});

EM_JS(int, plonkett_pick_file, (const char* folder, const char* extension), {
    try {
        // Copied into a JavaScript string now, because the change event fires after Pick has
        // returned, when the C pointer may no longer be valid.
        const into = UTF8ToString(folder);
        const input = document.createElement('input');
        input.type = 'file';
        input.accept = UTF8ToString(extension);
        input.style.display = 'none';
        const done = function() {
            input.remove();
        };
        // Cancelling only removes the element; the flag stays unset, so TakePicked reports
        // nothing.
        input.addEventListener('cancel', done);
        input.addEventListener(
            'change', function() {
                const file = input.files && input.files[0];
                done();
                if (!file) return;
                file.arrayBuffer()
                    .then(function(bytes) {
                        // Only the file's own name, never a path of the player's.
                        const path = into + '/' + (file.name.split('/').join('_') || 'picked');
                        // Written before the flag is set, so TakePicked cannot report a file that
                        // is not there yet.
                        FS.writeFile(path, new Uint8Array(bytes));
                        Module.plonkettPicked = path;
                    })
                    .catch(function(e) {
                        console.warn('plonkett: the chosen file could not be read: ' + (e.message || e));
                    });
            });
        document.body.appendChild(input);
        input.click();
        // Means the picker was asked to open, not that a file was chosen.
        return 1;
    } catch (e) {
        console.warn('plonkett: the file picker could not be opened: ' + (e.message || e));
        return 0;
    }
});

EM_JS(int, plonkett_take_picked, (), {
    const picked = Module.plonkettPicked ? 1 : 0;
    Module.plonkettPicked = null;
    return picked;
});
#endif

namespace Engine::Platform::WebFiles {

#ifdef __EMSCRIPTEN__
bool OfferDownload(const std::string& path) {
    return plonkett_offer_download(path.c_str()) != 0;
}

// Deletes `folder` with everything in it, so pass one that holds nothing else. It must exist again
// before the picker opens, since the later write does not create it.
bool Pick(const std::string& folder, const std::string& extension) {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    std::filesystem::create_directories(folder, ec);
    if (ec) return false;
    return plonkett_pick_file(folder.c_str(), extension.c_str()) != 0;
}

bool TakePicked() {
    return plonkett_take_picked() != 0;
}
#else
bool OfferDownload(const std::string&) {
    return false;
}
bool Pick(const std::string&, const std::string&) {
    return false;
}
bool TakePicked() {
    return false;
}
#endif

} // namespace Engine::Platform::WebFiles
