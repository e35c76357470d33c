#pragma once

// The robot command catalogue: one command object per (device, command) pair, declared from one
// table row each. How to add commands:
//
// 1. Folder. One folder per device group, one header per table and its .cpp:
//    drive/ and animatronic/ (done), v1/ (version 1 core, bootloader, robot and asynchronous
//    messages), system/ (firmware, system information, connection, factory test, API and
//    shell, system mode), sensor/ (streaming, collision/motion/motor, infrared/colour/light),
//    io/ (LEDs, audio, LED matrix) and power/. Tests mirror them under tests/sdk/commands/.
//    The table's .cpp includes KDRAPICommandInstances.h first and then the table's header: the
//    table's command objects are compiled there, once, and only declared everywhere else.
//
// 2. Payload class, for a command whose response or message carries data: an aggregate named
//    KDR<Device><Op>ResponseArgs or KDR<Device><Op>AsyncArgs, declared above its row; see
//    KDRAPICommandArgs.h (also for the classes that take an empty payload, a bytes field holding
//    the whole payload, or a parse of their own). An empty payload, and one shorter than the
//    layout's fixed fields, is dropped without a call; lists and texts stop at the payload's end.
//
// 3. The row. <Device> is the device word of the class name (its id comes from KDRDevice.h),
//    <Op> the rest of the class name, <op> the same with a lower-case first letter, the id as
//    the table gives it, the kind (Response, or Async for what the robot sends by itself) and
//    Args or NoArgs (no payload class: the payload is never looked at):
//
//      KDR_API_COMMAND(Drive, ResetYaw, resetYaw, 6, Response, NoArgs)
//      KDR_API_COMMAND(Drive, MotorStallNotify, motorStallNotify, 38, Async, Args)
//      KDR_API_COMMAND_WITH_REQUEST(Drive, DriveWithHeading, driveWithHeading, 7, Response, NoArgs,
//                                   driveWithHeadingWithSpeed, (uint8_t speed, uint16_t heading, uint8_t flags),
//                                   .u8(speed).u16(heading).u8(flags))
//
//    With a request, the row adds the operation's name (the selector's first part), its
//    parameters with their declared types, and the payload as KDRPayloadWriter calls in wire
//    order (u8 takes the low byte of a 64-bit enumeration or index; lists take their maximum).
//    A class whose name ends in Async doubles the word (addReachedEndDriveForTimeAsyncAsyncListener).
//    The first row declares:
//      class KDRDriveResetYaw                      the command object, with
//          resetYaw(), resetYawWithTarget(target)  (with a request: op(args..., target = 255))
//          addResetYawResponseListener(listener), removeResetYawResponseListener(listener)
//          initWithToy(toy), toy(), listeners(), device, command, commandSupport
//          makeListener(function)                  a listener calling a function (tests, lambdas)
//      class KDRDriveResetYawResponseReceived      the listener interface, whose one callback is
//          resetYawResponseReceivedWithError(error, source), or for Args
//          <op><Kind>ReceivedWithArgs(args, error, source) with a std::shared_ptr<const Args>
//      struct KDRDriveResetYawWithTarget           the twin protocol, for capability queries
//    The error is none on success; on a failure report it is "com.kuldar.sdk" with the robot's
//    response code, with no payload. Listeners run on the thread on which the core reports.
//
// 4. The toy class creates the object in initInternal() and keeps it:
//        resetYaw_ = KDRDriveResetYaw::initWithToy(shared_from_this());
//    lists it in its commandTable() in the form it offers (KDRDriveResetYaw::commandSupport or
//    KDRDriveResetYawWithTarget::commandSupport), and callers ask KDRToyConformsTo<...>(toy).
//    A second object for the same pair on the same toy replaces the first.
//
// 5. Tests: one table-driven test per table of byte examples, with the rig and the rows of
//    tests/sdk/commands/core/KDRCommandTestRig.h (sent<Cmd>(...), heard<Cmd>(...),
//    dropped<Cmd>(...), acknowledged<Cmd>(...)); tests/sdk/commands/drive/ is the example.
//
// 6. Simulated robots: handlers for the device go in link/platform/sim/Sim<Area>Commands.{h,cpp},
//    registered with SimRobot::responder().add(device, command, handler) by an install function
//    called from SimRobot's constructor, one line beside SimDriveCommands::install (the example).
//    Motion lives in SimMotion, reachable as SimRobot::motion(); what the robot sends by itself
//    goes out with SimRobot::sendAsync to the processor that took the command.

#include "sdk/commands/core/KDRAPICommandArgs.h"
#include "sdk/commands/core/KDRDevice.h"
#include "sdk/commands/core/KDRPayloadWriter.h"
#include "sdk/core/KDRAPIDataReceived.h"
#include "sdk/core/KDRError.h"
#include "sdk/core/KDRToy.h"
#include "sdk/core/KDRToyCommandSupport.h"
#include "sdk/core/KDRWeakSet.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

// No particular processor: the link core writes no target id into the packet.
inline constexpr uint8_t KDRDefaultTarget = 255;

