#pragma once
// The few things the engine asks of the host it runs in, where the desktop and the browser differ.
// Each host's sources define them: engine/desktop/DesktopServices.cpp, engine/web/WebServices.cpp.
#include <string>

namespace eng::host {

// False where the program has one thread only (the browser build): work that runs on a thread of
// its own elsewhere takes a single-threaded path.
bool canStartThreads();

// Called after `file` in `folder` was replaced by a rename: make the change durable. The desktop
// flushes the file and then the folder to disk on a thread of its own; the browser writes its data
// folder back to IndexedDB. `replaced` is a descriptor open on the file's previous content (-1
// when there was none), which the host closes: the last close frees that content's blocks, which
// can wait for the disk, so the desktop closes it on its flushing thread.
void persistSave(const std::string& file, const std::string& folder, int replaced);

}  // namespace eng::host
