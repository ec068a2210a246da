/*
 * Implements the store as a front that hands almost every call to one of five parts. The
 * constructor builds them in order (services, link, opening, closer, events) so that each can hold
 * references to the ones before it. Calls that may finish later pass weak_from_this, so the parts
 * can tell whether the store is gone. SharedTerminalStore keeps the shared instance, and make
 * builds a store wrapped by endsOnMain.
 */
#include "Class/Model/Terminal/TerminalStore.h"

#include "Class/Model/Terminal/DataTransmissionCenter.h"
#include "Class/Model/Terminal/SharedTerminalStore.h"
#include "Class/Model/Terminal/TerminalCloser.h"
#include "Class/Model/Terminal/TerminalLink.h"
#include "Class/Model/Terminal/TerminalOpening.h"
#include "Class/Model/Terminal/TerminalStoreEvents.h"
#include "Class/Model/Terminal/TerminalStoreServices.h"
#include "Class/Model/Utility/LogManager.h"

#include "accessory/AccessoryManager.h"
#include "accessory/AccessoryProtocol.h"
#include "foundation/EndsOnMain.h"
#include "foundation/LoopChecker.h"
#include "foundation/RunLoop.h"
#include "foundation/WhileAlive.h"

#include <utility>

namespace tolvane::app {

// Creation and the shared store

void TerminalStore::setSharedEnvironment(std::optional<Environment> environment)
{
    SharedTerminalStore::setEnvironment(std::move(environment));
}

std::shared_ptr<TerminalStore> TerminalStore::shared()
{
    return SharedTerminalStore::get();
}

void TerminalStore::destroyShared()
{
    SharedTerminalStore::destroy();
}

std::shared_ptr<TerminalStore> TerminalStore::make(Environment environment)
{
    // A link thread holds the store while it hands it a received chunk or sends a frame; closing the
    // link as the store ends belongs to the main loop even where such a thread let go last.
    auto store = foundation::endsOnMain(new TerminalStore(std::move(environment)));
    // The resolve is posted rather than run here, so it happens on a later main-loop turn after
    // make returns. It is wrapped with whileAlive on the store.
    foundation::RunLoop::main().post(foundation::whileAlive(store, [](TerminalStore& self) { self.services_->resolve(); }));
    store->events_->followBluetoothPower(store->environment_.bluetoothPower);
    return store;
}

// The hooks capture this, and they live in parts the store owns. The base's manager, passed to
// events_, is already set because the base is built first.
TerminalStore::TerminalStore(Environment environment)
    : TerminalStoreBase(environment.manager),
      environment_(std::move(environment)),
      services_(std::make_unique<TerminalStoreServices>()),
      link_(std::make_unique<TerminalLink>(*services_)),
      opening_(std::make_unique<TerminalOpening>(
          *link_, *services_,
          TerminalOpening::Hooks{
              .findTerminal = [this](const std::string& udid) { return getTarminalWithTargetUDID(udid, supportedAccessoryProtocols()); },
              .applicationState = [this] { return environment_.applicationState(); },
              .startCycle = [this] { startCycle(); }})),
      closer_(std::make_unique<TerminalCloser>(*link_, *opening_, *services_)),
      events_(std::make_unique<TerminalStoreEvents>(TerminalStoreEvents::Parts{
          .store = *this, .opening = *opening_, .closer = *closer_, .services = *services_, .manager = manager,
          .applicationState = environment_.applicationState}))
{
}

// The terminal is closed before the target is forgotten and the close timer released, then
// notifications and subscriptions go. The parts are destroyed after this body in reverse order of
// declaration, events first and services last.
TerminalStore::~TerminalStore()
{
    LogManager::print("deinit Method Called.", LogLevel::debug, {.function = "deinit"});
    closer_->closeTerminal();
    link_->forgetTarget();
    closer_->releaseCloseTimer();
    manager->unregisterForLocalNotifications();
    services_->dropSubscriptions();
}

const std::set<std::string>& TerminalStore::supportedAccessoryProtocols()
{
    // This function-local static is built once, on first use, holding the single default protocol
    // string.
    static const std::set<std::string> protocols{accessory::defaultProtocolString()};
    return protocols;
}

// The link as it stands

std::shared_ptr<TerminalProtocol> TerminalStore::delegate() const
{
    return link_->delegate();
}

void TerminalStore::setDelegate(const std::shared_ptr<TerminalProtocol>& delegate)
{
    link_->setDelegate(delegate);
}

std::shared_ptr<Terminal> TerminalStore::terminal() const
{
    // The link's own copy serves the send thread; the store's callers are on the main loop.
    foundation::LoopChecker::mainLoop().check(typeid(*this));
    return link_->terminal();
}

void TerminalStore::setTerminal(std::shared_ptr<Terminal> terminal)
{
    link_->setTerminal(std::move(terminal));
}

const std::optional<std::string>& TerminalStore::targetTerminalUdid() const
{
    return link_->target();
}

bool TerminalStore::isConnected() const
{
    return link_->isConnected();
}

bool TerminalStore::isConnected(const std::string& udid) const
{
    return link_->isConnected(udid);
}

bool TerminalStore::isOpening() const
{
    return link_->isOpening();
}

// Opening

void TerminalStore::open(const std::string& udid, ConnectionOpenPattern openPattern, int64_t retryCount,
                         std::function<void(bool)> completion)
{
    // A weak reference lets the opening see whether the store is gone by the time a retry or
    // completion runs.
    opening_->open(weak_from_this(), udid, openPattern, retryCount, std::move(completion));
}

bool TerminalStore::openTerminal()
{
    return opening_->openTerminal();
}

void TerminalStore::reopen()
{
    opening_->reopen(weak_from_this());
}

bool TerminalStore::hasRetryTimer() const
{
    return opening_->isRetrying();
}

// Closing

void TerminalStore::closeTerminal()
{
    closer_->closeTerminal();
}

void TerminalStore::cancelOpen()
{
    closer_->cancelOpen();
}

void TerminalStore::shutdownTerminal(std::function<void()> completion)
{
    // With no final frame given, the shutdown does not wait for the unit to read the framework's
    // record.
    closer_->shutdown(weak_from_this(), std::move(completion));
}

void TerminalStore::endSession(std::function<void()> completion)
{
    // FinalFrame::record is the only difference from shutdownTerminal.
    closer_->shutdown(weak_from_this(), std::move(completion), TerminalLink::FinalFrame::record);
}

void TerminalStore::closeSequence()
{
    closer_->closeSequence(weak_from_this());
}

void TerminalStore::close(std::function<void()> completion)
{
    closer_->close(weak_from_this(), std::move(completion));
}

void TerminalStore::releaseCloseTimer()
{
    closer_->releaseCloseTimer();
}

void TerminalStore::closeTimerStart(std::optional<foundation::Seconds> timerInterval, bool necessaryDelegate,
                                    std::weak_ptr<const void> run)
{
    // run goes to the closer as it is, so the time-out can tell whether the run it was started for
    // still exists.
    closer_->startCloseTimer(weak_from_this(), timerInterval, necessaryDelegate, std::move(run));
}

bool TerminalStore::hasCloseTimer() const
{
    return closer_->hasCloseTimer();
}

bool TerminalStore::isCloseTimerValid() const
{
    return closer_->isCloseTimerValid();
}

// The send cycle

void TerminalStore::startCycle()
{
    // shared_from_this needs the store to be owned by a shared_ptr, which make provides. The
    // opening reaches this through its startCycle hook.
    link_->startCycle(shared_from_this());
}

void TerminalStore::stopCycle()
{
    link_->stopCycle();
}

bool TerminalStore::hasPeriodicSendTask() const
{
    return link_->isCycleRunning();
}

void TerminalStore::enqueueSendTask()
{
    // The single send runs on the send thread through DataTransmissionCenter, wrapped with
    // whileAlive on this store.
    DataTransmissionCenter::shared()->enqueueSingleTask(foundation::whileAlive(this, &TerminalStore::sendOnce));
}

void TerminalStore::sendOnce()
{
    link_->sendOnce();
}

// What the world reports

void TerminalStore::refreshTerminalList()
{
    events_->refreshTerminalList();
}

const std::vector<std::shared_ptr<Terminal>>& TerminalStore::terms() const
{
    return events_->terms();
}

void TerminalStore::registerObservers()
{
    events_->registerObservers();
}

void TerminalStore::releaseObservers()
{
    events_->releaseObservers();
}

void TerminalStore::subscribeSdkState()
{
    events_->subscribeSdkState();
}

void TerminalStore::accessoryDidConnect(const accessory::AccessoryRef& accessory)
{
    events_->accessoryDidConnect(accessory);
}

void TerminalStore::accessoryDidDisconnect(const accessory::AccessoryRef& accessory)
{
    events_->accessoryDidDisconnect(accessory);
}

void TerminalStore::takeSkippedArrival()
{
    events_->takeSkippedArrival();
}

bt::PowerState TerminalStore::centralState() const
{
    return events_->centralState();
}

void TerminalStore::centralManagerDidUpdateState(bt::PowerState state)
{
    events_->centralManagerDidUpdateState(state);
}

void TerminalStore::receivedMessage(const foundation::Bytes& message)
{
    events_->receivedMessage(message);
}

void TerminalStore::streamOpenCompleted()
{
    events_->streamOpenCompleted();
}

void TerminalStore::streamErrorOccurred()
{
    events_->streamErrorOccurred();
}

void TerminalStore::streamEndEncountered()
{
    events_->streamEndEncountered();
}

} // namespace tolvane::app
