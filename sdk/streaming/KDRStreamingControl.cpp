/*
 * Keeps the list of enabled services and turns each change to it, or to the period, into commands
 * for the two processors. The constructor fills the slot tables from the toy's type, and the
 * factory then registers the control with the toy's streaming commands. A change is worked out
 * under the lock as a list of sends, which goes out only after the lock is released. The state
 * stored for a processor decides what follows when its answer arrives.
 */
#include "sdk/streaming/KDRStreamingControl.h"

#include "sdk/core/KDRLogger.h"
#include "sdk/streaming/KDRStreamingServiceBuilder.h"

#include <algorithm>
#include <string>
#include <utility>

namespace {

constexpr int32_t kEnableRefused = 2;
constexpr int32_t kDisableRefused = 3;

// Listening does not depend on the form in which the toy class offers the command.
template <class Cmd>
std::shared_ptr<Cmd> commandOf(const KDRToy& toy)
{
    // Gives null when the toy lacks the command or its object is of another class; the caller then
    // skips that listener.
    if (!toy.supportsCommand(Cmd::device, Cmd::command)) {
        return nullptr;
    }
    return std::dynamic_pointer_cast<Cmd>(toy.commandObject(Cmd::device, Cmd::command));
}

// The caller may pass no error object, and then learns of the refusal only from the false result.
void refuse(KDRError* error, int32_t code)
{
    if (error) {
        *error = KDRError{KDRError::sdkDomain, code, {}};
    }
}

bool contains(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

const KDRLogger& KDRStreamingControl::logger()
{
    return KDRLogger::loggerWithName("KDRStreamingControl");
}

// Registration needs a shared pointer to the control, which does not exist yet inside the
// constructor, so it happens here as a second step. The private key type lets make_shared use the
// public constructor while keeping other code from calling it.
std::shared_ptr<KDRStreamingControl> KDRStreamingControl::initWithToy(const std::shared_ptr<KDRToy>& toy)
{
    auto control = std::make_shared<KDRStreamingControl>(Key{}, toy);
    if (toy) {
        listenToStreamingCommands(*toy, control);
    }
    return control;
}

// A null toy leaves the tables empty, so every service name is then refused as unsupported.
KDRStreamingControl::KDRStreamingControl(Key, const std::shared_ptr<KDRToy>& toy) : toy_(toy)
{
    if (toy) {
        initializeStreamingServiceSlots(toy->type());
    }
}

// Runs from the constructor, before another thread can know the control, and so takes no lock.
void KDRStreamingControl::initializeStreamingServiceSlots(KDRToyType type)
{
    for (const uint8_t processor : processors) {
        const auto slots = KDRStreamingServiceBuilder::buildStreamingServiceSlotsForToyType(type, processor);
        if (!slots) {
            continue;
        }
        SlotsByToken& byToken =
            processor == nordicProcessor ? nordicStreamingServiceSlotsByToken_ : stStreamingServiceSlotsByToken_;
        // The token map and the name map share the same slot object, so a change made through one
        // is seen through the other.
        for (const auto& slot : *slots) {
            byToken.insert_or_assign(slot->token(), slot);
            for (const auto& [name, service] : slot->getSupportedStreamingServicesByName()) {
                streamingServiceSlotsByServiceName_.insert_or_assign(name, slot);
            }
        }
    }
}

void KDRStreamingControl::listenToStreamingCommands(KDRToy& toy, const std::shared_ptr<KDRStreamingControl>& control)
{
    if (const auto command = commandOf<KDRSensorConfigureStreamingService>(toy)) {
        command->addListener(control);
    }
    if (const auto command = commandOf<KDRSensorStartStreamingService>(toy)) {
        command->addListener(control);
    }
    if (const auto command = commandOf<KDRSensorStopStreamingService>(toy)) {
        command->addListener(control);
    }
    if (const auto command = commandOf<KDRSensorClearStreamingService>(toy)) {
        command->addListener(control);
    }
    if (const auto command = commandOf<KDRSensorStreamingServiceDataNotify>(toy)) {
        command->addListener(control);
    }
}

std::vector<std::string> KDRStreamingControl::supportedSensorGroupNames() const
{
    std::lock_guard lock(mutex_);
    std::vector<std::string> names;
    for (const auto& [name, slot] : streamingServiceSlotsByServiceName_) {
        names.push_back(name);
    }
    return names;
}

std::vector<std::string> KDRStreamingControl::enabledSensorGroupNames() const
{
    std::lock_guard lock(mutex_);
    return enabledSensors_;
}

// True for an empty list, which is why callers turn that away first.
bool KDRStreamingControl::supportsAll(const std::vector<std::string>& names) const
{
    return std::all_of(names.begin(), names.end(),
                       [&](const std::string& name) { return streamingServiceSlotsByServiceName_.contains(name); });
}

// All names are checked before the first is added, so "imu" together with an unknown name enables
// neither. A name given twice is stored once. False without an error means that the list was empty
// or that there was nothing to do.
bool KDRStreamingControl::enableSensors(const std::vector<std::string>& names, KDRError* error)
{
    if (names.empty()) {
        return false;
    }
    Sends sends;
    {
        std::lock_guard lock(mutex_);
        if (!supportsAll(names)) {
            refuse(error, kEnableRefused);
            return false;
        }
        bool added = false;
        for (const auto& name : names) {
            if (!contains(enabledSensors_, name)) {
                enabledSensors_.push_back(name);
                added = true;
            }
        }
        // After an error answer the same names are sent again, because the robot may not have
        // taken them over.
        if (!added && !needsConfiguration_) {
            return false;
        }
        sends = initiateConfigurationProcess();
    }
    // The lock ended with the block above. The mutex is not recursive, so a callback that reached
    // this control from within a send would otherwise block forever.
    perform(sends);
    return true;
}

bool KDRStreamingControl::disableSensors(const std::vector<std::string>& names, KDRError* error)
{
    if (names.empty()) {
        return false;
    }
    Sends sends;
    {
        std::lock_guard lock(mutex_);
        if (!supportsAll(names)) {
            refuse(error, kDisableRefused);
            return false;
        }
        // Supported names that are not enabled are passed over: with "imu" and "speed" enabled,
        // disabling "imu" and "locator" removes one name and leaves "speed".
        const auto removed =
            std::erase_if(enabledSensors_, [&](const std::string& name) { return contains(names, name); });
        if (removed == 0 && !needsConfiguration_) {
            return false;
        }
        sends = initiateConfigurationProcess();
    }
    perform(sends);
    return true;
}

void KDRStreamingControl::disableAll()
{
    Sends sends;
    {
        std::lock_guard lock(mutex_);
        // With nothing enabled and no failure pending there is nothing to undo, so no command goes
        // out.
        if (enabledSensors_.empty() && !needsConfiguration_) {
            return;
        }
        enabledSensors_.clear();
        sends = initiateConfigurationProcess();
    }
    perform(sends);
}

void KDRStreamingControl::setInterval(uint32_t interval)
{
    Sends sends;
    {
        std::lock_guard lock(mutex_);
        interval_ = interval;
        // After an error answer a mere restart could stream a configuration that does not match
        // the enabled list, so the whole process runs instead.
        if (needsConfiguration_) {
            sends = initiateConfigurationProcess();
        } else {
            for (const uint8_t processor : processors) {
                // The state is set before the stop goes out, since the answer arrives on another
                // thread and must find it in place.
                setStreamingServiceStateForProcessor(processor, State::restart);
                sends.push_back({Send::Kind::stop, processor});
            }
        }
    }
    perform(sends);
}

void KDRStreamingControl::setCount(uint32_t) {}

void KDRStreamingControl::addSensorDataListener(const std::shared_ptr<KDRSensorReceived>& listener)
{
    sensorDataListeners_.add(listener);
}

void KDRStreamingControl::removeSensorDataListener(const std::weak_ptr<KDRSensorReceived>& listener)
{
    sensorDataListeners_.remove(listener);
}

uint32_t KDRStreamingControl::interval() const
{
    std::lock_guard lock(mutex_);
    return interval_;
}

// Takes the lock itself, so code that already holds it must call stateOf instead.
KDRStreamingControl::State KDRStreamingControl::getStreamingServiceStateForProcessor(uint8_t processor) const
{
    std::lock_guard lock(mutex_);
    return stateOf(processor);
}

KDRStreamingControl::State KDRStreamingControl::stateOf(uint8_t processor) const
{
    switch (processor) {
    case nordicProcessor:
        return states_[0];
    case stProcessor:
        return states_[1];
    default:
        return State::idle;
    }
}

void KDRStreamingControl::setStreamingServiceStateForProcessor(uint8_t processor, State state)
{
    if (processor == nordicProcessor) {
        states_[0] = state;
    } else if (processor == stProcessor) {
        states_[1] = state;
    }
}

// The pointer leads into the control's own map, so use it under the lock and check it for null,
// the result for an unknown processor.
const KDRStreamingControl::SlotsByToken* KDRStreamingControl::getStreamingServiceSlotsForProcessor(
    uint8_t processor) const
{
    switch (processor) {
    case nordicProcessor:
        return &nordicStreamingServiceSlotsByToken_;
    case stProcessor:
        return &stStreamingServiceSlotsByToken_;
    default:
        return nullptr;
    }
}
