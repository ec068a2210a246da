#pragma once

namespace foundation {

// Qt's own messages (its platform plugins' warnings, say) go on one escaped line each to the
// standard error through the program's console, so that they never wait for its reader either.
void sendQtMessagesToTheConsole();

} // namespace foundation
