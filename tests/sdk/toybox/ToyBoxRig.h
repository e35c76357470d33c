#pragma once

// A toy box of its own over the real link core and the simulated robots, on virtual time, with a
// recording listener and a transcript of what the toy box asks of the core.
#include "link/platform/BleDiscoveryString.h"
#include "link/platform/ClassicDiscoveryString.h"
#include "sdk/core/KDRCoreBridge.h"
#include "sdk/core/KDRToy.h"
#include "sdk/toybox/KDRToyBox.h"
#include "sdk/toybox/KDRToyModelFactory.h"
#include "sdk/toybox/KDRToyStateListener.h"
#include "tests/sdk/core/SdkCoreRig.h"
#include "tests/sdk/core/ToyLoggingSwitch.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kdr::test {

// One event a listener heard, as text: "found ZU-1 type 9 id 00-11 rssi -60", "ready TX-1",
// "corrupt TX-1", "failed TX-1 code -1 Failed to connect.", "put away TX-1".
class RecordingToyStateListener : public KDRToyStateListener {
public:
    void toyFoundWithDiscoveryInfo(const KDRDiscoveryInfo& info) override
    {
        found.push_back(info);
        events.push_back("found " + info.name() + " type " + std::to_string(info.type()) + " id " +
                         info.identifier() + " rssi " + std::to_string(info.rssi()));
    }
    void toyFailedToConnectWithName(const std::string& name, const KDRError& error) override
    {
        EXPECT_EQ(error.domain, "com.kuldar.sdk");
        events.push_back("failed " + name + " code " + std::to_string(error.code) + " " + error.message);
    }
    void toyCorrupt(const std::shared_ptr<KDRToy>& toy) override { heardToy("corrupt", toy); }
    void toyReady(const std::shared_ptr<KDRToy>& toy) override { heardToy("ready", toy); }
    void toyPutAwayWithName(const std::string& name) override { events.push_back("put away " + name); }

    std::vector<std::string> take() { return std::exchange(events, {}); }

    std::vector<std::string> events;
    std::vector<KDRDiscoveryInfo> found;
    std::vector<std::shared_ptr<KDRToy>> toys;  // those handed over by ready and corrupt

private:
    void heardToy(const char* event, const std::shared_ptr<KDRToy>& toy)
    {
        ASSERT_TRUE(toy) << event;
        toys.push_back(toy);
        events.push_back(std::string(event) + " " + toy->name());
    }
};

// The robot of every toy type that this build has a class for.
inline std::vector<int32_t> modelsWithAClass()
{
    const KDRToyModelFactory models = KDRToyModelFactory::standard();
    std::vector<int32_t> types;
    for (int32_t type = 1; type <= 16; ++type) {
        if (type == KDRToyTypeKuldar ? models.classicModel() != nullptr : models.modelForType(type) != nullptr) {
            types.push_back(type);
        }
    }
    return types;
}

// The toys a toy box made, held weakly, newest last.
using MadeToys = std::vector<std::weak_ptr<KDRToy>>;

class ToyBoxRig {
public:
    // Stand-ins for the toy classes: the base toy under the class names of the TX4 (type 1) and
    // the Zuno (type 9), and of the classic ball robot; each toy made is noted.
    static KDRToyModelFactory standInModels(const std::shared_ptr<MadeToys>& made)
    {
        const auto standIn = [made](const char* className) {
            return KDRToyModelFactory::Model{className, [made](void* nativeToy, const KDRDiscoveryInfo& info) {
                                                 std::shared_ptr<KDRToy> toy = KDRToy::create(nativeToy, info);
                                                 made->push_back(toy);
                                                 return toy;
                                             }};
        };
        return KDRToyModelFactory({{KDRToyTypeTX4, standIn("KDRTX4Toy")}, {KDRToyTypeZuno, standIn("KDRKuldarZunoToy")}},
                                  standIn("KDRKuldarToy"));
    }

