/*
 * Tests the accessory manager that treats each listening socket in a folder as a connected unit,
 * on virtual time with a receive loop for session input. ListeningUnitSocket plays a unit
 * listening at its serial plus .sock. makeManager registers for notices and records each arrival
 * as +serial and each departure as -serial. The other helpers open a session, have the unit accept
 * it, schedule its input on the receive loop, and read until the end after a hang-up. Tests cover
 * discovery, description files, the power file, which folders are refused, and when a failed
 * connect or an ended connection counts as a departure.
 */
#include "support/CapturingSystemLog.h"
#include "support/ListeningUnitSocket.h"

#include "accessory/LocalSocketAccessoryManager.h"
#include "foundation/VirtualTime.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using accessory::AccessoryRef;
using accessory::LocalSocketAccessoryManager;
using foundation::VirtualTime;

constexpr const char* kProtocol = "com.tolvane.control.protocol1";

using ListeningUnit = testing_support::ListeningUnitSocket;

class LocalSocketAccessoryManagerTest : public ::testing::Test {
protected:
    // Registers before subscribing, and keeps the subscriptions in the fixture so they stay alive
    // for the whole test; notices collects them in arrival order.
    std::shared_ptr<LocalSocketAccessoryManager> makeManager()
    {
        auto manager = std::make_shared<LocalSocketAccessoryManager>(directory(), kProtocol);
        manager->registerForLocalNotifications();
        subscriptions.push_back(manager->accessoryDidConnect().sink(
            [this](const AccessoryRef& accessory) { notices.push_back("+" + accessory->serialNumber()); }));
        subscriptions.push_back(manager->accessoryDidDisconnect().sink(
            [this](const AccessoryRef& accessory) { notices.push_back("-" + accessory->serialNumber()); }));
        return manager;
    }
    std::string directory() const { return folder.path().toStdString(); }
    // A session to the manager's first unit, taken by the unit and read on the receive loop.
    accessory::SessionRef openedAndAccepted(LocalSocketAccessoryManager& manager, ListeningUnit& unit)
    {
        // Always the first listed accessory; at throws if none is listed, which fails the test.
        auto session = manager.openSession(manager.connectedAccessories().at(0), kProtocol);
        EXPECT_NE(session, nullptr);
        // The unit takes the connection before the input is scheduled, so the session's socket is
        // paired with a real peer.
        EXPECT_TRUE(unit.accept());
        // The session is captured by value, so it lives until the posted task runs on the receive
        // loop.
        receiveLoop->post([&, session] {
            session->inputStream()->schedule(*receiveLoop);
            session->inputStream()->open();
        });
        time.runUntilIdle();
        return session;
    }
    void readToTheEnd(const accessory::SessionRef& session)
    {
        uint8_t buffer[16];
        // One read of up to 16 bytes on the loop the input is scheduled on; after a hang-up this
        // read meets end of file, and the tests below see the departure only after it.
        receiveLoop->post([&] { session->inputStream()->read(buffer, sizeof(buffer)); });
        time.runUntilIdle();
    }
    accessory::SessionRef sessionTheUnitHangsUp(LocalSocketAccessoryManager& manager, ListeningUnit& unit)
    {
        // Order matters: open and accept, then the unit hangs up, the loops run, and only then is
        // the end read.
        auto session = openedAndAccepted(manager, unit);
        unit.hangUp();
        time.runUntilIdle();
        readToTheEnd(session);
        return session;
    }
    // Serials in the order connectedAccessories gives them, for whole-list comparisons.
    static std::vector<std::string> serials(const LocalSocketAccessoryManager& manager)
    {
        std::vector<std::string> result;
        for (const auto& accessory : manager.connectedAccessories())
            result.push_back(accessory->serialNumber());
        return result;
    }

