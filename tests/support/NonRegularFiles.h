#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace testing_support {

// A FIFO nobody writes to: opening it to read would wait for a writer for ever.
inline void makeFifo(const std::string& path)
{
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0) << path;
}

// A link to a device that never ends.
inline void linkToDevZero(const std::string& path)
{
    std::filesystem::create_symlink("/dev/zero", path);
}

// A file of `size` bytes that takes no room on the disk.
inline void makeSparseFile(const std::string& path, uint64_t size)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0) << path;
    EXPECT_EQ(::ftruncate(fd, static_cast<off_t>(size)), 0) << path;
    ::close(fd);
}

} // namespace testing_support