    // With the stand-ins when no model classes are given.
    explicit ToyBoxRig(std::optional<KDRToyModelFactory> models = std::nullopt)
        : box(KDRToyBox::create(models ? std::move(*models) : standInModels(made)))
    {
        const auto farAway = core.world->addRobot(KDRToyTypeZuno);
        farAway->faults().outOfRange = true;
        EXPECT_EQ(farAway->identifier(), kFarAway);
        box->addToyStateListener(listener);
        core.queue.runUntilIdle();
        core.log.clear();
    }

    // The robots the tests name by bleString are one that is out of range: the core keeps
    // connecting them, and the tests play its reports.
    static constexpr const char* kFarAway = "5157A000-0000-4000-8000-000000000001";
    static std::string bleString(const std::string& name) { return kuldar::BleDiscoveryString::build(name, -60, kFarAway); }
    static std::string classicString(const std::string& name)
    {
        return kuldar::ClassicDiscoveryString::build(name, "00:11:22:33:44:55");
    }

    // The core reports something; the main queue runs until everything it caused has run.
    void hear(void* object, const std::string& text)
    {
        KDRCoreBridge_meskCallback(object, text.c_str());
        core.queue.runUntilIdle();
    }
    void found(const std::string& name) { hear(nullptr, "b:toyfound(ds=" + bleString(name) + ";)"); }
    void state(void* nativeToy, int state) { hear(nativeToy, "b:toychangedstate(state=" + std::to_string(state) + ";)"); }

    // A robot readied as the application readies one it was told of; the core's handle of it.
    void* readied(const std::string& name)
    {
        const auto info = KDRDiscoveryInfo::initWithDiscoveryString(bleString(name));
        EXPECT_TRUE(info);
        box->readyToy(*info);
        core.queue.runUntilIdle();
        return newestToy() ? newestToy()->nativeToy() : nullptr;
    }

    std::shared_ptr<KDRToy> newestToy() const { return made->empty() ? nullptr : made->back().lock(); }

    // What the toy box asked of the core since the last call: the Mesk texts it sent (without
    // the discovery-string questions), "create" and "destroy" for native objects, and "create
    // classic" and "destroy classic" where the classic platform made or dropped a discover
    // object for it.
    std::vector<std::string> transcript()
    {
        std::vector<std::string> entries;
        const auto lines = core.log.infos();
        for (std::size_t i = transcribed_; i < lines.size(); ++i) {
            const bool classic = i + 1 < lines.size() && isDiscoverLine(lines[i + 1]);
            if (const auto entry = entryOf(lines[i]); !entry.empty()) {
                entries.push_back(classic && (entry == "create" || entry == "destroy") ? entry + " classic" : entry);
            }
        }
        transcribed_ = lines.size();
        return entries;
    }

    // The toy box's own log lines, without the "(KDRToyBox) ".
    std::vector<std::string> boxLines() const { return core.linesOf("KDRToyBox"); }

    // Declared first: the toy box's model classes note into it.
    const std::shared_ptr<MadeToys> made = std::make_shared<MadeToys>();
    SdkCoreRig core;
    ToyLoggingSwitch logging;
    const std::shared_ptr<RecordingToyStateListener> listener = std::make_shared<RecordingToyStateListener>();
    std::shared_ptr<KDRToyBox> box;

private:
    static std::string entryOf(const std::string& line)
    {
        static const std::string sending = "(KDRCoreBridge) INFO >> Sending mesk: ";
        if (line.rfind(sending, 0) == 0) {
            const std::string text = line.substr(sending.size());
            return text.rfind("b:get", 0) == 0 ? std::string() : text;
        }
        if (line == "(KDRCoreBridge) INFO >> Creating object") return "create";
        if (line == "(KDRCoreBridge) INFO >> Destroying object") return "destroy";
        return {};
    }

    // Both platforms log their discover objects so; the core makes Bluetooth LE ones of its own.
    static bool isDiscoverLine(const std::string& line)
    {
        return line.rfind("Creating discover ", 0) == 0 || line.rfind("Destroying discover ", 0) == 0;
    }

    std::size_t transcribed_ = 0;
};

}  // namespace kdr::test