    VirtualTime time;
    // Made from time, which is declared just before it.
    std::shared_ptr<foundation::RunLoop> receiveLoop = time.makeLoop("receive");
    QTemporaryDir folder;
    std::vector<std::string> notices;
    std::vector<rx::Cancellable> subscriptions;
};

TEST_F(LocalSocketAccessoryManagerTest, SocketsPresentAtTheStartAreConnectedWithoutNotices)
{
    ListeningUnit unit(directory(), "VIN123");
    // A regular file and a regular file ending in .sock sit beside the real socket; only the
    // listening socket is listed.
    std::ofstream(directory() + "/notes.txt") << "not a socket";
    std::ofstream(directory() + "/fake.sock") << "a file, not a socket";
    auto manager = makeManager();
    time.runUntilIdle();

    // A unit present at construction is listed with its serial taken from the file name, its name
    // defaulting to the serial, and the manager's own protocol, and gives no arrival notice.
    EXPECT_EQ(serials(*manager), (std::vector<std::string>{"VIN123"}));
    const auto accessory = manager->connectedAccessories().front();
    EXPECT_EQ(accessory->name(), "VIN123");
    EXPECT_EQ(accessory->protocolStrings(), (std::vector<std::string>{kProtocol}));
    EXPECT_TRUE(accessory->isConnected());
    EXPECT_TRUE(notices.empty());
}

TEST_F(LocalSocketAccessoryManagerTest, SocketsThatComeAndGoAreArrivalsAndDepartures)
{
    auto manager = makeManager();
    auto unit = std::make_unique<ListeningUnit>(directory(), "A1");
    time.runUntilIdle();
    ASSERT_EQ(serials(*manager), (std::vector<std::string>{"A1"}));
    const auto accessory = manager->connectedAccessories().front();

    // Destroying the unit removes its socket; the accessory object the test kept now reports
    // itself not connected.
    unit.reset();
    time.runUntilIdle();
    EXPECT_TRUE(serials(*manager).empty());
    EXPECT_FALSE(accessory->isConnected());
    EXPECT_EQ(notices, (std::vector<std::string>{"+A1", "-A1"}));
}

TEST_F(LocalSocketAccessoryManagerTest, NoticesAreHeldBackWhileNotRegistered)
{
    auto manager = makeManager();
    // While unregistered the unit is still listed, but no arrival notice is recorded.
    manager->unregisterForLocalNotifications();
    ListeningUnit unit(directory(), "A1");
    time.runUntilIdle();
    EXPECT_EQ(serials(*manager), (std::vector<std::string>{"A1"}));
    EXPECT_TRUE(notices.empty());
}

TEST_F(LocalSocketAccessoryManagerTest, DescriptionFileGivesNameAndProtocolStrings)
{
    // A description file named after the serial supplies the name and the full protocol list.
    std::ofstream(directory() + "/S9.json") << R"({"name": "Unit nine", "protocolStrings": ["com.other.one", ")"
                                            << kProtocol << R"("]})";
    ListeningUnit unit(directory(), "S9");
    auto manager = makeManager();
    const auto accessory = manager->connectedAccessories().at(0);
    EXPECT_EQ(accessory->name(), "Unit nine");
    EXPECT_EQ(accessory->protocolStrings(), (std::vector<std::string>{"com.other.one", kProtocol}));
}

TEST_F(LocalSocketAccessoryManagerTest, SessionConnectsOnlyForAnOfferedProtocol)
{
    ListeningUnit unit(directory(), "A1");
    auto manager = makeManager();
    const auto accessory = manager->connectedAccessories().at(0);

    // A protocol the accessory does not list gives no session.
    EXPECT_EQ(manager->openSession(accessory, "com.other.protocol"), nullptr);
    const auto session = manager->openSession(accessory, kProtocol);
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(session->accessory(), accessory);
    EXPECT_EQ(session->protocolString(), kProtocol);
    EXPECT_NE(session->inputStream(), nullptr);
    EXPECT_NE(session->outputStream(), nullptr);
}

