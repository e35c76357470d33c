#pragma once

// A toy of any toy class that records what it would send instead of sending it, and hears
// responses and failures as if the link core reported them. No robot is needed, but the core
// bridge starts the link core on its first use, so create these toys while an SdkCoreRig lives
// (RecordingToyTest below), never before the first one.
#include "sdk/core/KDRError.h"
#include "sdk/core/KDRToy.h"
#include "tests/sdk/core/SdkCoreRig.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace kdr::test {

struct SentCommand {
    uint8_t device;
    uint8_t command;
    std::vector<uint8_t> data;
    uint8_t target;

    bool operator==(const SentCommand&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const SentCommand& sent)
{
    out << "{device " << int(sent.device) << ", command " << int(sent.command) << ", target " << int(sent.target)
        << ", data";
    for (const auto byte : sent.data) {
        out << ' ' << int(byte);
    }
    return out << '}';
}

template <class Model = KDRToy>
class RecordingToy : public Model {
public:
    RecordingToy(typename KDRToy::Key key, void* nativeToy, KDRDiscoveryInfo discoveryInfo)
        : Model(key, nativeToy, std::move(discoveryInfo))
    {
    }

    void sendCommandWithDevice(uint8_t device, uint8_t command, const std::vector<uint8_t>& data,
                               uint8_t target) override
    {
        sent.push_back({device, command, data, target});
    }

    // What has been sent since the last call.
    std::vector<SentCommand> takeSent() { return std::exchange(sent, {}); }

    void respond(uint8_t device, uint8_t command, const std::vector<uint8_t>& data, uint8_t source = 0x11)
    {
        this->APIResponseReceivedWithObject(this->nativeToy(), device, command, data, source);
    }

    void fail(uint8_t device, uint8_t command, uint8_t code, uint8_t source = 0x11)
    {
        this->APICommandFailedWithObject(this->nativeToy(), device, command, code, source);
    }

    std::vector<SentCommand> sent;
};

// Any handle will do: the recording toy never reaches the core with it.
inline void* recordingHandle()
{
    static int handle;
    return &handle;
}

// A recording toy of the given class, named as its robot advertises itself.
template <class Model = KDRToy>
std::shared_ptr<RecordingToy<Model>> makeRecordingToy(const std::string& name, KDRToyType type)
{
    return KDRToy::create<RecordingToy<Model>>(recordingHandle(), KDRDiscoveryInfo(name, type, "identifier-" + name, -50));
}

// A fixture for tests of recording toys.
class RecordingToyTest : public ::testing::Test {
protected:
    SdkCoreRig core;
};

}  // namespace kdr::test
