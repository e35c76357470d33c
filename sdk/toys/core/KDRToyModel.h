#pragma once

// The toy model classes are generated from one table per model, in the manner of the command
// catalogue. A model's table is an X-macro of rows, in ascending device and command id (the order
// in which the command objects are created):
//
//   #define KDR_EXAMPLE_TOY_COMMANDS(X)
//       X(Caller,  ApiAndShell, Ping, ping, Response, pingWithData)
//       X(Fixed17, SystemInfo, GetBoardRevision, getBoardRevision, Response, getBoardRevision)
//       X(Fixed18, Drive, DriveWithHeading, driveWithHeading, Response, driveWithHeadingWithSpeed)
//       X(Default, Power, Sleep, sleep, Response, sleep)
//       X(Notify,  Power, WillSleepNotify, willSleepNotify, Async, _)
//
// Row: how the class passes the operation on, the command class's device word, its name, the name
// with a lower-case first letter, its listener kind (Response or Async, as in its catalogue row)
// and the operation the class offers:
//   Default   the plain operation, passed on unchanged; the command object sends to 255.
//   Fixed17/Fixed18  the plain operation, sent to processor 0x11 / 0x12 whatever the caller wants.
//   Caller    the operation with the caller's target as last argument (for a command without
//             request fields that is <op>WithTarget); the target goes out ORed with 0x10, so 1 and
//             17 both reach 17, 2 and 18 both reach 18, 255 stays 255.
//   Notify    no operation (a message the robot sends by itself); only the listener pair.
//   NotifyWithTarget  the same, listed in the table in the form with the caller's target, for the
//             models that adopt a message's twin protocol.
//
// Inside the class, KDR_TOY_MODEL_COMMANDS(KDR_EXAMPLE_TOY_COMMANDS) declares for each row:
//   <op>Command() and set<Op>Command(...)       the command object's property
//   <operation>(...)                           the operation, forwarding as the row says
//   add<Op><Kind>Listener / remove<Op><Kind>Listener   the listener pair, forwarded unchanged
//   commandTable()                             the rows, for the capability queries
//   createCommands()                           makes every command object in row order; the
//                                              class's initInternal() calls it first, then
//                                              builds its sensor table and its controls.
// Operations take their arguments as given and convert them at the command object, which checks
// their number and types.
#include "sdk/commands/core/KDRAPICommand.h"
#include "sdk/core/KDRToyCommandSupport.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <tuple>
#include <utility>

// The processors of the two-processor robots.
inline constexpr uint8_t KDRPrimaryProcessor = 0x11;
inline constexpr uint8_t KDRSecondaryProcessor = 0x12;

// Calls call(command, arguments...) with the last argument, the caller's target, ORed with 0x10.
template <class Command, class Call, class... Arguments>
void KDRCallWithCallerTarget(const Command& command, Call&& call, Arguments... arguments)
{
    static_assert(sizeof...(Arguments) > 0, "an operation with the caller's target takes the target last");
    auto values = std::make_tuple(arguments...);
    auto& target = std::get<sizeof...(Arguments) - 1>(values);
    target = static_cast<std::remove_reference_t<decltype(target)>>(target | 0x10);
    std::apply([&](auto... value) { call(command, value...); }, values);
}

#define KDR_TOY_MODEL_COMMANDS(TABLE)                                                                  \
public:                                                                                                \
    TABLE(KDR_DETAIL_TOY_MEMBERS)                                                                      \
                                                                                                       \
protected:                                                                                             \
    void createCommands()                                                                              \
    {                                                                                                  \
        const auto self = shared_from_this();                                                          \
        TABLE(KDR_DETAIL_TOY_CREATE)                                                                   \
    }                                                                                                  \
    std::span<const KDRToyCommandSupport> commandTable() const override                               \
    {                                                                                                  \
        static constexpr KDRToyCommandSupport table[] = {TABLE(KDR_DETAIL_TOY_ROW)};                  \
        return table;                                                                                  \
    }                                                                                                  \
                                                                                                       \
private:                                                                                               \
    TABLE(KDR_DETAIL_TOY_FIELD)                                                                        \
public:

// What follows is the machinery of the macro above.
#define KDR_DETAIL_TOY_FIELD(Form, Device, Op, op, Kind, operation) std::shared_ptr<KDR##Device##Op> op##Command_;

#define KDR_DETAIL_TOY_CREATE(Form, Device, Op, op, Kind, operation) op##Command_ = KDR##Device##Op::initWithToy(self);

