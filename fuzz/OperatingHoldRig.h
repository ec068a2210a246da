/*
 * Runs the application and the framework on virtual time against a vehicle simulated on a local
 * Unix socket. It drives them with touches, lifecycle changes and vehicle frames chosen from
 * fuzzer input, and aborts once the phone encodes a held point it should not send. CheckedCoding
 * routes every encoded frame through OperatingHoldRig::checkSent, which weighs the frame against
 * the fingers, screen and lifecycle state the rig tracks. A rig is built, taken to the operating
 * screen with startOperating, then driven by step. It resets the process-wide container and
 * standard settings, so rigs are made one after another.
 */
#pragma once

#include "application/support/SharedLink.h"

#include "Class/Composition/ModelDataAssembly.h"
#include "Class/Composition/ViewAssembly.h"
#include "Class/Composition/ViewModelAssembly.h"
#include "Class/Model/CarRecordStore.h"
#include "Class/Model/Terminal/TerminalStore.h"
#include "Class/SharedObject/TapEventReceiver.h"
#include "Class/SharedObject/TouchDetectorWindow.h"
#include "Class/TolvaneIntegrationAppHelper.h"
#include "Class/UI/Base/View/BaseUINavigationController.h"
#include "Class/UI/Operating/View/OperatingViewController.h"

#include "ISlideViewModel.h"
#include "Internal/Model/IBluetoothSocketModel.h"
#include "Internal/Model/IDataCodingModel.h"
#include "Internal/Model/IDisplayModel.h"
#include "Internal/Model/ISdkModel.h"
#include "Internal/Model/FrameCutter.h"
#include "Internal/Model/IUserOperationModel.h"
#include "Internal/Model/SLIP.h"
#include "TolvaneFramework.h"
#include "vehicle-sim/OperationMessageReader.h"
#include "vehicle-sim/VehicleMessageWriter.h"

#include "accessory/AccessoryProtocol.h"
#include "accessory/LocalSocketAccessoryManager.h"
#include "bluetooth/BluetoothPower.h"
#include "di/Assembly.h"
#include "foundation/EnumCases.h"
#include "foundation/UserDefaults.h"
#include "foundation/VirtualTime.h"
#include "ui/InteractionPause.h"
#include "ui/StoryboardRegistry.h"
#include "ui/TouchDriver.h"

