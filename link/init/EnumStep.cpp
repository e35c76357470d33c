/*
 * Carries out one heartbeat action chosen by its kind and reports done straight away. Switching
 * sets the platform option first and then tells the step's delegate, if there is one.
 */
#include "link/init/EnumStep.h"

#include "link/platform/Bthp.h"

#include <utility>

namespace kuldar {
namespace {
constexpr int kHeartbeatOption = 8;
}

EnumStep::EnumStep(uint32_t kind, std::shared_ptr<BtLeConnection> connection)
    : kind_(kind), connection_(std::move(connection))
{
}

// An unknown kind does nothing and still counts as done, as does clearing listeners without a
// connection.
int32_t EnumStep::perform()
{
    switch (kind_) {
    case kHeartbeatOn:
        switchHeartbeat(true);
        break;
    case kHeartbeatOff:
        switchHeartbeat(false);
        break;
    case kClearHeartbeatListeners:
        if (connection_) connection_->removeAllHeartbeatListeners();
        break;
    default:
        break;
    }
    return kInitStepDone;
}

// Required by the listener interface; updates are ignored.
void EnumStep::characteristicUpdated(uint32_t /*characteristicHash*/, const uint8_t* /*bytes*/,
                                     std::size_t /*length*/)
{
}

void EnumStep::switchHeartbeat(bool on)
{
    Bthp_option(kHeartbeatOption, on ? 1 : 0);
    if (delegate() != nullptr) {
        delegate()->heartbeatChanged(static_cast<int32_t>(on ? kHeartbeatOn : kHeartbeatOff));
    }
}

}  // namespace kuldar
