#pragma once

#include "foundation/RotatingLogFile.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace console_log {

// What a program prints, kept in a file bounded as the program's own log files are: whole lines go
// to a rotating log file, so the file and its previous one hold the newest lines within twice the
// file budget. A line longer than the line budget keeps its start and a mark, and its rest is left
// out, so a stream without line ends holds no more than that in memory. Each copy starts the file
// (and its previous one) anew.
class ConsoleLog {
public:
    // As each of the program's own log files.
    static constexpr uint64_t FILE_BYTES = 16ull * 1024 * 1024;
    static constexpr size_t LINE_BYTES = 64 * 1024;

    ConsoleLog(std::string path, uint64_t fileBytes, size_t lineBytes);

    // Any piece of the stream, whole lines or not.
    void take(std::string_view text);
    // Keeps an unfinished last line.
    void finish();

private:
    void endLine(std::string& lines);

    const std::string path_;
    const size_t lineBytes_;
    foundation::RotatingLogFile file_;
    std::string pending_;
    // The rest of the pending line is being left out.
    bool cutting_ = false;
};

} // namespace console_log
