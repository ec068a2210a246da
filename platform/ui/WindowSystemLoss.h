#pragma once

#include <QtGlobal>

#include <functional>

namespace ui {

// Qt ends the process with `exit`, status 1, when the window system's connection breaks under the
// main loop (the X server died), saying so in a warning first: no end of the program's runs, and its
// other threads run on while the objects they use are destroyed. While one of these lives, that
// warning, passed on as every other message to the handler before it, then calls `heard` on the main
// loop's thread, which ends the process itself.
class WindowSystemLoss {
public:
    explicit WindowSystemLoss(std::function<void()> heard);
    ~WindowSystemLoss();
    WindowSystemLoss(const WindowSystemLoss&) = delete;
    WindowSystemLoss& operator=(const WindowSystemLoss&) = delete;

private:
    const std::function<void()> heard_;
    QtMessageHandler previous_;
};

} // namespace ui
