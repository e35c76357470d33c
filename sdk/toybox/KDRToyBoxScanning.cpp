#include "sdk/toybox/KDRToyBox.h"

#include "sdk/core/KDRCoreBridge.h"
#include "sdk/core/KDRLogger.h"
#include "sdk/core/KDRMeskNames.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

const KDRLogger& log()
{
    return KDRLogger::loggerWithName("KDRToyBox");
}

// The classic ball robot is found by the classic scan, never by the Bluetooth LE one.
constexpr const char* classicBallWord = "Kuldar";

KDRMesk::Arguments argumentsOf(const KDRToyFilter::Parameters& parameters)
{
    return KDRMesk::Arguments(parameters.begin(), parameters.end());
}

}  // namespace

// The core scans with one filter at a time: a second filter would replace the first there while
// this toy box still counted the first as running, so it is refused until the first stops.
void KDRToyBox::lookForToys(const KDRToyFilter& filter)
{
    if (scannersByFilter_.contains(filter.parameters())) {
        log().logWarning("Already looking for toys with that filter!");
        return;
    }
    if (!scannersByFilter_.empty() || !scannerByName_.empty()) {
        log().logWarning("Already looking for toys with another filter!");
        return;
    }
    Handles handles;
    if (!createDiscoverObjects(discoverTypesOf(filter), handles)) {
        return;
    }
    scannersByFilter_[filter.parameters()] = handles;
    startScans(filter, handles);
}

void KDRToyBox::stopLookingForToys(const KDRToyFilter& filter)
{
    const auto found = scannersByFilter_.find(filter.parameters());
    if (found == scannersByFilter_.end()) {
        log().logWarning("Not looking for toys with that filter!");
        return;
    }
    const Handles handles = found->second;
    scannersByFilter_.erase(found);
    for (const auto& [type, handle] : handles) {
        send(KDRMeskName::stoplookfortoys);
        destroyDiscoverObject(handle, type);
    }
    bluetoothLeScanStopped();
}

void KDRToyBox::readyToyWithName(const std::string& name)
{
    connectToyByName(name);
}

// Connecting wins over looking: scans with other filters stop first, so that the core's filter
// is the name's alone, as this toy box records it.
void KDRToyBox::connectToyByName(const std::string& name)
{
    if (scannerByName_.contains(name)) {
        log().logWarning("Already getting toy ready by that name!");
        return;
    }
    if (!scannerByName_.empty() || std::any_of(scannersByFilter_.begin(), scannersByFilter_.end(), [](const auto& scan) {
            return scan.second.contains(KDRCoreBridge::btLeDiscoveryObject);
        })) {
        log().logInfo("Stopping the other scans to get a toy ready by name");
        stopBluetoothLeScan();
    }
    Handles handles;
    if (!createDiscoverObjects({KDRCoreBridge::btLeDiscoveryObject}, handles)) {
        return;
    }
    scannerByName_[name] = handles.begin()->second;
    send(KDRMeskName::settoyfilter, nullptr, argumentsOf(KDRToyFilter::filterWithTypes({name}).parameters()));
    send(KDRMeskName::lookfortoys);
}

// An "anything" filter scans Bluetooth LE only; a prefix filter adds the classic scan for the
// classic ball robot's word.
std::vector<int32_t> KDRToyBox::discoverTypesOf(const KDRToyFilter& filter)
{
    const auto& parameters = filter.parameters();
    const auto prefixes = parameters.find("prefixes");
    if (parameters.at("name") != "prefix" || prefixes == parameters.end()) {
        return {KDRCoreBridge::btLeDiscoveryObject};
    }
    bool classic = false;
    bool bluetoothLe = false;
    std::istringstream elements(prefixes->second);
    for (std::string element; std::getline(elements, element, ',');) {
        (element == classicBallWord ? classic : bluetoothLe) = true;
    }
    std::vector<int32_t> types;
    if (classic) {
        types.push_back(KDRCoreBridge::classicDiscoveryObject);
    }
    if (bluetoothLe || !classic) {
        types.push_back(KDRCoreBridge::btLeDiscoveryObject);
    }
    return types;
}

// All or nothing: when one cannot be made, those made already are destroyed again.
bool KDRToyBox::createDiscoverObjects(const std::vector<int32_t>& types, Handles& created)
{
    for (const int32_t type : types) {
        void* handle = nullptr;
        const int32_t result = KDRCoreBridge::sharedBridge().createObject(&handle, type);
        if (result < 0) {
            log().logError("Could not create discover object - " + std::to_string(result));
            for (const auto& [madeType, made] : created) {
                destroyDiscoverObject(made, madeType);
            }
            created.clear();
            return false;
        }
        created[type] = handle;
    }
    return true;
}

// The core starts classic discovery on the discover object it is given.
void KDRToyBox::startScans(const KDRToyFilter& filter, const Handles& handles)
{
    for (const auto& [type, handle] : handles) {
        if (type == KDRCoreBridge::classicDiscoveryObject) {
            send(KDRMeskName::btscanstart, handle);
            classicDiscoverObject_ = handle;
        } else {
            send(KDRMeskName::settoyfilter, nullptr, argumentsOf(filter.parameters()));
            send(KDRMeskName::lookfortoys);
        }
    }
}

void KDRToyBox::stopBluetoothLeScan()
{
    send(KDRMeskName::stoplookfortoys);
    bluetoothLeScanStopped();
}

// The core's one scanner has stopped for every scan: none of the Bluetooth LE scans recorded
// runs any longer, so each is forgotten and may be started again.
void KDRToyBox::bluetoothLeScanStopped()
{
    for (auto entry = scannersByFilter_.begin(); entry != scannersByFilter_.end();) {
        Handles& handles = entry->second;
        if (const auto found = handles.find(KDRCoreBridge::btLeDiscoveryObject); found != handles.end()) {
            destroyDiscoverObject(found->second, KDRCoreBridge::btLeDiscoveryObject);
            handles.erase(found);
        }
        entry = handles.empty() ? scannersByFilter_.erase(entry) : std::next(entry);
    }
    for (const auto& [name, handle] : scannerByName_) {
        destroyDiscoverObject(handle, KDRCoreBridge::btLeDiscoveryObject);
    }
    scannerByName_.clear();
}

// The running classic discover object is destroyed once and taken out of every filter's record.
void KDRToyBox::stopClassicScan()
{
    send(KDRMeskName::btscanstop, classicDiscoverObject_);
    void* const classic = std::exchange(classicDiscoverObject_, nullptr);
    if (classic == nullptr) {
        return;
    }
    destroyDiscoverObject(classic, KDRCoreBridge::classicDiscoveryObject);
    for (auto entry = scannersByFilter_.begin(); entry != scannersByFilter_.end();) {
        Handles& handles = entry->second;
        std::erase_if(handles, [classic](const auto& kept) { return kept.second == classic; });
        entry = handles.empty() ? scannersByFilter_.erase(entry) : std::next(entry);
    }
}

void KDRToyBox::destroyDiscoverObject(void* handle, int32_t type)
{
    KDRCoreBridge::sharedBridge().destroyObject(handle, type);
    if (type == KDRCoreBridge::classicDiscoveryObject && handle == classicDiscoverObject_) {
        classicDiscoverObject_ = nullptr;
    }
}
