#pragma once

#include <QtGlobal>

namespace ui {

// Qt ends the process when it cannot open the window system (a platform plugin that is missing or
// fails, a display that does not answer). While one of these lives, Qt's messages are held: a fatal
// one ends the run instead with one line on standard error saying why, and status 1; the others are
// passed on as they came once it goes, to the handler before it (the console's, which never waits). Nothing else has started while Qt's application object is made.
class WindowSystemOpening {
public:
    WindowSystemOpening();
    ~WindowSystemOpening();
    WindowSystemOpening(const WindowSystemOpening&) = delete;
    WindowSystemOpening& operator=(const WindowSystemOpening&) = delete;

private:
    QtMessageHandler previous_;
};

} // namespace ui
