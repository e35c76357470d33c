#pragma once

#include "app/content/operations/ContentOperation.h"

#include <QPromise>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <variant>

namespace kuldar {

// A content operation whose result is a T (void for none). The caller queues it, then takes
// promise() once; the work settles it with resolve() or reject() and calls complete().
//
// Each promise() makes a new promise, which the operation settles from then on; one taken before
// and still unsettled is cancelled (Qt's rule for a promise nobody will keep). A result that
// arrives before any promise was taken is kept for the first one.
template <class T>
class ContentOperationOf : public ContentOperation {
public:
    using Block = std::function<void(ContentOperationOf<T>& operation)>;

    // An operation whose work is the block; the block settles it and calls complete().
    static std::shared_ptr<ContentOperationOf<T>> contentOperationWithBlock(Block block) {
        auto operation = std::make_shared<ContentOperationOf<T>>();
        operation->setOperationBlock(std::move(block));
        return operation;
    }

    ContentOperationOf() = default;

    const Block& operationBlock() const { return operationBlock_; }
    void setOperationBlock(Block block) { operationBlock_ = std::move(block); }

    QFuture<T> promise() {
        auto next = std::make_unique<QPromise<T>>();
        next->start();
        if (value_ || error_) deliver(*next);
        promise_ = std::move(next);
        return promise_->future();
    }

    void resolve(std::conditional_t<std::is_void_v<T>, std::monostate, T> value)
        requires(!std::is_void_v<T>)
    {
        if (value_ || error_) return;
        value_ = std::move(value);
        if (promise_) deliver(*promise_);
    }
    void resolve()
        requires std::is_void_v<T>
    {
        if (value_ || error_) return;
        value_ = std::monostate();
        if (promise_) deliver(*promise_);
    }
    void reject(const Error& error) {
        if (value_ || error_) return;
        error_ = error;
        if (promise_) deliver(*promise_);
    }

protected:
    void run() override {
        if (operationBlock_) operationBlock_(*this);
    }
    void rejectCancelled(const Error& error) override { reject(error); }

private:
    using Value = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

    void deliver(QPromise<T>& promise) const {
        if (error_) {
            promise.setException(std::make_exception_ptr(*error_));
        } else if constexpr (!std::is_void_v<T>) {
            promise.addResult(*value_);
        }
        promise.finish();
    }

    Block operationBlock_;
    std::unique_ptr<QPromise<T>> promise_;
    std::optional<Value> value_;
    std::optional<Error> error_;
};

}  // namespace kuldar
