/*
 * Turns paired Bluetooth units into accessories for one protocol string. When Qt reports a
 * connected unit, lookUp runs a service search filtered to that string's service UUID.
 * serviceFound lists the unit together with the RFCOMM channel it found and announces the arrival.
 * A unit leaving, the adapter powering off, or a session's socket ending all lead to depart; after
 * a session ends, a unit that is still connected is searched again. listed_ is the only record of
 * which units are listed and which channel each uses. Every Qt connection is tied to context_, and
 * all calls run on the main loop.
 */
#include "accessory/RfcommAccessoryManager.h"

#include "accessory/RfcommMapping.h"
#include "accessory/SocketSession.h"
#include "bluetooth/AdapterBluetoothPower.h"
#include "foundation/RunLoop.h"
#include "foundation/WhileAlive.h"

#include <QBluetoothLocalDevice>
#include <QBluetoothServiceDiscoveryAgent>
#include <QBluetoothServiceInfo>
#include <QBluetoothUuid>
#include <QObject>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace accessory {
namespace {

// The kernel's RFCOMM socket address, declared here so that no Bluetooth development headers are
// needed: family, address (least significant byte first), channel.
struct RfcommSocketAddress {
    sa_family_t family;
    uint8_t address[6];
    uint8_t channel;
};
// The family takes 2 bytes, the address 6 and the channel 1, which makes 9; the 2-byte alignment
// of family pads the struct to 10, and that size is what connect receives.
static_assert(sizeof(RfcommSocketAddress) == 10);
constexpr int kRfcommProtocol = 3;

// A socket connecting to the unit's channel without waiting, or -1. The streams over it learn of a
// refused connection from their first read or write.
int startConnecting(const std::array<uint8_t, 6>& address, uint8_t channel)
{
    // The socket is non-blocking, so connect returns at once instead of waiting for the unit to
    // answer.
    const int fd = ::socket(AF_BLUETOOTH, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, kRfcommProtocol);
    if (fd < 0)
        return -1;
    // Value-initialised, so the padding byte is zero too.
    RfcommSocketAddress target{};
    target.family = AF_BLUETOOTH;
    std::copy(address.begin(), address.end(), target.address);
    target.channel = channel;
    // EINPROGRESS is the normal answer of a non-blocking connect that is still under way; any
    // other error closes the descriptor and gives no socket.
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&target), sizeof(target)) != 0 && errno != EINPROGRESS) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

// context_ is the parent of device_ and of every discovery agent, and it is the receiver of every
// connection, so deleting it ends all of them together.
RfcommAccessoryManager::RfcommAccessoryManager(std::string protocolString)
    : protocolString_(std::move(protocolString)),
      context_(new QObject),
      device_(new QBluetoothLocalDevice(context_)),
      power_(std::make_shared<bt::AdapterBluetoothPower>())
{
    loopChecker_.check(typeid(*this));
    QObject::connect(device_, &QBluetoothLocalDevice::deviceConnected, context_,
                     [this](const QBluetoothAddress& address) { lookUp(address.toString().toStdString()); });
    QObject::connect(device_, &QBluetoothLocalDevice::deviceDisconnected, context_,
                     [this](const QBluetoothAddress& address) { depart(address.toString().toStdString()); });
    QObject::connect(device_, &QBluetoothLocalDevice::hostModeStateChanged, context_,
                     [this](QBluetoothLocalDevice::HostMode mode) {
                         if (mode == QBluetoothLocalDevice::HostPoweredOff)
                             departAll();
                     });
    // Units that were already connected before the manager existed are searched here. When there
    // is no adapter, isValid is false and nothing is searched.
    if (device_->isValid())
        for (const auto& address : device_->connectedDevices())
            lookUp(address.toString().toStdString());
}

RfcommAccessoryManager::~RfcommAccessoryManager()
{
    // Deleting context_ also deletes device_ and any discovery agents still running, because they
    // are its children, and it drops every signal connection that captures this.
    delete context_;
}

std::vector<AccessoryRef> RfcommAccessoryManager::connectedAccessories() const
{
    loopChecker_.check(typeid(*this));
    std::vector<AccessoryRef> accessories;
    // Only the accessories are returned; the channels stay private to openSession.
    for (const auto& entry : listed_)
        accessories.push_back(entry.accessory);
    return accessories;
}

