#include "sdk/sensors/KDRSensorControlV2.h"

#include "sdk/commands/core/KDRToyCommandAccess.h"
#include "sdk/sensors/KDRSensorReadingFactory.h"

#include <utility>

std::shared_ptr<KDRSensorControlV2> KDRSensorControlV2::initWithToy(const std::shared_ptr<KDRToy>& toy,
                                                                    KDRSensorTable sensorGroups)
{
    auto control = std::make_shared<KDRSensorControlV2>(Key{}, toy, std::move(sensorGroups));
    if (toy) {
        subscribe(control, *toy);
    }
    return control;
}

KDRSensorControlV2::KDRSensorControlV2(Key, const std::shared_ptr<KDRToy>& toy, KDRSensorTable sensorGroups)
    : toy_(toy), sensorGroups_(std::move(sensorGroups)), groups_(sensorGroups_)
{
}

// The command objects hold the control weakly, so the registrations are never taken back.
void KDRSensorControlV2::subscribe(const std::shared_ptr<KDRSensorControlV2>& control, const KDRToy& toy)
{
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

std::vector<std::string> KDRSensorControlV2::supportedSensorGroupNames() const
{
    std::lock_guard lock(mutex_);
    return groups_.supportedSensorGroupNames();
}

std::vector<std::string> KDRSensorControlV2::enabledSensorGroupNames() const
{
    std::lock_guard lock(mutex_);
    return groups_.enabledSensorGroupNames();
}

bool KDRSensorControlV2::enableSensors(const std::vector<std::string>& names, KDRError* error)
{
    bool enabled = false;
    {
        std::lock_guard lock(mutex_);
        enabled = groups_.enable(names, error);
    }
    if (enabled) {
        update();
    }
    return enabled;
}

bool KDRSensorControlV2::disableSensors(const std::vector<std::string>& names, KDRError* error)
{
    bool disabled = false;
    {
        std::lock_guard lock(mutex_);
        disabled = groups_.disable(names, error);
    }
    if (disabled) {
        update();
    }
    return disabled;
}

void KDRSensorControlV2::disableAll()
{
    {
        std::lock_guard lock(mutex_);
        groups_.disableAll();
    }
    update();
}

void KDRSensorControlV2::setInterval(uint32_t interval)
{
    {
        std::lock_guard lock(mutex_);
        interval_ = interval;
    }
    update();
}

void KDRSensorControlV2::setCount(uint32_t count)
{
    {
        std::lock_guard lock(mutex_);
        count_ = static_cast<uint16_t>(count);
    }
    update();
}

void KDRSensorControlV2::addSensorDataListener(const std::shared_ptr<KDRSensorReceived>& listener)
{
    sensorDataListeners_.add(listener);
}

void KDRSensorControlV2::removeSensorDataListener(const std::weak_ptr<KDRSensorReceived>& listener)
{
    sensorDataListeners_.remove(listener);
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
        pending_ = KDRSensorMaskSelection(sensorGroups_, groups_.enabledSensorGroupNames());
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
    const auto toy = toy_.lock();
    if (!toy) {
        return;
    }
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
    setStandard(interval);
}

uint32_t KDRSensorControlV2::interval() const
{
    std::lock_guard lock(mutex_);
    return interval_;
}

uint16_t KDRSensorControlV2::count() const
{
    std::lock_guard lock(mutex_);
    return count_;
}

uint32_t KDRSensorControlV2::maskStandard() const
{
    std::lock_guard lock(mutex_);
    return confirmed_.standard();
}

uint32_t KDRSensorControlV2::maskExtended() const
{
    std::lock_guard lock(mutex_);
    return confirmed_.extended();
}

uint32_t KDRSensorControlV2::pendingMaskStandard() const
{
    std::lock_guard lock(mutex_);
    return pending_.standard();
}

uint32_t KDRSensorControlV2::pendingMaskExtended() const
{
    std::lock_guard lock(mutex_);
    return pending_.extended();
}

// A refused word is not the robot's: packets keep being read by the words it still has.
void KDRSensorControlV2::setSensorStreamingMaskResponseReceivedWithError(const std::optional<KDRError>& error,
                                                                         uint8_t)
{
    if (error) {
        return;
    }
    std::lock_guard lock(mutex_);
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
    KDRSensorMaskSelection confirmed;
    {
        std::lock_guard lock(mutex_);
        confirmed = confirmed_;
    }
    const std::vector<double> values(args->sensorData.begin(), args->sensorData.end());
    const auto decoded = confirmed.decode(sensorGroups_, values);
    if (!decoded) {
        return;
    }
    KDRSensorReadings readings;
    for (const auto& group : *decoded) {
        if (auto reading = KDRSensorReadingFactory::version2().make(group.group->groupName, group.values)) {
            readings.emplace(group.group->groupName, std::move(reading));
        }
    }
    if (readings.empty()) {
        return;
    }
    sensorDataListeners_.forEach(
        [&](const std::shared_ptr<KDRSensorReceived>& listener) { listener->sensorDataReceived(readings); });
}
