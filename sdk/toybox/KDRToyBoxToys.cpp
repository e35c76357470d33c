#include "sdk/toybox/KDRToyBox.h"

#include "link/platform/MainQueue.h"
#include "link/platform/SystemLog.h"
#include "link/util/CaseInsensitive.h"
#include "sdk/core/KDRCoreBridge.h"
#include "sdk/core/KDRLogger.h"
#include "sdk/core/KDRMeskNames.h"
#include "sdk/core/KDRToy.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace {

const KDRLogger& log()
{
    return KDRLogger::loggerWithName("KDRToyBox");
}

enum ToyState : int32_t { disconnected = 0, ready = 2, failedToConnect = 3, mainAppCorrupt = 5 };

// The classic ball robot needs a moment after it reports ready before it takes commands.
constexpr std::chrono::milliseconds classicBallSettling{500};

bool isClassicBall(const std::string& name)
{
    return name.substr(0, name.find('-')) == "Kuldar";
}

std::optional<KDRDiscoveryInfo> discoveryInfoOf(const KDRMesk& mesk)
{
    if (!mesk.arguments()) {
        return std::nullopt;
    }
    const auto found = mesk.arguments()->find("ds");
    if (found == mesk.arguments()->end()) {
        return std::nullopt;
    }
    return KDRDiscoveryInfo::initWithDiscoveryString(found->second.text());
}

}  // namespace

// The core passes names that begin with the one asked for, whatever the case of their letters;
// the robot it passes is the one asked for.
bool KDRToyBox::isWantedByName(const std::string& found) const
{
    const auto beginsWith = [&found](const std::string& wanted) {
        return wanted.size() <= found.size() &&
               kuldar::equalsIgnoreCase(std::string_view(found).substr(0, wanted.size()), wanted);
    };
    return std::any_of(scannerByName_.begin(), scannerByName_.end(),
                       [&](const auto& scan) { return beginsWith(scan.first); });
}

void KDRToyBox::handleToyFound(const KDRMesk& mesk)
{
    kuldar::SystemLog::write(kuldar::SystemLog::Level::Info, "Mesk: " + mesk.string());
    const auto info = discoveryInfoOf(mesk);
    if (!info) {
        return;
    }
    if (isWantedByName(info->name())) {
        readyToy(*info);
        return;
    }
    tellListeners([info = *info](KDRToyStateListener& listener) { listener.toyFoundWithDiscoveryInfo(info); });
}

// The class is chosen before the core makes a robot, so that a model without a class leaves
// nothing behind in the core; its caller hears of it like any other failure.
void KDRToyBox::readyToy(const KDRDiscoveryInfo& discoveryInfo)
{
    const KDRToyModelFactory::Model* model = models_.modelForType(discoveryInfo.type());
    if (model == nullptr) {
        stopBluetoothLeScan();
        log().logError("Could not create toy of type " + std::to_string(discoveryInfo.type()));
        tellFailedToConnect(discoveryInfo.name(), -1, "Could not create toy.");
        return;
    }
    void* const nativeToy = createNativeToy(discoveryInfo.name());
    if (nativeToy == nullptr) {
        return;
    }
    stopBluetoothLeScan();
    const auto toy = model->create(nativeToy, discoveryInfo);
    log().logInfo("Created a toy of type " + model->className);
    keepAndConnect(toy, nativeToy, discoveryInfo);
}

void KDRToyBox::handleClassicToyFound(const KDRMesk& mesk)
{
    stopLookingForToys(KDRToyFilter::filterWithTypes({"Kuldar"}));
    const auto info = discoveryInfoOf(mesk);
    if (!info) {
        return;
    }
    if (isConnecting(info->name())) {
        // Found again while its toy connects: a second toy would open a second session to the
        // same robot, and that one's failure would be told for a robot that is connected.
        log().logInfo("Already connecting the classic toy " + info->name());
        return;
    }
    const KDRToyModelFactory::Model* model = models_.classicModel();
    if (model == nullptr) {
        stopClassicScan();
        log().logError("Could not create toy of type " + std::to_string(info->type()));
        tellFailedToConnect(info->name(), -1, "Could not create toy.");
        return;
    }
    void* const nativeToy = createNativeToy(info->name());
    if (nativeToy == nullptr) {
        return;
    }
    stopClassicScan();
    const auto toy = model->create(nativeToy, *info);
    log().logInfo("Created a classic toy of type " + model->className);
    keepAndConnect(toy, nativeToy, *info);
}

// A toy of that name is kept and not being put away: connecting, or connected already.
bool KDRToyBox::isConnecting(const std::string& name) const
{
    const auto kept = toysByName_.find(name);
    return kept != toysByName_.end() && !disconnectingToys_.contains(kept->second->nativeToy());
}

void* KDRToyBox::createNativeToy(const std::string& name)
{
    void* nativeToy = nullptr;
    const int32_t result = KDRCoreBridge::sharedBridge().createObject(&nativeToy, KDRCoreBridge::toyObject);
    if (result < 0) {
        log().logError("Could not create toy - " + std::to_string(result));
        tellFailedToConnect(name, result, "Could not create toy.");
        return nullptr;
    }
    return nativeToy;
}

