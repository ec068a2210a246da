/*
 * Splits a stream that arrives in pieces of any size into lines of at most lineBytes_ bytes and
 * appends the finished ones to the rotating file; the unfinished line waits in pending_ across
 * take calls, cutting_ records that its overflow is being dropped, and finish flushes what is
 * left.
 */
#include "ConsoleLog.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace console_log {

ConsoleLog::ConsoleLog(std::string path, uint64_t fileBytes, size_t lineBytes)
    : path_(std::move(path)), lineBytes_(lineBytes), file_(fileBytes)
{
    std::remove(path_.c_str());
    std::remove(foundation::RotatingLogFile::previousPath(path_).c_str());
}

void ConsoleLog::endLine(std::string& lines)
{
    lines += pending_;
    if (std::exchange(cutting_, false))
        lines += " [the rest of this line was left out]";
    lines += '\n';
    pending_.clear();
}

void ConsoleLog::take(std::string_view text)
{
    // The whole lines of this piece go out in one append.
    std::string lines;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view part = text.substr(0, end);
        if (!cutting_) {
            // pending_ never grows past lineBytes_, so room cannot wrap: with a budget of 4,
            // pending "ab" and part "cdef", only "cd" is kept and cutting_ is set.
            const size_t room = lineBytes_ - pending_.size();
            pending_.append(part.substr(0, std::min(part.size(), room)));
            cutting_ = part.size() > room;
        }
        if (end == std::string_view::npos)
            break;
        endLine(lines);
        text.remove_prefix(end + 1);
    }
    file_.append(path_, lines);
}

void ConsoleLog::finish()
{
    if (pending_.empty() && !cutting_)
        return;
    std::string lines;
    endLine(lines);
    file_.append(path_, lines);
}

} // namespace console_log