TEST_F(LocalSocketAccessoryManagerTest, SocketWithNobodyListeningGivesNoSession)
{
    auto unit = std::make_unique<ListeningUnit>(directory(), "A1");
    auto manager = makeManager();
    const auto accessory = manager->connectedAccessories().at(0);
    // The socket disappears after the accessory was listed; log capture starts after this, so only
    // the line from openSession is counted.
    unit.reset();
    testing_support::ScopedSystemLogCapture log;
    EXPECT_EQ(manager->openSession(accessory, kProtocol), nullptr);
    EXPECT_EQ(log->lines(), (std::vector<std::string>{"The unit at " + directory() +
                                                      "/A1.sock cannot be reached (No such file or directory); it is not linked."}));
}

// A unit that listens and never takes a connection held the main loop in the connect for as long as
// it listened: the program froze, deaf to stop signals.
TEST_F(LocalSocketAccessoryManagerTest, AUnitThatTakesNoConnectionGivesNoSessionAtOnceSaidOnceUntilItTakesOne)
{
    ListeningUnit unit(directory(), "A1");
    unit.fillTheQueue();
    auto manager = makeManager();
    const auto accessory = manager->connectedAccessories().at(0);
    testing_support::ScopedSystemLogCapture log;
    const std::string said = "The unit at " + directory() + "/A1.sock takes no connection (its queue is full); it is not linked.";

    // Two refused attempts while the queue stays full give a single log line.
    EXPECT_EQ(manager->openSession(accessory, kProtocol), nullptr);
    EXPECT_EQ(manager->openSession(accessory, kProtocol), nullptr);
    EXPECT_EQ(log->lines(), (std::vector<std::string>{said}));

    ASSERT_TRUE(unit.accept());
    // Once the unit has taken a connection, a session is made again; filling the queue afterwards
    // logs the same line a second time.
    EXPECT_NE(manager->openSession(accessory, kProtocol), nullptr);
    unit.fillTheQueue();
    EXPECT_EQ(manager->openSession(accessory, kProtocol), nullptr);
    EXPECT_EQ(log->lines(), (std::vector<std::string>{said, said}));
}

TEST_F(LocalSocketAccessoryManagerTest, ConnectionEndedByTheUnitIsADepartureUntilTheSocketIsMadeAnew)
{
    auto unit = std::make_unique<ListeningUnit>(directory(), "A1");
    auto manager = makeManager();
    // The unit hanging up is a departure: the list is emptied and the session's accessory is no
    // longer connected.
    const auto session = sessionTheUnitHangsUp(*manager, *unit);
    EXPECT_TRUE(serials(*manager).empty());
    EXPECT_FALSE(session->accessory()->isConnected());
    EXPECT_EQ(notices, (std::vector<std::string>{"-A1"}));

    // Reset first, so the old socket is gone before a new one is bound at the same path; the new
    // socket is an arrival with a different connectionID.
    unit.reset();
    unit = std::make_unique<ListeningUnit>(directory(), "A1");
    time.runUntilIdle();
    EXPECT_EQ(serials(*manager), (std::vector<std::string>{"A1"}));
    EXPECT_EQ(notices, (std::vector<std::string>{"-A1", "+A1"}));
    EXPECT_NE(manager->connectedAccessories().at(0)->connectionID(), session->accessory()->connectionID());
}

