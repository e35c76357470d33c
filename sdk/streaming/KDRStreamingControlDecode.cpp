/*
 * Turns one streaming notification into readings and hands them to the sensor-data listeners. The
 * source and token pick a slot, whose enabled services are collected under the lock; the rest runs
 * without it. Decoding walks the bytes service by service and attribute by attribute, and a table
 * by service name then makes the reading objects. The bytes carry no names, so the order and width
 * of the enabled services alone give them their meaning.
 */
#include "sdk/streaming/KDRStreamingControl.h"

#include "sdk/core/KDRLogger.h"
#include "sdk/sensors/KDRSensorDataAccelerometer.h"
#include "sdk/sensors/KDRSensorDataAmbientLight.h"
#include "sdk/sensors/KDRSensorDataAttitude.h"
#include "sdk/sensors/KDRSensorDataColorDetection.h"
#include "sdk/sensors/KDRSensorDataGyroscope.h"
#include "sdk/sensors/KDRSensorDataLocator.h"
#include "sdk/sensors/KDRSensorDataQuaternion.h"
#include "sdk/sensors/KDRSensorDataSpeed.h"
#include "sdk/sensors/KDRSensorDataVelocity.h"

#include <cstddef>
#include <map>
#include <optional>

namespace {

using Values = std::vector<double>;
using Reading = std::shared_ptr<const KDRSensorData>;
using ReadingMaker = Reading (*)(const Values&, bool);

// The high four bits of the token byte mark a colour reading the robot does not vouch for.
constexpr uint8_t kTokenMask = 0x0F;

// Takes the validity flag only to share one function type with the colour maker, so that both fit
// in the same table.
template <class Data>
Reading makeReading(const Values& values, bool)
{
    return Data::initWithData(values);
}

Reading makeColorReading(const Values& values, bool isValid)
{
    return KDRSensorDataColorDetection::initWithData(values, isValid);
}

// The largest raw value of a data size; none for a size the decoder does not know.
std::optional<double> rawMaximum(const KDRStreamingDataSize& size)
{
    // Keyed by the size's name, not its width; a new data size needs an entry here before its
    // values can be scaled.
    static const std::map<std::string, double> maxima{
        {"8bit", 255.0}, {"16bit", 65535.0}, {"32bit", 4294967295.0}};
    const auto found = maxima.find(size.name());
    return found == maxima.end() ? std::nullopt : std::optional(found->second);
}

// The unsigned big-endian value of width bytes at offset; the caller has checked the length.
double readRaw(const std::vector<uint8_t>& values, std::size_t offset, std::size_t width)
{
    // Each step moves the earlier bytes up by eight bits: 0x01 then 0x02 gives 1 * 256 + 2 = 258.
    // The widths in the table above, up to 32 bits, fit a double exactly.
    uint64_t raw = 0;
    for (std::size_t i = 0; i < width; ++i) {
        raw = (raw << 8) | values[offset + i];
    }
    return static_cast<double>(raw);
}

// One reading per attribute, in attribute order; a data size the decoder does not know reads 0.
Values readService(const KDRStreamingService& service, const std::vector<uint8_t>& values, std::size_t offset)
{
    const std::size_t width = service.dataSize().numberOfBytes();
    const auto maximum = rawMaximum(service.dataSize());
    Values results;
    for (const auto& [index, attribute] : service.getAttributes()) {
        // The raw value goes to the attribute with the largest count of its size, 255 for "8bit",
        // so that it can be scaled to the attribute's range. With an unknown size the offset still
        // moves on by the width, which keeps later values in step.
        results.push_back(maximum ? attribute.reading(readRaw(values, offset, width), *maximum) : 0.0);
        offset += width;
    }
    return results;
}

}  // namespace

