/*
 * Turns one save's insertions into signals: publish() drops them when no one is connected, emits
 * at once on the application's thread or without an application, and otherwise queues emitAll()
 * with the insertions moved into the closure.
 */
#include "app/drive/sensors/SensorStoreChanges.h"

#include "link/platform/MainQueue.h"

#include <QCoreApplication>
#include <QMetaMethod>
#include <QThread>

namespace kuldar {

SensorStoreChanges& SensorStoreChanges::shared() {
    // Never deleted, so the `this` that queued closures capture stays valid until the process
    // ends.
    static SensorStoreChanges* changes = new SensorStoreChanges;
    return *changes;
}

SensorStoreChanges::SensorStoreChanges() {
    if (QCoreApplication* application = QCoreApplication::instance()) moveToThread(application->thread());
}

void SensorStoreChanges::publish(Insertions insertions) {
    if (insertions.empty() || !isFollowed()) return;
    QCoreApplication* application = QCoreApplication::instance();
    if (!application || QThread::currentThread() == application->thread()) {
        emitAll(insertions);
    } else if (MainQueue::isInstalled()) {
        MainQueue::shared().post([this, insertions = std::move(insertions)] { emitAll(insertions); });
    } else {
        // With no main queue installed, the call waits in the event loop of the thread this object
        // lives in.
        QMetaObject::invokeMethod(this, [this, insertions = std::move(insertions)] { emitAll(insertions); },
                                  Qt::QueuedConnection);
    }
}

bool SensorStoreChanges::isFollowed() const {
    static const QMetaMethod signal = QMetaMethod::fromSignal(&SensorStoreChanges::samplesInserted);
    return isSignalConnected(signal);
}

void SensorStoreChanges::emitAll(const Insertions& insertions) {
    for (const auto& [sensorClass, samples] : insertions) emit samplesInserted(sensorClass, samples);
}

}  // namespace kuldar
