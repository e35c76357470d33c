/*
 * Moves each processor through a stop, clear, configure, start sequence, in which the answer to
 * one command decides what goes out next. Only stop and clear are waited for; the configure
 * commands and the start leave in one batch. The answer handlers read and change the shared state
 * under mutex_, collect the resulting commands as Sends, and release the lock before they send
 * commands or tell listeners. An error takes that processor alone out of its sequence.
 */
#include "sdk/streaming/KDRStreamingControl.h"

#include "sdk/core/KDRLogger.h"
#include "sdk/core/KDRUtilities.h"

#include <string>
#include <utility>

// The per-processor sequence: what each answer leads to, and the commands that go out.

namespace {

// The control addresses each processor itself, so it sends only through the caller's-target form.
template <class Cmd>
std::shared_ptr<Cmd> commandWithTarget(const KDRToy& toy)
{
    // An unsupported command gives null here, and perform() then skips that send without reporting
    // it.
    if (!toy.supportsCommand(Cmd::device, Cmd::command, KDRToyCommandForm::withTarget)) {
        return nullptr;
    }
    return std::dynamic_pointer_cast<Cmd>(toy.commandObject(Cmd::device, Cmd::command));
}

}  // namespace

// Puts the processors at the start of the sequence and returns one stop for each, sending nothing
// itself. With no enabled sensors the state is clear, so the sequence ends after stop and clear;
// otherwise it is configure and runs on to the start.
KDRStreamingControl::Sends KDRStreamingControl::initiateConfigurationProcess()
{
    const State state = enabledSensors_.empty() ? State::clear : State::configure;
    // Lowered as the attempt begins; failed() raises it again if a processor drops out of its
    // sequence.
    needsConfiguration_ = false;
    Sends sends;
    for (const uint8_t processor : processors) {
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
    // A processor without slots yields no sends, so it gets no start either.
    if (!slots) {
        return {};
    }
    // Slots keep their enabled services between runs, so without this reset a sensor that is no
    // longer enabled would still be in the next payload.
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
        // A slot with nothing enabled gives no payload and gets no configure command.
        if (auto configuration = slot->getStreamingServicesConfiguration()) {
            sends.push_back({Send::Kind::configure, processor, token, std::move(*configuration)});
        }
    }
    // One start follows all the configures: two slots with enabled services give configure,
    // configure, start. With no configure there is nothing to start.
    if (!sends.empty()) {
        sends.push_back(startSend(processor));
    }
    return sends;
}

KDRStreamingControl::Sends KDRStreamingControl::resetStreamingServicesForProcessor(uint8_t processor)
{
    return {{Send::Kind::clear, processor}};
}

// The period is the low 16 bits of interval_: 250 goes out as 250, but so does 65786, so the
// interval has to stay within 65535 to arrive unchanged.
KDRStreamingControl::Send KDRStreamingControl::startSend(uint8_t processor) const
{
    return {Send::Kind::start, processor, 0, {}, static_cast<uint16_t>(interval_ & 0xFFFF)};
}

// Turns an error answer into the error for the listeners, or returns none on success. It changes
// shared state, so the handlers call it with mutex_ held and pass the result to tellFailure()
// after unlocking.
std::optional<KDRError> KDRStreamingControl::failed(const char* answer, const std::optional<KDRError>& error,
                                                    uint8_t processor)
{
    if (!error) {
        return std::nullopt;
    }
    const std::string what = std::string(answer) + " failed on processor " + std::to_string(processor) + ": " +
                             KDRUtilities::getApiCommandErrorDescriptionFromCode(error->code);
    logger().logError(what + "; streaming there waits for the next change");
    // Idle makes later stop and clear answers from this processor lead nowhere. A processor
    // already idle leaves needsConfiguration_ as it is, so a second error from the same batch is
    // reported without asking for configuration again.
    if (stateOf(processor) != State::idle) {
        setStreamingServiceStateForProcessor(processor, State::idle);
        needsConfiguration_ = true;
    }
    return KDRError{error->domain, error->code, what};
}

// Runs after mutex_ is released, so a listener that calls back into the control does not meet a
// lock its own thread holds.
void KDRStreamingControl::tellFailure(const KDRError& error) const
{
    sensorDataListeners_.forEach([&](const auto& listener) { listener->sensorStreamingFailedWithError(error); });
}

void KDRStreamingControl::stopStreamingServiceResponseReceivedWithError(const std::optional<KDRError>& error,
                                                                        uint8_t source)
{
    logger().logInfo("stopStreamingServiceResponseReceived");
    Sends sends;
    std::optional<KDRError> failure;
    {
        std::lock_guard lock(mutex_);
        failure = failed("stop streaming", error, source);
        if (!failure) {
            // The state chosen when the stop was sent decides what its answer leads to.
            switch (stateOf(source)) {
            case State::clear:
            case State::configure:
                sends = resetStreamingServicesForProcessor(source);
                break;
            // A restart skips clear and configure and only sends a start, which carries the
            // current interval.
            case State::restart:
                sends.push_back(startSend(source));
                break;
            // No sequence is under way here, for instance after an earlier failure, so the answer
            // is only logged.
            case State::idle:
                break;
            }
        }
    }
    if (failure) {
        tellFailure(*failure);
        return;
    }
    perform(sends);
}

void KDRStreamingControl::clearStreamingServiceResponseReceivedWithError(const std::optional<KDRError>& error,
                                                                         uint8_t source)
{
    logger().logInfo("clearStreamingServiceResponseReceived");
    Sends sends;
    std::optional<KDRError> failure;
    {
        std::lock_guard lock(mutex_);
        failure = failed("clear streaming", error, source);
        // In state clear the sequence is complete at this point; only configure goes on to fill
        // the slots and start streaming.
        if (!failure && stateOf(source) == State::configure) {
            sends = configureStreamingServiceForProcessor(source);
        }
    }
    if (failure) {
        tellFailure(*failure);
        return;
    }
    perform(sends);
}

void KDRStreamingControl::configureStreamingServiceResponseReceivedWithError(const std::optional<KDRError>& error,
                                                                             uint8_t source)
{
    logger().logInfo("configureStreamingServiceResponseReceived");
    lastStepAnswered("configure streaming", error, source);
}

void KDRStreamingControl::startStreamingServiceResponseReceivedWithError(const std::optional<KDRError>& error,
                                                                         uint8_t source)
{
    logger().logInfo("startStreamingServiceResponseReceived");
    lastStepAnswered("start streaming", error, source);
}

// Shared end of the configure and start answers. Success needs no further step, because the start
// went out together with the configures; only an error has an effect.
void KDRStreamingControl::lastStepAnswered(const char* answer, const std::optional<KDRError>& error, uint8_t source)
{
    std::optional<KDRError> failure;
    {
        std::lock_guard lock(mutex_);
        failure = failed(answer, error, source);
    }
    if (failure) {
        tellFailure(*failure);
    }
}

void KDRStreamingControl::perform(const Sends& sends) const
{
    // The toy is held weakly; once it is gone the sends are dropped. The lock keeps it alive until
    // the whole batch is out.
    const auto toy = toy_.lock();
    if (!toy) {
        return;
    }
    // List order matters: configureStreamingServiceForProcessor() puts the start behind the
    // configures it depends on.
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
