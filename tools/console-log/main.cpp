// Copies its standard input into the file it names, bounded as the program's own log files are (see
// ConsoleLog): what scripts/run keeps of the program's console.
//
//   console-log FILE

#include "ConsoleLog.h"

#include <cerrno>
#include <csignal>
#include <cstdio>

#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: console-log FILE\n");
        return 2;
    }
    // Ctrl-C reaches the program too, which still writes while it ends: the copy ends with its output.
    std::signal(SIGINT, SIG_IGN);
    console_log::ConsoleLog log(argv[1], console_log::ConsoleLog::FILE_BYTES, console_log::ConsoleLog::LINE_BYTES);
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t count = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (count == 0 || (count < 0 && errno != EINTR))
            break;
        if (count > 0)
            log.take({buffer, static_cast<size_t>(count)});
    }
    log.finish();
    return 0;
}
