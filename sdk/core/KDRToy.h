#pragma once

// How the toy layer is written; the command catalogue, the controls and every toy class follow it.
//
// Names. A method keeps the first part of its selector as name, the other parts become
// parameters: sendCommandWithDevice:command:data:target: is sendCommandWithDevice(device,
// command, data, target); selectors with the same first part are overloads. An initialiser that
// cannot fail is a constructor; one that may give "no object" is a static member of the
// initialiser's name returning a null pointer or std::nullopt
// (KDRDiscoveryInfo::initWithDiscoveryString).
// A class accessor is a static member returning the process-wide object (sharedInstance(), or the
// specific name where there is one: KDRCoreBridge::sharedBridge()).
//
// Ownership. Whatever is referred to weakly lives in a std::shared_ptr. A weak reference is a
// std::weak_ptr; a weak listener set is a KDRWeakSet, which skips members that have gone. A
// delegate is a std::weak_ptr. An object that must hand out weak references to itself while it
// is set up is made by a factory that finishes the set-up once the shared_ptr exists: toys by
// KDRToy::create, whose toy class builds its command objects and controls in initInternal().
//
// Protocols. A protocol with operations is an abstract class (KDRAPIHandler, KDRMeskReceived,
// KDRAPIDataReceived). A protocol that marks what a toy class can do is a capability query on the
// toy, never a stub that answers nothing:
//  - commands: each toy class lists the commands it supports in its command table
//    (commandTable()), each in the form the class offers, plain or with the caller's target;
//    supportsCommand() answers from that table;
//  - controls and model protocols: a toy class derives from the control protocols it adopts
//    (KDRToyHasAnimationControlProtocol and its four siblings, one getter each) and is itself its
//    model protocol; as<Protocol>() answers with the toy seen through it, or none.
// Callers ask before they call and skip what the toy lacks.
//
// Threads. Responses and failures reach the toy, its command objects and their listeners
// synchronously on the thread on which the link core reports; everything else is called from the
// main queue.

#include "sdk/core/KDRAPIDataReceived.h"
#include "sdk/core/KDRAPIHandler.h"
#include "sdk/core/KDRDiscoveryInfo.h"
#include "sdk/core/KDRFirmwareUpdaterFactory.h"
#include "sdk/core/KDRToyCommandSupport.h"
#include "sdk/core/KDRToyType.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

// One robot known to the link core: the core's native toy handle, the robot's discovery record,
// its model type and its firmware update job. It is the switchboard between the robot's command
// objects and the core bridge: commands go down with its native handle, and each response and
// failure with that handle comes back to the one command object registered under
// (device << 8) | command. The toy holds its command objects weakly; its toy class owns them.
// A toy is one of the core bridge's API listeners from its creation to its destruction.
class KDRToy : public KDRAPIHandler, public std::enable_shared_from_this<KDRToy> {
protected:
    // Only KDRToy::create makes one, so that every toy is registered with the core bridge.
    class Key {
        Key() = default;
        friend class KDRToy;
    };

public:
    // Makes a toy of class T (KDRToy or a toy class whose constructor takes the key, the handle
    // and the record, then anything further), adds it to the core bridge's API listeners and
    // runs its initInternal(). The handle is the core's toy object; the toy does not own it.
    template <class T = KDRToy, class... Extra>
    static std::shared_ptr<T> create(void* nativeToy, KDRDiscoveryInfo discoveryInfo, Extra&&... extra)
    {
        auto toy = std::make_shared<T>(Key{}, nativeToy, std::move(discoveryInfo), std::forward<Extra>(extra)...);
        toy->finishCreation();
        return toy;
    }

    KDRToy(Key, void* nativeToy, KDRDiscoveryInfo discoveryInfo);
    ~KDRToy() override;
    KDRToy(const KDRToy&) = delete;
    KDRToy& operator=(const KDRToy&) = delete;

    static constexpr uint16_t convertDeviceAndCommandToNumberWithDeviceID(uint8_t device, uint8_t command)
    {
        return static_cast<uint16_t>((device << 8) | command);
    }

