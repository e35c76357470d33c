#include "app/platform/FutureContinuation.h"
#include "app/platform/FutureEnding.h"

#include "app/platform/Futures.h"
#include "tests/support/SpinUntil.h"

#include <QCoreApplication>
#include <QStringList>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace kuldar;

namespace {

// How a source future ends: with a value, an error, or cancelled with neither.
enum class Ending { value, error, cancelled };

QPromise<int> started() {
    QPromise<int> promise;
    promise.start();
    return promise;
}

void end(QPromise<int>& promise, Ending ending) {
    if (ending == Ending::value) promise.addResult(4);
    if (ending == Ending::error) promise.setException(std::make_exception_ptr(Error("Test", 7, "Broken")));
    if (ending == Ending::cancelled) promise.future().cancel();
    promise.finish();
}

}  // namespace

// What Qt's own onFailed crashed on: a cancelled future with a value type. Each ending reaches
// exactly its branch, through handle and recover, and a cancellation stays one.
TEST(FutureContinuation, EachEndingReachesItsBranchAndACancellationStaysOne) {
    for (const Ending ending : {Ending::value, Ending::error, Ending::cancelled}) {
        SCOPED_TRACE(int(ending));
        QObject context;
        // A future takes one continuation: a second would replace the first.
        QPromise<int> source = started();
        QPromise<int> other = started();
        QStringList ran;
        const QFuture<int> handled = Futures::handle(
            source.future(), &context, [&](int value) { ran << QString("value %1").arg(value); return value * 2; },
            [&](const Error& error) { ran << QString("error %1").arg(error.code()); return -1; });
        const QFuture<int> recovered = Futures::recover(other.future(), [&](const Error&) { return -2; });
        end(source, ending);
        end(other, ending);
        ASSERT_TRUE(handled.isFinished());
        ASSERT_TRUE(recovered.isFinished());
        switch (ending) {
        case Ending::value:
            EXPECT_EQ(ran, QStringList{"value 4"});
            EXPECT_EQ(handled.result(), 8);
            EXPECT_EQ(recovered.result(), 4);
            break;
        case Ending::error:
            EXPECT_EQ(ran, QStringList{"error 7"});
            EXPECT_EQ(handled.result(), -1);
            EXPECT_EQ(recovered.result(), -2);
            break;
        case Ending::cancelled:
            EXPECT_TRUE(ran.isEmpty());
            EXPECT_TRUE(handled.isCanceled());
            EXPECT_TRUE(recovered.isCanceled());
            EXPECT_EQ(handled.resultCount(), 0);
            break;
        }
    }
}

// whenSettled hands over every ending, a cancellation too, so that work waiting on the future
// (an operation in its queue) can end; an error thrown by the value branch goes to the error one.
TEST(FutureContinuation, WhenSettledSeesCancellationsAndErrorsOfTheValueBranchReachTheErrorBranch) {
    QPromise<int> source = started();
    bool sawCancel = false;
    Futures::whenSettled(source.future(), nullptr, [&](QFuture<int> done) { sawCancel = done.isCanceled() && !Futures::failureOf(done); });
    end(source, Ending::cancelled);
    EXPECT_TRUE(sawCancel);

    QString caught;
    Futures::handle(Futures::ready(1), nullptr, [](int) { throw Error("Thrown", 3); }, [&](const Error& error) { caught = error.domain(); });
    EXPECT_EQ(caught, "Thrown");

    // With a branch of its own the cancellation ends the work as it says.
    QPromise<int> cut = started();
    const QFuture<int> ended = Futures::handle(
        cut.future(), nullptr, [](int value) { return value; }, [](const Error&) { return -1; }, [] { return -9; });
    end(cut, Ending::cancelled);
    EXPECT_EQ(ended.result(), -9);
}

// A context destroyed before the future settles: nothing runs, the result is cancelled (Qt 6.4's
// then(context) asserts there in a debug build).
TEST(FutureContinuation, AContextGoneBeforeTheEndRunsNothing) {
    QPromise<int> source = started();
    auto context = std::make_unique<QObject>();
    bool ran = false;
    const QFuture<void> result = Futures::handle(source.future(), context.get(), [&](int) { ran = true; }, [&](const Error&) { ran = true; });
    context.reset();
    end(source, Ending::value);
    QCoreApplication::processEvents();
    EXPECT_FALSE(ran);
    EXPECT_TRUE(result.isCanceled());
}

// Settled on a worker thread, the continuation runs on its context's thread.
TEST(FutureContinuation, AFutureSettledElsewhereContinuesOnTheContextsThread) {
    QObject context;
    QPromise<int> source = started();
    QThread* ranOn = nullptr;
    const QFuture<void> result = Futures::handle(source.future(), &context, [&](int) { ranOn = QThread::currentThread(); }, [](const Error&) {});
    std::unique_ptr<QThread> worker(QThread::create([&] { end(source, Ending::value); }));
    worker->start();
    worker->wait();
    test::spinUntil([&] { return result.isFinished(); });
    EXPECT_EQ(ranOn, QThread::currentThread());
}

// A load a screen waits for ends a branch however it ends: a cancellation, plain or the service's
// -999, reaches the failure branch as a cancellation (or onCancel when given, which also takes a
// -999), so the waiting ends; the result settles without an error left for whoever waits after.
TEST(FutureContinuation, HandleToEndRunsABranchForEveryEndingACancellationToo) {
    const Error serviceCancel("ServerManager", Futures::cancelledCode, "cancelled");
    struct Case {
        const char* name;
        Ending ending;
        std::optional<Error> failure;  // replaces the error of Ending::error
        QString withoutOnCancel;
        QString withOnCancel;
    } const cases[] = {
        {"value", Ending::value, std::nullopt, "value 4", "value 4"},
        {"error", Ending::error, std::nullopt, "error 7 told", "error 7 told"},
        {"plain cancellation", Ending::cancelled, std::nullopt, "error -999 quiet", "cancel"},
        {"service cancellation", Ending::error, serviceCancel, "error -999 quiet", "cancel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool withOnCancel : {false, true}) {
            QObject context;
            QPromise<int> source = started();
            QStringList ran;
            const auto onValue = [&](int value) { ran << QString("value %1").arg(value); };
            const auto onError = [&](const Error& error) {
                ran << QString("error %1 %2").arg(error.code()).arg(Futures::isCancellation(error) ? "quiet" : "told");
            };
            const QFuture<void> ended = withOnCancel
                                            ? Futures::handleToEnd(source.future(), &context, onValue, onError, [&] { ran << "cancel"; })
                                            : Futures::handleToEnd(source.future(), &context, onValue, onError);
            if (c.failure) {
                source.setException(std::make_exception_ptr(*c.failure));
                source.finish();
            } else {
                end(source, c.ending);
            }
            ASSERT_TRUE(ended.isFinished());
            EXPECT_EQ(ran, QStringList{withOnCancel ? c.withOnCancel : c.withoutOnCancel}) << withOnCancel;
            EXPECT_FALSE(ended.isCanceled()) << "whoever waits on the result hears of the end";
        }
    }
}
