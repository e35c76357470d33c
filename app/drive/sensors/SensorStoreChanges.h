#pragma once

#include "app/drive/sensors/RobotSensorData.h"
#include "app/drive/sensors/RobotSensorDataClass.h"

#include <QObject>

#include <memory>
#include <utility>
#include <vector>

namespace kuldar {

using SensorSamples = std::vector<std::shared_ptr<const RobotSensorData>>;

// Announces the samples the store took in, on the main thread, after their transaction is
// committed: the live charts follow a run through it. One signal per kind and save, with the
// samples in the order they were added.
class SensorStoreChanges : public QObject {
    Q_OBJECT
public:
    using Insertions = std::vector<std::pair<const RobotSensorDataClass*, SensorSamples>>;

    // Made on first use; it belongs to the application's thread.
    static SensorStoreChanges& shared();

    // From any thread. On the main thread the signals go out at once; from another thread they
    // are carried to the main queue. Nothing is carried while no one listens.
    void publish(Insertions insertions);
    // Whether anyone listens: without, a save need not gather what it would announce.
    bool isFollowed() const;

signals:
    void samplesInserted(const kuldar::RobotSensorDataClass* sensorClass, const kuldar::SensorSamples& samples);

private:
    SensorStoreChanges();
    void emitAll(const Insertions& insertions);
};

}  // namespace kuldar