// A unit that hung up and listens on, as one whose link was taken by another connection, is back
// in reach a second later: a new accessory that a session reaches again.
TEST_F(LocalSocketAccessoryManagerTest, AUnitThatHungUpAndListensOnIsBackInReachASecondLater)
{
    ListeningUnit unit(directory(), "A1");
    auto manager = makeManager();
    const auto session = sessionTheUnitHangsUp(*manager, unit);

    // At 0.9 seconds the unit, still listening, is not yet back; 0.1 more seconds, one second in
    // all, brings it back as a new accessory.
    time.advance(0.9);
    EXPECT_TRUE(serials(*manager).empty());
    EXPECT_EQ(notices, (std::vector<std::string>{"-A1"}));

    time.advance(0.1);
    ASSERT_EQ(serials(*manager), (std::vector<std::string>{"A1"}));
    EXPECT_EQ(notices, (std::vector<std::string>{"-A1", "+A1"}));
    const auto back = manager->connectedAccessories().at(0);
    EXPECT_NE(back->connectionID(), session->accessory()->connectionID());
    EXPECT_NE(manager->openSession(back, kProtocol), nullptr);
    // The unit takes the new connection, showing the session reached it.
    EXPECT_TRUE(unit.accept());
}

// A reopen at once after a close: the phone's newer session replaces the older one at the unit,
// and the older one's end, read after that, is no departure; the newer one's end still is.
TEST_F(LocalSocketAccessoryManagerTest, TheEndOfAConnectionAlreadyReplacedByANewerSessionIsNoDeparture)
{
    ListeningUnit unit(directory(), "A1");
    auto manager = makeManager();
    const auto accessory = manager->connectedAccessories().at(0);
    const auto older = openedAndAccepted(*manager, unit);
    const auto newer = openedAndAccepted(*manager, unit);

    // Ending the older session, which the newer one replaced, leaves the accessory listed and
    // connected, with no notice.
    readToTheEnd(older);
    EXPECT_EQ(serials(*manager), (std::vector<std::string>{"A1"}));
    EXPECT_TRUE(accessory->isConnected());
    EXPECT_TRUE(notices.empty());

    // The unit hangs up on the newer session; reading its end is the single departure.
    unit.hangUp();
    time.runUntilIdle();
    readToTheEnd(newer);
    EXPECT_TRUE(serials(*manager).empty());
    EXPECT_FALSE(accessory->isConnected());
    EXPECT_EQ(notices, (std::vector<std::string>{"-A1"}));
}

TEST_F(LocalSocketAccessoryManagerTest, BluetoothPowerFollowsTheFolderAndTakesTheUnitsAlong)
{
    ListeningUnit unit(directory(), "A1");
    auto manager = makeManager();
    std::vector<bt::PowerState> states;
    // Only changes are recorded, not the starting state, so the expected list holds just the off
    // and the on.
    subscriptions.push_back(manager->bluetoothPower()->stateChanges().sink([&](bt::PowerState s) { states.push_back(s); }));
    EXPECT_EQ(manager->bluetoothPower()->state(), bt::PowerState::poweredOn);
    const auto accessory = manager->connectedAccessories().at(0);

    // Writing poweredOff to the power file turns power off, takes every unit away, and refuses a
    // session even to an accessory the test still holds.
    std::ofstream(directory() + "/bluetooth-power") << "poweredOff\n";
    time.runUntilIdle();
    EXPECT_EQ(manager->bluetoothPower()->state(), bt::PowerState::poweredOff);
    EXPECT_TRUE(serials(*manager).empty());
    EXPECT_EQ(manager->openSession(accessory, kProtocol), nullptr);

    // Turning power back on relists the unit that is still listening, recorded as an arrival.
    std::ofstream(directory() + "/bluetooth-power") << "poweredOn\n";
    time.runUntilIdle();
    EXPECT_EQ(serials(*manager), (std::vector<std::string>{"A1"}));
    EXPECT_EQ(states, (std::vector<bt::PowerState>{bt::PowerState::poweredOff, bt::PowerState::poweredOn}));
    EXPECT_EQ(notices, (std::vector<std::string>{"-A1", "+A1"}));
}

// A user other than the one running the tests, as some other local user would be.
constexpr uid_t kOtherUser = 65534;

