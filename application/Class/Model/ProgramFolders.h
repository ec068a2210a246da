#pragma once

#include "foundation/StandardLocations.h"

namespace tolvane::app {

// What the program makes in its data folder, as the start checks and tightens it: the history store
// with its journal and the copies of it kept aside, the log files and the closed logger's folder.
foundation::ProgramFolderContents programFolderContents();

} // namespace tolvane::app
