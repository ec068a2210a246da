#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace standalone {

// What breaks the rule of a run's start, none when nothing does: from its start a run whose car was
// told nothing goes through its own wait to its plan alone, on a row without a code, so nothing
// of a run before it comes back. `shown` are the screens the router went to from the start on.
inline std::optional<QString> brokenRunStart(const QStringList& shown, bool planShown, const std::optional<QString>& rowCode)
{
    static const QStringList toThePlan{"requestIdWaiting", "planConfirmation"};
    for (const QString& screen : shown)
        if (!toThePlan.contains(screen))
            return "from its start the run shows " + shown.join(", ") + ", not its wait and its plan alone";
    if (planShown && rowCode && !rowCode->isEmpty())
        return "the run on its plan has its row closed with " + *rowCode;
    return std::nullopt;
}

} // namespace standalone
