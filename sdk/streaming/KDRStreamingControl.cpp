#include "sdk/streaming/KDRStreamingControl.h"

#include "sdk/core/KDRLogger.h"
#include "sdk/core/KDRUtilities.h"
#include "sdk/streaming/KDRStreamingServiceBuilder.h"

#include <algorithm>
#include <string>
#include <utility>

namespace {

constexpr uint8_t kNordic = 0x11;
constexpr uint8_t kSt = 0x12;
constexpr uint8_t kProcessors[] = {kNordic, kSt};
constexpr int32_t kEnableRefused = 2;
constexpr int32_t kDisableRefused = 3;

const KDRLogger& logger()
{
    return KDRLogger::loggerWithName("KDRStreamingControl");
}

// Listening does not depend on the form in which the toy class offers the command.
template <class Cmd>
std::shared_ptr<Cmd> commandOf(const KDRToy& toy)
{
    if (!toy.supportsCommand(Cmd::device, Cmd::command)) {
        return nullptr;
    }
    return std::dynamic_pointer_cast<Cmd>(toy.commandObject(Cmd::device, Cmd::command));
}

// Sending does: the control addresses each processor itself, so it needs the caller's-target form.
template <class Cmd>
std::shared_ptr<Cmd> commandWithTarget(const KDRToy& toy)
{
    if (!toy.supportsCommand(Cmd::device, Cmd::command, KDRToyCommandForm::withTarget)) {
        return nullptr;
    }
    return std::dynamic_pointer_cast<Cmd>(toy.commandObject(Cmd::device, Cmd::command));
}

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

std::shared_ptr<KDRStreamingControl> KDRStreamingControl::initWithToy(const std::shared_ptr<KDRToy>& toy)
{
    auto control = std::make_shared<KDRStreamingControl>(Key{}, toy);
    if (toy) {
        listenToStreamingCommands(*toy, control);
    }
    return control;
}

KDRStreamingControl::KDRStreamingControl(Key, const std::shared_ptr<KDRToy>& toy) : toy_(toy)
{
    if (toy) {
        initializeStreamingServiceSlots(toy->type());
    }
}

void KDRStreamingControl::initializeStreamingServiceSlots(KDRToyType type)
{
    for (const uint8_t processor : kProcessors) {
        const auto slots = KDRStreamingServiceBuilder::buildStreamingServiceSlotsForToyType(type, processor);
        if (!slots) {
            continue;
        }
        SlotsByToken& byToken = processor == kNordic ? nordicStreamingServiceSlotsByToken_ : stStreamingServiceSlotsByToken_;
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

bool KDRStreamingControl::supportsAll(const std::vector<std::string>& names) const
{
    return std::all_of(names.begin(), names.end(),
                       [&](const std::string& name) { return streamingServiceSlotsByServiceName_.contains(name); });
}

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
        if (!added && !needsConfiguration_) {
            return false;
        }
        sends = initiateConfigurationProcess();
    }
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
        if (needsConfiguration_) {
            sends = initiateConfigurationProcess();
        } else {
            for (const uint8_t processor : kProcessors) {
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

KDRStreamingControl::State KDRStreamingControl::getStreamingServiceStateForProcessor(uint8_t processor) const
{
    std::lock_guard lock(mutex_);
    return stateOf(processor);
}

KDRStreamingControl::State KDRStreamingControl::stateOf(uint8_t processor) const
{
    switch (processor) {
    case kNordic:
        return states_[0];
    case kSt:
        return states_[1];
    default:
        return State::idle;
    }
}

void KDRStreamingControl::setStreamingServiceStateForProcessor(uint8_t processor, State state)
{
    if (processor == kNordic) {
        states_[0] = state;
    } else if (processor == kSt) {
        states_[1] = state;
    }
}

const KDRStreamingControl::SlotsByToken* KDRStreamingControl::getStreamingServiceSlotsForProcessor(
    uint8_t processor) const
{
    switch (processor) {
    case kNordic:
        return &nordicStreamingServiceSlotsByToken_;
    case kSt:
        return &stStreamingServiceSlotsByToken_;
    default:
        return nullptr;
    }
}

KDRStreamingControl::Sends KDRStreamingControl::initiateConfigurationProcess()
{
    const State state = enabledSensors_.empty() ? State::clear : State::configure;
    needsConfiguration_ = false;
    Sends sends;
    for (const uint8_t processor : kProcessors) {
        setStreamingServiceStateForProcessor(processor, state);
        sends.push_back({Send::Kind::stop, processor});
    }
    return sends;
}

// The enabled names go into the slots of both processors; the other processor's slots are reset
// in their turn when it is configured.
KDRStreamingControl::Sends KDRStreamingControl::configureStreamingServiceForProcessor(uint8_t processor)
{
    const SlotsByToken* slots = getStreamingServiceSlotsForProcessor(processor);
    if (!slots) {
        return {};
    }
    for (const auto& [token, slot] : *slots) {
        slot->disableAllStreamingServices();
    }
    for (const auto& name : enabledSensors_) {
        if (const auto found = streamingServiceSlotsByServiceName_.find(name);
            found != streamingServiceSlotsByServiceName_.end()) {
            found->second->enableStreamingService(name);
        }
    }
    Sends sends;
    for (const auto& [token, slot] : *slots) {
        if (auto configuration = slot->getStreamingServicesConfiguration()) {
            sends.push_back({Send::Kind::configure, processor, token, std::move(*configuration)});
        }
    }
    if (!sends.empty()) {
        sends.push_back(startSend(processor));
    }
    return sends;
}

KDRStreamingControl::Send KDRStreamingControl::startSend(uint8_t processor) const
{
    return {Send::Kind::start, processor, 0, {}, static_cast<uint16_t>(interval_ & 0xFFFF)};
}

bool KDRStreamingControl::failed(const char* answer, const std::optional<KDRError>& error, uint8_t processor)
{
    if (!error) {
        return false;
    }
    logger().logError(std::string(answer) + " failed on processor " + std::to_string(processor) + ": " +
                      KDRUtilities::getApiCommandErrorDescriptionFromCode(error->code) +
                      "; streaming there waits for the next change");
    if (stateOf(processor) != State::idle) {
        setStreamingServiceStateForProcessor(processor, State::idle);
        needsConfiguration_ = true;
    }
    return true;
}

void KDRStreamingControl::stopStreamingServiceResponseReceivedWithError(const std::optional<KDRError>& error,
                                                                        uint8_t source)
{
    logger().logInfo("stopStreamingServiceResponseReceived");
    Sends sends;
    {
        std::lock_guard lock(mutex_);
        if (failed("stop streaming", error, source)) {
            return;
        }
        switch (stateOf(source)) {
        case State::clear:
        case State::configure:
            sends.push_back({Send::Kind::clear, source});
            break;
        case State::restart:
            sends.push_back(startSend(source));
            break;
        case State::idle:
            break;
        }
    }
    perform(sends);
}

void KDRStreamingControl::clearStreamingServiceResponseReceivedWithError(const std::optional<KDRError>& error,
                                                                         uint8_t source)
{
    logger().logInfo("clearStreamingServiceResponseReceived");
    Sends sends;
    {
        std::lock_guard lock(mutex_);
        if (failed("clear streaming", error, source)) {
            return;
        }
        if (stateOf(source) == State::configure) {
            sends = configureStreamingServiceForProcessor(source);
        }
    }
    perform(sends);
}

void KDRStreamingControl::configureStreamingServiceResponseReceivedWithError(const std::optional<KDRError>& error,
                                                                             uint8_t source)
{
    logger().logInfo("configureStreamingServiceResponseReceived");
    std::lock_guard lock(mutex_);
    failed("configure streaming", error, source);
}

void KDRStreamingControl::startStreamingServiceResponseReceivedWithError(const std::optional<KDRError>& error,
                                                                         uint8_t source)
{
    logger().logInfo("startStreamingServiceResponseReceived");
    std::lock_guard lock(mutex_);
    failed("start streaming", error, source);
}

void KDRStreamingControl::perform(const Sends& sends) const
{
    const auto toy = toy_.lock();
    if (!toy) {
        return;
    }
    for (const Send& send : sends) {
        switch (send.kind) {
        case Send::Kind::stop:
            if (const auto command = commandWithTarget<KDRSensorStopStreamingService>(*toy)) {
                command->stopStreamingServiceWithTarget(send.processor);
            }
            break;
        case Send::Kind::clear:
            if (const auto command = commandWithTarget<KDRSensorClearStreamingService>(*toy)) {
                command->clearStreamingServiceWithTarget(send.processor);
            }
            break;
        case Send::Kind::configure:
            if (const auto command = commandWithTarget<KDRSensorConfigureStreamingService>(*toy)) {
                command->configureStreamingServiceWithToken(send.token, send.configuration, send.processor);
            }
            break;
        case Send::Kind::start:
            if (const auto command = commandWithTarget<KDRSensorStartStreamingService>(*toy)) {
                command->startStreamingServiceWithPeriod(send.period, send.processor);
            }
            break;
        }
    }
}
