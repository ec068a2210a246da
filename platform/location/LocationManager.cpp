/*
 * Forwards permission and position queries to a source and a permission, either given to the
 * constructor or taken from the process-wide ones on first use, and relays their results to a
 * weakly held delegate. Its callbacks go through whileAlive, so they stop once the manager is
 * gone, and they run only while a shared_ptr owns it.
 */
#include "location/LocationManager.h"

#include "foundation/WhileAlive.h"
#include "location/Authorization.h"
#include "location/ILocationManagerDelegate.h"
#include "location/IPositionSource.h"
#include "location/LocationServices.h"

namespace location {

LocationManager::LocationManager() = default;

LocationManager::LocationManager(std::shared_ptr<IPositionSource> source, std::shared_ptr<Authorization> authorization)
    : source_(std::move(source)), authorization_(std::move(authorization))
{
}

LocationManager::~LocationManager() = default;

IPositionSource& LocationManager::source()
{
    // Fetched once: later installs of another process-wide source do not reach a manager that
    // already has one.
    if (!source_)
        source_ = positionSource();
    return *source_;
}

Authorization& LocationManager::authorization()
{
    // The same holds for the permission: it is taken once and kept.
    if (!authorization_)
        authorization_ = location::authorization();
    return *authorization_;
}

bool LocationManager::locationServicesEnabled()
{
    return source().isAvailable();
}

AuthorizationStatus LocationManager::authorizationStatus()
{
    return authorization().status();
}

void LocationManager::requestWhenInUseAuthorization()
{
    authorization().requestWhenInUse();
}

void LocationManager::setDelegate(std::weak_ptr<ILocationManagerDelegate> delegate)
{
    loopChecker_.check(typeid(*this));
    delegate_ = std::move(delegate);
    // Subscribed anew, so the old subscription ends.
    authorizationChanges_ =
        authorization().changes().sink(foundation::whileAlive(this, [](LocationManager& self, AuthorizationStatus) {
            // The delegate is looked up at each change, so whichever delegate is current then
            // hears it.
            if (auto delegate = self.delegate_.lock())
                delegate->locationManagerDidChangeAuthorization(self);
        }));
}

void LocationManager::requestLocation()
{
    loopChecker_.check(typeid(*this));
    source().requestUpdate(
        foundation::whileAlive(this, [](LocationManager& self, const IPositionSource::Answer& answer) {
            // A denial goes only to the permission; the delegate learns of it through the
            // authorization subscription, if setDelegate made one.
            if (const auto* error = std::get_if<LocationError>(&answer);
                error && error->code == LocationError::Code::denied) {
                self.authorization().setStatus(AuthorizationStatus::denied);
                return;
            }
            // With no delegate, the fix or the failure is dropped.
            auto delegate = self.delegate_.lock();
            if (!delegate)
                return;
            // Otherwise the answer must hold a LocationError, which std::get takes.
            if (const auto* locations = std::get_if<std::vector<Location>>(&answer))
                delegate->didUpdateLocations(self, *locations);
            else
                delegate->didFailWithError(self, std::get<LocationError>(answer));
        }));
}

} // namespace location
