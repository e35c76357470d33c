/*
 * Keeps the state that the mask-based sensor controls share: the group switches, the packet count,
 * and the pending and confirmed mask words. A change is made under the mutex, the lock is
 * released, and the subclass's update() then sends the result. Incoming packets take the opposite
 * path: the subclass calls decodeConfirmed() to read the values by the confirmed words, builds
 * readings from them and passes these to deliver().
 */
#include "sdk/sensors/KDRMaskSensorControl.h"

#include <utility>

// groups_ is built from the member sensorGroups_, because the parameter has already been moved
// from; this depends on the header declaring sensorGroups_ before groups_.
KDRMaskSensorControl::KDRMaskSensorControl(const std::shared_ptr<KDRToy>& toy, KDRSensorTable sensorGroups)
    : toy_(toy), sensorGroups_(std::move(sensorGroups)), groups_(sensorGroups_)
{
}

std::vector<std::string> KDRMaskSensorControl::supportedSensorGroupNames() const
{
    std::lock_guard lock(mutex_);
    return groups_.supportedSensorGroupNames();
}

std::vector<std::string> KDRMaskSensorControl::enabledSensorGroupNames() const
{
    std::lock_guard lock(mutex_);
    return groups_.enabledSensorGroupNames();
}

bool KDRMaskSensorControl::enableSensors(const std::vector<std::string>& names, KDRError* error)
{
    bool enabled = false;
    {
        // The inner scope ends the lock before update() runs. The subclasses' update() takes the
        // same non-recursive mutex, so calling it in here would deadlock.
        std::lock_guard lock(mutex_);
        enabled = groups_.enable(names, error);
    }
    if (enabled) {
        update();
    }
    return enabled;
}

bool KDRMaskSensorControl::disableSensors(const std::vector<std::string>& names, KDRError* error)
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

void KDRMaskSensorControl::disableAll()
{
    {
        std::lock_guard lock(mutex_);
        groups_.disableAll();
    }
    update();
}

void KDRMaskSensorControl::setCount(uint32_t count)
{
    {
        std::lock_guard lock(mutex_);
        // A count of 300 is kept and returned by count() as 300, but goes out as 44, its low 8
        // bits.
        count_ = static_cast<uint16_t>(count);
    }
    update();
}

void KDRMaskSensorControl::addSensorDataListener(const std::shared_ptr<KDRSensorReceived>& listener)
{
    sensorDataListeners_.add(listener);
}

void KDRMaskSensorControl::removeSensorDataListener(const std::weak_ptr<KDRSensorReceived>& listener)
{
    sensorDataListeners_.remove(listener);
}

uint16_t KDRMaskSensorControl::count() const
{
    std::lock_guard lock(mutex_);
    return count_;
}

uint32_t KDRMaskSensorControl::maskStandard() const
{
    std::lock_guard lock(mutex_);
    return confirmed_.standard();
}

uint32_t KDRMaskSensorControl::maskExtended() const
{
    std::lock_guard lock(mutex_);
    return confirmed_.extended();
}

uint32_t KDRMaskSensorControl::pendingMaskStandard() const
{
    std::lock_guard lock(mutex_);
    return pending_.standard();
}

uint32_t KDRMaskSensorControl::pendingMaskExtended() const
{
    std::lock_guard lock(mutex_);
    return pending_.extended();
}

void KDRMaskSensorControl::recordPendingLocked()
{
    // Rebuilt from the table and the enabled names, so the earlier pending words are replaced, not
    // merged.
    pending_ = KDRSensorMaskSelection(sensorGroups_, groups_.enabledSensorGroupNames());
}

// The accepted words are copied out so that decoding, and the listeners after it, run unlocked.
std::optional<std::vector<KDRSensorGroupValues>> KDRMaskSensorControl::decodeConfirmed(
    std::span<const double> values) const
{
    KDRSensorMaskSelection confirmed;
    {
        std::lock_guard lock(mutex_);
        confirmed = confirmed_;
    }
    return confirmed.decode(sensorGroups_, values);
}

void KDRMaskSensorControl::deliver(const KDRSensorReadings& readings)
{
    // The map is empty when no decoded group yielded a reading.
    if (readings.empty()) {
        return;
    }
    sensorDataListeners_.forEach(
        [&](const std::shared_ptr<KDRSensorReceived>& listener) { listener->sensorDataReceived(readings); });
}
