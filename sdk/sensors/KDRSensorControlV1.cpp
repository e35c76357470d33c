/*
 * Streams sensor data through a single command that carries the divisor, samples per packet,
 * packet count and both mask words. update() records the pending words and copies the state under
 * the lock, then sends it; an answer without an error turns the pending words into the confirmed
 * ones. Streamed packets are decoded by the confirmed words, turned for the Ruxel, made into
 * readings by the version 1 factory and delivered. Controls come from initWithToy(), which also
 * registers them with the toy's commands.
 */
#include "sdk/sensors/KDRSensorControlV1.h"

#include "sdk/commands/core/KDRToyCommandAccess.h"
#include "sdk/sensors/KDRSensorReadingFactory.h"

#include <utility>

namespace {

// The Ruxel's locator and velocity axes are a quarter turn off the other robots': its (x, y) is
// their (y, -x).
void turnToCommonAxes(std::vector<double>& values)
{
    // Shorter lists are left as they are, since both axes are needed for the turn.
    if (values.size() < 2) {
        return;
    }
    // Saved first because values[0] is overwritten before its old value is needed: (1, 2) becomes
    // (-2, 1). The negated value also passes through single precision, the other does not.
    const double first = values[0];
    values[0] = static_cast<double>(-static_cast<float>(values[1]));
    values[1] = first;
}

bool isTurned(const std::string& groupName)
{
    return groupName == "locator" || groupName == "velocity";
}

KDRSensorReadings readingsOf(const std::vector<KDRSensorGroupValues>& groups, bool turned)
{
    KDRSensorReadings readings;
    for (const auto& group : groups) {
        const std::string& name = group.group->groupName;
        // A copy, as the decoded groups are const and the turn rewrites the values in place.
        std::vector<double> values = group.values;
        if (turned && isTurned(name)) {
            turnToCommonAxes(values);
        }
        // A group for which the factory gives nothing is left out; the other groups are still
        // delivered.
        if (auto reading = KDRSensorReadingFactory::version1().make(name, values)) {
            readings.emplace(name, std::move(reading));
        }
    }
    return readings;
}

}  // namespace

std::shared_ptr<KDRSensorControlV1> KDRSensorControlV1::initWithToy(const std::shared_ptr<KDRToy>& toy,
                                                                    KDRSensorTable sensorGroups)
{
    // Subscribing needs a shared pointer to the finished control, so it happens here and not in
    // the constructor. A null toy gives a control without registrations.
    auto control = std::make_shared<KDRSensorControlV1>(Key{}, toy, std::move(sensorGroups));
    if (toy) {
        subscribe(control, *toy);
    }
    return control;
}

KDRSensorControlV1::KDRSensorControlV1(Key, const std::shared_ptr<KDRToy>& toy, KDRSensorTable sensorGroups)
    : KDRMaskSensorControl(toy, std::move(sensorGroups))
{
}

// The command objects hold the control weakly, so the registrations are never taken back.
void KDRSensorControlV1::subscribe(const std::shared_ptr<KDRSensorControlV1>& control, const KDRToy& toy)
{
    if (const auto command = KDRToyPlainCommandObject<KDRKuldarSetDataStreaming>(toy)) {
        command->addListener(control);
    }
    if (const auto command = KDRToyPlainCommandObject<KDRAsyncSensorStreamingDataNotify>(toy)) {
        command->addListener(control);
    }
}

void KDRSensorControlV1::setInterval(uint32_t interval)
{
    // The product is truncated: 250 ms gives 100 and 20 ms gives 8, while 2 ms gives 0.8, cut to 0
    // and raised to 1 below. An interval of 0 stays 0.
    auto divisor = static_cast<uint32_t>(interval * samplesPerSecond / 1000.0);
    if (divisor == 0 && interval != 0) {
        divisor = 1;
    }
    {
        std::lock_guard lock(mutex_);
        interval_ = divisor;
    }
    update();
}

void KDRSensorControlV1::setNumberOfSamplesPerPacket(uint32_t numberOfSamplesPerPacket)
{
    std::lock_guard lock(mutex_);
    numberOfSamplesPerPacket_ = numberOfSamplesPerPacket;
}

// The words are recorded as pending before the command goes out, so that its answer, whichever
// thread it comes on, finds them; the command goes out without the lock.
void KDRSensorControlV1::update()
{
    uint16_t divisor = 0;
    uint16_t samples = 0;
    uint8_t count = 0;
    uint32_t standard = 0;
    uint32_t extended = 0;
    {
        // Recording and copying share one lock, so the words sent are the ones just recorded as
        // pending.
        std::lock_guard lock(mutex_);
        recordPendingLocked();
        divisor = static_cast<uint16_t>(interval_);
        samples = static_cast<uint16_t>(numberOfSamplesPerPacket_);
        count = static_cast<uint8_t>(count_);
        standard = pending_.standard();
        extended = pending_.extended();
    }
    // If the toy is gone nothing is sent, and the confirmed words stay as they were.
    if (const auto toy = toy_.lock()) {
        KDRToyCallPlain<KDRKuldarSetDataStreaming>(
            *toy, [&](const KDRKuldarSetDataStreaming& command, uint8_t target) {
                command.setDataStreamingWithDivisor(divisor, samples, standard, count, extended, target);
            });
    }
}

uint32_t KDRSensorControlV1::interval() const
{
    std::lock_guard lock(mutex_);
    return interval_;
}

uint32_t KDRSensorControlV1::numberOfSamplesPerPacket() const
{
    std::lock_guard lock(mutex_);
    return numberOfSamplesPerPacket_;
}

// A refused command leaves the robot streaming by the words it had, and so do the readings.
void KDRSensorControlV1::setDataStreamingResponseReceivedWithError(const std::optional<KDRError>& error, uint8_t)
{
    if (error) {
        return;
    }
    std::lock_guard lock(mutex_);
    // One command carried both words, so its one answer confirms both.
    confirmed_.confirmStandard(pending_, sensorGroups_);
    confirmed_.confirmExtended(pending_, sensorGroups_);
}

void KDRSensorControlV1::sensorStreamingDataNotifyAsyncReceivedWithArgs(
    const std::shared_ptr<const KDRAsyncSensorStreamingDataNotifyAsyncArgs>& args, const std::optional<KDRError>&,
    uint8_t)
{
    if (!args) {
        return;
    }
    const std::vector<double> values(args->sensorData.begin(), args->sensorData.end());
    const auto decoded = decodeConfirmed(values);
    // A packet that cannot be decoded by the confirmed words is dropped whole.
    if (!decoded) {
        return;
    }
    const auto toy = toy_.lock();
    deliver(readingsOf(*decoded, toy && toy->type() == KDRToyTypeRuxel));
}
