#pragma once

#include "rx/Publisher.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace rx {
namespace detail {

// The subscriber list of a subject. Delivery walks a snapshot, so a subscriber may send, subscribe
// or cancel while a value is being delivered. The list is copied when a subscriber comes or goes, not
// on every send, which only shares it; a send to no subscriber takes no lock at all.
template <class T>
class SubscriberList {
public:
    struct Entry {
        typename Publisher<T>::Receiver receiver;
        std::atomic<bool> active{true};
    };
    using EntryRef = std::shared_ptr<Entry>;
    using Snapshot = std::shared_ptr<const std::vector<EntryRef>>;

    EntryRef add(typename Publisher<T>::Receiver receiver)
    {
        auto entry = std::make_shared<Entry>();
        entry->receiver = std::move(receiver);
        std::lock_guard lock(mutex_);
        auto entries = entries_ ? std::make_shared<std::vector<EntryRef>>(*entries_) : std::make_shared<std::vector<EntryRef>>();
        entries->push_back(entry);
        replace(std::move(entries));
        return entry;
    }

    void remove(const EntryRef& entry)
    {
        entry->active.store(false);
        std::lock_guard lock(mutex_);
        if (!entries_ || std::find(entries_->begin(), entries_->end(), entry) == entries_->end())
            return;
        auto entries = std::make_shared<std::vector<EntryRef>>(*entries_);
        entries->erase(std::remove(entries->begin(), entries->end(), entry), entries->end());
        replace(entries->empty() ? nullptr : std::move(entries));
    }

    // Null when no one subscribes.
    Snapshot snapshot() const
    {
        if (!hasEntries_.load(std::memory_order_acquire))
            return nullptr;
        std::lock_guard lock(mutex_);
        return entries_;
    }

    static void deliver(const Snapshot& entries, const T& value)
    {
        if (!entries)
            return;
        for (const auto& entry : *entries)
            if (entry->active.load())
                entry->receiver(value);
    }

    static Cancellable cancellableFor(const std::shared_ptr<SubscriberList>& list, const EntryRef& entry)
    {
        std::weak_ptr<SubscriberList> weakList = list;
        return Cancellable([weakList, entry] {
            entry->active.store(false);
            if (auto list = weakList.lock())
                list->remove(entry);
        });
    }

private:
    void replace(std::shared_ptr<const std::vector<EntryRef>> entries)
    {
        entries_ = std::move(entries);
        hasEntries_.store(entries_ != nullptr, std::memory_order_release);
    }

    mutable std::mutex mutex_;
    Snapshot entries_;
    std::atomic<bool> hasEntries_{false};
};

} // namespace detail

// A subject without a value: subscribers see only what is sent after they subscribed.
template <class T>
class PassthroughSubject {
public:
    PassthroughSubject() : subscribers_(std::make_shared<detail::SubscriberList<T>>()) {}

    void send(const T& value) const { detail::SubscriberList<T>::deliver(subscribers_->snapshot(), value); }

    Publisher<T> publisher() const
    {
        auto subscribers = subscribers_;
        return Publisher<T>([subscribers](typename Publisher<T>::Receiver receiver) {
            auto entry = subscribers->add(std::move(receiver));
            return detail::SubscriberList<T>::cancellableFor(subscribers, entry);
        });
    }

private:
    std::shared_ptr<detail::SubscriberList<T>> subscribers_;
};

// A subject with a current value: a new subscriber receives the current value at once, then every
// later one. Sending stores the value, then delivers it synchronously on the sending thread.
template <class T>
class CurrentValueSubject {
public:
    explicit CurrentValueSubject(T initial) : state_(std::make_shared<State>(std::move(initial))) {}

    T value() const
    {
        std::lock_guard lock(state_->mutex);
        return state_->value;
    }

    void send(const T& value) const
    {
        {
            std::lock_guard lock(state_->mutex);
            state_->value = value;
        }
        detail::SubscriberList<T>::deliver(state_->subscribers->snapshot(), value);
    }

    Publisher<T> publisher() const
    {
        auto state = state_;
        return Publisher<T>([state](typename Publisher<T>::Receiver receiver) {
            auto entry = state->subscribers->add(receiver);
            T current = [&] {
                std::lock_guard lock(state->mutex);
                return state->value;
            }();
            auto cancellable = detail::SubscriberList<T>::cancellableFor(state->subscribers, entry);
            if (entry->active.load())
                receiver(current);
            return cancellable;
        });
    }

private:
    struct State {
        explicit State(T initial) : value(std::move(initial)) {}
        mutable std::mutex mutex;
        T value;
        std::shared_ptr<detail::SubscriberList<T>> subscribers = std::make_shared<detail::SubscriberList<T>>();
    };
    std::shared_ptr<State> state_;
};

// A published property: reads and writes a value and offers it as a stream that replays it.
template <class T>
using Published = CurrentValueSubject<T>;

} // namespace rx
