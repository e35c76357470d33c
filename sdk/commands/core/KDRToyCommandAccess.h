#pragma once

// How the controls reach a toy's commands without knowing its class: they ask the toy for the
// command in the form they want and call the command object with the target the toy class has
// chosen for it, exactly as the class's own operation would.
#include "sdk/commands/core/KDRAPICommand.h"
#include "sdk/core/KDRToy.h"

#include <cstdint>
#include <memory>

// Calls call(command object, target) when the toy offers the plain form of Cmd; the target is the
// one the toy class sends that operation to (255, or its fixed processor). Answers whether it
// called.
template <class Cmd, class Call>
bool KDRToyCallPlain(const KDRToy& toy, Call&& call)
{
    const auto support = toy.commandSupport(Cmd::device, Cmd::command, KDRToyCommandForm::plain);
    if (!support) {
        return false;
    }
    const auto command = std::dynamic_pointer_cast<Cmd>(toy.commandObject(Cmd::device, Cmd::command));
    if (!command) {
        return false;
    }
    call(*command, support->target);
    return true;
}

// The toy's command object of Cmd when the toy offers the plain form of Cmd: for adding and
// removing listeners, as the toy class's listener operations do.
template <class Cmd>
std::shared_ptr<Cmd> KDRToyPlainCommandObject(const KDRToy& toy)
{
    if (!toy.supportsCommand(Cmd::device, Cmd::command, KDRToyCommandForm::plain)) {
        return nullptr;
    }
    return std::dynamic_pointer_cast<Cmd>(toy.commandObject(Cmd::device, Cmd::command));
}