std::shared_ptr<const KDRSensorData> KDRStreamingControl::createSensorDataForSensor(const std::string& name,
                                                                                   const std::vector<double>& results,
                                                                                   bool isValid)
{
    // A service missing from this table yields null and is left out of the readings, as happens
    // with the two core time services. The names must match those in the streaming table exactly.
    static const std::map<std::string, ReadingMaker> makers{
        {"quaternion", makeReading<KDRSensorDataQuaternion>},
        {"imu", makeReading<KDRSensorDataAttitude>},
        {"accelerometer", makeReading<KDRSensorDataAccelerometer>},
        {"gyroscope", makeReading<KDRSensorDataGyroscope>},
        {"locator", makeReading<KDRSensorDataLocator>},
        {"velocity", makeReading<KDRSensorDataVelocity>},
        {"speed", makeReading<KDRSensorDataSpeed>},
        {"ambientLight", makeReading<KDRSensorDataAmbientLight>},
        {"colorDetection", makeColorReading},
    };
    const auto found = makers.find(name);
    return found == makers.end() ? nullptr : found->second(results, isValid);
}

void KDRStreamingControl::streamingServiceDataNotifyAsyncReceivedWithArgs(
    const std::shared_ptr<const KDRSensorStreamingServiceDataNotifyAsyncArgs>& args, const std::optional<KDRError>&,
    uint8_t source)
{
    logger().logInfo("streamingServiceDataNotifyAsyncReceived");
    // The check for empty data also keeps the begin() + 1 below within the vector.
    if (!args || args->sensorData.empty()) {
        return;
    }
    // Token 0x12 means slot 2 with a mark: the mask leaves 2, and as 0x12 is above 0x0F the
    // reading is made with isValid false. Plain 0x02 picks the same slot with isValid true.
    const Services services = enabledServicesOfSlot(source, args->token & kTokenMask);
    if (services.empty()) {
        return;
    }
    // The first byte is not a service value, so offset 0 in the decoder is the second byte of the
    // data.
    const std::vector<uint8_t> values(args->sensorData.begin() + 1, args->sensorData.end());
    const KDRSensorReadings readings = decode(services, values, args->token <= kTokenMask);
    if (!readings.empty()) {
        deliver(readings);
    }
}

// Returns its own list, so that decoding and the listeners can work after the lock is gone. An
// unknown processor or token gives an empty list, and the notification is then dropped.
KDRStreamingControl::Services KDRStreamingControl::enabledServicesOfSlot(uint8_t processor, uint8_t token) const
{
    std::lock_guard lock(mutex_);
    const SlotsByToken* slots = getStreamingServiceSlotsForProcessor(processor);
    if (!slots) {
        return {};
    }
    const auto found = slots->find(token);
    if (found == slots->end()) {
        return {};
    }
    Services services;
    for (const auto& [index, service] : found->second->getEnabledStreamingServicesById()) {
        services.push_back(service);
    }
    return services;
}

// A notification shorter than its slot's services need was sent for another configuration than
// the one the slot holds now, so none of its values can be trusted: it yields no reading.
KDRSensorReadings KDRStreamingControl::decode(const Services& services, const std::vector<uint8_t>& values,
                                              bool isValid)
{
    KDRSensorReadings readings;
    std::size_t offset = 0;
    for (const auto& service : services) {
        const std::size_t length = service->getAttributes().size() * service->dataSize().numberOfBytes();
        // The offset never passes the end, as each service is checked before its length is added,
        // so the unsigned subtraction cannot wrap. If two services need 16 and 12 bytes and 20
        // arrive, the second finds 4 left and the first one's reading is dropped too. Bytes beyond
        // the last service are ignored.
        if (values.size() - offset < length) {
            return {};
        }
        const Values results = readService(*service, values, offset);
        // Moves on before any skip below, so a service without a reading still uses up its bytes
        // and the next one starts at the right place.
        offset += length;
        if (results.empty()) {
            continue;
        }
        if (auto reading = createSensorDataForSensor(service->name(), results, isValid)) {
            readings.emplace(service->name(), std::move(reading));
        }
    }
    return readings;
}

// Must be called without the lock: a listener may call back into the control, for example to ask
// for the interval, and would otherwise wait for itself.
void KDRStreamingControl::deliver(const KDRSensorReadings& readings) const
{
    sensorDataListeners_.forEach(
        [&](const std::shared_ptr<KDRSensorReceived>& listener) { listener->sensorDataReceived(readings); });
}