void KDRToyBox::keepAndConnect(const std::shared_ptr<KDRToy>& toy, void* nativeToy,
                               const KDRDiscoveryInfo& discoveryInfo)
{
    toysByName_[discoveryInfo.name()] = toy;
    namesByNativeToy_[nativeToy] = discoveryInfo.name();
    send(KDRMeskName::connecttoyds, nativeToy, {{"ds", discoveryInfo.string()}});
}

void KDRToyBox::handleToy(void* nativeToy, int32_t state)
{
    const auto found = namesByNativeToy_.find(nativeToy);
    if (found == namesByNativeToy_.end()) {
        return;
    }
    const std::string name = found->second;
    switch (state) {
    case disconnected:
        if (!connectedToys_.contains(nativeToy) && !disconnectingToys_.contains(nativeToy)) {
            // The link went while the robot was starting up: to whoever connects it, a failure.
            log().logInfo("Toy failed to connect");
            toyFailed(nativeToy, name);
            break;
        }
        log().logInfo("Toy disconnected");
        toyDisconnected(nativeToy, name);
        break;
    case ready:
        log().logInfo("Toy ready");
        if (const auto toy = toyOf(nativeToy)) {
            isClassicBall(name) ? readyLater(nativeToy, toy) : toyBecameReady(toy);
        }
        break;
    case failedToConnect:
        log().logInfo("Toy failed to connect");
        toyFailed(nativeToy, name);
        break;
    case mainAppCorrupt:
        connectedToys_.insert(nativeToy);
        log().logWarning("Toy main app corrupt");
        if (const auto toy = toyOf(nativeToy)) {
            tellListeners([toy](KDRToyStateListener& listener) { listener.toyCorrupt(toy); });
        }
        break;
    default:
        break;
    }
}

// The toy of that native robot, while the toy box keeps it.
std::shared_ptr<KDRToy> KDRToyBox::toyOf(void* nativeToy) const
{
    const auto name = namesByNativeToy_.find(nativeToy);
    if (name == namesByNativeToy_.end()) {
        return nullptr;
    }
    const auto toy = toysByName_.find(name->second);
    return toy != toysByName_.end() && toy->second->nativeToy() == nativeToy ? toy->second : nullptr;
}

// Listeners get the toy as it is now, whatever happens to it before their task runs.
void KDRToyBox::toyBecameReady(const std::shared_ptr<KDRToy>& toy)
{
    connectedToys_.insert(toy->nativeToy());
    toy->initializeOnConnect();
    tellListeners([toy](KDRToyStateListener& listener) { listener.toyReady(toy); });
}

// Nothing else on the main queue waits meanwhile. A robot that went away before the time is up
// is not reported ready.
void KDRToyBox::readyLater(void* nativeToy, const std::shared_ptr<KDRToy>& toy)
{
    kuldar::MainQueue::shared().postAfter(
        classicBallSettling, [box = weak_from_this(), nativeToy, weakToy = std::weak_ptr<KDRToy>(toy)] {
            const auto self = box.lock();
            const auto stillKept = weakToy.lock();
            if (self && stillKept && self->toyOf(nativeToy) == stillKept) {
                self->toyBecameReady(stillKept);
            }
        });
}

void KDRToyBox::toyDisconnected(void* nativeToy, const std::string& name)
{
    forget(nativeToy);
    tellListeners([name](KDRToyStateListener& listener) { listener.toyPutAwayWithName(name); });
}

void KDRToyBox::toyFailed(void* nativeToy, const std::string& name)
{
    forget(nativeToy);
    tellFailedToConnect(name, -1, "Failed to connect.");
}

// Drops the toy, so that a later connection makes a fresh one, and destroys the core's robot.
void KDRToyBox::forget(void* nativeToy)
{
    if (toyOf(nativeToy)) {
        toysByName_.erase(namesByNativeToy_.at(nativeToy));
    }
    namesByNativeToy_.erase(nativeToy);
    disconnectingToys_.erase(nativeToy);
    connectedToys_.erase(nativeToy);
    KDRCoreBridge::sharedBridge().destroyObject(nativeToy, KDRCoreBridge::toyObject);
}

void KDRToyBox::putAwayToy(const std::shared_ptr<KDRToy>& toy)
{
    if (!toy) {
        putAwayNativeToy(nullptr);
        return;
    }
    log().logInfo("Put toy (type: " + models_.classNameOf(*toy) + ", name: " + toy->name() + ") away");
    putAwayNativeToy(toy->nativeToy());
}

void KDRToyBox::putAwayToyWithName(const std::string& name)
{
    log().logInfo("Put toy (name: " + name + ") away");
    for (const auto& [nativeToy, kept] : namesByNativeToy_) {
        if (kept == name && !disconnectingToys_.contains(nativeToy)) {
            putAwayNativeToy(nativeToy);
            return;
        }
    }
    log().logInfo("No toy found to put away (name: " + name + ")");
}

void KDRToyBox::putAwayNativeToy(void* nativeToy)
{
    if (nativeToy == nullptr) {
        log().logInfo("Not toy provided to put away");
        return;
    }
    send(KDRMeskName::disconnecttoy, nativeToy);
    disconnectingToys_.insert(nativeToy);
}
