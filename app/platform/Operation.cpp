#include "app/platform/Operation.h"

namespace kuldar {

void Operation::cancel() {
    if (cancelled_.exchange(true)) return;
    didChangeValueForKey(QStringLiteral("isCancelled"));
}

void Operation::didChangeValueForKey(const QString& key) {
    // The observer may drop the queue's hold on this operation: keep it alive through the call.
    const std::shared_ptr<Operation> self = weak_from_this().lock();
    if (observer_) observer_(*this, key);
}

}  // namespace kuldar
