#pragma once

#include "app/robot/BluetoothCentral.h"

#include <memory>

class KDRCoreBridge;

namespace kuldar {

// The Bluetooth central over the link: its state is the Bluetooth LE platform's adapter power
// state, and it hears of each report of it from the link core, which tells the toy layer
// ("getbthstate"). A platform that would not let the application use the adapter reports
// unauthorized; any other state counts as allowed, since the desktop asks no permission.
//
// Main thread only.
class LinkBluetoothCentral : public BluetoothCentral {
public:
    explicit LinkBluetoothCentral(KDRCoreBridge& bridge);
    ~LinkBluetoothCentral() override;

    State state() const override;
    Authorization authorization() const override;

private:
    class CoreListener;
    std::shared_ptr<CoreListener> listener_;
};

}  // namespace kuldar
