#pragma once

#include "foundation/Clock.h"

#include <string>

namespace tolvane::app {

// Closes the run's history row as a stop's end does (L003, unless a reason of the same or a higher
// priority closed it already, the main loop's meanwhile too), on whatever thread calls it, through a
// connection to the store of its own, waiting at most `patience` for another writer of the store:
// for an end whose main loop is held up and never gets to it.
// Only the user's own plain file in the store's place is written, never through a link, and no store
// is made. Says how it went, for a line: "the history row <id> closed", "... closed before", "...
// left open (<why>)", or empty when the store has no such row.
std::string closeTheRunsRowWithoutTheMainLoop(const std::string& storePath, const std::string& runId, foundation::Seconds patience);

} // namespace tolvane::app
