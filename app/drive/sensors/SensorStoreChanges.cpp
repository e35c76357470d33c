#include "app/drive/sensors/SensorStoreChanges.h"

#include "link/platform/MainQueue.h"

#include <QCoreApplication>
#include <QMetaMethod>
#include <QThread>

namespace kuldar {

SensorStoreChanges& SensorStoreChanges::shared() {
    static SensorStoreChanges* changes = new SensorStoreChanges;
    return *changes;
}

SensorStoreChanges::SensorStoreChanges() {
    if (QCoreApplication* application = QCoreApplication::instance()) moveToThread(application->thread());
}

void SensorStoreChanges::publish(Insertions insertions) {
    if (insertions.empty() || !isSignalConnected(QMetaMethod::fromSignal(&SensorStoreChanges::samplesInserted))) return;
    QCoreApplication* application = QCoreApplication::instance();
    if (!application || QThread::currentThread() == application->thread()) {
        emitAll(insertions);
    } else if (MainQueue::isInstalled()) {
        MainQueue::shared().post([this, insertions = std::move(insertions)] { emitAll(insertions); });
    } else {
        QMetaObject::invokeMethod(this, [this, insertions = std::move(insertions)] { emitAll(insertions); },
                                  Qt::QueuedConnection);
    }
}

void SensorStoreChanges::emitAll(const Insertions& insertions) {
    for (const auto& [sensorClass, samples] : insertions) emit samplesInserted(sensorClass, samples);
}

}  // namespace kuldar
