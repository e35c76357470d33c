#include "app/platform/FutureContinuation.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QThread>

namespace kuldar::Futures::detail {

Error unexpectedError() { return Error(QStringLiteral("Futures"), 2, QStringLiteral("An unexpected error has occurred.")); }

ContinuationContext::ContinuationContext(QObject* context)
    : guarded_(context != nullptr), context_(context), thread_(context ? context->thread() : nullptr) {}

void ContinuationContext::run(std::function<void()> work, std::function<void()> dropped) const {
    if (!guarded_) return work();
    if (QThread::currentThread() == thread_) return context_ ? work() : dropped();
    // Settled on another thread: the context's thread takes it up, through a receiver that lives
    // there as long as the thread runs, whatever becomes of the context meanwhile.
    QObject* receiver = QAbstractEventDispatcher::instance(thread_);
    if (!receiver) return dropped();
    QMetaObject::invokeMethod(
        receiver, [context = context_, work = std::move(work), dropped = std::move(dropped)] { context ? work() : dropped(); },
        Qt::QueuedConnection);
}

}  // namespace kuldar::Futures::detail
