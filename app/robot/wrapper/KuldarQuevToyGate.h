#pragma once

// What the wrapper's operations share: sending a variant the toy has, the control objects, calling
// the caller's callback, and cutting arguments to a command's width. For the wrapper's own units.
#include "app/robot/wrapper/KuldarQuevToy.h"
#include "app/robot/wrapper/KuldarQuevToyConformance.h"
#include "sdk/commands/core/KDRToyCommandAccess.h"

#include <cstdint>
#include <memory>
#include <utility>

namespace kuldar::gate {

// Calls call(command object, target) when the toy offers Cmd plainly, with the target the toy
// class sends it to. True when it was sent.
template <class Cmd, class Call>
bool send(const std::shared_ptr<KDRToy>& toy, Call&& call)
{
    return toy && KDRToyCallPlain<Cmd>(*toy, std::forward<Call>(call));
}

// Calls call(command object) when the toy offers Cmd in the form that takes the caller's target
// (the KDR<Cmd>WithTarget twin); the caller passes its target. True when it was sent.
template <class Cmd, class Call>
bool sendWithTarget(const std::shared_ptr<KDRToy>& toy, Call&& call)
{
    if (!toy || !toy->supportsCommand(Cmd::device, Cmd::command, KDRToyCommandForm::withTarget)) return false;
    const auto command = std::dynamic_pointer_cast<Cmd>(toy->commandObject(Cmd::device, Cmd::command));
    if (!command) return false;
    std::forward<Call>(call)(*command);
    return true;
}

// The toy's control of a control protocol (KDRToyHasDriveControlProtocol and its siblings), or
// none.
template <class HasControl>
HasControl* controls(const std::shared_ptr<KDRToy>& toy)
{
    return toy ? toy->as<HasControl>() : nullptr;
}

inline void unsupported(const KuldarQuevToy::UnsupportedCallback& callback)
{
    if (callback) callback();
}

// send, or the caller's callback when the toy does not offer Cmd.
template <class Cmd, class Call>
void sendOr(const KuldarQuevToy::UnsupportedCallback& callback, const std::shared_ptr<KDRToy>& toy, Call&& call)
{
    if (!send<Cmd>(toy, std::forward<Call>(call))) unsupported(callback);
}

// Low bits kept, read as the field's type (two's complement for the signed ones).
inline std::uint8_t cutTo8(std::int64_t value) { return static_cast<std::uint8_t>(value); }
inline std::int8_t cutToSigned8(std::int64_t value) { return static_cast<std::int8_t>(value); }
inline std::uint16_t cutTo16(std::int64_t value) { return static_cast<std::uint16_t>(value); }
inline std::int16_t cutToSigned16(std::int64_t value) { return static_cast<std::int16_t>(value); }

}  // namespace kuldar::gate
