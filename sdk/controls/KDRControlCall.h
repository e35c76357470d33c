#pragma once

// How a control reaches its toy's commands. A control holds its toy weakly (the toy owns it), so
// a toy that has gone makes every call a no-op; otherwise the call goes through the toy's own
// operation when the toy class offers it, with the target the class chose, and is skipped
// silently when it does not. The toy is asked on every call.
#include "sdk/commands/core/KDRToyCommandAccess.h"
#include "sdk/core/KDRToy.h"

#include <memory>
#include <utility>

template <class Cmd, class Call>
bool KDRControlCallPlain(const std::weak_ptr<KDRToy>& toy, Call&& call)
{
    const auto strong = toy.lock();
    return strong && KDRToyCallPlain<Cmd>(*strong, std::forward<Call>(call));
}
