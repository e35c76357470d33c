#pragma once

// The rows of a two-processor toy class's table test: a command as the model lists it, where its
// operation goes, its command object's property and its listener pair. A message from the robot
// has no operation. Each test file writes its rows with its own macros over these.
//
// Every callable here is a plain function, not a std::function: a table of a hundred rows would
// otherwise compile a hundred type-erased wrappers of each kind.
#include "sdk/core/KDRAPIDataReceived.h"
#include "sdk/core/KDRToyCommandSupport.h"
#include "tests/sdk/support/CallCounter.h"
#include "tests/sdk/support/RecordingToy.h"

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

namespace kdr::test {

template <class Toy>
struct ToyPropertyRow {
    std::string name;
    uint8_t device;
    uint8_t command;
    KDRToyCommandForm form;
    uint8_t target;
    void (*send)(const Toy&);
    std::shared_ptr<KDRAPIDataReceived> (*property)(const Toy&);
    // How many times a listener added through the pair hears a failure report under the row's
    // ids, before and after it is removed through the pair.
    int (*listenerCalls)(RecordingToy<Toy>&, uint8_t device, uint8_t command);
};

// listenerCalls of the pair add and remove, which must take Command's own listener type.
template <class Command, auto add, auto remove, class Toy>
int listenerPairCalls(RecordingToy<Toy>& toy, uint8_t device, uint8_t command)
{
    using Listener = typename Command::Listener;
    static_assert(std::is_same_v<decltype(add), void (Toy::*)(const std::shared_ptr<Listener>&)>);
    static_assert(std::is_same_v<decltype(remove), void (Toy::*)(const std::weak_ptr<Listener>&)>);
    int calls = 0;
    const auto listener = Command::makeListener(CallCounter{&calls});
    (toy.*add)(listener);
    toy.fail(device, command, 6);
    (toy.*remove)(listener);
    toy.fail(device, command, 6);
    return calls;
}

}  // namespace kdr::test
