#pragma once

#include "link/bridge/ScannerListener.h"

#include <string>

namespace kuldar {

// Reports each robot the core's scanner lets through to the host as b:toyfound(ds=...;), with
// no sender. A robot whose discovery string would not survive as a Mesk value (its advertised
// name holds a delimiter or a quote) is logged and not reported: the host would read other
// keys, or a broken message, out of it.
class BridgeScannerListener : public ScannerListener {
public:
    static BridgeScannerListener& instance();

    void toyFound(const std::string& discoveryString) override;
};

}  // namespace kuldar
