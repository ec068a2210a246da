/*
 * Installs a Qt message handler that formats each message with Qt's message pattern and writes it,
 * escaped, as one line to the console's standard error.
 */
#include "foundation/QtMessages.h"

#include "foundation/Console.h"
#include "foundation/LogText.h"

#include <QMessageLogContext>
#include <QString>

#include <string>

namespace foundation {
namespace {

void writeToTheConsole(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    Console::standardError().write(escapedLogText(qFormatLogMessage(type, context, message).toStdString()) + "\n");
}

} // namespace

void sendQtMessagesToTheConsole()
{
    // Process-wide, this replaces any handler installed before, and the earlier one is not kept or
    // called.
    qInstallMessageHandler(writeToTheConsole);
}

} // namespace foundation