// What every command object shares whatever its command: its toy, and sending to it.
class KDRAPICommandBase : public KDRAPIDataReceived {
public:
    const std::weak_ptr<KDRToy>& toy() const { return toy_; }

protected:
    // Keeps the toy weakly and registers the object with it under (device << 8) | command.
    void attach(const std::shared_ptr<KDRToy>& toy, const std::shared_ptr<KDRAPIDataReceived>& self, uint8_t device,
                uint8_t command);
    // An empty payload goes out as none. A failure comes back later through handleAPIError.
    void sendTo(uint8_t device, uint8_t command, const std::vector<uint8_t>& payload, uint8_t target) const;

private:
    std::weak_ptr<KDRToy> toy_;
};

// What every command object of one listener and payload class shares; Derived is the declared
// class, which supplies its ids and the call of its listeners' named callback (deliver). Args is
// void for a command without a payload class. The object keeps no state beyond its toy and its
// listeners: any number of requests may be outstanding, and every response under its ids goes to
// every listener.
//
// The members are defined in KDRAPICommandMembers.h and compiled once, in the catalogue unit of
// the command's table; every other unit only declares them (see KDR_DETAIL_INSTANCES).
template <class Derived, class ListenerType, class ArgsType = void>
class KDRAPICommand : public KDRAPICommandBase {
protected:
    class Key {
        Key() = default;
        friend class KDRAPICommand;
    };

public:
    using Listener = ListenerType;
    using Args = ArgsType;
    using ArgsPointer = std::shared_ptr<const ArgsType>;

    explicit KDRAPICommand(Key) {}
    KDRAPICommand(const KDRAPICommand&) = delete;
    KDRAPICommand& operator=(const KDRAPICommand&) = delete;

    // Keeps the toy weakly and registers with it under (device << 8) | command. Without a toy the
    // object sends nothing and hears nothing.
    static std::shared_ptr<Derived> initWithToy(const std::shared_ptr<KDRToy>& toy);

    const KDRWeakSet<Listener>& listeners() const { return listeners_; }

    void handleAPIResponse(const std::vector<uint8_t>& data, uint8_t source) final;
    void handleAPIError(const KDRError& error, uint8_t source) final;

    // What the named add...Listener and remove...Listener do, for code that handles commands
    // generically. Adding twice keeps one entry; removing an absent listener does nothing.
    void addListener(const std::shared_ptr<Listener>& listener);
    void removeListener(const std::weak_ptr<Listener>& listener);

protected:
    // An empty payload goes out as none. A failure comes back later through handleAPIError.
    void send(const std::vector<uint8_t>& payload, uint8_t target) const
    {
        sendTo(Derived::device, Derived::command, payload, target);
    }

private:
    void notify(const ArgsPointer& args, const std::optional<KDRError>& error, uint8_t source) const;

    KDRWeakSet<Listener> listeners_;
};

// Whether the toy's class offers the command in the form of Protocol: a command class for the
// plain form, its KDR<Cmd>WithTarget twin for the form with the caller's target.
template <class Protocol>
bool KDRToyConformsTo(const KDRToy& toy)
{
    constexpr KDRToyCommandSupport support = Protocol::commandSupport;
    return toy.supportsCommand(support.device, support.command, support.form);
}

