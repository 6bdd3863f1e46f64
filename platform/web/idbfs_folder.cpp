#include "platform/web/idbfs_folder.h"

#include <emscripten/emscripten.h>

namespace semailles::platform {

// One copy at a time (IndexedDB copies overlapping each other may land in any order); the changes
// made meanwhile go in one more copy after it.
EM_JS(void, syncDataFolder, (), {
    const state = Module.semaillesSync || (Module.semaillesSync = {running : false, again : false});
    if (state.running) {
        state.again = true;
        return;
    }
    const run = () => {
        state.running = true;
        FS.syncfs(false, (error) => {
            if (error) console.error("semailles: the data could not be kept in IndexedDB: " + error);
            state.running = false;
            if (state.again) {
                state.again = false;
                run();
            } else if (Module.onDataKept) {
                Module.onDataKept();
            }
        });
    };
    run();
});

void persistBrowserData() { syncDataFolder(); }

} // namespace semailles::platform
