#pragma once

#include <string>
#include <string_view>

namespace foundation {

// Text from outside the program (a unit's name, a peer's bytes, a file's contents) made safe for a
// log line: tabs and line breaks separate fields and lines, other control characters can rewrite
// what a terminal shows, and bidirectional controls reorder what a reader sees. Each of them, and
// each byte that is not UTF-8, is written as an escape ("\t", "\n", "\r", "\x1B", "\u{202E}");
// everything else is kept as it is.
void appendEscapedLogText(std::string& out, std::string_view text);
std::string escapedLogText(std::string_view text);

// A value from outside quoted for a message to the user, escaped as above: "garbage". One too long
// to read is cut short as below, and says its length: "xxx...xxx..." (100000 bytes).
std::string quotedLogText(std::string_view text);

// A text too long to read (a path of any length from the environment) cut short at a character's
// start, after its first 60 bytes, and marked so: "xxx...xxx..."; a shorter one as it is.
std::string cutShort(std::string_view text);

} // namespace foundation
