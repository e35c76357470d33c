#include "app/robot/LinkBluetoothCentral.h"

#include "link/platform/BthPlatform.h"
#include "sdk/core/KDRCoreBridge.h"
#include "sdk/core/KDRMesk.h"
#include "sdk/core/KDRMeskReceived.h"

namespace kuldar {

namespace {

// The core's report of the adapter's state, sent to the toy layer with each change.
constexpr const char* kStateReport = "getbthstate";

}  // namespace

// The toy layer holds its message listeners weakly; this one lives with the central.
class LinkBluetoothCentral::CoreListener : public KDRMeskReceived {
public:
    explicit CoreListener(LinkBluetoothCentral& central) : central_(&central) {}
    void meskReceived(const KDRMesk& mesk, void*) override {
        if (central_ && mesk.name() == kStateReport) central_->stateReported();
    }
    LinkBluetoothCentral* central_;
};

LinkBluetoothCentral::LinkBluetoothCentral(KDRCoreBridge& bridge) : listener_(std::make_shared<CoreListener>(*this)) {
    bridge.addMeskListener(listener_);
}

LinkBluetoothCentral::~LinkBluetoothCentral() { listener_->central_ = nullptr; }

BluetoothCentral::State LinkBluetoothCentral::state() const {
    switch (BthPlatform::instance().powerState()) {
    case BlePowerState::Unknown: return StateUnknown;
    case BlePowerState::Resetting: return StateResetting;
    case BlePowerState::Unsupported: return StateUnsupported;
    case BlePowerState::Unauthorized: return StateUnauthorized;
    case BlePowerState::PoweredOff: return StatePoweredOff;
    case BlePowerState::PoweredOn: return StatePoweredOn;
    }
    return StateUnknown;
}

BluetoothCentral::Authorization LinkBluetoothCentral::authorization() const {
    return state() == StateUnauthorized ? AuthorizationDenied : AuthorizationAllowedAlways;
}

}  // namespace kuldar
