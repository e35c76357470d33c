/*
 * Checks an event that keeps an ordered list of subscribers and calls them with the sender and a
 * value on each raise. A subscriber is an object with a member function, removed by naming both
 * again, or a callable, removed by the token its subscription returned. The list may change during
 * a delivery: new entries wait for the next raise, removed ones are no longer called, and
 * destroying the sender ends the delivery. Listeners write into one log, so a single comparison
 * checks both who was called and in which order.
 */
#include "link/util/Event.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace kuldar {
namespace {

// Owns the event and is also the first argument of each delivery, which lets a hook reach the
// event through it.
struct Sender {
    Event<Sender, int> changed;
};

// Writes "<name><value>" into a shared log for every delivery; its hook runs after logging.
struct Listener {
    // The member log is a reference, so all listeners of a test write into the same vector, which
    // has to outlive them.
    Listener(std::vector<std::string>& log, std::string name) : log(log), name(std::move(name)) {}
    void onChanged(Sender& sender, const int& value)
    {
        log.push_back(name + std::to_string(value));
        if (hook) {
            hook(sender);
        }
    }
    // Has the same signature as onChanged, so entries of one object can differ in the member
    // function alone.
    void onOther(Sender&, const int& value) { log.push_back(name + "other" + std::to_string(value)); }

    std::vector<std::string>& log;
    std::string name;
    std::function<void(Sender&)> hook;
};

class EventTest : public testing::Test {
protected:
    std::vector<std::string> log;
    Sender sender;
};

TEST_F(EventTest, DeliversInOrderOfSubscription)
{
    Listener a(log, "a"), b(log, "b");
    // b comes first on purpose: an order by name or by declaration would give a different log.
    sender.changed.subscribe(&b, &Listener::onChanged);
    sender.changed.subscribe(&a, &Listener::onChanged);
    sender.changed.subscribe(&a, &Listener::onOther);
    sender.changed.raise(sender, 7);
    EXPECT_EQ(log, (std::vector<std::string>{"b7", "a7", "aother7"}));
}

TEST_F(EventTest, UnsubscribeRemovesOnlyTheFirstEntryOfThatObjectAndMember)
{
    Listener a(log, "a"), b(log, "b");
    sender.changed.subscribe(&a, &Listener::onChanged);
    sender.changed.subscribe(&b, &Listener::onChanged);
    sender.changed.subscribe(&a, &Listener::onChanged);

    // The object is subscribed, but not with this member; below, the member matches but the object
    // does not. Both have to fit.
    EXPECT_FALSE(sender.changed.unsubscribe(&a, &Listener::onOther));
    Listener c(log, "c");
    EXPECT_FALSE(sender.changed.unsubscribe(&c, &Listener::onChanged));
    EXPECT_TRUE(sender.changed.unsubscribe(&a, &Listener::onChanged));
    sender.changed.raise(sender, 1);
    // Removing the first of a's two entries leaves b before a. Had the last one gone, the log
    // would read a1, b1.
    EXPECT_EQ(log, (std::vector<std::string>{"b1", "a1"}));

    EXPECT_TRUE(sender.changed.unsubscribe(&a, &Listener::onChanged));
    EXPECT_FALSE(sender.changed.unsubscribe(&a, &Listener::onChanged));
    EXPECT_EQ(sender.changed.size(), 1u);
}

TEST_F(EventTest, MemberOfABaseIsRemovedThroughTheDerivedObject)
{
    struct Derived : Listener {
        using Listener::Listener;
    };
    Derived d(log, "d");
    sender.changed.subscribe(&d, &Derived::onChanged);
    // onChanged is inherited, so its pointer belongs to Listener whichever class it is named
    // through. Subscribing with the derived pointer and removing with the base pointer must
    // therefore lead to the same entry.
    EXPECT_TRUE(sender.changed.unsubscribe(static_cast<Listener*>(&d), &Listener::onChanged));
    EXPECT_TRUE(sender.changed.empty());
}

TEST_F(EventTest, CallableIsRemovedByItsToken)
{
    // Lambdas cannot be compared with each other, so the token is the only handle for removing
    // this entry later.
    auto first = sender.changed.subscribe([this](Sender&, const int& v) { log.push_back("x" + std::to_string(v)); });
    auto second = sender.changed.subscribe([this](Sender&, const int& v) { log.push_back("y" + std::to_string(v)); });
    EXPECT_NE(first, second);
    EXPECT_TRUE(sender.changed.unsubscribe(first));
    EXPECT_FALSE(sender.changed.unsubscribe(first));
    // A default-made token belongs to no subscription and must not remove the entry that is left.
    EXPECT_FALSE(sender.changed.unsubscribe(Event<Sender, int>::Token{}));
    sender.changed.raise(sender, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"y2"}));
}

