#pragma once

#include <QFuture>
#include <QPromise>

#include <exception>
#include <memory>
#include <type_traits>

namespace kuldar::Futures {

// The future that `outer`'s value is, settled as that one settles: for a continuation that
// starts further asynchronous work. A failure of either fails it; a cancellation cancels it.
template <typename T>
QFuture<T> flatten(QFuture<QFuture<T>> outer) {
    auto promise = std::make_shared<QPromise<T>>();
    promise->start();
    QFuture<T> result = promise->future();
    auto fail = [promise](std::exception_ptr error) {
        promise->setException(error);
        promise->finish();
    };
    auto cancel = [promise] {
        promise->future().cancel();
        promise->finish();
    };
    outer
        .then([promise, fail, cancel](QFuture<QFuture<T>> done) {
            QFuture<T> inner;
            try {
                inner = done.result();
            } catch (...) {
                fail(std::current_exception());
                return;
            }
            inner
                .then([promise, fail](QFuture<T> settledInner) {
                    try {
                        if constexpr (std::is_void_v<T>) {
                            settledInner.waitForFinished();
                        } else {
                            promise->addResult(settledInner.result());
                        }
                        promise->finish();
                    } catch (...) {
                        fail(std::current_exception());
                    }
                })
                .onCanceled(cancel);
        })
        .onCanceled(cancel);
    return result;
}

}  // namespace kuldar::Futures
