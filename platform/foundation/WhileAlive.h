#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace foundation {

// Wraps `body` for a posted task, a timer's block or a subscription's callback so that it holds its
// object weakly: the callback neither keeps the object alive nor runs once it is gone. `body` takes
// the object first, then whatever the caller passes; a member function does too, and one without
// parameters ignores what the callback is called with. It runs on whichever loop calls the
// callback, as the callback itself would.
namespace whileAliveDetail {

// The choice of call lives in a named template: clang 16 gets the same test wrong inside the
// generic lambda, where it names the arguments through decltype.
template <class Body, class T, class... Arguments>
void invoke(Body& body, T& object, Arguments&&... arguments)
{
    if constexpr (std::is_invocable_v<Body&, T&, Arguments&&...>)
        std::invoke(body, object, std::forward<Arguments>(arguments)...);
    else
        std::invoke(body, object);
}

} // namespace whileAliveDetail

template <class T, class Body>
auto whileAlive(std::weak_ptr<T> object, Body body)
{
    return [object = std::move(object), body = std::move(body)](auto&&... arguments) mutable {
        if (auto alive = object.lock())
            whileAliveDetail::invoke(body, *alive, std::forward<decltype(arguments)>(arguments)...);
    };
}

template <class T, class Body>
auto whileAlive(const std::shared_ptr<T>& object, Body body)
{
    return whileAlive(std::weak_ptr<T>(object), std::move(body));
}

// For a part of an object owned by a shared_ptr, which lives as long as its owner: `body` takes the
// part, and runs only while the owner lives. An owner already gone gets a callback that never runs.
template <class Owner, class T, class Body>
auto whileAlive(const std::weak_ptr<Owner>& owner, T* part, Body body)
{
    const auto alive = owner.lock();
    if (!alive)
        return whileAlive(std::weak_ptr<T>(), std::move(body));
    return whileAlive(std::shared_ptr<T>(alive, part), std::move(body));
}

// For `this` inside a class owned by a shared_ptr (through enable_shared_from_this on it or a base).
// An object no shared_ptr owns gets a callback that never runs, as with weak_from_this().
template <class T, class Body>
auto whileAlive(T* object, Body body)
{
    return whileAlive(object->weak_from_this(), object, std::move(body));
}

} // namespace foundation
