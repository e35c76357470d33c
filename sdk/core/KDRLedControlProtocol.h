#pragma once

// The LED control of a toy. It declares no operation: the version-2 control adds setLeds through
// KDRMultiLedControlProtocol, and the version-1 robots set their lights through their commands.
class KDRLedControlProtocol {
public:
    virtual ~KDRLedControlProtocol() = default;
};
