// Streams packets into the sensor store of the folder named on the command line for ever, one a
// millisecond of virtual time, printing each packet's number once the store has taken it: a
// position and a velocity sample per packet, both of run `number`. The store commits them in
// batches. The crash test kills it with SIGKILL while it writes.
#include "app/drive/sensors/RobotPositionData.h"
#include "app/drive/sensors/RobotVelocityData.h"
#include "app/drive/sensors/SensorSampleBatch.h"
#include "app/drive/sensors/SensorStore.h"
#include "link/platform/ManualQueue.h"

#include <QCoreApplication>

#include <cstdio>

using namespace kuldar;

namespace {

std::shared_ptr<RobotSensorData> sample(const RobotSensorDataClass& sensorClass, qint64 number) {
    SensorRow row;
    row.programId = QStringLiteral("crash");
    row.runIndex = number;
    row.timeStamp = double(number);
    row.isValid = true;
    row.fields.assign(sensorClass.fields().size(), double(number % 1000));
    return sensorClass.makeSample(row);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    if (argc != 2) return 2;
    ManualQueue queue;
    MainQueue::install(&queue);
    SensorStore::setDirectory(QString::fromLocal8Bit(argv[1]));
    SensorStoreHandle store = SensorStore::open();
    if (!store.isOpen()) return 3;
    qint64 number = store.largestRunIndex(RobotPositionData::dataClass(), QStringLiteral("crash")).value_or(-1) + 1;
    for (;; ++number) {
        SensorSampleBatch::shared().add({sample(RobotPositionData::dataClass(), number), sample(RobotVelocityData::dataClass(), number)});
        std::printf("%lld\n", static_cast<long long>(number));
        std::fflush(stdout);
        queue.advance(std::chrono::milliseconds(1));
    }
}
