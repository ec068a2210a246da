/*
 * Runs a simulated car's unit on one run loop. A repeating timer drives tick(), which steps the
 * manoeuvre, applies the dead-man stop, ends a finished session and sends the verification and
 * control-state request frames, with sonar frames every second tick. readFromPhone() cuts incoming
 * bytes into SLIP frames, records each in received_ and feeds operations to the manoeuvre unless
 * the phone is confirming a registration. A connection that arrives while a phone is linked is
 * parked in WaitingConnection and handed over once that phone hangs up. State read from other
 * threads sits under mutex_, and methods ending in Locked expect the caller to hold it.
 */
#include "vehicle-sim/VehicleUnit.h"

#include "vehicle-sim/VehicleMessageWriter.h"

#include "Internal/Model/FrameCutter.h"
#include "Internal/Model/SLIP.h"
#include "bluetooth/PowerStateText.h"
#include "foundation/RunLoop.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include <sys/socket.h>
#include <unistd.h>

namespace vehiclesim {
namespace {

// A write the phone's closed end refuses is its hang-up, as a read of the end is.
std::string writeFailure(int error)
{
    // EPIPE and ECONNRESET get the same words a zero-byte read gets in readFromPhone(), so a
    // hang-up logs alike from either side; any other errno is shown by its strerror text.
    if (error == EPIPE || error == ECONNRESET)
        return "phone hung up";
    return std::string("write failed: ") + std::strerror(error);
}

// The phone asks with the plain id and then echoes whichever answer it got.
bool isRegistrationConfirmation(tolvane::BtMekDspId disp)
{
    // Either id counts, so while the phone echoes the blinker variant the car keeps answering with
    // a confirmation and its manoeuvre keeps waiting.
    return disp == tolvane::BtMekDspId::vehicle_registration_confirmation || disp == tolvane::BtMekDspId::blinker_registration_confirmation;
}

// Added to the counter per request under Fault::jumpingCounter instead of 1; the uint8_t cast in
// advanceCounter() wraps the sum modulo 256.
constexpr uint8_t kCounterJump = 9;

int steps(foundation::Seconds seconds)
{
    // Whole ticks, rounded to nearest: with TICK 0.1, 1.0 s gives 10 steps and 0.34 s gives 3.
    return static_cast<int>(std::lround(seconds / VehicleUnit::TICK));
}

Manoeuvre::Timing timingOf(const VehicleUnit::Options& options)
{
    // Session end and control timeout stay nullopt unless their options are set.
    Manoeuvre::Timing timing{.sensingSteps = steps(options.sensing), .sessionEndSteps = std::nullopt, .controlTimeoutSteps = std::nullopt};
    if (options.sessionEndAfterParkIn)
        timing.sessionEndSteps = steps(*options.sessionEndAfterParkIn);
    if (options.controlTimeout)
        timing.controlTimeoutSteps = steps(*options.controlTimeout);
    return timing;
}

} // namespace

// Member order matters: timing_ is built from options_ and manoeuvre_ from timing_, so both are
// declared before manoeuvre_ in the header.
VehicleUnit::VehicleUnit(foundation::RunLoop& loop, Options options)
    : loop_(loop), options_(std::move(options)), timing_(timingOf(options_)), manoeuvre_(options_.scenario, options_.distance, timing_),
      sonar_(options_.distance),
      folder_(loop_,
              {.directory = options_.directory, .serialNumber = options_.serialNumber, .name = options_.name,
               .protocolString = options_.protocolString},
              [this](int fd) { accept(fd); }, [this](const std::string& line) { log(line); }),
      waiting_(loop_, [this](const std::string& line) { log(line); })
{
    // The repeating timer's handle is kept so the destructor can invalidate it before the link is
    // closed.
    ticker_ = loop_.scheduleTimer(TICK, true, [this](foundation::Timer&) { tick(); });
    log("unit " + options_.serialNumber + " ready, scenario " + std::string(scenarioName(options_.scenario)));
}

VehicleUnit::~VehicleUnit()
{
    // The ticker stops first so tick() no longer fires; unitHangsUp() then turns away any waiting
    // connection and closes the linked one.
    ticker_->invalidate();
    unitHangsUp("unit stopped");
}

void VehicleUnit::accept(int fd)
{
    // One phone at a time, and the linked one keeps its car.
    if (isConnected())
        waiting_.hold(fd);
    else
        link(fd);
}

// The fd, a fresh LinkParting and the kept-session flag are handled under the lock because
// isConnected() and the other readers take it from other threads.
void VehicleUnit::link(int fd)
{
    bool keptSession;
    {
        std::lock_guard lock(mutex_);
        connectionFd_ = fd;
        linkParting_ = {};
        keptSession = keptAcrossLostLink_;
    }
    // Leftover bytes of the previous link's partial frame must not prefix the new phone's first
    // frame.
    pending_.clear();
    connectionWatch_ = loop_.watchFd(fd, foundation::FdCondition::readable, [this] { readFromPhone(); });
    // A stall fault already on leaves the new link unread, as setFault() does for a link that
    // exists.
    connectionWatch_->setEnabled(!faults_.contains(Fault::stall));
    log("link: phone connected");
    // With a kept session the greeting waits for the phone's first operation, which
    // settleKeptSessionLocked() judges; otherwise the car greets at once with its start request.
    if (keptSession)
        log("car: keeps quiet until the phone says whether it goes on with the run the lost link left");
    else
        greet();
}

void VehicleUnit::greet()
{
    tolvane::MekVerification greeting;
    greeting.IDTBTRQ = manoeuvre().startRequest();
    send("verification", VehicleMessageWriter::verification(greeting));
}

// Order matters: the flood and the read watch go first so neither fires on a closed fd, then the
// fd is closed once under the lock; a second call finds -1 and returns. Control is released on
// every real hang-up; the session's fate follows the parting.
void VehicleUnit::hangUp(const std::string& why, Parting parting)
{
    endFlood();
    if (connectionWatch_)
        connectionWatch_->cancel();
    connectionWatch_.reset();
    std::lock_guard lock(mutex_);
    if (connectionFd_ < 0)
        return;
    ::close(connectionFd_);
    connectionFd_ = -1;
    log("link: " + why);
    manoeuvre_.releaseControl();
    if (parting == Parting::noRun)
        return;
    // A car's unit keeps its state across a lost link: a phone that links again finds the car where
    // it ended, halted or stopped as it was. Once the session is over, the next phone finds it ready
    // for the same manoeuvre again.
    if (parting == Parting::sessionEnded) {
        forgetSessionLocked();
        log("session over: the car is ready for a new manoeuvre");
        return;
    }
    keptAcrossLostLink_ = true;
    // An interruption already set, such as one from interrupt(), is kept rather than replaced by
    // the link-loss one.
    if (interruption_)
        return;
    // The manoeuvre's phase decides whether the lost link halts the car; an empty result leaves
    // tick() stepping the manoeuvre.
    interruption_ = interruptionOnLinkLoss(manoeuvre_.phase());
    if (interruption_)
        log("halt " + interruption_->causeName);
}

// Reads until read() reports EAGAIN, EWOULDBLOCK or EINTR, a hang-up or an error. Each chunk is
// appended to pending_ and cut into whole frames; a partial frame stays in pending_ for the next
// read.
void VehicleUnit::readFromPhone()
{
    uint8_t buffer[4096];
    for (;;) {
        const ssize_t count = ::read(connectionFd_, buffer, sizeof buffer);
        if (count == 0) {
            // Return at once: hangUp() has cancelled the watch and closed the fd.
            phoneHungUp("phone hung up");
            return;
        }
        if (count < 0) {
            if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
                phoneHungUp(std::string("read failed: ") + std::strerror(errno));
            return;
        }
        const auto cut = tolvane::FrameCutter::appendAndCut(pending_, std::span<const uint8_t>(buffer, static_cast<size_t>(count)));
        for (const std::span<const uint8_t> frame : cut.frames) {
            const foundation::Bytes message = tolvane::SLIP::decode(foundation::Bytes(frame.begin(), frame.end()));
            auto read = OperationMessageReader::read(message);
            std::optional<std::string> settled;
            std::optional<std::string> answer;
            {
                std::lock_guard lock(mutex_);
                // Every frame is recorded, readable or not, with its bytes as they came before
                // SLIP decoding.
                received_.push_back({loop_.clock().now(), foundation::Bytes(frame.begin(), frame.end()), read});
                if (read) {
                    // Set by every readable operation, so the car answers with a confirmation only
                    // while the latest operation asks for one.
                    confirmingRegistration_ = isRegistrationConfirmation(read->operation.disp);
                    linkParting_.heard(read->operation.act);
                    // Only the first operation after a lost link settles the kept session, since
                    // settling clears the flag.
                    if (keptAcrossLostLink_)
                        settled = settleKeptSessionLocked();
                }
                // Registration confirmations never reach the manoeuvre, so it does not advance
                // while the phone registers.
                if (read && !confirmingRegistration_) {
                    answer = manoeuvre_.operationReceived(read->operation);
                    // The user's end request ends a halt too.
                    if (manoeuvre_.phase() == Manoeuvre::Phase::stopped && interruption_ && interruption_->kind == InterruptionKind::halt)
                        interruption_.reset();
                    // Only held frames with a valid checksum reset the dead-man time tick()
                    // checks; a bad-checksum frame lets it age.
                    if (manoeuvre_.isHeld() && read->checksumValid)
                        lastHeldFrame_ = loop_.clock().now();
                }
            }
            // Logging and greet() run after the lock is released; greet() must, since it calls
            // manoeuvre(), which locks the same non-recursive mutex.
            if (read)
                log("rx operation " + OperationMessageReader::describe(*read));
            else
                log("rx unreadable frame [" + foundation::hexString(message, " ") + "]");
            if (settled) {
                log("car: " + *settled);
                greet();
            }
            if (answer)
                log("car: " + *answer);
        }
    }
}

// LinkParting is told the phone hung up (true) and says what that means for the session; only
// after hangUp() closes the old fd is a waiting connection handed over.
void VehicleUnit::phoneHungUp(const std::string& how)
{
    Parting parting;
    {
        std::lock_guard lock(mutex_);
        parting = linkParting_.parting(true);
    }
    hangUp(how + LinkParting::describe(parting), parting);
    // The connection that waited for this phone to go, most often the same phone linking again.
    waiting_.handOver([this](int fd) { accept(fd); });
}

// Unlike phoneHungUp(), a waiting connection is turned away rather than handed over.
void VehicleUnit::unitHangsUp(const std::string& why)
{
    Parting parting;
    {
        std::lock_guard lock(mutex_);
        parting = linkParting_.parting(false);
    }
    waiting_.turnAway();
    hangUp(why, parting);
}

// A phone whose first operation is off ends the kept session and the manoeuvre is reset; otherwise
// the kept run goes on. Either way the caller greets it.
std::string VehicleUnit::settleKeptSessionLocked()
{
    keptAcrossLostLink_ = false;
    if (linkParting_.operationOff()) {
        forgetSessionLocked();
        return "the phone starts a run of its own: the session the lost link left is over";
    }
    return "the phone goes on with the run the lost link left";
}

void VehicleUnit::forgetSessionLocked()
{
    // Rebuilt with its current kind, not options_.scenario, so a scenario picked by
    // startScenario() survives the reset.
    manoeuvre_ = Manoeuvre(manoeuvre_.kind(), options_.distance, timing_);
    interruption_.reset();
    keptAcrossLostLink_ = false;
}

// State is checked and stepped under the lock into locals; logging, hang-up and sends follow
// outside it, since hangUp() and send() take the lock themselves.
void VehicleUnit::tick()
{
    ++ticks_;
    Messages messages;
    bool deadManStop = false;
    bool sessionOver = false;
    bool quiet = false;
    std::optional<std::string> event;
    {
        std::lock_guard lock(mutex_);
        // A phone that goes quiet or a unit that stops reading must not leave the car moving on the
        // last frame it read.
        if (manoeuvre_.isHeld() && loop_.clock().now() - lastHeldFrame_ > options_.deadManInterval) {
            manoeuvre_.releaseControl();
            deadManStop = true;
        }
        // A halted or stopped car stands still and says why.
        if (!interruption_)
            event = manoeuvre_.step();
        // Checked after step(), so a session ending on this very step is caught in the same tick.
        sessionOver = manoeuvre_.endsSession();
        // Until the phone on a new link has said whether it goes on with the run the lost link left,
        // the car says nothing of it, and does not end its session on a phone that may start anew.
        quiet = keptAcrossLostLink_;
        messages = messagesLocked();
    }
    if (event)
        log("car: " + *event);
    if (deadManStop)
        log("dead man: no held frame read for " + std::to_string(options_.deadManInterval) + " s, the car stops");
    // The waiting connection is turned away first so it is not handed a session that has just
    // ended.
    if (sessionOver && !quiet && isConnected()) {
        waiting_.turnAway();
        hangUp("the car ends the session", Parting::sessionEnded);
        // The car stays where it stopped, its unit in reach: it comes anew for the next run, as a
        // unit the phone may link to again.
        folder_.comeAnew();
    }
    // Under silence the counter does not advance either, so frames resume from the same count.
    if (!isConnected() || quiet || faults_.contains(Fault::silence))
        return;
    advanceCounter();
    // The phone counts a missing verification record as a lost link, so one goes with every request.
    send("verification", VehicleMessageWriter::verification(messages.verification));
    send("csr_request " + manoeuvre().describe() + " cnt=" + std::to_string(counter_) +
             (faults_.contains(Fault::badChecksum) ? " sum=BAD" : ""),
         VehicleMessageWriter::csrRequest(messages.request, counter_, faults_.contains(Fault::badChecksum)));
    // Sonar frames go every other tick, at twice TICK.
    if (ticks_ % 2 == 0) {
        const Manoeuvre now = manoeuvre();
        send("detection", VehicleMessageWriter::detection(sonar_.detection(now)));
        send("information", VehicleMessageWriter::information(sonar_.information(now)));
    }
    if (faults_.contains(Fault::abnormality))
        send("abnormality DCUIDTER=1 DCUCSRER=1", VehicleMessageWriter::abnormality({.DCUIDTER = 1, .DCUCSRER = 1}));
}

// Starts from the manoeuvre's own request and start id, then overrides display ids: registration
// confirmation first, then the interruption's, so an interruption wins when both apply.
VehicleUnit::Messages VehicleUnit::messagesLocked() const
{
    tolvane::MekVerification verification;
    tolvane::MekCsrReq request = manoeuvre_.controlStateRequest();
    verification.IDTBTRQ = manoeuvre_.startRequest();
    if (confirmingRegistration_)
        request.MEKDSPID = options_.blinkerRegistration ? tolvane::BtMekDspId::blinker_registration_confirmation
                                                        : tolvane::BtMekDspId::vehicle_registration_confirmation;
    if (interruption_ && interruption_->requestDisplayId)
        request.MEKDSPID = *interruption_->requestDisplayId;
    if (interruption_ && interruption_->verificationDisplayId)
        verification.IDTDSPID = *interruption_->verificationDisplayId;
    return {.verification = verification, .request = request};
}

void VehicleUnit::advanceCounter()
{
    // Frozen wins over jumping. Example: counter 250 jumping gives 259 mod 256 = 3.
    if (!faults_.contains(Fault::frozenCounter))
        counter_ = static_cast<uint8_t>(counter_ + (faults_.contains(Fault::jumpingCounter) ? kCounterJump : 1));
}

// During a flood, frames queue behind it so they leave after the bytes already flooded. Otherwise
// a frame is sent once, nonblocking and without SIGPIPE; a full socket buffer drops it and a
// partial write is only logged.
void VehicleUnit::send(const std::string& what, const foundation::Bytes& frame)
{
    if (flood_) {
        flood_->queue(frame);
        log("tx " + what + " [" + foundation::hexString(frame, " ") + "] behind the flood");
        return;
    }
    int fd;
    {
        std::lock_guard lock(mutex_);
        fd = connectionFd_;
    }
    if (fd < 0)
        return;
    const ssize_t sent = ::send(fd, frame.data(), frame.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (sent == static_cast<ssize_t>(frame.size()))
        log("tx " + what + " [" + foundation::hexString(frame, " ") + "]");
    else if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
        log("tx " + what + " dropped: the phone is not reading");
    else if (sent < 0)
        phoneHungUp(writeFailure(errno));
    else
        log("tx " + what + " cut short: " + std::to_string(sent) + " of " + std::to_string(frame.size()) + " bytes");
}

void VehicleUnit::startScenario(ScenarioKind kind)
{
    {
        std::lock_guard lock(mutex_);
        // Only the manoeuvre is replaced; interruption_ and the kept-session flag stay as they
        // are.
        manoeuvre_ = Manoeuvre(kind, options_.distance, timing_);
    }
    log("scenario " + std::string(scenarioName(kind)));
}

void VehicleUnit::setFault(Fault fault, bool on)
{
    if (on)
        faults_.insert(fault);
    else
        faults_.erase(fault);
    // Stall disables the read watch rather than cancelling it, so the phone's bytes wait unread
    // until the fault is cleared.
    if (fault == Fault::stall && connectionWatch_)
        connectionWatch_->setEnabled(!on);
    log("fault " + std::string(faultName(fault)) + (on ? " on" : " off"));
}

void VehicleUnit::clearFaults()
{
    // A copy is iterated because setFault() erases from faults_ as it goes.
    for (Fault fault : std::set<Fault>(faults_))
        setFault(fault, false);
}

void VehicleUnit::interrupt(const Interruption& interruption)
{
    {
        std::lock_guard lock(mutex_);
        // Replaces any earlier interruption; tick() does not step the manoeuvre while one is set.
        interruption_ = interruption;
    }
    log(std::string(interruption.kind == InterruptionKind::halt ? "halt " : "stop ") + interruption.causeName);
}

void VehicleUnit::resume()
{
    {
        std::lock_guard lock(mutex_);
        interruption_.reset();
    }
    log("resume");
}

std::optional<std::string> VehicleUnit::changeSonar(std::string_view verb, std::string_view argument, std::string_view band)
{
    auto reply = runSonarCommand(sonar_, verb, argument, band);
    // Only an accepted command is logged; any other reply goes back to the caller alone.
    if (reply == "ok")
        log(std::string(verb) + " " + std::string(argument) + (band.empty() ? "" : " " + std::string(band)));
    return reply;
}

void VehicleUnit::sendGarbage(size_t length)
{
    send("garbage of " + std::to_string(length) + " bytes", garbage(length));
}

foundation::Bytes VehicleUnit::garbage(size_t length)
{
    // random_ has a fixed seed, so each run's garbage is the same sequence.
    foundation::Bytes bytes(length);
    std::uniform_int_distribution<int> byte(0, 255);
    for (auto& value : bytes)
        value = static_cast<uint8_t>(byte(random_));
    return bytes;
}

void VehicleUnit::flood(Flood::Kind kind, size_t bytes)
{
    std::lock_guard lock(mutex_);
    if (connectionFd_ < 0) {
        log("flood: no phone is linked");
        return;
    }
    // emplace replaces any flood in progress; the writable watch calls writeFlood() whenever the
    // socket takes more.
    flood_.emplace(kind, bytes);
    floodWatch_ = loop_.watchFd(connectionFd_, foundation::FdCondition::writable, [this] { writeFlood(); });
    log("flood of " + std::to_string(bytes) + " bytes of " + (kind == Flood::Kind::messages ? "messages" : "garbage"));
}

// Message pieces repeat verification and request pairs, each with the next counter, until at least
// `length` bytes, so a piece may run longer than asked.
foundation::Bytes VehicleUnit::floodPiece(size_t length)
{
    if (flood_->kind() == Flood::Kind::garbage)
        return garbage(length);
    Messages messages;
    {
        std::lock_guard lock(mutex_);
        messages = messagesLocked();
    }
    const foundation::Bytes verification = VehicleMessageWriter::verification(messages.verification);
    foundation::Bytes piece;
    while (piece.size() < length) {
        advanceCounter();
        const foundation::Bytes request =
            VehicleMessageWriter::csrRequest(messages.request, counter_, faults_.contains(Fault::badChecksum));
        piece.insert(piece.end(), verification.begin(), verification.end());
        piece.insert(piece.end(), request.begin(), request.end());
    }
    return piece;
}

// Writes until the flood is spent or the socket would block, which waits for the next writable
// event; a real error hangs up, and hangUp() ends the flood.
void VehicleUnit::writeFlood()
{
    for (;;) {
        const std::span<const uint8_t> unwritten = flood_->unwritten([this](size_t length) { return floodPiece(length); });
        if (unwritten.empty())
            break;
        const ssize_t sent = ::send(connectionFd_, unwritten.data(), unwritten.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent < 0) {
            if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
                phoneHungUp(writeFailure(errno));
            return;
        }
        flood_->wrote(static_cast<size_t>(sent));
    }
    endFlood();
    log("flood over");
}

// The watch is cancelled before flood_ is dropped, so writeFlood() never runs with no flood.
void VehicleUnit::endFlood()
{
    if (floodWatch_)
        floodWatch_->cancel();
    floodWatch_.reset();
    flood_.reset();
}

void VehicleUnit::dropLink()
{
    unitHangsUp("dropped by the unit");
    // After hanging up, the unit comes back as a new accessory.
    folder_.comeAnew();
}

void VehicleUnit::setBluetoothPower(bt::PowerState state)
{
    folder_.writePower(state);
    log("power " + bt::powerStateText(state));
    if (state != bt::PowerState::poweredOn)
        unitHangsUp("Bluetooth is off");
}

bool VehicleUnit::isConnected() const
{
    std::lock_guard lock(mutex_);
    return connectionFd_ >= 0;
}

std::vector<VehicleUnit::Received> VehicleUnit::received() const
{
    std::lock_guard lock(mutex_);
    // A copy, so callers on other threads read it without holding the lock.
    return received_;
}

Manoeuvre VehicleUnit::manoeuvre() const
{
    std::lock_guard lock(mutex_);
    return manoeuvre_;
}

void VehicleUnit::log(const std::string& line) const
{
    if (options_.log)
        options_.log(line);
}

} // namespace vehiclesim
