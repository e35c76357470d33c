#pragma once

// The capability questions of the wrapper, as templates over the toy layer's protocols: included
// by the wrapper's own units and by code that asks KuldarQuevToy::listener.
#include "app/robot/wrapper/KuldarQuevToy.h"
#include "app/robot/wrapper/KuldarQuevToyListener.h"
#include "sdk/core/KDRToy.h"

namespace kuldar {

// Whether the toy has Protocol: a command class or its twin with the caller's target (answered
// from the toy class's command table), or a control protocol (the class derives from it). No toy
// has nothing.
template <class Protocol>
bool toyConformsTo(const KDRToy* toy)
{
    if (!toy) return false;
    if constexpr (requires { Protocol::commandSupport; }) {
        constexpr KDRToyCommandSupport support = Protocol::commandSupport;
        return toy->supportsCommand(support.device, support.command, support.form);
    } else {
        return toy->as<Protocol>() != nullptr;
    }
}

template <class ListenerProtocol, class ToyProtocol>
bool KuldarQuevToy::listener(const KuldarQuevToyListener& listener) const
{
    return dynamic_cast<const ListenerProtocol*>(&listener) != nullptr && toyConformsTo<ToyProtocol>(toy_.get());
}

}  // namespace kuldar
