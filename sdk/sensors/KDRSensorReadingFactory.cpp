/*
 * Maps group names to functions that build the matching reading, so that make needs only a lookup
 * and a call. The second table is the first with two entries added, so a change to version1Makers
 * reaches both. Each factory is built on first use and then shared by its callers as a constant.
 */
#include "sdk/sensors/KDRSensorReadingFactory.h"

#include "sdk/sensors/KDRSensorDataAccelerometer.h"
#include "sdk/sensors/KDRSensorDataAcceleration.h"
#include "sdk/sensors/KDRSensorDataAmbientLight.h"
#include "sdk/sensors/KDRSensorDataAngle.h"
#include "sdk/sensors/KDRSensorDataAttitude.h"
#include "sdk/sensors/KDRSensorDataGyroscope.h"
#include "sdk/sensors/KDRSensorDataLocator.h"
#include "sdk/sensors/KDRSensorDataQuaternion.h"
#include "sdk/sensors/KDRSensorDataSpeed.h"
#include "sdk/sensors/KDRSensorDataVelocity.h"

namespace {

// Wraps a reading's static initWithData in the common signature. The class must accept the values
// as its only argument and derive from KDRSensorData.
template <class Reading>
KDRSensorReadingFactory::Maker maker()
{
    // The return type is spelled out so that the pointer to the concrete reading converts to one
    // to the constant base.
    return [](const KDRSensorData::Values& values) -> std::shared_ptr<const KDRSensorData> {
        return Reading::initWithData(values);
    };
}

std::map<std::string, KDRSensorReadingFactory::Maker> version1Makers()
{
    return {
        {"attitude", maker<KDRSensorDataAttitude>()},
        {"accelerometer", maker<KDRSensorDataAccelerometer>()},
        {"gyroscope", maker<KDRSensorDataGyroscope>()},
        {"quaternion", maker<KDRSensorDataQuaternion>()},
        {"locator", maker<KDRSensorDataLocator>()},
        {"accelOne", maker<KDRSensorDataAcceleration>()},
        {"velocity", maker<KDRSensorDataVelocity>()},
        {"speed", maker<KDRSensorDataSpeed>()},
    };
}

}  // namespace

const KDRSensorReadingFactory& KDRSensorReadingFactory::version1()
{
    // A function-local static is initialised once, even when several threads ask for it first.
    static const KDRSensorReadingFactory factory(version1Makers());
    return factory;
}

const KDRSensorReadingFactory& KDRSensorReadingFactory::version2()
{
    static const KDRSensorReadingFactory factory = [] {
        auto makers = version1Makers();
        // emplace leaves an existing entry alone, so a name already in version1Makers would keep
        // its version 1 reading.
        makers.emplace("ambientLight", maker<KDRSensorDataAmbientLight>());
        makers.emplace("m4HeadAngle", maker<KDRSensorDataAngle>());
        return KDRSensorReadingFactory(std::move(makers));
    }();
    return factory;
}

std::shared_ptr<const KDRSensorData> KDRSensorReadingFactory::make(const std::string& groupName,
                                                                   const KDRSensorData::Values& values) const
{
    // Uses find because operator[] would insert an empty maker and is not available on a const
    // map.
    const auto found = makers_.find(groupName);
    return found == makers_.end() ? nullptr : found->second(values);
}