void RfcommAccessoryManager::lookUp(const std::string& address)
{
    loopChecker_.check(typeid(*this));
    const QBluetoothAddress remote(QString::fromStdString(address));
    // Units that are connected but unpaired are never searched, so they never become accessories.
    if (device_->pairingStatus(remote) == QBluetoothLocalDevice::Unpaired)
        return;
    // Each lookup uses its own agent, which deletes itself later once the search finishes or
    // fails.
    auto* agent = new QBluetoothServiceDiscoveryAgent(device_->address(), context_);
    agent->setRemoteAddress(remote);
    // The search matches only the UUID that RfcommMapping derives from protocolString_.
    agent->setUuidFilter(QBluetoothUuid(QUuid(QString::fromStdString(RfcommMapping::serviceUuid(protocolString_)))));
    QObject::connect(agent, &QBluetoothServiceDiscoveryAgent::serviceDiscovered, context_,
                     [this, address](const QBluetoothServiceInfo& info) {
                         // Only RFCOMM records with a positive channel count; a channel that fits
                         // the 8-bit field keeps its value when cast.
                         if (info.socketProtocol() == QBluetoothServiceInfo::RfcommProtocol && info.serverChannel() > 0)
                             serviceFound(address, static_cast<uint8_t>(info.serverChannel()));
                     });
    QObject::connect(agent, &QBluetoothServiceDiscoveryAgent::finished, agent, &QObject::deleteLater);
    QObject::connect(agent, &QBluetoothServiceDiscoveryAgent::errorOccurred, agent, &QObject::deleteLater);
    agent->start(QBluetoothServiceDiscoveryAgent::MinimalDiscovery);
}

void RfcommAccessoryManager::serviceFound(const std::string& address, uint8_t channel)
{
    loopChecker_.check(typeid(*this));
    // A unit that is already listed keeps its first channel, so a second matching record or a
    // repeated lookup adds no duplicate.
    const bool listed = std::any_of(listed_.begin(), listed_.end(),
                                    [&](const Listed& entry) { return entry.accessory->serialNumber() == address; });
    if (listed)
        return;
    // Both the name and the serial number are the unit's address. Each new listing takes the next
    // connection ID, so a unit listed again gets a new one.
    auto accessory = std::make_shared<Accessory>(address, address, std::vector<std::string>{protocolString_},
                                                 nextConnectionID_++);
    listed_.push_back({accessory, channel});
    postDidConnect(accessory);
}

void RfcommAccessoryManager::depart(const std::string& address)
{
    loopChecker_.check(typeid(*this));
    std::vector<AccessoryRef> departed;
    // Every entry for the address is removed first, and only then is each one marked disconnected
    // and announced. An address that is not listed does nothing.
    std::erase_if(listed_, [&](const Listed& entry) {
        if (entry.accessory->serialNumber() != address)
            return false;
        departed.push_back(entry.accessory);
        return true;
    });
    for (const auto& accessory : departed) {
        accessory->markDisconnected();
        postDidDisconnect(accessory);
    }
}

void RfcommAccessoryManager::departAll()
{
    // The list is copied first because depart erases from listed_ while the loop walks it.
    const auto accessories = connectedAccessories();
    for (const auto& accessory : accessories)
        depart(accessory->serialNumber());
}

SessionRef RfcommAccessoryManager::openSession(const AccessoryRef& accessory, const std::string& protocolString)
{
    loopChecker_.check(typeid(*this));
    // An accessory that is null, disconnected, or asked for another protocol string gives no
    // session.
    if (!accessory || !accessory->isConnected() || protocolString != protocolString_)
        return nullptr;
    auto it = std::find_if(listed_.begin(), listed_.end(),
                           [&](const Listed& entry) { return entry.accessory == accessory; });
    const auto address = RfcommMapping::kernelAddress(accessory->serialNumber());
    // The accessory must still be listed, since its channel comes from there, and its serial
    // number must convert to a kernel address.
    if (it == listed_.end() || !address)
        return nullptr;
    const int fd = startConnecting(*address, it->channel);
    if (fd < 0)
        return nullptr;
    // The socket may still be connecting. A refusal shows up later as a stream error, and that
    // ends the connection through connectionEnded.
    return makeSocketSession(accessory, protocolString, fd,
        foundation::whileAlive(this, [accessory](RfcommAccessoryManager& self) { self.connectionEnded(accessory); }));
}

void RfcommAccessoryManager::connectionEnded(const AccessoryRef& accessory)
{
    loopChecker_.check(typeid(*this));
    const std::string address = accessory->serialNumber();
    // The end of a connection always counts as a departure, even while the unit stays connected at
    // the Bluetooth level.
    depart(address);
    const QBluetoothAddress remote(QString::fromStdString(address));
    // A unit that is still connected is searched again, so it comes back as a new arrival with a
    // new connection ID. For example, a unit that only closes its channel gets a disconnect
    // followed by a connect.
    if (device_->connectedDevices().contains(remote))
        lookUp(address);
}

} // namespace accessory