#include <QDir>
#include <QTemporaryDir>

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace fuzzing {

// The vehicle's end of the local-socket accessory "<serial>.sock": it takes the phone's connection,
// reads whatever the phone wrote and writes the vehicle's frames, never blocking.
class UnitSocket {
public:
    // The socket file left by an earlier run is removed first, so bind does not fail on an
    // existing path; any failure to bind or listen aborts the process.
    UnitSocket(const std::string& directory, const std::string& serial) : path_(directory + "/" + serial + ".sock")
    {
        ::unlink(path_.c_str());
        // Non-blocking, so accept in serve returns at once when the phone has not connected.
        listening_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // At most sizeof(sun_path) - 1 bytes are copied into the zeroed address, so the path stays
        // NUL-terminated even if cut short.
        path_.copy(address.sun_path, sizeof(address.sun_path) - 1);
        if (::bind(listening_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || ::listen(listening_, 4) != 0) {
            std::perror("the unit's socket");
            std::abort();
        }
    }
    ~UnitSocket()
    {
        hangUp();
        ::close(listening_);
        ::unlink(path_.c_str());
    }
    UnitSocket(const UnitSocket&) = delete;
    UnitSocket& operator=(const UnitSocket&) = delete;

    // Takes the phone's newest connection, if it made one, and reads whatever the phone wrote; a
    // connection the phone closed is let go, so that its next one is taken.
    void serve()
    {
        // Each pending connection replaces the one before it, closing it, so only the newest
        // stays.
        for (int fd; (fd = ::accept4(listening_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC)) >= 0;) {
            hangUp();
            connection_ = fd;
        }
        uint8_t buffer[4096];
        ssize_t count = 0;
        // Drains until read gives -1 (nothing more for now) or 0 (the phone closed). With no
        // connection, count stays 0 and hangUp below does nothing.
        while (connection_ >= 0 && (count = ::read(connection_, buffer, sizeof(buffer))) > 0) {
        }
        if (count == 0)
            hangUp();
    }
    // What the phone has not read is dropped once the connection is full or gone, as it is lost
    // between a real unit and a phone that stopped reading.
    void write(const foundation::Bytes& bytes)
    {
        // MSG_NOSIGNAL turns a send on a closed connection into an error return instead of a
        // SIGPIPE that would end the process; partial sends are not retried.
        if (connection_ >= 0)
            (void)::send(connection_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    }

private:
    // The descriptor is set to -1 before it is closed, so a second call closes nothing.
    void hangUp()
    {
        if (connection_ >= 0)
            ::close(std::exchange(connection_, -1));
    }

    std::string path_;
    int listening_ = -1;
    int connection_ = -1;
};

// The framework's codec as the link calls it, with every encoded message handed to a check first.
class CheckedCoding final : public tolvane::IDataCodingModel {
public:
    CheckedCoding(std::shared_ptr<tolvane::IDataCodingModel> codec, std::function<void(const foundation::Bytes&)> check)
        : codec_(std::move(codec)), check_(std::move(check))
    {
    }
    foundation::Bytes encode() override
    {
        foundation::Bytes frame = codec_->encode();
        // The check runs before the frame is handed back, so a failing check aborts before the
        // link sends it.
        check_(frame);
        return frame;
    }
    void decode(const foundation::Bytes& data) override { codec_->decode(data); }

private:
    std::shared_ptr<tolvane::IDataCodingModel> codec_;
    std::function<void(const foundation::Bytes&)> check_;
};

// What the process keeps on disk (settings and history) lives in a memory-backed folder of its own,
// made once; the settings start empty for every input.
inline const QTemporaryDir& dataFolder()
{
    // Static, so the folder is made once per process; /dev/shm is used where it exists.
    static const QTemporaryDir folder(QDir("/dev/shm").exists() ? "/dev/shm/tolvane-fuzz-XXXXXX" : QDir::tempPath() + "/tolvane-fuzz-XXXXXX");
    static const bool placed = [] {
        setenv("TOLVANE_DATA_DIR", folder.path().toUtf8().constData(), 1);
        return true;
    }();
    (void)placed;
    return folder;
}

inline std::shared_ptr<foundation::UserDefaults> freshUserDefaults()
{
    const std::string path = dataFolder().path().toStdString() + "/TolvaneControl.ini";
    // The settings file is deleted so each rig starts with none; a file that is already missing is
    // left so.
    std::remove(path.c_str());
    return std::make_shared<foundation::UserDefaults>(path);
}

// The application and the framework as a phone runs them, on virtual time, with the vehicle's side
// played by the rig: every send cycle the phone's operation message is encoded and checked, then the
// vehicle answers with its verification record and its control-state request.
class OperatingHoldRig {
public:
    static constexpr foundation::Seconds SEND_CYCLE = 0.05;
    static constexpr const char* UNIT = "VIN0001";

    // A host application hands its window's touches to the feature; the stand-alone program does not.
    explicit OperatingHoldRig(bool hostForwardsTouches)
    {
        foundation::UserDefaults::setStandard(defaults);
        time.mainLoop();
        // Clears registrations an earlier rig left, since the framework's registrations stay in
        // the container after it is gone.
        container.removeAll();
        // The replaced Bluetooth power is kept and put back in the destructor.
        previousPower = bt::setBluetoothPower(accessories->bluetoothPower());
        framework = std::make_unique<tolvane::TolvaneFramework>();
        application = std::make_unique<di::Assembler>(
            std::vector<std::shared_ptr<di::Assembly>>{std::make_shared<tolvane::app::ViewAssembly>(),
                                                       std::make_shared<tolvane::app::ViewModelAssembly>(),
                                                       std::make_shared<tolvane::app::ModelDataAssembly>()},
            container);
        // The framework's codec is resolved, wrapped and registered again under the same interface
        // before the link opens, so the link encodes through the check.
        auto codec = std::make_shared<CheckedCoding>(di::resolveOrDie<tolvane::IDataCodingModel>(container),
                                                     [this](const foundation::Bytes& frame) { checkSent(frame); });
        container.registerService<tolvane::IDataCodingModel>([codec](di::Resolver&) { return codec; })
            .inObjectScope(di::ObjectScope::container);
        user = di::resolveOrDie<tolvane::IUserOperationModel>(container);
        // Read once; a finger landing in this square counts as being on the slider.
        startFrame = di::resolveOrDie<tolvane::ISlideViewModel>(container)->startFrame();

        testing_support::openSharedLink(*sendLoop, *receiveLoop,
                                        tolvane::app::TerminalStore::Environment{.manager = accessories,
                                                                                 .bluetoothPower = accessories->bluetoothPower()});

        auto& helper = tolvane::app::TolvaneIntegrationAppHelper::shared();
        helper.eventReceiver = receiver;
        if (hostForwardsTouches)
            windowTouches = window->touchEventPublisher().dropFirst().sink(
                [receiver = receiver](const std::optional<ui::TouchSet>& touches) { receiver->onTap(touches); });
        stack = std::make_shared<tolvane::app::BaseUINavigationController>(
            ui::StoryboardRegistry::shared().instantiateInitialViewController("RequestIdWaiting"));
        helper.navigationController = stack;
        window->setRootViewController(stack);
        window->makeKeyAndVisible();
        // Half a second of virtual time runs the work that showing the window queued, before
        // anything drives the rig.
        time.advance(0.5);
    }

    // Teardown runs roughly in reverse: the helper and touches are let go, the screens are removed
    // and their pending work is run, and the shared car record and the link are closed. The
    // application goes before the framework, then the container is cleared and the power and
    // settings are put back.
    ~OperatingHoldRig()
    {
        auto& helper = tolvane::app::TolvaneIntegrationAppHelper::shared();
        helper.navigationController.reset();
        helper.eventReceiver = std::make_shared<tolvane::app::TapEventReceiver>();
        windowTouches.cancel();
        window->setRootViewController(nullptr);
        time.runUntilIdle();
        // The selected car lives in a process-wide store, so it is cleared for the next rig.
        tolvane::app::CarRecordStore::shared().selectedCarRecord.reset();
        testing_support::closeSharedLink(time);
        time.advance(0.1);
        application.reset();
        framework.reset();
        container.removeAll();
        bt::setBluetoothPower(previousPower);
        foundation::UserDefaults::setStandard(nullptr);
    }

    // The road into a park-in as the screens before the operating one take it: linked to the car,
    // started, the left plan chosen; the vehicle then operates.
    void startOperating()
    {
        using enum tolvane::BtMekDspId;
        using K = tolvane::UserOperationKind;
        // Plays the earlier screens' part. A car is selected and its terminal opened, and the
        // waiting-connect display is confirmed. A start is requested while the vehicle asks for
        // the vertical park-in selection, and the left direction is decided. Then the vehicle
        // switches to controlling the park-in.
        tolvane::app::CarRecordStore::shared().selectedCarRecord =
            tolvane::app::CarRecord{.CarID = UNIT, .CarImagePath = "", .CarName = "Fuzzed car", .CreateDate = "", .UpdateDate = ""};
        tolvane::app::TerminalStore::shared()->open(UNIT, tolvane::app::TerminalStore::ConnectionOpenPattern::first, 0);
        time.advance(SEND_CYCLE);
        di::resolveOrDie<tolvane::IDisplayModel>(container)->notifyWaitingConnectConfirm();
        runCycles(2);
        user->notifyUserOperation(K::REQ_START_TOLVANE{});
        vehicle.request = {.MEKDSPID = sel_parkin_vertical, .MEKTGTMD = 1};
        runCycles(4);
        user->notifyUserOperation(K::NOTIFY_DECIDE_SELECTED_DIRECTION_PARK_IN{tolvane::PlanParkInDirection::LEFT});
        runCycles(2);
        // The loop below runs at least one cycle and goes on while interaction is paused, for at
        // most 20 cycles, one second of virtual time.
        vehicle.request = {.MEKDSPID = controlling_inpark, .MEKDIST = 120, .MEKFB = 1};
        // Until the operating screen has come in and takes fingers.
        for (int cycle = 0; cycle < 20 && (cycle == 0 || ui::InteractionPause::isActive()); ++cycle)
            runCycles(1);
    }

    foundation::Seconds elapsed() const { return time.now() - startedAt; }

    void liftEveryFinger()
    {
        // Lifts from the last finger, so the indices of the others do not shift; each finger is
        // ended, not cancelled.
        while (!fingers.empty())
            liftFinger(fingers.size() - 1, false);
    }

    bool operatingScreenShown() const
    {
        if (inBackground || window->rootViewController() != stack.get() || stack->presentedViewController())
            return false;
        const ui::ViewController* top = stack->topViewController();
        return dynamic_cast<const tolvane::app::OperatingViewController*>(top) && !top->presentedViewController();
    }

    void step(FuzzedDataProvider& input)
    {
        // Nine actions; case 8 is the default.
        switch (input.ConsumeIntegralInRange<int>(0, 8)) {
        case 0:
            changeVehicleRequest(input);
            break;
        case 1:
            vehicleSendsOnce(input);
            break;
        case 2:
            // Silence lasts 1 to 80 cycles, up to 4 s of virtual time, during which runCycles
            // writes nothing.
            vehicle.silentCycles = input.ConsumeIntegralInRange<int>(1, 80);
            break;
        case 3:
            fingerDown(pointFrom(input));
            break;
        case 4:
            if (!fingers.empty())
                moveFinger(pick(input), pointFrom(input));
            break;
        case 5:
            if (!fingers.empty())
                liftFinger(pick(input), input.ConsumeBool());
            break;
        case 6:
            lifecycle(input.ConsumeBool());
            break;
        case 7:
            // 0 to 0.04 s, less than one send cycle, with no frames exchanged with the unit.
            time.advance(0.01 * input.ConsumeIntegralInRange<int>(0, 4));
            break;
        default:
            runCycles(input.ConsumeIntegralInRange<int>(1, 60));
            break;
        }
    }

    // Send cycles: the phone's send thread encodes its message (checked as it is encoded), the unit
    // reads it and, unless silent, answers with its verification record and its request.
    void runCycles(int cycles)
    {
        for (int i = 0; i < cycles; ++i) {
            time.advance(SEND_CYCLE);
            // serve runs before the unit answers, so a new connection is taken and the phone's
            // bytes are drained first.
            unit.serve();
            if (vehicle.silentCycles > 0) {
                --vehicle.silentCycles;
            } else {
                unit.write(vehiclesim::VehicleMessageWriter::verification(vehicle.verification));
                // The counter goes up before each request, so the first cycle sends 41; as a
                // uint8_t it wraps from 255 to 0.
                unit.write(vehiclesim::VehicleMessageWriter::csrRequest(vehicle.request, ++vehicle.counter));
            }
            time.runUntilIdle();
        }
    }

private:
    struct Vehicle {
        tolvane::MekVerification verification{.IDTDSPID = tolvane::BtIdtDspId::none,
                                               .IDTBTRQ = tolvane::BtIdtBtRq::parkInOrFowaback};
        tolvane::MekCsrReq request;
        uint8_t counter = 40;
        int silentCycles = 0;
    };

    void changeVehicleRequest(FuzzedDataProvider& input)
    {
        static const auto screens = foundation::allCases<tolvane::BtMekDspId>();
        // MEKCTRMD takes multiples of 4 from 0 to 252, with its two low bits always clear; fields
        // left unnamed take their defaults.
        vehicle.request = {
            .MEKDSPID = screens[input.ConsumeIntegralInRange<size_t>(0, screens.size() - 1)],
            .MEKCTRMD = input.ConsumeIntegralInRange<int64_t>(0, 63) << 2,
            .MEKTGTMD = input.ConsumeIntegralInRange<int64_t>(0, 7),
            .MEKDIST = input.ConsumeIntegralInRange<int64_t>(0, 255),
            .MEKLR = input.ConsumeIntegralInRange<int64_t>(0, 63),
            .MEKFB = input.ConsumeIntegralInRange<int64_t>(0, 3),
        };
    }

    // One frame out of the ordinary cycle: obstacles, moving objects, an abnormality, a request with
    // a bad checksum or a stuck counter, another verification, or bytes of no frame at all.
    void vehicleSendsOnce(FuzzedDataProvider& input)
    {
        using Writer = vehiclesim::VehicleMessageWriter;
        switch (input.ConsumeIntegralInRange<int>(0, 5)) {
        case 0: {
            auto band = [&] { return input.ConsumeIntegralInRange<int64_t>(0, 7); };
            unit.write(Writer::detection({.FR_POS = band(), .FL_POS = band(), .FRC_POS = band(), .FLC_POS = band(),
                                              .RR_POS = band(), .RL_POS = band(), .RRC_POS = band(), .RLC_POS = band()}));
            break;
        }
        case 1:
            unit.write(Writer::information({.MV_FL = input.ConsumeIntegralInRange<int64_t>(0, 3),
                                                .MV_RR = input.ConsumeIntegralInRange<int64_t>(0, 3)}));
            break;
        case 2:
            unit.write(Writer::abnormality({.DCUIDTER = input.ConsumeBool(), .DCUCSRER = input.ConsumeBool()}));
            break;
        case 3:
            // The first bool repeats the last counter instead of advancing it.
            unit.write(Writer::csrRequest(vehicle.request, input.ConsumeBool() ? vehicle.counter : ++vehicle.counter, input.ConsumeBool()));
            break;
        case 4: {
            static const auto requests = foundation::allCases<tolvane::BtIdtBtRq>();
            static const auto screens = foundation::allCases<tolvane::BtIdtDspId>();
            // A new verification record is only stored here; it goes out from the next cycle on.
            vehicle.verification = {.IDTDSPID = screens[input.ConsumeIntegralInRange<size_t>(0, screens.size() - 1)],
                                    .IDTBTRQ = requests[input.ConsumeIntegralInRange<size_t>(0, requests.size() - 1)]};
            break;
        }
        default:
            // 1 to 24 raw bytes, or fewer if the input runs short.
            unit.write(input.ConsumeBytes<uint8_t>(input.ConsumeIntegralInRange<size_t>(1, 24)));
            break;
        }
        time.runUntilIdle();
    }

    // Most fingers land on the slider's squares or just beside them, the rest anywhere on the glass.
    ui::Point pointFrom(FuzzedDataProvider& input)
    {
        // For a 120-point start square the box runs from 20 points left of it to 20 points right
        // of it, and from 160 points above it to 20 points below it. That also takes in a square
        // 120 points higher, where SlideViewModel puts its operate square.
        const ui::Rect area = input.ConsumeBool() ? ui::Rect{startFrame.minX() - 20, startFrame.minY() - 160, 160, 300}
                                                  : window->bounds();
        // Each coordinate steps through 256 evenly spaced values, from the area's near edge at 0
        // to its far edge at 255.
        return {area.minX() + input.ConsumeIntegralInRange<int>(0, 255) * area.width() / 255,
                area.minY() + input.ConsumeIntegralInRange<int>(0, 255) * area.height() / 255};
    }

    // Needs at least one finger; both callers check this.
    size_t pick(FuzzedDataProvider& input) { return input.ConsumeIntegralInRange<size_t>(0, fingers.size() - 1); }

    void fingerDown(ui::Point location)
    {
        // At most three fingers are down at once; a fourth touch-down is ignored.
        if (fingers.size() >= 3)
            return;
        const bool onSlider = startFrame.contains(location);
        fingers.push_back({touches.begin(location), onSlider});
        // A new slider finger clears the lifted flag, so checkSent counts only lifts since the
        // latest slider touch.
        if (onSlider)
            releasedSliderFinger = false;
        time.runUntilIdle();
    }

    void moveFinger(size_t index, ui::Point location)
    {
        touches.move(fingers[index].touch, location);
        time.runUntilIdle();
    }

    void liftFinger(size_t index, bool cancelled)
    {
        // Copied before the erase, which would otherwise leave it dangling.
        const Finger finger = fingers[index];
        fingers.erase(fingers.begin() + static_cast<std::ptrdiff_t>(index));
        // The flag is set before the touch ends, so frames encoded while the end is handled
        // already count as after the lift. It stays set even if another slider finger is still
        // down.
        if (finger.startedOnSlider)
            releasedSliderFinger = true;
        if (cancelled)
            touches.cancel(finger.touch);
        else
            touches.end(finger.touch);
        time.runUntilIdle();
    }

    // The application resigns active and goes to the background, or comes back, as the lifecycle
    // bodies tell the framework.
    void lifecycle(bool toBackground)
    {
        auto sdk = di::resolveOrDie<tolvane::ISdkModel>(container);
        // Set before notifying, so frames encoded while the notification is handled already see
        // the new state.
        inBackground = toBackground;
        if (toBackground)
            sdk->notifyMoveToBackground();
        else
            sdk->notifyMoveToForeground();
        time.runUntilIdle();
    }

    bool sliderFingerDown() const
    {
        for (const Finger& finger : fingers)
            if (finger.startedOnSlider)
                return true;
        return false;
    }

    void checkSent(const foundation::Bytes& frame)
    {
        const auto read = vehiclesim::OperationMessageReader::read(tolvane::SLIP::decode(frame));
        if (!read)
            fail("the phone sent a message the vehicle cannot read", frame);
        const auto& operation = read->operation;
        // Only an active operation at a point other than (0, 0) counts as held, matching the (0,
        // 0) that the gate writes for no point.
        const bool held = operation.act == tolvane::BtSmpAct::on && (operation.x != 0 || operation.y != 0);
        if (!held)
            return;
        // A held point may go out only while the operating screen is shown and a finger that
        // started on the slider is down. No slider finger may have lifted since the latest one
        // landed.
        if (!operatingScreenShown())
            fail("a held point went out while the operating screen was not shown", frame);
        if (!sliderFingerDown())
            fail("a held point went out with no finger on the slider", frame);
        if (releasedSliderFinger)
            fail("a held point went out after the finger on the slider had lifted", frame);
    }

    // Prints the reason with the frame in hex, then aborts, so the fuzzer keeps the input as a
    // crash.
    [[noreturn]] static void fail(const char* what, const foundation::Bytes& frame)
    {
        std::fprintf(stderr, "%s: %s\n", what, foundation::hexString(frame).c_str());
        std::abort();
    }

    struct Finger {
        std::shared_ptr<ui::Touch> touch;
        bool startedOnSlider = false;
    };

    // Members are built in this order. The settings come first, so dataFolder sets
    // TOLVANE_DATA_DIR before anything else runs. The unit's socket is bound before the accessory
    // manager is made over the same folder, and touches comes after window, on which it is built.
    std::shared_ptr<foundation::UserDefaults> defaults = freshUserDefaults();
    foundation::VirtualTime time;
    const foundation::Seconds startedAt = time.now();
    std::shared_ptr<foundation::RunLoop> sendLoop = time.makeLoop("send");
    std::shared_ptr<foundation::RunLoop> receiveLoop = time.makeLoop("receive");
    di::Container& container = di::Container::defaultContainer();
    UnitSocket unit{dataFolder().path().toStdString(), UNIT};
    std::shared_ptr<accessory::LocalSocketAccessoryManager> accessories =
        std::make_shared<accessory::LocalSocketAccessoryManager>(dataFolder().path().toStdString(), accessory::defaultProtocolString());
    std::shared_ptr<bt::IBluetoothPower> previousPower;
    std::shared_ptr<tolvane::app::TouchDetectorWindow> window =
        std::make_shared<tolvane::app::TouchDetectorWindow>(ui::Rect{0, 0, 390, 844});
    // Held by pointer, so the destructor can drop the application before the framework.
    std::unique_ptr<tolvane::TolvaneFramework> framework;
    std::unique_ptr<di::Assembler> application;
    std::shared_ptr<tolvane::IUserOperationModel> user;
    ui::Rect startFrame;
    std::shared_ptr<tolvane::app::TapEventReceiver> receiver = std::make_shared<tolvane::app::TapEventReceiver>();
    rx::Cancellable windowTouches;
    std::shared_ptr<tolvane::app::BaseUINavigationController> stack;
    ui::TouchDriver touches{*window};
    std::vector<Finger> fingers;
    // Set once a finger that started on the slider lifts; cleared when another finger lands there.
    bool releasedSliderFinger = false;
    bool inBackground = false;
    Vehicle vehicle;
};

} // namespace fuzzing
