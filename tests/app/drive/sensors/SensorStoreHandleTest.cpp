#include "app/drive/sensors/RobotPositionData.h"
#include "app/drive/sensors/RobotSensorDataClass.h"
#include "app/drive/sensors/SensorStoreHandle.h"
#include "tests/app/drive/sensors/SensorTestSupport.h"

#include <gtest/gtest.h>

#include <map>

using namespace kuldar;
using namespace kuldar::test;

namespace {

using SensorStoreHandleTest = SensorStoreTest;

// Several rows go in one statement and share their program's text: samples of different programs
// (none, an empty name among them) in one batch each keep their own, in their order.
TEST_F(SensorStoreHandleTest, SamplesOfSeveralProgramsInOneBatchKeepTheirProgramsAndOrder) {
    const std::optional<QString> programs[] = {QStringLiteral("first"), std::nullopt, QString(""), QStringLiteral("second")};
    const RobotSensorDataClass& kind = RobotPositionData::dataClass();
    std::vector<std::shared_ptr<const RobotSensorData>> batch;
    std::map<int, std::vector<double>> expected;  // program's index -> x of its samples, in order
    for (int i = 0; i < 150; ++i) {
        // Runs of one program of varying length, so that changes fall inside and between statements.
        const int program = (i / (1 + i % 7)) % 4;
        SensorRow row;
        row.programId = programs[program];
        row.runIndex = 3;
        row.timeStamp = 1000 + i;
        row.isValid = true;
        row.fields = {double(i), -double(i)};
        batch.push_back(kind.makeSample(row));
        expected[program].push_back(i);
    }
    SensorStoreHandle store = SensorStore::open();
    ASSERT_TRUE(store.isOpen());
    auto write = store.write();
    store.addAll(batch);
    write.commit();

    for (const auto& [program, xs] : expected) {
        SCOPED_TRACE(program);
        const auto stored = store.samplesOfRun(kind, programs[program], 3);
        ASSERT_EQ(stored.size(), xs.size());
        for (std::size_t i = 0; i < stored.size(); ++i) {
            const auto& position = static_cast<const RobotPositionData&>(*stored[i]);
            EXPECT_EQ(position.programId, programs[program]);
            EXPECT_EQ(position.xPosition, float(xs[i]));
            EXPECT_EQ(position.timeStamp, 1000 + xs[i]);
        }
    }
    EXPECT_EQ(rows("RobotPositionData"), 150);
}

}  // namespace
