/*
 * Drives each helper with futures that are already settled or with promises started and finished
 * by hand, so a test decides when and how a source ends. errorOf turns the exception stored in a
 * future into a plain Error to compare. settle runs what is still pending in the test thread's
 * event loop before the outcome is checked.
 */
#include "app/platform/Futures.h"

#include "app/platform/FutureContinuation.h"

#include <QCoreApplication>
#include <QStringList>

#include <gtest/gtest.h>

using namespace kuldar;

namespace {
void settle() { QCoreApplication::processEvents(); }

// Works because waitForFinished rethrows the stored exception. It blocks until the future ends. A
// future that ended with a value or a plain cancellation gives a default Error, so callers compare
// the code.
template <typename T>
Error errorOf(QFuture<T> future) {
    try {
        future.waitForFinished();
    } catch (const Error& error) {
        return error;
    }
    return Error();
}
}  // namespace

TEST(Futures, ReadyAndFailed) {
    EXPECT_EQ(Futures::ready(5).result(), 5);
    const Error error = errorOf(Futures::failed<int>(Error("Test", 7, "Broken")));
    EXPECT_EQ(error.code(), 7);
    EXPECT_EQ(error.message(), "Broken");
    QString caught;
    Futures::failed<int>(Error("Test", 7, "Broken")).onFailed([&](const Error& e) {
        caught = e.domain();
        return 0;
    });
    EXPECT_EQ(caught, "Test");
}

// A continuation bound to a screen or a manager never runs once that object is gone. Qt's own
// then(context, ...) asserts in a debug build when the context has gone: bind through Futures::then.
TEST(Futures, ContinuationBoundToAContextRunsOnlyWhileItLives) {
    QPromise<int> first, second;
    first.start();
    second.start();
    QStringList ran;
    auto alive = std::make_unique<QObject>();
    auto gone = std::make_unique<QObject>();
    Futures::then(first.future(), alive.get(), [&](int value) { ran << QString::number(value); });
    auto dropped = Futures::then(second.future(), gone.get(), [&](int) { ran << "gone"; });
    // Goes while its source is still pending. Both sources then end with a value, so the lost
    // context alone explains the different outcomes.
    gone.reset();
    first.addResult(1);
    first.finish();
    second.addResult(2);
    second.finish();
    settle();
    EXPECT_EQ(ran, QStringList({"1"}));
    EXPECT_TRUE(dropped.isCanceled());
}

TEST(Futures, SettledContinuesAfterValueErrorOrCancel) {
    QPromise<int> cancelled;
    cancelled.start();
    QList<QFuture<void>> settled = {Futures::settled(Futures::ready(1)), Futures::settled(Futures::failed<int>(Error("T", 1))),
                                    Futures::settled(cancelled.future())};
    cancelled.future().cancel();
    cancelled.finish();
    for (QFuture<void>& future : settled) {
        future.waitForFinished();
        EXPECT_TRUE(future.isFinished());
        // Qt marks a future holding an exception as cancelled too, so this also rules out a
        // passed-on error.
        EXPECT_FALSE(future.isCanceled());
    }
}

TEST(Futures, WhenAllGivesTheValuesInOrderOrTheFirstError) {
    EXPECT_EQ(Futures::whenAll(QList<QFuture<int>>{Futures::ready(1), Futures::ready(2)}).result(), QList<int>({1, 2}));
    // Both failures are already settled, so the place in the list decides: code 2 wins over 3.
    const auto failing = Futures::whenAll(QList<QFuture<int>>{Futures::ready(1), Futures::failed<int>(Error("T", 2)),
                                                              Futures::failed<int>(Error("T", 3))});
    EXPECT_EQ(errorOf(failing).code(), 2);
    EXPECT_TRUE(Futures::whenAll(QList<QFuture<int>>{}).result().isEmpty());
}
