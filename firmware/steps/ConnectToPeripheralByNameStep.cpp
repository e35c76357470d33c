/*
 * Drives one robot from scan to connection through the central manager's events. perform clears
 * the time-out count and calls attempt, which succeeds at once or subscribes and scans; the
 * discovery handler then requests the connection, and the connection handler reports success. A
 * time-out or a lost robot goes through retry back to attempt, which leaves the count alone. The
 * handlers match by exact name, so events of other robots are passed over.
 */
#include "firmware/steps/ConnectToPeripheralByNameStep.h"

#include "firmware/engine/FWUStatus.h"
#include "firmware/platform/GattIdentifiers.h"
#include "link/util/Log.h"

#include <stdexcept>
#include <utility>

namespace firmware_updater {

namespace {

constexpr std::size_t prefixLength = 3;

}  // namespace

ConnectToPeripheralByNameStep::ConnectToPeripheralByNameStep(std::shared_ptr<CentralManager> centralManager,
                                                             std::string peripheralName, std::string discoveryString)
    : Step(std::chrono::seconds(30)), centralManager_(std::move(centralManager)),
      peripheralName_(std::move(peripheralName)), discoveryString_(std::move(discoveryString))
{
}

ConnectToPeripheralByNameStep::~ConnectToPeripheralByNameStep()
{
    cleanup();
}

std::string ConnectToPeripheralByNameStep::name() const
{
    return "FWU | ConnectToPeripheralByNameStep | Name: " + peripheralName_;
}

std::vector<std::string> ConnectToPeripheralByNameStep::serviceUuidsFor(const std::string& peripheralName)
{
    if (peripheralName.size() < prefixLength) {
        return {};
    }
    // Case matters: "NX-12" scans for the API service alone, while "nx-12" matches no case and
    // gets the API and DFU pair at the end. "NX" has been turned away above with an empty list.
    const std::string prefix = peripheralName.substr(0, prefixLength);
    if (prefix == "TX-" || prefix == "7H-" || prefix == "TR-") {
        return {gatt::v1Service};
    }
    if (prefix == "NX-") {
        return {gatt::apiService};
    }
    return {gatt::apiService, gatt::dfuService};
}

void ConnectToPeripheralByNameStep::perform()
{
    // The count is cleared here and not in attempt, because retry calls attempt too: cleared
    // there, it would go back to zero after each time-out and the step would never give up.
    timeouts_.reset();
    attempt();
}

void ConnectToPeripheralByNameStep::attempt()
{
    Log_info("FWU | ConnectToPeripheralByNameStep | Perform");
    Step::perform();
    const auto known = centralManager_->findPeripheralByName(peripheralName_);
    // A robot that is known but not connected takes the same path as an unknown one and is scanned
    // for.
    if (known && known->getState() == Peripheral::State::connected) {
        Log_info("FWU | ConnectToPeripheralByNameStep | Perform | Toy Already Connected");
        reportSuccess();
        return;
    }
    const std::vector<std::string> services = serviceUuidsFor(peripheralName_);
    if (services.empty()) {
        Log_errorF("FWU | ConnectToPeripheralByNameStep | Invalid Prefix for Name: %s.", peripheralName_.c_str());
        throw std::runtime_error("FWU | ConnectToPeripheralByNameStep | Perform | ERROR: Invalid Name");
    }
    Log_info("FWU | ConnectToPeripheralByNameStep | Perform | Scan");
    // Clears what an earlier perform may have left, so that each handler is subscribed once. The
    // connection handler is not added here but on discovery, when there is a connection to wait
    // for.
    unsubscribe();
    centralManager_->PeripheralDiscovered.subscribe(this, &ConnectToPeripheralByNameStep::onPeripheralDiscovered);
    centralManager_->PeripheralDisconnected.subscribe(this, &ConnectToPeripheralByNameStep::onPeripheralDisconnected);
    // With a discovery string the peripheral is reported inside this call.
    centralManager_->setPeripheralWithServices(services, discoveryString_);
}

void ConnectToPeripheralByNameStep::handleTimeout()
{
    Log_info("FWU | ConnectToPeripheralByNameStep | Timeout");
    // With the limit of 4, the first three time-outs in a row bring the count to 1, 2 and 3 and
    // lead to a retry; the fourth makes it 4 and fails the step.
    if (timeouts_.countAndCheckExhausted()) {
        Log_errorF("FWU | ConnectToPeripheralByNameStep | Failure: %d.", status::timedOut);
        cleanup();
        fail(status::timedOut, true);
        return;
    }
    retry();
}

void ConnectToPeripheralByNameStep::onPeripheralDiscovered(CentralManager&,
                                                           const CentralManager::PeripheralEventArgs& args)
{
    runGuarded([this, &args] {
        const std::shared_ptr<Peripheral>& peripheral = args.peripheral;
        Log_infoF("FWU | ConnectToPeripheralByNameStep | Peripheral Found: %s", peripheral->getName().c_str());
        if (peripheral->getName() != peripheralName_) {
            return;
        }
        // The scan and the discovery handler end before the connection is requested, so a second
        // report of the same robot cannot request it again. The connection handler is added before
        // the request, in case the answer comes during the call.
        centralManager_->stopScanning();
        centralManager_->PeripheralDiscovered.unsubscribe(this, &ConnectToPeripheralByNameStep::onPeripheralDiscovered);
        centralManager_->PeripheralConnected.subscribe(this, &ConnectToPeripheralByNameStep::onPeripheralConnected);
        centralManager_->connectPeripheral(peripheral);
    });
}

void ConnectToPeripheralByNameStep::onPeripheralConnected(CentralManager&,
                                                          const CentralManager::PeripheralEventArgs& args)
{
    runGuarded([this, &args] {
        Log_infoF("FWU | ConnectToPeripheralByNameStep | Peripheral Connected: %s", args.peripheral->getName().c_str());
        if (args.peripheral->getName() != peripheralName_) {
            return;
        }
        centralManager_->PeripheralConnected.unsubscribe(this, &ConnectToPeripheralByNameStep::onPeripheralConnected);
        reportSuccess();
    });
}

// Losing the robot is progress of a kind: it was there. The time-outs count again from zero.
void ConnectToPeripheralByNameStep::onPeripheralDisconnected(CentralManager&,
                                                             const CentralManager::PeripheralEventArgs& args)
{
    runGuarded([this, &args] {
        Log_infoF("FWU | ConnectToPeripheralByNameStep | Peripheral Disconnected: %s",
                  args.peripheral->getName().c_str());
        if (args.peripheral->getName() != peripheralName_) {
            return;
        }
        centralManager_->PeripheralDisconnected.unsubscribe(this,
                                                           &ConnectToPeripheralByNameStep::onPeripheralDisconnected);
        Log_errorF("FWU | ConnectToPeripheralByNameStep | Failure: %d.", status::disconnected);
        // After three time-outs, a loss sets the count from 3 to 0, so four more in a row are
        // needed before the step gives up.
        timeouts_.reset();
        retry();
    });
}

void ConnectToPeripheralByNameStep::reportSuccess()
{
    Log_info("FWU | ConnectToPeripheralByNameStep | Success");
    cleanup();
    succeed();
}

void ConnectToPeripheralByNameStep::retry()
{
    Log_info("FWU | ConnectToPeripheralByNameStep | Retry");
    // The previous round may have left a scan running or the connection handler in place; both go
    // before the next round subscribes again.
    cleanup();
    attempt();
}

void ConnectToPeripheralByNameStep::cleanup()
{
    Log_info("FWU | ConnectToPeripheralByNameStep | Cleanup");
    unsubscribe();
    centralManager_->stopScanning();
}

// Runs whichever of the handlers are in place, even none, as on the first attempt, so callers need
// not track how far the step has come.
void ConnectToPeripheralByNameStep::unsubscribe()
{
    centralManager_->PeripheralDiscovered.unsubscribe(this, &ConnectToPeripheralByNameStep::onPeripheralDiscovered);
    centralManager_->PeripheralConnected.unsubscribe(this, &ConnectToPeripheralByNameStep::onPeripheralConnected);
    centralManager_->PeripheralDisconnected.unsubscribe(this, &ConnectToPeripheralByNameStep::onPeripheralDisconnected);
}

}  // namespace firmware_updater
