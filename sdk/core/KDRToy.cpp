/*
 * Connects one robot's command objects with the core bridge. Commands go down with the native
 * handle; reports come back through the listener methods, which drop those of other handles and
 * look up the command object by device and command. The lookup table is shared between threads and
 * guarded by a mutex, which is released before a command object is called. Creation has two steps,
 * since joining the bridge's listeners needs a shared_ptr that does not exist inside the
 * constructor.
 */
#include "sdk/core/KDRToy.h"

#include "sdk/core/KDRCoreBridge.h"
#include "sdk/core/KDRMesk.h"
#include "sdk/core/KDRMeskNames.h"
#include "sdk/core/KDRToyHasAnimationControlProtocol.h"
#include "sdk/core/KDRUtilities.h"

#include <algorithm>

namespace {

// The classic ball robot is reached over classic Bluetooth, so its update job needs its address.
std::shared_ptr<KDRFirmwareUpdater> makeFirmwareUpdater(void* nativeToy, KDRToyType type, const KDRDiscoveryInfo& info)
{
    const auto macAddress = type == KDRToyTypeKuldar ? std::optional<std::string>(info.identifier()) : std::nullopt;
    return KDRFirmwareUpdaterFactory::make(nativeToy, info.name(), macAddress);
}

}  // namespace

// The members are initialised in the order the class declares them, and later ones read earlier
// ones: type_ needs name_, and the update job needs type_ and discoveryInfo_. Everything is read
// from discoveryInfo_ because the parameter has been moved from. Keep the declaration order when
// adding fields.
KDRToy::KDRToy(Key, void* nativeToy, KDRDiscoveryInfo discoveryInfo)
    : nativeToy_(nativeToy),
      discoveryInfo_(std::move(discoveryInfo)),
      name_(discoveryInfo_.name()),
      type_(KDRUtilities::toyTypeFromName(name_)),
      identifier_(discoveryInfo_.identifier()),
      rssi_(discoveryInfo_.rssi()),
      firmwareUpdater_(makeFirmwareUpdater(nativeToy, type_, discoveryInfo_))
{
}

KDRToy::~KDRToy()
{
    // The last owner is already gone here, so shared_from_this() would throw. weak_from_this()
    // still gives a pointer that has expired but shares ownership identity with the one registered
    // in finishCreation.
    KDRCoreBridge::sharedBridge().removeAPIHandlerListener(weak_from_this());
}

void KDRToy::finishCreation()
{
    // Listening starts before initInternal, so a report that arrives while the toy class sets
    // itself up can already be routed.
    KDRCoreBridge::sharedBridge().addAPIHandlerListener(shared_from_this());
    initInternal();
}

void KDRToy::sendCommandWithDevice(uint8_t device, uint8_t command, const std::vector<uint8_t>& data,
                                   uint8_t target)
{
    KDRCoreBridge::sharedBridge().sendCommandToToy(nativeToy_, device, command, data, target);
}

void KDRToy::registerDelegate(std::weak_ptr<KDRAPIDataReceived> delegate, uint8_t device, uint8_t command)
{
    std::lock_guard lock(delegatesMutex_);
    // Device 0x02 with command 0x20 gives the key 0x0220; both are single bytes, so no two pairs
    // share a key. An entry whose object has died stays until it is replaced or unregistered, and
    // lookups treat it as missing.
    APIDelegates_[convertDeviceAndCommandToNumberWithDeviceID(device, command)] = std::move(delegate);
}

void KDRToy::unregisterDelegate(const std::weak_ptr<KDRAPIDataReceived>& /*delegate*/, uint8_t device,
                                uint8_t command)
{
    std::lock_guard lock(delegatesMutex_);
    APIDelegates_.erase(convertDeviceAndCommandToNumberWithDeviceID(device, command));
}

std::shared_ptr<KDRAPIDataReceived> KDRToy::commandObject(uint8_t device, uint8_t command) const
{
    std::lock_guard lock(delegatesMutex_);
    const auto found = APIDelegates_.find(convertDeviceAndCommandToNumberWithDeviceID(device, command));
    // Locking the weak pointer gives the caller a share in the object, so it cannot be destroyed
    // between the lookup and the end of the call, even if another thread drops it.
    return found == APIDelegates_.end() ? nullptr : found->second.lock();
}

void KDRToy::APIResponseReceivedWithObject(void* object, uint8_t device, uint8_t command,
                                           const std::vector<uint8_t>& data, uint8_t source)
{
    if (object != nativeToy_) {
        return;
    }
    // A response that has no live command object is dropped silently. The handler runs without the
    // mutex held, so it may register or unregister commands itself.
    if (const auto delegate = commandObject(device, command)) {
        delegate->handleAPIResponse(data, source);
    }
}

void KDRToy::APICommandFailedWithObject(void* object, uint8_t device, uint8_t command, uint8_t responseCode,
                                        uint8_t source)
{
    if (object != nativeToy_) {
        return;
    }
    if (const auto delegate = commandObject(device, command)) {
        // The robot's response code becomes the error's code unchanged, within the SDK's error
        // domain.
        delegate->handleAPIError(KDRError{KDRError::sdkDomain, responseCode, {}}, source);
    }
}

void KDRToy::enableCommandQueuing(bool enable)
{
    const char* key = enable ? KDRMeskKey::enable : KDRMeskKey::disable;
    const KDRMesk mesk(KDRMeskName::setapicommandqueue, KDRMeskType::bridge, KDRMesk::Arguments{{key, 1}});
    KDRCoreBridge::sharedBridge().sendMesk(mesk, nativeToy_);
}

void KDRToy::initializeOnConnect()
{
    // The cast looks at the toy's real class, so a toy class without animation control gives null
    // here and nothing happens. The getter may also give null.
    if (auto* hasAnimation = as<KDRToyHasAnimationControlProtocol>()) {
        if (const auto control = hasAnimation->getAnimationControl()) {
            control->initializeOnConnect();
        }
    }
}

bool KDRToy::supportsCommand(uint8_t device, uint8_t command) const
{
    // The span does not own its rows, so a toy class must return a table that outlives the call,
    // not a local one.
    const auto table = commandTable();
    // Matches a row in either form; the overload with a form is the one to ask before using a
    // particular form.
    return std::any_of(table.begin(), table.end(),
                       [&](const auto& row) { return row.device == device && row.command == command; });
}

bool KDRToy::supportsCommand(uint8_t device, uint8_t command, KDRToyCommandForm form) const
{
    return commandSupport(device, command, form).has_value();
}

std::optional<KDRToyCommandSupport> KDRToy::commandSupport(uint8_t device, uint8_t command,
                                                           KDRToyCommandForm form) const
{
    const auto table = commandTable();
    // If a class lists the same command and form twice, the first row wins. The caller gets a copy
    // of the row.
    const auto found = std::find_if(table.begin(), table.end(), [&](const auto& row) {
        return row.device == device && row.command == command && row.form == form;
    });
    return found == table.end() ? std::nullopt : std::optional(*found);
}
