#pragma once

#include "app/platform/Error.h"

#include <QFuture>
#include <QList>
#include <QPromise>

#include <exception>
#include <memory>

// Small helpers over QFuture. Continuations that touch a screen or a manager go through
// FutureContinuation.h (Futures::then, handle, recover, whenSettled): they run on the context's
// thread and never once the context is destroyed (the rest of the chain is then cancelled). Qt's
// own `then(context, fn)` asserts in a debug build when the context has gone before the future
// settles.
namespace kuldar::Futures {

template <typename T>
QFuture<T> ready(T value) {
    return QtFuture::makeReadyFuture(std::move(value));
}

inline QFuture<void> ready() { return QtFuture::makeReadyFuture(); }

template <typename T = void>
QFuture<T> failed(const Error& error) {
    return QtFuture::makeExceptionalFuture<T>(std::make_exception_ptr(error));
}

// A future that finishes, successfully, once `future` has settled in any way: with a value, an
// error or a cancellation. For chains whose next link starts whatever the previous one gave.
template <typename T>
QFuture<void> settled(QFuture<T> future) {
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    QFuture<void> result = promise->future();
    future.then([promise](const QFuture<T>&) { promise->finish(); })
        .onCanceled([promise] { promise->finish(); });
    return result;
}

// The values of all futures in order, or the first error (in list order) once all have settled.
template <typename T>
QFuture<QList<T>> whenAll(QList<QFuture<T>> futures) {
    return QtFuture::whenAll(futures.begin(), futures.end()).then([](const QList<QFuture<T>>& done) {
        QList<T> values;
        values.reserve(done.size());
        for (QFuture<T> future : done) {
            future.waitForFinished();  // rethrows the future's error
            if (future.isCanceled()) throw Error(QStringLiteral("Futures"), 1, QStringLiteral("A future was cancelled."));
            values.append(future.result());
        }
        return values;
    });
}

}  // namespace kuldar::Futures
