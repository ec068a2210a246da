/*
 * Forwards text to the Console objects for standard output and standard error.
 */
#include "foundation/StandardOutput.h"

#include "foundation/Console.h"

namespace foundation {

void writeToStandardOutput(std::string_view text)
{
    Console::standardOutput().write(text);
}

void writeToStandardError(std::string_view text)
{
    Console::standardError().write(text);
}

} // namespace foundation
