#include "ui/WindowSystemLoss.h"

#include <QString>

#include <atomic>
#include <utility>

namespace ui {
namespace {

// Those of the one that lives, read by whichever thread says something through Qt.
std::atomic<QtMessageHandler> passedOnTo{nullptr};
std::atomic<const std::function<void()>*> heardBy{nullptr};

void listen(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (const QtMessageHandler previous = passedOnTo.load())
        previous(type, context, text);
    // Qt's words for it, the same whichever way the connection broke.
    if (type == QtWarningMsg && text.startsWith(QStringLiteral("The X11 connection broke"))) {
        if (const auto* heard = heardBy.load())
            (*heard)();
    }
}

} // namespace

WindowSystemLoss::WindowSystemLoss(std::function<void()> heard) : heard_(std::move(heard))
{
    heardBy.store(&heard_);
    previous_ = qInstallMessageHandler(listen);
    passedOnTo.store(previous_);
}

WindowSystemLoss::~WindowSystemLoss()
{
    qInstallMessageHandler(previous_);
    heardBy.store(nullptr);
}

} // namespace ui
