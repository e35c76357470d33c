#pragma once

#include "app/platform/Error.h"

#include <QFuture>
#include <QObject>
#include <QPointer>
#include <QPromise>

class QThread;

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

// Continuations that take the whole settled future. Qt 6.4's own `.onFailed` after a future that
// was cancelled reads a value that is not there (a crash for any future with a value), and its
// `then(context, ...)` asserts once the context has gone; these never do either. Use them for
// every chain whose future may be cancelled: a request whose client goes, an operation whose
// queue goes, a manager or screen destroyed while it waits.
namespace kuldar::Futures {

// Thrown by a continuation of whenSettled to cancel the future it returns.
struct Cancelled {};

namespace detail {

// Where a continuation runs: on the context's thread while the context lives (at once when the
// future settles there), never once it is gone. Without a context it runs where the future settles.
class ContinuationContext {
public:
    explicit ContinuationContext(QObject* context);
    void run(std::function<void()> work, std::function<void()> dropped) const;

private:
    bool guarded_ = false;
    QPointer<QObject> context_;
    QThread* thread_ = nullptr;
};

// What an exception other than an Error travels as.
Error unexpectedError();

// A future that was cancelled, without a value or an error.
template <typename T>
QFuture<T> cancelledFuture() {
    QPromise<T> promise;
    promise.start();
    promise.future().cancel();
    promise.finish();
    return promise.future();
}

}  // namespace detail

// The error a settled future failed with (an exception other than an Error as an unexpected
// Error); none when it holds a value or was only cancelled.
template <typename T>
std::optional<Error> failureOf(QFuture<T> done) {
    if (!done.isCanceled()) return std::nullopt;
    try {
        done.waitForFinished();  // rethrows what it failed with
    } catch (const Error& error) {
        return error;
    } catch (...) {
        return detail::unexpectedError();
    }
    return std::nullopt;
}

// Runs `next(done)` with `future` once it has settled in any way: with a value, an error, or a
// cancellation (then done.isCanceled() and failureOf(done) is none). The returned future settles
// with what `next` returns or throws; it is cancelled when `next` throws Cancelled or
// never runs because `context` has gone.
template <typename T, typename Next>
auto whenSettled(QFuture<T> future, QObject* context, Next next) {
    using R = std::invoke_result_t<Next&, QFuture<T>>;
    auto promise = std::make_shared<QPromise<R>>();
    promise->start();
    QFuture<R> result = promise->future();
    auto step = std::make_shared<Next>(std::move(next));
    const auto settle = [promise, step](QFuture<T> done) {
        try {
            if constexpr (std::is_void_v<R>)
                (*step)(done);
            else
                promise->addResult((*step)(done));
        } catch (const Cancelled&) {
            promise->future().cancel();
        } catch (...) {
            promise->setException(std::current_exception());
        }
        promise->finish();
    };
    const auto dropped = [promise] {
        promise->future().cancel();
        promise->finish();
    };
    const detail::ContinuationContext where(context);
    // A continuation that takes the future runs for a value or an error; a plain cancellation
    // skips it and reaches onCanceled instead.
    future.then([where, settle, dropped](QFuture<T> done) { where.run([settle, done] { settle(done); }, dropped); })
        .onCanceled([where, settle, dropped] { where.run([settle] { settle(detail::cancelledFuture<T>()); }, dropped); });
    return result;
}

namespace detail {

// What `onValue` returns for a future of T.
template <typename T, typename OnValue>
struct ValueResult {
    using type = std::invoke_result_t<OnValue&, const T&>;
};
template <typename OnValue>
struct ValueResult<void, OnValue> {
    using type = std::invoke_result_t<OnValue&>;
};

}  // namespace detail

// `onValue(value)` (nothing for a future without one), `onError(error)` or `onCancel()` once
// `future` settles, on `context`'s thread while it lives; an Error thrown by onValue reaches
// onError too. The returned future has what the branch that ran returns (or throws).
template <typename T, typename OnValue, typename OnError, typename OnCancel>
auto handle(QFuture<T> future, QObject* context, OnValue onValue, OnError onError, OnCancel onCancel) {
    using R = typename detail::ValueResult<T, OnValue>::type;
    return whenSettled(std::move(future), context,
                       [onValue = std::move(onValue), onError = std::move(onError), onCancel = std::move(onCancel)](QFuture<T> done) mutable -> R {
                           if (const std::optional<Error> error = failureOf(done)) return static_cast<R>(onError(*error));
                           if (done.isCanceled()) return static_cast<R>(onCancel());
                           try {
                               if constexpr (std::is_void_v<T>)
                                   return onValue();
                               else
                                   return onValue(done.result());
                           } catch (const Error& error) {
                               return static_cast<R>(onError(error));
                           } catch (const Cancelled&) {
                               throw;
                           } catch (...) {
                               return static_cast<R>(onError(detail::unexpectedError()));
                           }
                       });
}

// As above; a cancelled future runs neither branch and cancels the returned one.
template <typename T, typename OnValue, typename OnError>
auto handle(QFuture<T> future, QObject* context, OnValue onValue, OnError onError) {
    using R = typename detail::ValueResult<T, OnValue>::type;
    return handle(std::move(future), context, std::move(onValue), std::move(onError), []() -> R { throw Cancelled{}; });
}

// Qt's then(context, onValue) for futures that may be cancelled or outlive the context: an
// error passes on, a cancellation too.
template <typename T, typename OnValue>
auto then(QFuture<T> future, QObject* context, OnValue onValue) {
    using R = typename detail::ValueResult<T, OnValue>::type;
    return handle(std::move(future), context, std::move(onValue), [](const Error& error) -> R { throw error; });
}

// `future` as it is, except that an error is handed to `onError`, which returns a value in its
// place or throws: onFailed for futures that may be cancelled (a cancellation stays one).
template <typename T, typename OnError>
QFuture<T> recover(QFuture<T> future, QObject* context, OnError onError) {
    return whenSettled(std::move(future), context, [onError = std::move(onError)](QFuture<T> done) mutable -> T {
        if (const std::optional<Error> error = failureOf(done)) return onError(*error);
        if (done.isCanceled()) throw Cancelled{};
        if constexpr (!std::is_void_v<T>) return done.result();
    });
}

template <typename T, typename OnError>
QFuture<T> recover(QFuture<T> future, OnError onError) {
    return recover(std::move(future), nullptr, std::move(onError));
}

}  // namespace kuldar::Futures