    // Target 255 addresses no particular processor, 17 and 18 the two processors of
    // dual-processor robots. Neither the toy nor the core checks that the native toy still
    // exists: a toy whose robot is gone must not send.
    // Virtual so that tests can record what a toy class and its controls send.
    virtual void sendCommandWithDevice(uint8_t device, uint8_t command, const std::vector<uint8_t>& data,
                                       uint8_t target);

    // A later registration under the same (device, command) replaces the earlier one.
    void registerDelegate(std::weak_ptr<KDRAPIDataReceived> delegate, uint8_t device, uint8_t command);
    // Removes whatever is registered under (device, command), whichever object is given.
    void unregisterDelegate(const std::weak_ptr<KDRAPIDataReceived>& delegate, uint8_t device, uint8_t command);

    // Sends "b:setapicommandqueue(enable=1;)" or "b:setapicommandqueue(disable=1;)" to the
    // native toy.
    void enableCommandQueuing(bool enable);
    // When the robot has become ready: prepares the animation control of a toy that has one.
    void initializeOnConnect();

    // Capability queries (see the top of this file).
    bool supportsCommand(uint8_t device, uint8_t command) const;
    bool supportsCommand(uint8_t device, uint8_t command, KDRToyCommandForm form) const;
    // The row of the command table for (device, command) in that form, if the class offers it.
    std::optional<KDRToyCommandSupport> commandSupport(uint8_t device, uint8_t command, KDRToyCommandForm form) const;
    // The command object registered under (device, command), if it is still alive.
    std::shared_ptr<KDRAPIDataReceived> commandObject(uint8_t device, uint8_t command) const;
    template <class Protocol>
    Protocol* as()
    {
        return dynamic_cast<Protocol*>(this);
    }
    template <class Protocol>
    const Protocol* as() const
    {
        return dynamic_cast<const Protocol*>(this);
    }

    // KDRAPIHandler: reports for another native toy are ignored.
    void APIResponseReceivedWithObject(void* object, uint8_t device, uint8_t command, const std::vector<uint8_t>& data,
                                       uint8_t source) override;
    void APICommandFailedWithObject(void* object, uint8_t device, uint8_t command, uint8_t responseCode,
                                    uint8_t source) override;

    KDRToyType type() const { return type_; }
    int32_t rssi() const { return rssi_; }
    // The connection state is the toy box's; here it stays 0.
    int32_t state() const { return state_; }
    void* nativeToy() const { return nativeToy_; }
    const KDRDiscoveryInfo& discoveryInfo() const { return discoveryInfo_; }
    const std::string& name() const { return name_; }
    const std::string& identifier() const { return identifier_; }
    // Made by the installed KDRFirmwareUpdaterFactory (include firmware/toy/KDRFirmwareUpdater.h
    // to use it). None for a robot without a name (or a classic ball robot without an address),
    // and in a program that installed no factory.
    const std::shared_ptr<KDRFirmwareUpdater>& firmwareUpdater() const { return firmwareUpdater_; }

protected:
    // Runs once the toy is an API listener and shared_from_this() works; a toy class creates its
    // command objects here (which register themselves), then its controls.
    virtual void initInternal() {}
    // The commands the toy class supports; none in the base class.
    virtual std::span<const KDRToyCommandSupport> commandTable() const { return {}; }

private:
    void finishCreation();

    void* const nativeToy_;
    const KDRDiscoveryInfo discoveryInfo_;
    const std::string name_;
    const KDRToyType type_;
    const std::string identifier_;
    const int32_t rssi_;
    const int32_t state_ = 0;
    const std::shared_ptr<KDRFirmwareUpdater> firmwareUpdater_;

    // Registration happens on the main queue, routing on the core's reporting thread.
    mutable std::mutex delegatesMutex_;
    std::unordered_map<uint16_t, std::weak_ptr<KDRAPIDataReceived>> APIDelegates_;
};
