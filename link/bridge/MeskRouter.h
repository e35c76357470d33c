#pragma once

// The core's Mesk router: maps a message's routing key (type character, ":", name) to the head
// of a chain of route rows and calls the head row's handler. init() lays out the rows of the
// route table; the bridge then plugs a handler into each row with setHandler, and the robot's
// shell input with setShellHandler.
//
// Results that no handler produced: -1601 for a text shorter than 2 characters, without ":" as
// its second character or longer than kMaxTextLength; -1602 for a key without a route; -1606
// for a disabled head row; -1615 for a route with nothing to call; a row's own code when a
// required argument is missing. None of them calls a handler.
//
// Not locked: routing runs on the thread of the caller, and so do the handlers.
#include "link/bridge/MeskArguments.h"
#include "link/bridge/MeskMessage.h"
#include "link/bridge/MeskRoute.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace kuldar {

class MeskRouter {
public:
    // Longer texts are refused whole: no message of the core comes near this.
    static constexpr std::size_t kMaxTextLength = 64 * 1024;

    MeskRouter();
    MeskRouter(const MeskRouter&) = delete;
    MeskRouter& operator=(const MeskRouter&) = delete;

    // Lays out the route table in table order, dropping earlier rows and handlers: a row whose
    // key is present already becomes the head of that key's chain. Returns 0.
    int32_t init();

    // Plugs the handler into the head row of the key; false when the key has no row.
    bool setHandler(std::string_view name, MeskHandler handler, char type = 'b');
    void setShellHandler(MeskShellHandler handler) { shellHandler_ = std::move(handler); }

    // Parses and routes one message. The text ends at its first zero character. reply is what
    // the host receives; only the handler writes it.
    int32_t route(void* object, std::string_view text, std::string& reply) const;

    // The head row of a routing key, or null.
    const MeskRoute* find(std::string_view routingKey) const;

    // The message text: type, ":", name, "(", each key in ascending order with "=", its values
    // joined by "," and ";", then ")". Nothing is quoted or escaped.
    static std::string write(char type, std::string_view name, const MeskArguments& arguments);

private:
    int32_t routeShell(void* object, std::string_view input) const;
    int32_t dispatch(void* object, const MeskMessage& message, std::string& reply) const;
    void add(std::unique_ptr<MeskRoute> row);

    std::unordered_map<std::string, std::unique_ptr<MeskRoute>> table_;
    MeskShellHandler shellHandler_;
};

}  // namespace kuldar
