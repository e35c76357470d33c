#include "firmware/platform/ClassicPeripheral.h"

#include <utility>

namespace firmware_updater {

ClassicPeripheral::ClassicPeripheral(std::string name, std::string address, std::string discoveryString)
    : name_(std::move(name)), address_(std::move(address)), discoveryString_(std::move(discoveryString))
{
    Bridge::instance().PeripheralReceivedData.subscribe(this, &ClassicPeripheral::onReceivedData);
}

ClassicPeripheral::~ClassicPeripheral()
{
    Bridge::instance().PeripheralReceivedData.unsubscribe(this, &ClassicPeripheral::onReceivedData);
}

void ClassicPeripheral::write(const Bytes& data)
{
    Bridge::instance().write(handle_, data);
}

void ClassicPeripheral::disconnect()
{
    Bridge::instance().disconnect(handle_);
}

// Another robot's bytes would reach this robot's command parser and could complete or fail one
// of its commands; a peripheral never connected has no handle and owns no report.
void ClassicPeripheral::onReceivedData(Bridge&, const Bridge::PeripheralReceivedDataEventArgs& args)
{
    if (handle_ == nullptr || args.peripheral != handle_) {
        return;
    }
    ReceivedData.raise(*this, {args.data});
}

}  // namespace firmware_updater
