#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace foundation {

// What the program writes lands in its own files and nowhere else: each file is opened without
// following a link, and a link found in the place of one is moved aside to "<file>.link"
// ("<file>.link.2" and on when that is taken), said once in the system log, what it leads to left
// as it was, content and mode. Nothing here waits for a reader: something other than a plain file in
// a file's place (a FIFO, a folder, a device) is refused unopened.

// Moves a link in `path`'s place aside; false when one stays there.
bool moveLinkAside(const std::string& path);
// Moves aside, unopened, whatever is in `path`'s place and is no plain file: a link as above, a FIFO,
// a folder or a device to "<file>.aside" (".aside.2" and on); false when it stays there.
bool moveAsideUnlessPlainFile(const std::string& path);

// A descriptor to append to the plain file at `path`, made the owner's alone when missing, or -1 with
// errno set. A file that was there before keeps its content; a mode it had that others could use is
// made the owner's alone and said.
int openToAppend(const std::string& path);

// Whether a link in `path`'s place is followed to the folder or file it leads to: only for a folder
// the user names.
enum class LinkUse { notFollowed, followed };

// Leaves a plain file readable and writable by its owner alone, a folder also searchable, and says in
// the system log what mode it had; anything else is left as it is. False when it could not be
// changed, with errno set.
bool tightenToOwner(const std::string& path, LinkUse links = LinkUse::notFollowed);
// The same, said nowhere: for what the program has just made or moved aside itself.
void restrictToOwner(const std::string& path);

// Who may read a file the program writes whole.
enum class FileAccess { ownerOnly, asTheUmaskAllows };

// What becomes of a link in the place of a file written whole: one in the place of the program's own
// file is moved aside; a path the user names is the user's, and a link there is refused, left as it was.
enum class LinkInPlace { movedAside, refused };

// A file written whole under another name beside its place and renamed into it once complete, so
// that a crash leaves either the old file or the new one, never a part of one. Dropped unless
// committed. A file of the owner's alone that replaces one of another mode says what mode it had.
class ReplacingFile {
public:
    ReplacingFile(std::string path, FileAccess access, LinkInPlace link = LinkInPlace::movedAside);
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // Why the file cannot be written, to follow its path in a line ("is not a plain file", "cannot be
    // made (Permission denied)"); none when it can.
    std::optional<std::string> open();
    // False once a write failed; commit() then says why.
    bool write(std::string_view bytes);
    std::optional<std::string> commit();

private:
    void drop();

    const std::string path_;
    const FileAccess access_;
    const LinkInPlace link_;
    std::string temporary_;
    int fd_ = -1;
    int error_ = 0;
};

// Removes the new files that ReplacingFiles of `path` cut off before their rename left beside it (the
// user's own plain files of that name alone), each said in the system log. Only while no replacement
// of `path` can be under way.
void removeCutOffReplacements(const std::string& path);

// The whole of `contents` put in `path` by a ReplacingFile; why not, if it was not.
std::optional<std::string> replaceFile(const std::string& path, std::string_view contents, FileAccess access,
                                       LinkInPlace link = LinkInPlace::movedAside);

} // namespace foundation