#define KDR_DETAIL_TOY_ROW(Form, Device, Op, op, Kind, operation) KDR_DETAIL_TOY_SUPPORT_##Form(KDR##Device##Op),
#define KDR_DETAIL_TOY_SUPPORT_Default(C) KDRToyCommandSupport{C::device, C::command, KDRToyCommandForm::plain, 255}
#define KDR_DETAIL_TOY_SUPPORT_Notify(C) KDRToyCommandSupport{C::device, C::command, KDRToyCommandForm::plain, 255}
#define KDR_DETAIL_TOY_SUPPORT_NotifyWithTarget(C) \
    KDRToyCommandSupport{C::device, C::command, KDRToyCommandForm::withTarget, 255}
#define KDR_DETAIL_TOY_SUPPORT_Fixed17(C) \
    KDRToyCommandSupport{C::device, C::command, KDRToyCommandForm::plain, KDRPrimaryProcessor}
#define KDR_DETAIL_TOY_SUPPORT_Fixed18(C) \
    KDRToyCommandSupport{C::device, C::command, KDRToyCommandForm::plain, KDRSecondaryProcessor}
#define KDR_DETAIL_TOY_SUPPORT_Caller(C) KDRToyCommandSupport{C::device, C::command, KDRToyCommandForm::withTarget, 255}

#define KDR_DETAIL_TOY_MEMBERS(Form, Device, Op, op, Kind, operation)                                 \
    const std::shared_ptr<KDR##Device##Op>& op##Command() const { return op##Command_; }              \
    void set##Op##Command(std::shared_ptr<KDR##Device##Op> command) { op##Command_ = std::move(command); } \
    void add##Op##Kind##Listener(const std::shared_ptr<KDR##Device##Op::Listener>& listener)          \
    {                                                                                                  \
        if (op##Command_) {                                                                            \
            op##Command_->addListener(listener);                                                       \
        }                                                                                              \
    }                                                                                                  \
    void remove##Op##Kind##Listener(const std::weak_ptr<KDR##Device##Op::Listener>& listener)         \
    {                                                                                                  \
        if (op##Command_) {                                                                            \
            op##Command_->removeListener(listener);                                                    \
        }                                                                                              \
    }                                                                                                  \
    KDR_DETAIL_TOY_OPERATION_##Form(op##Command_, operation)

#define KDR_DETAIL_TOY_OPERATION_Notify(field, operation)
#define KDR_DETAIL_TOY_OPERATION_NotifyWithTarget(field, operation)

// The command object's own default target would let a caller add a target of its choice, so the
// class passes 255 itself and accepts exactly the operation's own arguments.
#define KDR_DETAIL_TOY_OPERATION_Default(field, operation)                                            \
    template <class... Arguments>                                                                      \
    void operation(Arguments... arguments) const                                                       \
    {                                                                                                  \
        if (!field) {                                                                                  \
            return;                                                                                    \
        }                                                                                              \
        [](const auto& command, auto... values) {                                                      \
            if constexpr (requires { command.operation(values..., uint8_t{}); }) {                     \
                command.operation(values..., KDRDefaultTarget);                                        \
            } else {                                                                                   \
                static_assert(sizeof...(values) == 0, "the operation takes no target");                \
                command.operation();                                                                   \
            }                                                                                          \
        }(*field, arguments...);                                                                       \
    }

#define KDR_DETAIL_TOY_OPERATION_Fixed17(field, operation) KDR_DETAIL_TOY_OPERATION_FIXED(field, operation, KDRPrimaryProcessor)
#define KDR_DETAIL_TOY_OPERATION_Fixed18(field, operation) KDR_DETAIL_TOY_OPERATION_FIXED(field, operation, KDRSecondaryProcessor)

// A command with request fields takes the target as its last argument; one without offers
// <op>WithTarget instead.
#define KDR_DETAIL_TOY_OPERATION_FIXED(field, operation, processor)                                   \
    template <class... Arguments>                                                                      \
    void operation(Arguments... arguments) const                                                       \
    {                                                                                                  \
        if (!field) {                                                                                  \
            return;                                                                                    \
        }                                                                                              \
        [](const auto& command, uint8_t target, auto... values) {                                      \
            if constexpr (requires { command.operation(values..., uint8_t{}); }) {                     \
                command.operation(values..., target);                                                  \
            } else {                                                                                   \
                static_assert(sizeof...(values) == 0, "the operation takes no target");                \
                command.operation##WithTarget(target);                                                 \
            }                                                                                          \
        }(*field, processor, arguments...);                                                            \
    }

#define KDR_DETAIL_TOY_OPERATION_Caller(field, operation)                                             \
    template <class... Arguments>                                                                      \
    void operation(Arguments... arguments) const                                                       \
    {                                                                                                  \
        if (field) {                                                                                   \
            KDRCallWithCallerTarget(                                                                   \
                *field, [](const auto& command, auto... values) { command.operation(values...); },     \
                arguments...);                                                                         \
        }                                                                                              \
    }
