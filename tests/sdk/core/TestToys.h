#pragma once

// Toy classes of the tests' own, written the way the toy classes of the toy layer are.
#include "sdk/core/KDRToy.h"
#include "sdk/core/KDRToyHasAnimationControlProtocol.h"
#include "tests/sdk/core/SdkCoreRig.h"

#include <array>
#include <memory>

namespace kdr::test {

class CountingAnimationControl : public KDRAnimationControlProtocol {
public:
    void initializeOnConnect() override { ++preparations; }
    int preparations = 0;
};

// A robot with an LED matrix and two commands: ping (device 0x10, command 0x00), whose target the
// class chooses, and a LED command (0x1A, 0x1C) that takes the caller's target. Its command
// objects are made in initInternal, as every toy class makes them.
class MatrixTestToy : public KDRToy, public KDRToyHasAnimationControlProtocol {
public:
    MatrixTestToy(Key key, void* nativeToy, KDRDiscoveryInfo discoveryInfo)
        : KDRToy(key, nativeToy, std::move(discoveryInfo))
    {
    }

    std::shared_ptr<KDRAnimationControlProtocol> getAnimationControl() override { return animationControl; }

    std::shared_ptr<RecordingCommand> pingCommand;
    std::shared_ptr<RecordingCommand> ledCommand;
    const std::shared_ptr<CountingAnimationControl> animationControl = std::make_shared<CountingAnimationControl>();

protected:
    void initInternal() override
    {
        pingCommand = std::make_shared<RecordingCommand>();
        registerDelegate(pingCommand, 0x10, 0x00);
        ledCommand = std::make_shared<RecordingCommand>();
        registerDelegate(ledCommand, 0x1A, 0x1C);
    }

    std::span<const KDRToyCommandSupport> commandTable() const override
    {
        static constexpr std::array<KDRToyCommandSupport, 2> table{{
            {0x10, 0x00, KDRToyCommandForm::plain},
            {0x1A, 0x1C, KDRToyCommandForm::withTarget},
        }};
        return table;
    }
};

}  // namespace kdr::test
