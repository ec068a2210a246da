#pragma once

#include <QProcess>
#include <QString>

namespace standalone {

// Another program's window on the display, brought to the front over the program's window as a
// person switching to another application does; it goes when this does.
class OtherWindow {
public:
    explicit OtherWindow(const QString& display);
    ~OtherWindow();
    OtherWindow(const OtherWindow&) = delete;
    OtherWindow& operator=(const OtherWindow&) = delete;

    // True once the window shows and has been brought to the front.
    bool inFront() const { return inFront_; }

private:
    QProcess window_;
    bool inFront_ = false;
};

} // namespace standalone