TEST_F(LocalSocketAccessoryManagerTest, AMissingFolderIsMadeForTheUserAlone)
{
    // Two folder levels are missing; the manager makes them with permission bits 0700 and records
    // no refusal.
    const std::string nested = directory() + "/runtime/tolvane-accessories";
    auto manager = std::make_shared<LocalSocketAccessoryManager>(nested, kProtocol);

    struct stat status {};
    ASSERT_EQ(::stat(nested.c_str(), &status), 0);
    // The 0777 mask keeps only the permission bits of st_mode.
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    EXPECT_EQ(manager->refusal(), std::nullopt);
}

TEST_F(LocalSocketAccessoryManagerTest, AFolderOthersCanWriteOrOwnIsRefusedAndLinksNothing)
{
    struct Case {
        const char* what;
        mode_t mode;
        bool otherOwner;
        const char* reason;
    };
    const Case cases[] = {
        {"writable by all", 0777, false, "can be written by other users"},
        {"writable by the group", 0770, false, "can be written by other users"},
        {"another user's", 0700, true, "belongs to another user"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string planted = directory() + "/" + c.what;
        // Made 0700 first, so the unit can bind its socket inside before the mode is changed.
        ASSERT_EQ(::mkdir(planted.c_str(), 0700), 0);
        ListeningUnit unit(planted, "VIN123");
        ASSERT_EQ(::chmod(planted.c_str(), c.mode), 0);
        // Giving a folder to another user needs privilege, so without it that case is reported as
        // skipped and the rest still run.
        if (c.otherOwner && ::chown(planted.c_str(), kOtherUser, kOtherUser) != 0) {
            std::cout << "Skipped: only root can give the folder to another user.\n";
            continue;
        }
        auto manager = std::make_shared<LocalSocketAccessoryManager>(planted, kProtocol);
        time.runUntilIdle();

        // A refused folder lists nothing even though a unit listens in it, and the refusal text
        // names both the reason and that no unit is linked.
        EXPECT_TRUE(manager->connectedAccessories().empty());
        ASSERT_TRUE(manager->refusal().has_value());
        EXPECT_NE(manager->refusal()->find(c.reason), std::string::npos) << *manager->refusal();
        EXPECT_NE(manager->refusal()->find("no unit is linked"), std::string::npos) << *manager->refusal();
    }
}

TEST_F(LocalSocketAccessoryManagerTest, AFolderThatCannotHoldUnitsIsRefusedWithOneLine)
{
    // A socket address holds 107 bytes of path; the shortest unit adds "/x.sock".
    const std::string room(100 - directory().size() - 1, 'r');
    struct Case {
        std::string path;
        // How the line names the folder: one of any length, by its start.
        std::string named;
        const char* reason;
    };
    // Worked example: with a 30-byte directory, room has 69 bytes, so directory plus slash plus
    // room is 100 bytes and the second path is 101; 100 bytes plus /x.sock is the 107 a socket
    // address holds.
    const Case cases[] = {
        {directory() + "/a file", directory() + "/a file", "is not a folder"},
        {directory() + "/" + room + "x", (directory() + "/" + room).substr(0, 60) + "...",
         "is too long for a socket address (101 bytes, at most 100)"},
    };
    // A regular file at the first case's path, so the path exists but is not a folder.
    ASSERT_TRUE(std::ofstream(directory() + "/a file").good());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        testing_support::ScopedSystemLogCapture log;
        auto manager = std::make_shared<LocalSocketAccessoryManager>(c.path, kProtocol);
        time.runUntilIdle();

        // Exactly one log line, and refusal holds that same text.
        ASSERT_EQ(log->lines().size(), 1u);
        EXPECT_EQ(log->lines()[0], "The accessory folder " + c.named + " " + c.reason + "; no unit is linked.");
        EXPECT_EQ(manager->refusal(), log->lines()[0]);
    }
    // The longest folder that fits still links its units.
    const std::string longest = directory() + "/" + room;
    // The 100-byte folder is accepted: its unit is listed at construction and a session to it
    // opens.
    ASSERT_EQ(longest.size(), 100u);
    ASSERT_EQ(::mkdir(longest.c_str(), 0700), 0);
    ListeningUnit unit(longest, "A");
    auto fitting = std::make_shared<LocalSocketAccessoryManager>(longest, kProtocol);
    ASSERT_EQ(serials(*fitting), (std::vector<std::string>{"A"}));
    EXPECT_NE(fitting->openSession(fitting->connectedAccessories().at(0), kProtocol), nullptr);
}

