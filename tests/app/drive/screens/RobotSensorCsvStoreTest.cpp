#include "tests/app/drive/sensors/SensorTestSupport.h"

#include "app/drive/screens/RobotSensorCsvStore.h"
#include "app/drive/sensors/SensorCsvExport.h"
#include "app/platform/Error.h"

namespace kuldar::test {
namespace {

using RobotSensorCsvStoreTest = SensorStoreTest;

// The popup names kinds by their sample classes; the store answers in those names, and a name
// it does not export (ambient light, or none of its kinds) fails at once instead of writing.
TEST_F(RobotSensorCsvStoreTest, KindsGoBetweenThePopupAndTheStoreByClassName) {
    RobotSensorData::setActiveProgramId(QStringLiteral("program"));
    recordRun(2, 1000, Packet().gyroscope(1, 2, 3).ambientLight(40));
    RobotSensorCsvStore store;
    EXPECT_EQ(store.sensorDataTypesForRun(0), QList<SensorDataType>{SensorDataType{"RobotGyroData"}});
    EXPECT_EQ(store.csvFilename(SensorDataType{"RobotGyroData"}), "Gyroscope");
    EXPECT_EQ(store.csvFilename(SensorDataType{"RobotColorData"}), "Color Sensor");

    for (const char* name : {"RobotAmbientLightData", "Nothing"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(store.csvFilename(SensorDataType{name}), "");
        QFuture<QUrl> refused = store.exportSensorDataToCSVForSensorClass(SensorDataType{name}, 0);
        ASSERT_TRUE(refused.isFinished());
        try {
            refused.result();
            ADD_FAILURE() << "exported";
        } catch (const Error& error) {
            EXPECT_EQ(error.domain(), SensorCsvExport::errorDomain);
        }
    }
}

}  // namespace
}  // namespace kuldar::test
