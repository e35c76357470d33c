/*
 * Checks how observers registered under a name are called when that name is posted. Each test
 * builds its own center, registers lambdas that write to local counters or lists, posts, and reads
 * those locals straight afterwards, which works because post() calls its observers before it
 * returns. The later tests take observers away by token, by the death of their context object, or
 * from inside a running post.
 */
#include "app/platform/NotificationCenter.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

using kuldar::Notification;
using kuldar::NotificationCenter;

TEST(NotificationCenter, RunsObserversAtOnceInRegistrationOrderWithSenderAndUserInfo) {
    NotificationCenter center;
    QObject sender;
    QStringList heard;
    center.addObserver("Changed", nullptr, [&](const Notification& n) { heard << "first " + n.userInfo.value("key").toString(); });
    center.addObserver("Other", nullptr, [&](const Notification&) { heard << "other"; });
    center.addObserver("Changed", nullptr, [&](const Notification& n) { heard << (n.sender == &sender ? "second" : "?"); });
    center.post("Changed", &sender, {{"key", "value"}});
    EXPECT_EQ(heard, QStringList({"first value", "second"}));
}

TEST(NotificationCenter, SenderFilterPassesOnlyThatSender) {
    NotificationCenter center;
    QObject wanted, other;
    int calls = 0;
    // The sender to match comes last, after the handler. A post with no sender does not match it
    // either, so three posts give one call.
    center.addObserver("Changed", nullptr, [&](const Notification&) { ++calls; }, &wanted);
    center.post("Changed", &other);
    center.post("Changed", nullptr);
    center.post("Changed", &wanted);
    EXPECT_EQ(calls, 1);
}

TEST(NotificationCenter, ObserversLeaveByTokenOrWhenTheirContextDies) {
    NotificationCenter center;
    int byToken = 0, byContext = 0;
    const auto token = center.addObserver("Changed", nullptr, [&](const Notification&) { ++byToken; });
    auto context = std::make_unique<QObject>();
    center.addObserver("Changed", context.get(), [&](const Notification&) { ++byContext; });
    center.post("Changed");
    center.removeObserver(token);
    // Deleting the context removes its observer without a call to removeObserver(), hence the
    // count of zero below.
    context.reset();
    center.post("Changed");
    EXPECT_EQ(byToken, 1);
    EXPECT_EQ(byContext, 1);
    EXPECT_EQ(center.observerCount(), 0u);
}

// An observer removed by an earlier one is not called in the same post; one added during a post
// hears only the next post.
TEST(NotificationCenter, ChangesMadeDuringAPost) {
    NotificationCenter center;
    QStringList heard;
    // Declared ahead of the first lambda, which captures it by reference and so reads the token
    // stored later, before the post.
    NotificationCenter::Token second = 0;
    center.addObserver("Changed", nullptr, [&](const Notification&) {
        heard << "first";
        center.removeObserver(second);
        center.addObserver("Changed", nullptr, [&](const Notification&) { heard << "added"; });
    });
    second = center.addObserver("Changed", nullptr, [&](const Notification&) { heard << "second"; });
    center.post("Changed");
    EXPECT_EQ(heard, QStringList({"first"}));
}
