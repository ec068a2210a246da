#include "support/FilePermissions.h"
#include "support/ScopedEnvironment.h"

#include "foundation/StandardLocations.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using testing_support::modeOf;
using testing_support::ScopedOpenUmask;

class StandardLocationsTest : public ::testing::Test {
protected:
    std::string path(const std::string& relative) const { return root.path().toStdString() + "/" + relative; }
    static void write(const std::string& file, mode_t mode)
    {
        std::ofstream(file) << "kept\n";
        ASSERT_EQ(::chmod(file.c_str(), mode), 0);
    }

    QTemporaryDir root;
    testing_support::ScopedEnvironment environment;
    const ScopedOpenUmask openUmask;
};

TEST_F(StandardLocationsTest, EveryFolderMadeOnTheWayIsTheUsersAlone)
{
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::optional<std::string>>> variables;
        std::vector<std::string> made;
    };
    const Case cases[] = {
        {"the user's home locations",
         {{"HOME", path("home")}, {"XDG_DATA_HOME", std::nullopt}, {"XDG_CONFIG_HOME", std::nullopt}},
         {"home", "home/.local", "home/.local/share", "home/.local/share/com.tolvane.control", "home/.config",
          "home/.config/com.tolvane.control"}},
        {"the named base folders",
         {{"XDG_DATA_HOME", path("xdg/data")}, {"XDG_CONFIG_HOME", path("xdg/config")}},
         {"xdg", "xdg/data", "xdg/data/com.tolvane.control", "xdg/config", "xdg/config/com.tolvane.control"}},
        {"the data folder's override", {{"TOLVANE_DATA_DIR", path("data/of/the/program")}},
         {"data", "data/of", "data/of/the", "data/of/the/program"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::ScopedEnvironment caseEnvironment;
        caseEnvironment.set("TOLVANE_DATA_DIR", std::nullopt);
        for (const auto& [name, value] : c.variables)
            caseEnvironment.set(name, value);
        foundation::documentsDirectory();
        foundation::userDefaultsFilePath();
        for (const std::string& folder : c.made)
            EXPECT_EQ(modeOf(path(folder)), 0700u) << folder;
    }
}

TEST_F(StandardLocationsTest, AtStartWhatAnEarlierRunLeftOpenBecomesTheUsersAlone)
{
    const std::string data = path("data");
    ASSERT_EQ(::mkdir(data.c_str(), 0777), 0);
    ASSERT_EQ(::mkdir((data + "/ELCLog").c_str(), 0755), 0);
    write(data + "/logging_260301.log", 0644);
    write(data + "/ELCLog/elclog_260301.log", 0666);
    write(data + "/Documents_car.png", 0664);
    write(path("elsewhere"), 0644);
    ASSERT_EQ(::symlink(path("elsewhere").c_str(), (data + "/link").c_str()), 0);
    environment.set("TOLVANE_DATA_DIR", data);

    EXPECT_EQ(foundation::prepareProgramFolders(), std::nullopt);
    const std::vector<std::pair<std::string, mode_t>> expected = {
        {data, 0700},
        {data + "/ELCLog", 0700},
        {data + "/logging_260301.log", 0600},
        {data + "/ELCLog/elclog_260301.log", 0600},
        {data + "/Documents_car.png", 0600},
        {path("elsewhere"), 0644},
    };
    for (const auto& [entry, mode] : expected)
        EXPECT_EQ(modeOf(entry), mode) << entry;
}

TEST_F(StandardLocationsTest, ADataFolderThatIsNotTheUsersOwnFolderIsRefused)
{
    write(path("a file"), 0600);
    ASSERT_EQ(::mkdir(path("theirs").c_str(), 0700), 0);
    const bool canGiveAway = ::chown(path("theirs").c_str(), 65534, 65534) == 0;
    struct Case {
        std::string folder;
        std::string refusal;
    };
    std::vector<Case> cases = {
        {path("a file"), "The data folder " + path("a file") + " is not a folder; the program does not start."},
    };
    if (canGiveAway)
        cases.push_back({path("theirs"), "The data folder " + path("theirs") +
                                             " belongs to another user (uid 65534); the program does not start."});
    for (const Case& c : cases) {
        environment.set("TOLVANE_DATA_DIR", c.folder);
        EXPECT_EQ(foundation::prepareProgramFolders(), c.refusal);
    }
}

} // namespace
