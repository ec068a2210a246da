#pragma once

#include <string>

#include <sys/stat.h>

namespace testing_support {

// The permission bits of the entry itself (a link is not followed); 0 when it is missing.
inline mode_t modeOf(const std::string& path)
{
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

// The most open umask, put back when the test ends.
class ScopedOpenUmask {
public:
    ScopedOpenUmask() : saved_(::umask(0)) {}
    ~ScopedOpenUmask() { ::umask(saved_); }
    ScopedOpenUmask(const ScopedOpenUmask&) = delete;
    ScopedOpenUmask& operator=(const ScopedOpenUmask&) = delete;

private:
    mode_t saved_;
};

} // namespace testing_support
