#pragma once

#include "app/content/operations/ContentOperationOf.h"

namespace kuldar {

class ContentAccountLayer;

// What the challenge sync's operations share: a sign-out may cancel them, and a cancel rejects
// the promise at once with the cancelled error. A request already under way runs to its end; the
// operation then drops its reply and writes nothing.
template <class T>
class SyncingOperation : public ContentOperationOf<T> {
public:
    bool isCancellable() const override { return true; }
    void cancel() override {
        ContentOperationOf<T>::cancel();
        this->reject(ContentOperation::cancelledError());
    }

protected:
    explicit SyncingOperation(ContentAccountLayer& accounts) : accounts_(accounts) {}

    ContentAccountLayer& accounts_;
};

}  // namespace kuldar
