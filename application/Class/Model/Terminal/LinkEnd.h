#pragma once

#include "foundation/Clock.h"
#include "foundation/WorkerThread.h"

#include <memory>
#include <vector>

namespace tolvane::app {

// The link and its threads end with the run, before Qt's application object goes: each centre stops
// on its own thread, and the end waits until both threads are joined, `patience` at most, so that no
// link thread runs on while the process ends and one stuck in a task holds the end up no longer. A
// thread still running then is named in the log, and returned.
std::vector<std::shared_ptr<foundation::WorkerThread>> endTheLink(foundation::Seconds patience, const foundation::Clock& clock);

} // namespace tolvane::app
