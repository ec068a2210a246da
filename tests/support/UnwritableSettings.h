#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QString>

#include <functional>
#include <string>
#include <vector>

namespace testing_support {

// One way the settings file stops taking writes for a while, and how it takes them again.
struct UnwritableSettings {
    const char* name;
    std::function<void()> block;
    std::function<void()> unblock;
};

// The ways a settings file at `settingsPath` is refused: its lock held where no run here can judge
// it, and a folder in its place, as a full or read-only disk would refuse it.
inline std::vector<UnwritableSettings> unwritableSettings(const std::string& settingsPath)
{
    const QString file = QString::fromStdString(settingsPath);
    const QString lock = file + ".lock";
    const QString kept = file + ".kept";
    return {
        {"its lock held by a run on another host",
         [lock] {
             QFile held(lock);
             ASSERT_TRUE(held.open(QIODevice::WriteOnly));
             held.write("4242\nTolvaneControl\nelsewhere\n");
         },
         [lock] { ASSERT_TRUE(QFile::remove(lock)); }},
        {"a folder in the file's place",
         [file, kept] {
             if (QFile::exists(file)) {
                 ASSERT_TRUE(QFile::rename(file, kept));
             }
             ASSERT_TRUE(QDir().mkdir(file));
         },
         [file, kept] {
             ASSERT_TRUE(QDir().rmdir(file));
             if (QFile::exists(kept)) {
                 ASSERT_TRUE(QFile::rename(kept, file));
             }
         }},
    };
}

} // namespace testing_support