TEST_F(EventTest, SelfUnsubscribeDuringDeliveryTakesEffectFromTheNextRaise)
{
    Listener a(log, "a"), b(log, "b");
    // a removes its own entry while the list is being walked. b must still get value 1: the gap
    // left by a must not make the walk skip the next entry.
    a.hook = [&](Sender& s) { s.changed.unsubscribe(&a, &Listener::onChanged); };
    sender.changed.subscribe(&a, &Listener::onChanged);
    sender.changed.subscribe(&b, &Listener::onChanged);
    sender.changed.raise(sender, 1);
    sender.changed.raise(sender, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "b2"}));
}

TEST_F(EventTest, SubscribingDuringDeliveryTakesEffectFromTheNextRaise)
{
    Listener a(log, "a"), b(log, "b");
    a.hook = [&](Sender& s) {
        s.changed.subscribe(&b, &Listener::onChanged);
        // Dropping the hook keeps the second raise from subscribing b again.
        a.hook = nullptr;
    };
    sender.changed.subscribe(&a, &Listener::onChanged);
    sender.changed.raise(sender, 1);
    sender.changed.raise(sender, 2);
    // b1 is missing because b joined while value 1 was already being delivered.
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "a2", "b2"}));
}

// A listener later in the list that is removed and destroyed during a delivery must not be
// called from that delivery's snapshot (the sanitizer build catches a call into freed memory).
TEST_F(EventTest, ListenerDestroyedDuringDeliveryIsNotCalled)
{
    Listener a(log, "a");
    auto b = std::make_unique<Listener>(log, "b");
    a.hook = [&](Sender& s) {
        // The event was given a bare pointer and does not keep the listener alive, so the entry
        // has to go before the object does.
        s.changed.unsubscribe(b.get(), &Listener::onChanged);
        b.reset();
    };
    sender.changed.subscribe(&a, &Listener::onChanged);
    sender.changed.subscribe(b.get(), &Listener::onChanged);
    sender.changed.raise(sender, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"a1"}));
}

TEST_F(EventTest, SenderDestroyedDuringDeliveryEndsIt)
{
    // The sender lives on the heap so that a hook can destroy it in the middle of its own raise.
    auto owned = std::make_unique<Sender>();
    Listener a(log, "a"), b(log, "b");
    a.hook = [&](Sender&) { owned.reset(); };
    owned->changed.subscribe(&a, &Listener::onChanged);
    owned->changed.subscribe(&b, &Listener::onChanged);
    // After a's hook has run, the event and the sender passed by reference are both gone. raise
    // may not touch either, and b is not called.
    owned->changed.raise(*owned, 3);
    EXPECT_EQ(owned, nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"a3"}));
}

TEST_F(EventTest, RaiseInsideDeliveryUsesTheCurrentList)
{
    Listener a(log, "a"), b(log, "b");
    a.hook = [&](Sender& s) {
        a.hook = nullptr;
        s.changed.unsubscribe(&b, &Listener::onChanged);
        s.changed.raise(s, 9);
    };
    sender.changed.subscribe(&a, &Listener::onChanged);
    sender.changed.subscribe(&b, &Listener::onChanged);
    sender.changed.raise(sender, 1);
    // The inner raise finds only a and logs a9. The outer delivery began with b in its list, yet
    // it skips b because b was removed meanwhile.
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "a9"}));
}

// Each thread adds, raises and removes its own entries on the shared event; the list ends empty
// and each thread saw each of its own raises.
TEST(EventThreads, ConcurrentSubscribeRaiseAndUnsubscribe)
{
    Sender sender;
    constexpr int kThreads = 4;
    constexpr int kRounds = 500;
    // Plain integers are enough: slot t is changed only when the value is t, and only thread t
    // raises that value.
    std::vector<int> own(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kRounds; ++i) {
                auto token = sender.changed.subscribe([&, t](Sender&, const int& from) {
                    // The callback also runs for raises of the other threads, whose number depends
                    // on timing; those must not be counted.
                    if (from == t) {
                        ++own[t];
                    }
                });
                sender.changed.raise(sender, t);
                sender.changed.unsubscribe(token);
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_TRUE(sender.changed.empty());
    for (int t = 0; t < kThreads; ++t) {
        // In each round a thread's one entry is present during its own raise, so the count is
        // exact: 500 rounds give 500.
        EXPECT_EQ(own[t], kRounds);
    }
}

}  // namespace
}  // namespace kuldar
