#pragma once

#include "app/platform/Error.h"
#include "app/platform/FutureContinuation.h"

#include <QFuture>
#include <QObject>

#include <memory>

// Continuations for a load a screen waits on (a spinner, a HUD, a disabled button, a flag that
// blocks a second try). Qt's `.then(...).onFailed(...)` runs neither branch when the load is
// cancelled, and loads are cancelled: a sign-out or an account change drops the queued ones, a
// client or manager that goes cuts its requests off, and so does a quit. These run a branch for
// every end, so that each can end the waiting.
namespace kuldar::Futures {

// The code of a load dropped before its end by its owner, in the content service's errors, the
// HTTP client's and handleToEnd's alike: no failure to tell a user.
inline constexpr int cancelledCode = -999;
inline bool isCancellation(const Error& error) { return error.code() == cancelledCode; }
// The error handleToEnd hands a plain cancellation on as.
inline Error cancellationError() { return Error(QStringLiteral("Futures"), cancelledCode, QStringLiteral("Cancelled.")); }

// handle for a load a screen waits on: a plain cancellation reaches onError as
// cancellationError(). onError tells a cancellation (isCancellation) by ending the waiting without
// a word, as showError and the content lists' stopLoadingWithError do. The result settles without
// an error, so whoever waits on it hears of the end too. Nothing runs once `context` has gone
// (nothing waits there any more).
template <typename T, typename OnValue, typename OnError>
auto handleToEnd(QFuture<T> future, QObject* context, OnValue onValue, OnError onError) {
    using R = typename detail::ValueResult<T, OnValue>::type;
    auto shared = std::make_shared<OnError>(std::move(onError));
    return handle(
        std::move(future), context, std::move(onValue), [shared](const Error& error) -> R { return static_cast<R>((*shared)(error)); },
        [shared]() -> R { return static_cast<R>((*shared)(cancellationError())); });
}

// As above, for an onError that would tell the user of any error it gets: a cancellation, plain or
// an error that is one (isCancellation), runs `onCancel()` instead, which ends the waiting quietly.
template <typename T, typename OnValue, typename OnError, typename OnCancel>
auto handleToEnd(QFuture<T> future, QObject* context, OnValue onValue, OnError onError, OnCancel onCancel) {
    using R = typename detail::ValueResult<T, OnValue>::type;
    auto cancelled = std::make_shared<OnCancel>(std::move(onCancel));
    return handle(
        std::move(future), context, std::move(onValue),
        [onError = std::move(onError), cancelled](const Error& error) mutable -> R {
            return static_cast<R>(isCancellation(error) ? (*cancelled)() : onError(error));
        },
        [cancelled]() -> R { return static_cast<R>((*cancelled)()); });
}

}  // namespace kuldar::Futures