TEST_F(LocalSocketAccessoryManagerTest, AUnitRunningAsAnotherUserIsNotLinked)
{
    // Only root can change its effective user to another, so the test is skipped otherwise.
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can listen as another user";
    // The kernel takes a listening socket's peer credentials from whoever called listen().
    const std::string path = directory() + "/VIN123.sock";
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The address is zero-initialized and at most one byte less than sun_path is copied, so the
    // path stays terminated.
    path.copy(address.sun_path, sizeof(address.sun_path) - 1);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ASSERT_EQ(::seteuid(kOtherUser), 0);
    const int listened = ::listen(fd, 1);
    // Root is restored before listen's result is asserted, so a failed listen cannot end the test
    // while running as the other user.
    ASSERT_EQ(::seteuid(0), 0);
    ASSERT_EQ(listened, 0);

    auto manager = makeManager();
    // The socket file is there, so the unit is listed, but no session is opened to it.
    ASSERT_EQ(serials(*manager), (std::vector<std::string>{"VIN123"}));
    EXPECT_EQ(manager->openSession(manager->connectedAccessories().at(0), kProtocol), nullptr);

    ListeningUnit own(directory(), "OWN1");
    time.runUntilIdle();
    // The second listed accessory; its serial is checked before use so the index cannot point at
    // the wrong unit.
    const auto ownAccessory = manager->connectedAccessories().at(1);
    ASSERT_EQ(ownAccessory->serialNumber(), "OWN1");
    EXPECT_NE(manager->openSession(ownAccessory, kProtocol), nullptr);
    ::close(fd);
}

TEST_F(LocalSocketAccessoryManagerTest, DescriptionsAndThePowerFileAreReadOnlyAsSmallRegularFiles)
{
    struct Case {
        const char* what;
        std::function<void(const std::string& path)> make;
    };
    // A FIFO with no writer and a link to /dev/zero would block or never end if read, so the test
    // finishing is itself part of the check.
    const Case cases[] = {
        {"a FIFO nobody writes to", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
        {"a link to an endless device",
         [](const std::string& path) { std::filesystem::create_symlink("/dev/zero", path); }},
        {"a folder", [](const std::string& path) { std::filesystem::create_directory(path); }},
        {"a file of a megabyte",
         [](const std::string& path) {
             std::ofstream(path) << R"({"name": "Huge", "protocolStrings": [")" << kProtocol << R"("], "pad": ")"
                                 << std::string(1024 * 1024, 'x') << R"("})";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir caseFolder;
        const std::string dir = caseFolder.path().toStdString();
        // The same kind of file is placed at both names, the description and the power file.
        c.make(dir + "/S9.json");
        c.make(dir + "/bluetooth-power");
        ListeningUnit unit(dir, "S9");

        auto manager = std::make_shared<LocalSocketAccessoryManager>(dir, kProtocol);
        time.runUntilIdle();

        // Each unreadable file is ignored: power stays at poweredOn, and the unit keeps its serial
        // as name and the manager's protocol.
        EXPECT_EQ(manager->bluetoothPower()->state(), bt::PowerState::poweredOn);
        ASSERT_EQ(serials(*manager), (std::vector<std::string>{"S9"}));
        EXPECT_EQ(manager->connectedAccessories().at(0)->name(), "S9");
        EXPECT_EQ(manager->connectedAccessories().at(0)->protocolStrings(), (std::vector<std::string>{kProtocol}));
    }
}

} // namespace
