/*
 * Feeds arbitrary text to a router whose handlers are all recording stubs, then judges the result
 * code, the reply and the recorded calls against the parser and a second, untouched route table.
 * The plugged router outlives an input, while the call list is emptied before each one. Text is
 * routed first and parsed separately afterwards, so routing and parsing must agree on the name and
 * arguments. A parsed message is finally written out and parsed again.
 */
#include "fuzz/FuzzSupport.h"
#include "link/bridge/MeskParser.h"
#include "link/bridge/MeskResult.h"
#include "link/bridge/MeskRouteTable.h"
#include "link/bridge/MeskRouter.h"
#include "link/platform/SystemLog.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

using kuldar::MeskArguments;
using kuldar::MeskMessage;
using kuldar::MeskParser;
using kuldar::MeskRouter;

namespace {

// What the stubs saw. A stub named "shell" stands for shell input.
struct Call {
    std::string name;
    MeskArguments arguments;
    std::string shellInput;
};

// Only compared, never dereferenced: the stubs check that route() hands its object pointer through
// unchanged.
void* const kObject = reinterpret_cast<void*>(0x4D45);
std::unique_ptr<MeskRouter> router;
// Kept outside the router, so a call recorded by "corereset" is still there after its router has
// been replaced.
std::vector<Call> calls;

// Declared ahead because plug() and restart() need each other: the "corereset" stub restarts, and
// a restart plugs the new router.
void restart();

// Every row gets a stub that records its call and replies its name; "corereset" also replaces
// the router while it is routing, as the core's restart does.
void plug(MeskRouter& target)
{
    target.init();
    for (const kuldar::MeskRouteRow& row : kuldar::meskRouteTable()) {
        const std::string name(row.name);
        target.setHandler(name, [name](void* object, const MeskArguments& arguments, std::string& reply) {
            FUZZ_CHECK(object == kObject);
            calls.push_back({name, arguments, {}});
            reply = name;
            // Last, after the call and reply are recorded: restarting destroys the router that is
            // running this stub, and the captured name may go with it.
            if (name == "corereset") {
                restart();
            }
            return 0;
        });
    }
    target.setShellHandler([](void* object, std::string_view input) {
        FUZZ_CHECK(object == kObject);
        calls.push_back({"shell", {}, std::string(input)});
        return 0;
    });
}

void restart()
{
    // The assignment destroys the previous router. Under "corereset" that happens inside its own
    // route(), which therefore must not touch its members once the handler has returned.
    router = std::make_unique<MeskRouter>();
    plug(*router);
}

bool isNameChar(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.';
}

bool isName(std::string_view text)
{
    for (const char c : text) {
        if (!isNameChar(c)) return false;
    }
    return true;
}

// The parsed form holds only pieces of the text it was read from.
void checkParsed(std::string_view visible, const MeskMessage& message)
{
    // A key of two characters is allowed, so the name may be empty, as in "f:".
    FUZZ_CHECK(message.routingKey.size() >= 2 && visible.substr(0, message.routingKey.size()) == message.routingKey);
    FUZZ_CHECK(message.routingKey.ends_with(message.name) && isName(message.name));
    for (const auto& [key, values] : message.arguments) {
        FUZZ_CHECK(isName(key));
        for (const std::string& value : values) {
            // An empty value passes too, since an empty text is found at position 0.
            FUZZ_CHECK(visible.find(value) != std::string_view::npos);
        }
    }
}

// A value that the writer's text gives back unchanged: nothing that ends or opens a value.
bool survivesWriting(const MeskArguments& arguments)
{
    for (const auto& [key, values] : arguments) {
        if (values.empty()) return false;
        for (const std::string& value : values) {
            if (value.find_first_of(",;)") != std::string::npos) return false;
            // Blanks and quotes matter only in front: "a b" must come back unchanged, while " ab"
            // or "'ab" is not held to it.
            if (!value.empty() && std::string_view(" \t'\"").find(value.front()) != std::string_view::npos) return false;
        }
    }
    return true;
}

void checkWriterRoundTrip(const MeskMessage& message)
{
    const std::string text = MeskRouter::write(message.type, message.name, message.arguments);
    const MeskMessage again = MeskParser::parse(text);
    // Type and name must survive for every message, even when its arguments are exempt.
    FUZZ_CHECK(again.type == message.type && again.name == message.name);
    if (survivesWriting(message.arguments)) {
        FUZZ_CHECK(again.arguments == message.arguments);
    }
}

// The result and the calls that the router owes this message, from the table alone.
void checkRouted(const MeskMessage& message, const MeskRouter& before, int32_t result)
{
    // The first failing condition decides: an unknown key, then a disabled route, then a missing
    // required argument. Only a message that passes all three may reach a stub, and then exactly
    // once.
    const kuldar::MeskRoute* head = before.find(message.routingKey);
    int32_t expected = 0;
    if (head == nullptr) {
        expected = kuldar::kMeskNotHandled;
    } else if (!head->enabled()) {
        expected = kuldar::kMeskBadArgument;
    } else if (!head->required.key.empty() && !message.arguments.flag(head->required.key)) {
        expected = head->required.missingResult;
    }
    FUZZ_CHECK(result == expected);
    FUZZ_CHECK(calls.size() == (expected == 0 ? 1U : 0U));
    if (expected == 0) {
        FUZZ_CHECK(calls[0].name == message.name && calls[0].arguments == message.arguments);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    if (!router) {
        kuldar::fuzz::silenceLogs();
        restart();
    }
    calls.clear();
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string_view visible = MeskParser::visiblePart(text);
    // The table to judge by: corereset replaces the router while it routes.
    static const MeskRouter& reference = []() -> const MeskRouter& {
        static MeskRouter table;
        table.init();
        return table;
    }();

    // A marker that shows whether route() wrote a reply: it must still be there after a refusal.
    std::string reply = "unset";
    const int32_t result = router->route(kObject, text, reply);

    // The length is tested first, so that visible[1] is not read from a shorter text.
    if (visible.size() < 2 || visible[1] != ':' || visible.size() > MeskRouter::kMaxTextLength) {
        FUZZ_CHECK(result == kuldar::kMeskSyntaxError && calls.empty() && reply == "unset");
        return 0;
    }
    // Shell input skips the parser and the table: "s:abc" must reach the shell stub as "abc".
    if (visible[0] == 's') {
        FUZZ_CHECK(result == 0 && calls.size() == 1 && calls[0].shellInput == visible.substr(2));
        return 0;
    }
    const MeskMessage message = MeskParser::parse(text);
    checkParsed(visible, message);
    checkRouted(message, reference, result);
    FUZZ_CHECK(reply == (result == 0 ? message.name : std::string("unset")));
    checkWriterRoundTrip(message);
    return 0;
}
