/*
 * Subscribes two handlers to the accessory manager's connect and disconnect streams, and turns the
 * manager's local notifications on and off around them, on the main loop.
 */
#include "Class/Model/Terminal/AccessoryArrivalWatch.h"

#include "accessory/AccessoryManager.h"

namespace tolvane::app {

AccessoryArrivalWatch::AccessoryArrivalWatch(std::shared_ptr<accessory::AccessoryManager> manager)
    : manager_(std::move(manager))
{
}

void AccessoryArrivalWatch::follow(Handler arrived, Handler left)
{
    loopChecker_.check(typeid(*this));
    // Dropping the old subscriptions first leaves only the newest pair of handlers.
    observers_.removeAll();
    observers_.insert(manager_->accessoryDidConnect().sink(std::move(arrived)));
    observers_.insert(manager_->accessoryDidDisconnect().sink(std::move(left)));
    manager_->registerForLocalNotifications();
}

void AccessoryArrivalWatch::stop()
{
    loopChecker_.check(typeid(*this));
    manager_->unregisterForLocalNotifications();
    observers_.removeAll();
}

} // namespace tolvane::app
