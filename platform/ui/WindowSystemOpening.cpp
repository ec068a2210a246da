/*
 * While an instance lives, Qt's messages go to hold. Non-fatal ones are kept, under a mutex, in
 * one process-wide list; a fatal one prints a single line giving the reason and ends the process
 * with status 1. The destructor restores the earlier handler and replays the kept messages to it
 * with their categories.
 */
#include "ui/WindowSystemOpening.h"

#include "foundation/Console.h"
#include "foundation/LogText.h"

#include <QString>

#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

namespace ui {
namespace {

// How long the line gets to reach a console that does not read.
constexpr double FINAL_WORDS_PATIENCE = 0.4;

struct HeldMessage {
    QtMsgType type;
    std::string category;
    QString text;
};

struct Held {
    std::mutex mutex;
    std::vector<HeldMessage> messages;
};

Held& held()
{
    static Held shared;
    return shared;
}

// The window system's own words on what failed, else Qt's closing message, on one line.
std::string reasonFor(const QString& fatal, const std::vector<HeldMessage>& messages)
{
    // Joins the qt.qpa messages with "; ", so "a" and "b" give "a; b". When there are none, Qt's
    // fatal text is used alone.
    QString reason;
    for (const HeldMessage& message : messages)
        if (message.category.starts_with("qt.qpa"))
            reason += (reason.isEmpty() ? "" : "; ") + message.text.simplified();
    return foundation::escapedLogText((reason.isEmpty() ? fatal.simplified() : reason).toStdString());
}

void hold(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    std::lock_guard lock(held().mutex);
    if (type != QtFatalMsg) {
        held().messages.push_back({type, context.category ? context.category : "", text});
        return;
    }
    foundation::Console::standardError().write("The window system cannot be opened (" + reasonFor(text, held().messages) +
                                               "); the program does not start.\n");
    foundation::Console::finishStandardOutputs(FINAL_WORDS_PATIENCE);
    // _Exit skips static destructors and exit handlers.
    std::_Exit(1);
}

} // namespace

WindowSystemOpening::WindowSystemOpening() : previous_(qInstallMessageHandler(hold)) {}

WindowSystemOpening::~WindowSystemOpening()
{
    qInstallMessageHandler(previous_);
    std::vector<HeldMessage> messages;
    {
        std::lock_guard lock(held().mutex);
        // The messages are swapped out under the lock and replayed outside it; with no earlier
        // handler they are dropped.
        messages.swap(held().messages);
    }
    if (!previous_)
        return;
    for (const HeldMessage& message : messages)
        previous_(message.type, QMessageLogContext(nullptr, 0, nullptr, message.category.c_str()), message.text);
}

} // namespace ui
