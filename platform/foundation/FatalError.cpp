#include "foundation/FatalError.h"

#include "foundation/Console.h"

#include <cstdlib>
#include <string>

namespace foundation {

void fatalError(std::string_view message, std::source_location location)
{
    std::string file = location.file_name();
    if (auto slash = file.rfind('/'); slash != std::string::npos)
        file = file.substr(slash + 1);
    fatalError(message, file, static_cast<unsigned>(location.line()));
}

void fatalError(std::string_view message, std::string_view file, unsigned line)
{
    // A console that does not read gets the line for a moment, and holds the end up no longer.
    Console::standardError().write("Fatal error: " + std::string(message) + ": file " + std::string(file) + ", line " +
                                   std::to_string(line) + "\n");
    Console::finishStandardOutputs(0.4);
    std::abort();
}

} // namespace foundation
