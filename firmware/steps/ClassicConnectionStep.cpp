/*
 * Reaches one classic robot by scanning for its address and connecting when it is reported.
 * perform clears the time-out count and runs attempt, which subscribes and starts the scan; the
 * discovery handler asks for the connection, and the connected handler ends the step.
 * Disconnections and failed connections go through reportFailure, time-outs through handleTimeout,
 * and both restart attempt until their own count is used up.
 */
#include "firmware/steps/ClassicConnectionStep.h"

#include "firmware/engine/FWUStatus.h"
#include "firmware/engine/StringUtils.h"
#include "link/util/Log.h"

#include <utility>

namespace firmware_updater {

namespace {

// Failed connections over the step's whole life; time-outs are not among them.
constexpr int32_t failedConnectionsBeforeGivingUp = 3;

}  // namespace

// The manager must outlive the step, whose destructor unsubscribes from it. The address is raised
// to upper case once, as isOwn compares with it.
ClassicConnectionStep::ClassicConnectionStep(ClassicBTManager* classicManager, const std::string& address,
                                             std::string discoveryString)
    : Step(std::chrono::seconds(45)), classicManager_(classicManager), address_(string_utils::toUpper(address)),
      discoveryString_(std::move(discoveryString))
{
}

ClassicConnectionStep::~ClassicConnectionStep()
{
    cleanup();
}

std::string ClassicConnectionStep::name() const
{
    return "ClassicConnectionStep";
}

void ClassicConnectionStep::perform()
{
    timeouts_.reset();
    attempt();
}

// The discovery starts afresh each time: one still running from an earlier attempt has already
// reported the robots it saw and would not report them again.
void ClassicConnectionStep::attempt()
{
    Log_info("FWU ClassicConnectionStep::perform");
    Step::perform();
    if (classicManager_->isBluetoothUnavailable()) {
        cleanup();
        fail(status::notInitialised, true);
        return;
    }
    const auto known = classicManager_->findPeripheralByAddress(address_);
    if (known && known->state() == ClassicPeripheral::State::connected) {
        Log_info("FWU ClassicConnectionStep succeeded.  Toy was already connected.");
        reportSuccess();
        return;
    }
    cleanup();
    // Subscribed before the scan starts, so a robot reported during the call is not missed.
    classicManager_->PeripheralDisconnected.subscribe(this, &ClassicConnectionStep::onPeripheralDisconnected);
    classicManager_->PeripheralDiscovered.subscribe(this, &ClassicConnectionStep::onPeripheralDiscovered);
    classicManager_->PeripheralFailedToConnect.subscribe(this, &ClassicConnectionStep::onPeripheralFailedToConnect);
    classicManager_->stopScanning();
    classicManager_->startScanning();
}

void ClassicConnectionStep::handleTimeout()
{
    Log_error("Connect timeout");
    if (timeouts_.countAndCheckExhausted()) {
        cleanup();
        fail(status::timedOut, true);
        return;
    }
    retry();
}

// Addresses are compared without regard to case in every report, so that a platform reporting
// lower-case addresses is matched throughout and not only at discovery.
bool ClassicConnectionStep::isOwn(const ClassicBTManager::PeripheralEventArgs& args) const
{
    return string_utils::toUpper(args.peripheral->address()) == address_;
}

void ClassicConnectionStep::onPeripheralDiscovered(ClassicBTManager&, const ClassicBTManager::PeripheralEventArgs& args)
{
    runGuarded([this, &args] {
        if (!isOwn(args)) {
            return;
        }
        // Scan and subscription end before the connection is asked for, or a repeated report of
        // the same robot would ask for a second one.
        classicManager_->stopScanning();
        classicManager_->PeripheralDiscovered.unsubscribe(this, &ClassicConnectionStep::onPeripheralDiscovered);
        classicManager_->PeripheralConnected.subscribe(this, &ClassicConnectionStep::onPeripheralConnected);
        // May report the failure, and so end or restart the step, before it returns.
        classicManager_->connectPeripheral(args.peripheral);
    });
}

void ClassicConnectionStep::onPeripheralConnected(ClassicBTManager&, const ClassicBTManager::PeripheralEventArgs& args)
{
    runGuarded([this, &args] {
        if (!isOwn(args)) {
            return;
        }
        classicManager_->PeripheralConnected.unsubscribe(this, &ClassicConnectionStep::onPeripheralConnected);
        reportSuccess();
    });
}

void ClassicConnectionStep::onPeripheralDisconnected(ClassicBTManager&,
                                                     const ClassicBTManager::PeripheralEventArgs& args)
{
    runGuarded([this, &args] {
        if (!isOwn(args)) {
            return;
        }
        // The subscription dates from the start of the attempt, so a disconnection counts as a
        // failed connection even before a connection was asked for.
        classicManager_->PeripheralDisconnected.unsubscribe(this, &ClassicConnectionStep::onPeripheralDisconnected);
        reportFailure(status::noPeripheral);
    });
}

void ClassicConnectionStep::onPeripheralFailedToConnect(ClassicBTManager&,
                                                        const ClassicBTManager::PeripheralEventArgs& args)
{
    runGuarded([this, &args] {
        if (isOwn(args)) {
            reportFailure(status::notConnected);
        }
    });
}

void ClassicConnectionStep::reportSuccess()
{
    cleanup();
    succeed();
}

void ClassicConnectionStep::reportFailure(int32_t code)
{
    // The first two failures make the count 1 and 2 and retry; the third makes it 3 and fails
    // fatally with its own code. perform does not clear this count.
    ++retryCount_;
    if (retryCount_ < failedConnectionsBeforeGivingUp) {
        // Time-outs before a failed connection no longer count towards giving up.
        timeouts_.reset();
        retry();
        return;
    }
    Log_errorF("FWU ClassicConnectionStep failed: %d", code);
    cleanup();
    fail(code, true);
}

// Calls attempt rather than perform, which would clear the time-out count each time and let a step
// that only times out retry without end.
void ClassicConnectionStep::retry()
{
    Log_info("FWU ClassicConnectionStep::handleRetry");
    cleanup();
    attempt();
}

// Also runs when some handlers are not subscribed, such as the connected one before discovery.
// attempt calls it before subscribing, so each handler is registered once.
void ClassicConnectionStep::cleanup()
{
    classicManager_->PeripheralDiscovered.unsubscribe(this, &ClassicConnectionStep::onPeripheralDiscovered);
    classicManager_->PeripheralConnected.unsubscribe(this, &ClassicConnectionStep::onPeripheralConnected);
    classicManager_->PeripheralDisconnected.unsubscribe(this, &ClassicConnectionStep::onPeripheralDisconnected);
    classicManager_->PeripheralFailedToConnect.unsubscribe(this, &ClassicConnectionStep::onPeripheralFailedToConnect);
}

}  // namespace firmware_updater