// A command without request fields.
#define KDR_API_COMMAND(Device, Op, op, commandId, Kind, Response)                                      \
    KDR_DETAIL_API_COMMAND(Device, Op, op, commandId, Kind, Response,                                    \
                           void op() const { op##WithTarget(KDRDefaultTarget); }                        \
                           void op##WithTarget(uint8_t target) const { send({}, target); })

// A command with request fields: operation name, (parameters), then the payload writer's calls.
#define KDR_API_COMMAND_WITH_REQUEST(Device, Op, op, commandId, Kind, Response, operation, parameters, ...) \
    KDR_DETAIL_API_COMMAND(Device, Op, op, commandId, Kind, Response,                                       \
                           void operation(KDR_DETAIL_UNPAREN parameters, uint8_t target = KDRDefaultTarget)   \
                               const { send(KDRPayloadWriter() __VA_ARGS__.take(), target); })

// What follows is the machinery of the two macros above.
#define KDR_DETAIL_UNPAREN(...) __VA_ARGS__

#define KDR_DETAIL_API_COMMAND(Device, Op, op, commandId, Kind, Response, ...)                             \
    KDR_DETAIL_LISTENER_##Response(KDR##Device##Op##Kind##Received, op##Kind##Received,                    \
                                   KDR##Device##Op##Kind##Args)                                            \
    class KDR##Device##Op final : public KDR_DETAIL_BASE_##Response(KDR##Device##Op,                       \
                                                                    KDR##Device##Op##Kind##Received,       \
                                                                    KDR##Device##Op##Kind##Args)           \
    {                                                                                                      \
    public:                                                                                                \
        static constexpr uint8_t device = KDRDevice::Device;                                               \
        static constexpr uint8_t command = commandId;                                                      \
        static constexpr KDRToyCommandSupport commandSupport{device, command, KDRToyCommandForm::plain};   \
        using KDRAPICommand::KDRAPICommand;                                                                \
        void add##Op##Kind##Listener(const std::shared_ptr<Listener>& listener) { addListener(listener); } \
        void remove##Op##Kind##Listener(const std::weak_ptr<Listener>& listener)                           \
        {                                                                                                  \
            removeListener(listener);                                                                      \
        }                                                                                                  \
        KDR_DETAIL_CALLBACK_##Response(op##Kind##Received)                                                 \
        __VA_ARGS__                                                                                        \
    };                                                                                                     \
    KDR_DETAIL_MEMBERS(KDR_DETAIL_MAKE_LISTENER_##Response, KDR##Device##Op, op##Kind##Received)          \
    KDR_DETAIL_INSTANCES(KDR_DETAIL_BASE_##Response(KDR##Device##Op, KDR##Device##Op##Kind##Received,      \
                                                    KDR##Device##Op##Kind##Args))                          \
    struct KDR##Device##Op##WithTarget {                                                                   \
        using Command = KDR##Device##Op;                                                                   \
        static constexpr KDRToyCommandSupport commandSupport{Command::device, Command::command,             \
                                                            KDRToyCommandForm::withTarget};                \
    };

// The command objects' members are compiled in their table's catalogue unit only, which includes
// KDRAPICommandInstances.h before the table and so turns these into their definitions and their
// instantiation. Elsewhere they are only declared. KDRAPICommandMembers.h turns on the first,
// which may stand in any namespace, for a unit that declares commands of its own (a test's).
#define KDR_DETAIL_MEMBERS(Define, Command, callback)
#define KDR_DETAIL_INSTANCES(...)

#define KDR_DETAIL_BASE_NoArgs(Command, Listener, Args) KDRAPICommand<Command, Listener>
#define KDR_DETAIL_BASE_Args(Command, Listener, Args) KDRAPICommand<Command, Listener, Args>

#define KDR_DETAIL_LISTENER_NoArgs(Name, callback, Args)                                               \
    class Name {                                                                                       \
    public:                                                                                            \
        virtual ~Name() = default;                                                                     \
        virtual void callback##WithError(const std::optional<KDRError>& error, uint8_t source) = 0;    \
    };

#define KDR_DETAIL_LISTENER_Args(Name, callback, Args)                                                 \
    class Name {                                                                                       \
    public:                                                                                            \
        virtual ~Name() = default;                                                                     \
        virtual void callback##WithArgs(const std::shared_ptr<const Args>& args,                       \
                                        const std::optional<KDRError>& error, uint8_t source) = 0;     \
    };

#define KDR_DETAIL_CALLBACK_NoArgs(callback)                                                           \
    using ListenerFunction = std::function<void(const std::optional<KDRError>&, uint8_t)>;             \
    static void deliver(Listener& listener, const ArgsPointer&, const std::optional<KDRError>& error,  \
                        uint8_t source)                                                                \
    {                                                                                                  \
        listener.callback##WithError(error, source);                                                   \
    }                                                                                                  \
    static std::shared_ptr<Listener> makeListener(ListenerFunction function);

#define KDR_DETAIL_CALLBACK_Args(callback)                                                             \
    using ListenerFunction = std::function<void(const ArgsPointer&, const std::optional<KDRError>&, uint8_t)>; \
    static void deliver(Listener& listener, const ArgsPointer& args, const std::optional<KDRError>& error, \
                        uint8_t source)                                                                \
    {                                                                                                  \
        listener.callback##WithArgs(args, error, source);                                              \
    }                                                                                                  \
    static std::shared_ptr<Listener> makeListener(ListenerFunction function);

#define KDR_DETAIL_MAKE_LISTENER_NoArgs(Command, callback)                                             \
    std::shared_ptr<Command::Listener> Command::makeListener(ListenerFunction function)                \
    {                                                                                                  \
        class FunctionListener final : public Listener {                                               \
        public:                                                                                        \
            explicit FunctionListener(ListenerFunction function) : function_(std::move(function)) {}   \
            void callback##WithError(const std::optional<KDRError>& error, uint8_t source) override    \
            {                                                                                          \
                function_(error, source);                                                              \
            }                                                                                          \
                                                                                                       \
        private:                                                                                       \
            ListenerFunction function_;                                                                \
        };                                                                                             \
        return std::make_shared<FunctionListener>(std::move(function));                                \
    }

#define KDR_DETAIL_MAKE_LISTENER_Args(Command, callback)                                               \
    std::shared_ptr<Command::Listener> Command::makeListener(ListenerFunction function)                \
    {                                                                                                  \
        class FunctionListener final : public Listener {                                               \
        public:                                                                                        \
            explicit FunctionListener(ListenerFunction function) : function_(std::move(function)) {}   \
            void callback##WithArgs(const ArgsPointer& args, const std::optional<KDRError>& error,     \
                                    uint8_t source) override                                           \
            {                                                                                          \
                function_(args, error, source);                                                        \
            }                                                                                          \
                                                                                                       \
        private:                                                                                       \
            ListenerFunction function_;                                                                \
        };                                                                                             \
        return std::make_shared<FunctionListener>(std::move(function));                                \
    }
