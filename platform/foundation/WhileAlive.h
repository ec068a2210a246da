#pragma once

#include <functional>
#include <memory>
#include <utility>

namespace foundation {

// Wraps `body` for a posted task, a timer's block or a subscription's callback so that it holds its
// object weakly: the callback neither keeps the object alive nor runs once it is gone. `body` takes
// the object first, then whatever the caller passes; a member function does too. It runs on
// whichever loop calls the callback, as the callback itself would.
template <class T, class Body>
auto whileAlive(std::weak_ptr<T> object, Body body)
{
    return [object = std::move(object), body = std::move(body)](auto&&... arguments) mutable {
        if (auto alive = object.lock())
            std::invoke(body, *alive, std::forward<decltype(arguments)>(arguments)...);
    };
}

template <class T, class Body>
auto whileAlive(const std::shared_ptr<T>& object, Body body)
{
    return whileAlive(std::weak_ptr<T>(object), std::move(body));
}

// For `this` inside a class owned by a shared_ptr (through enable_shared_from_this on it or a base).
template <class T, class Body>
auto whileAlive(T* object, Body body)
{
    return whileAlive(std::shared_ptr<T>(object->shared_from_this(), object), std::move(body));
}

} // namespace foundation
