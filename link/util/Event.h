#pragma once

// A list of callables taking (sender, payload), raised by the object that owns it. Used by the
// link core, the toy layer and the firmware engine alike.
//
// - Objects subscribe their own member functions and remove them by (object, member function);
//   removal takes out the first entry bound to that object and member function. A plain
//   callable gets a Token for its removal.
// - Raising delivers from a snapshot of the list taken when the raise starts, in order of
//   subscription: an entry added during a delivery is called from the next raise on.
// - An entry removed during a delivery is not called again, not even later in that same
//   delivery: the subscriber may already be gone. For the same reason, destroying the Event
//   (usually with its sender) during a delivery skips the entries not yet called.
// - The list is guarded by a mutex that is never held while calling out, so subscribing,
//   removing and raising from different threads is free of data races. A delivery running on
//   another thread may still be inside a callable that has just been removed: subscribers
//   remove themselves, on the raising thread, before they are destroyed.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace kuldar {

template <typename Sender, typename Args>
class Event {
public:
    using Callable = std::function<void(Sender&, const Args&)>;

    // Names one subscription. A default token names none.
    class Token {
    public:
        Token() = default;
        bool valid() const { return id_ != 0; }
        friend bool operator==(const Token&, const Token&) = default;

    private:
        friend class Event;
        explicit Token(uint64_t id) : id_(id) {}
        uint64_t id_ = 0;
    };

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    ~Event()
    {
        std::lock_guard lock(mutex_);
        if (slots_) {
            for (const auto& slot : *slots_) {
                slot->removed.store(true, std::memory_order_release);
            }
        }
    }

    // Method: a member function of T (or of a base of T) callable with (Sender&, const Args&).
    template <typename T, typename Method>
    Token subscribe(T* object, Method method)
    {
        using Owner = typename MemberOwner<Method>::type;
        return add(std::make_shared<MemberSlot<Method>>(static_cast<Owner*>(object), method));
    }

    [[nodiscard]] Token subscribe(Callable callable)
    {
        return add(std::make_shared<CallableSlot>(std::move(callable)));
    }

    // Returns whether an entry was removed.
    template <typename T, typename Method>
    bool unsubscribe(T* object, Method method)
    {
        using Owner = typename MemberOwner<Method>::type;
        Owner* owner = static_cast<Owner*>(object);
        return removeFirst([owner, method](const Slot& slot) {
            const auto* member = dynamic_cast<const MemberSlot<Method>*>(&slot);
            return member != nullptr && member->object == owner && member->method == method;
        });
    }

    bool unsubscribe(Token token)
    {
        if (!token.valid()) {
            return false;
        }
        return removeFirst([token](const Slot& slot) { return slot.id == token.id_; });
    }

    // Touches nothing of this Event after the first callable has been called, so a callable
    // may destroy the sender and its events.
    void raise(Sender& sender, const Args& args) const
    {
        std::shared_ptr<const List> snapshot;
        {
            std::lock_guard lock(mutex_);
            snapshot = slots_;
        }
        if (!snapshot) {
            return;
        }
        for (const auto& slot : *snapshot) {
            if (!slot->removed.load(std::memory_order_acquire)) {
                slot->call(sender, args);
            }
        }
    }

    std::size_t size() const
    {
        std::lock_guard lock(mutex_);
        return slots_ ? slots_->size() : 0;
    }

    bool empty() const { return size() == 0; }

private:
    template <typename M>
    struct MemberOwner;
    template <typename R, typename C>
    struct MemberOwner<R C::*> {
        using type = C;
    };

    struct Slot {
        virtual ~Slot() = default;
        virtual void call(Sender& sender, const Args& args) = 0;
        uint64_t id = 0;
        std::atomic<bool> removed{false};
    };

    struct CallableSlot final : Slot {
        explicit CallableSlot(Callable c) : callable(std::move(c)) {}
        void call(Sender& sender, const Args& args) override { callable(sender, args); }
        Callable callable;
    };

    template <typename Method>
    struct MemberSlot final : Slot {
        using Owner = typename MemberOwner<Method>::type;
        MemberSlot(Owner* o, Method m) : object(o), method(m) {}
        void call(Sender& sender, const Args& args) override { std::invoke(method, object, sender, args); }
        Owner* object;
        Method method;
    };

    // Never changed in place once published: a raise keeps delivering from the list it took.
    using List = std::vector<std::shared_ptr<Slot>>;

    Token add(std::shared_ptr<Slot> slot)
    {
        std::lock_guard lock(mutex_);
        slot->id = nextId_++;
        auto list = slots_ ? std::make_shared<List>(*slots_) : std::make_shared<List>();
        list->push_back(slot);
        slots_ = std::move(list);
        return Token(slot->id);
    }

    template <typename Match>
    bool removeFirst(Match match)
    {
        std::lock_guard lock(mutex_);
        if (!slots_) {
            return false;
        }
        for (std::size_t i = 0; i < slots_->size(); ++i) {
            const std::shared_ptr<Slot>& slot = (*slots_)[i];
            if (match(*slot)) {
                slot->removed.store(true, std::memory_order_release);
                auto list = std::make_shared<List>(*slots_);
                list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
                slots_ = std::move(list);
                return true;
            }
        }
        return false;
    }

    mutable std::mutex mutex_;
    std::shared_ptr<const List> slots_;
    uint64_t nextId_ = 1;
};

}  // namespace kuldar
