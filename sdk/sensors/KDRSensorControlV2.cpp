/*
 * Streams sensor data through two mask commands: one carries the standard word with interval and
 * count, the other the extended word. update() records the pending words and copies the state
 * under the lock, then send() stops streaming, sets the extended word and starts again. An answer
 * without an error confirms its own word, so for a while one confirmed word can be newer than the
 * other. Packets are decoded by the confirmed words and become readings through the version 2
 * factory.
 */
#include "sdk/sensors/KDRSensorControlV2.h"

#include "sdk/commands/core/KDRToyCommandAccess.h"
#include "sdk/sensors/KDRSensorReadingFactory.h"

#include <utility>

std::shared_ptr<KDRSensorControlV2> KDRSensorControlV2::initWithToy(const std::shared_ptr<KDRToy>& toy,
                                                                    KDRSensorTable sensorGroups)
{
    auto control = std::make_shared<KDRSensorControlV2>(Key{}, toy, std::move(sensorGroups));
    // Without a toy the control still works as a store of settings, but receives no answers or
    // packets.
    if (toy) {
        subscribe(control, *toy);
    }
    return control;
}

KDRSensorControlV2::KDRSensorControlV2(Key, const std::shared_ptr<KDRToy>& toy, KDRSensorTable sensorGroups)
    : KDRMaskSensorControl(toy, std::move(sensorGroups))
{
}

// The command objects hold the control weakly, so the registrations are never taken back.
void KDRSensorControlV2::subscribe(const std::shared_ptr<KDRSensorControlV2>& control, const KDRToy& toy)
{
    // The commands are looked up one by one, so a toy that lacks one of them is still listened to
    // on the others.
    if (const auto command = KDRToyPlainCommandObject<KDRSensorSetSensorStreamingMask>(toy)) {
        command->addListener(control);
    }
    if (const auto command = KDRToyPlainCommandObject<KDRSensorSetExtendedSensorStreamingMask>(toy)) {
        command->addListener(control);
    }
    if (const auto command = KDRToyPlainCommandObject<KDRSensorSensorStreamingDataNotify>(toy)) {
        command->addListener(control);
    }
}

void KDRSensorControlV2::setInterval(uint32_t interval)
{
    {
        std::lock_guard lock(mutex_);
        // Stored uncut, so interval() returns the full number even where update() sends less of
        // it.
        interval_ = interval;
    }
    update();
}

// The words are recorded as pending before anything goes out, so that an answer, whichever thread
// it comes on, finds them; the commands go out without the lock.
void KDRSensorControlV2::update()
{
    uint16_t interval = 0;
    uint8_t count = 0;
    uint32_t standard = 0;
    uint32_t extended = 0;
    {
        std::lock_guard lock(mutex_);
        recordPendingLocked();
        // The casts keep the low bits: an interval of 65537 goes out as 1, a count of 256 as 0.
        interval = static_cast<uint16_t>(interval_);
        count = static_cast<uint8_t>(count_);
        standard = pending_.standard();
        extended = pending_.extended();
    }
    send(interval, count, standard, extended);
}

// Streaming stops (interval 0) while the words change.
void KDRSensorControlV2::send(uint16_t interval, uint8_t count, uint32_t standard, uint32_t extended) const
{
    // The locked pointer keeps the toy alive across the three calls below.
    const auto toy = toy_.lock();
    if (!toy) {
        return;
    }
    // The same command both stops and starts streaming; the two calls carry the same new word and
    // count and differ in the interval alone.
    const auto setStandard = [&](uint16_t withInterval) {
        KDRToyCallPlain<KDRSensorSetSensorStreamingMask>(
            *toy, [&](const KDRSensorSetSensorStreamingMask& command, uint8_t target) {
                command.setSensorStreamingMaskWithInterval(withInterval, count, standard, target);
            });
    };
    setStandard(0);
    KDRToyCallPlain<KDRSensorSetExtendedSensorStreamingMask>(
        *toy, [&](const KDRSensorSetExtendedSensorStreamingMask& command, uint8_t target) {
            command.setExtendedSensorStreamingMaskWithDataMask(extended, target);
        });
    // This has to come last, after the extended word; with an interval of 0 it leaves streaming
    // stopped.
    setStandard(interval);
}

uint32_t KDRSensorControlV2::interval() const
{
    std::lock_guard lock(mutex_);
    return interval_;
}

// A refused word is not the robot's: packets keep being read by the words it still has.
void KDRSensorControlV2::setSensorStreamingMaskResponseReceivedWithError(const std::optional<KDRError>& error,
                                                                         uint8_t)
{
    if (error) {
        return;
    }
    std::lock_guard lock(mutex_);
    // The extended word is left alone here, since it has a command and an answer of its own.
    confirmed_.confirmStandard(pending_, sensorGroups_);
}

void KDRSensorControlV2::setExtendedSensorStreamingMaskResponseReceivedWithError(
    const std::optional<KDRError>& error, uint8_t)
{
    if (error) {
        return;
    }
    std::lock_guard lock(mutex_);
    confirmed_.confirmExtended(pending_, sensorGroups_);
}

void KDRSensorControlV2::sensorStreamingDataNotifyAsyncReceivedWithArgs(
    const std::shared_ptr<const KDRSensorSensorStreamingDataNotifyAsyncArgs>& args, const std::optional<KDRError>&,
    uint8_t)
{
    if (!args) {
        return;
    }
    const std::vector<double> values(args->sensorData.begin(), args->sensorData.end());
    const auto decoded = decodeConfirmed(values);
    if (!decoded) {
        return;
    }
    KDRSensorReadings readings;
    for (const auto& group : *decoded) {
        // Values go to the factory as decoded, with no turning of axes as in version 1; a group
        // that yields no reading is skipped.
        if (auto reading = KDRSensorReadingFactory::version2().make(group.group->groupName, group.values)) {
            readings.emplace(group.group->groupName, std::move(reading));
        }
    }
    deliver(readings);
}
