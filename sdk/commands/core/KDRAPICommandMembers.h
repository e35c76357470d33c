#pragma once

// The definitions of the command objects' members: those they share (KDRAPICommand), and, for the
// rows that follow, each one's own. Other units only see their declarations and call the copies
// compiled in the catalogue units (see KDRAPICommandInstances.h); a unit that declares command
// objects of its own with KDR_API_COMMAND (a test's) includes this after every table header it
// uses and before its own rows, so that its own are compiled there and no table's twice.
#include "sdk/commands/core/KDRAPICommand.h"
#include "sdk/commands/core/KDRAPICommandArgs.h"

#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

template <class Derived, class ListenerType, class ArgsType>
std::shared_ptr<Derived> KDRAPICommand<Derived, ListenerType, ArgsType>::initWithToy(const std::shared_ptr<KDRToy>& toy)
{
    auto object = std::make_shared<Derived>(Key{});
    object->attach(toy, object, Derived::device, Derived::command);
    return object;
}

template <class Derived, class ListenerType, class ArgsType>
void KDRAPICommand<Derived, ListenerType, ArgsType>::handleAPIResponse(const std::vector<uint8_t>& data,
                                                                       uint8_t source)
{
    if constexpr (std::is_void_v<Args>) {
        notify(nullptr, std::nullopt, source);
    } else {
        if (data.empty() && !KDRDeliversEmptyPayload<Args>) {
            return;
        }
        if (const auto args = KDRReadArgs<Args>(data)) {
            notify(args, std::nullopt, source);
        }
    }
}

template <class Derived, class ListenerType, class ArgsType>
void KDRAPICommand<Derived, ListenerType, ArgsType>::handleAPIError(const KDRError& error, uint8_t source)
{
    notify(nullptr, error, source);
}

template <class Derived, class ListenerType, class ArgsType>
void KDRAPICommand<Derived, ListenerType, ArgsType>::addListener(const std::shared_ptr<Listener>& listener)
{
    listeners_.add(listener);
}

template <class Derived, class ListenerType, class ArgsType>
void KDRAPICommand<Derived, ListenerType, ArgsType>::removeListener(const std::weak_ptr<Listener>& listener)
{
    listeners_.remove(listener);
}

template <class Derived, class ListenerType, class ArgsType>
void KDRAPICommand<Derived, ListenerType, ArgsType>::notify(const ArgsPointer& args,
                                                            const std::optional<KDRError>& error, uint8_t source) const
{
    listeners_.forEach([&](const std::shared_ptr<Listener>& listener) {
        Derived::deliver(*listener, args, error, source);
    });
}

// The rows that follow define their command objects' own members (makeListener) here.
#undef KDR_DETAIL_MEMBERS
#define KDR_DETAIL_MEMBERS(Define, Command, callback) Define(Command, callback)
