/*
 * Maps routing keys to chains of rows and calls the handler of the head row. init() must run
 * before setHandler(), since handlers are stored in the rows it creates. route() cuts and checks
 * the text, sends "s:" messages straight to the shell handler, and parses the others for
 * dispatch(), which tests the row step by step before calling out. write() goes the opposite way
 * and builds a message text from its parts.
 */
#include "link/bridge/MeskRouter.h"

#include "link/bridge/MeskParser.h"
#include "link/bridge/MeskResult.h"
#include "link/bridge/MeskRouteTable.h"
#include "link/util/Log.h"

#include <algorithm>

namespace kuldar {

namespace {

// How much of a text a log line shows; the sink cuts its lines shorter still.
int logLength(std::string_view text)
{
    // The "%.*s" precision must be an int, and the cap of 255 makes the cast lossless.
    return static_cast<int>(std::min<std::size_t>(text.size(), 255));
}

std::string routingKeyOf(char type, std::string_view name)
{
    std::string key(1, type);
    key += ':';
    key += name;
    return key;
}

}  // namespace

MeskRouter::MeskRouter()
{
    table_.max_load_factor(1.0F);
}

int32_t MeskRouter::init()
{
    // Handlers go with their rows and must be plugged in again after another init(); the shell
    // handler is kept.
    table_.clear();
    for (const MeskRouteRow& row : meskRouteTable()) {
        auto route = std::make_unique<MeskRoute>();
        route->name = row.name;
        route->flags = row.flags;
        route->type = row.type;
        route->required = row.required;
        add(std::move(route));
    }
    return 0;
}

void MeskRouter::add(std::unique_ptr<MeskRoute> row)
{
    std::unique_ptr<MeskRoute>& head = table_[routingKeyOf(row->type, row->name)];
    // The new row takes the old head as its next. "fwgetversmainapp" is listed twice, so its later
    // row, with flags 0x0FFF and thus without bit 0x1000, becomes the head and disables the key.
    row->next = std::move(head);
    head = std::move(row);
}

bool MeskRouter::setHandler(std::string_view name, MeskHandler handler, char type)
{
    const auto found = table_.find(routingKeyOf(type, name));
    if (found == table_.end() || found->second == nullptr) {
        return false;
    }
    found->second->handler = std::move(handler);
    return true;
}

const MeskRoute* MeskRouter::find(std::string_view routingKey) const
{
    const auto found = table_.find(std::string(routingKey));
    return found == table_.end() ? nullptr : found->second.get();
}

int32_t MeskRouter::route(void* object, std::string_view text, std::string& reply) const
{
    // Cut first, so that the checks below count only characters before the first zero.
    text = MeskParser::visiblePart(text);
    Log_infoF("Routing mesk: %.*s", logLength(text), text.empty() ? "" : text.data());
    if (text.size() < 2 || text[1] != ':') {
        Log_error("Syntax error: second character must be a colon");
        return kMeskSyntaxError;
    }
    if (text.size() > kMaxTextLength) {
        Log_errorF("Syntax error: message longer than %zu characters", kMaxTextLength);
        return kMeskSyntaxError;
    }
    if (text[0] == 's') {
        // Shell input skips the parser, so its quotes, commas and parentheses reach the handler
        // unchanged; "s:" alone passes empty input.
        return routeShell(object, text.substr(2));
    }
    return dispatch(object, MeskParser::parse(text), reply);
}

int32_t MeskRouter::routeShell(void* object, std::string_view input) const
{
    if (!shellHandler_) {
        return kMeskNoEntry;
    }
    const MeskShellHandler handler = shellHandler_;  // it may restart the core and this router
    return handler(object, input);
}

int32_t MeskRouter::dispatch(void* object, const MeskMessage& message, std::string& reply) const
{
    const auto found = table_.find(message.routingKey);
    if (found == table_.end()) {
        Log_errorF("* mesk '%.*s' not handled", logLength(message.routingKey), message.routingKey.data());
        return kMeskNotHandled;
    }
    const MeskRoute* head = found->second.get();
    // Tested before the handler, so a disabled row gives the same answer whether or not a handler
    // was plugged in.
    if (head != nullptr && !head->enabled()) {
        return kMeskBadArgument;
    }
    if (head == nullptr || !head->handler) {
        return kMeskNoEntry;
    }
    // "destroybuf" without "buf" answers -1609 here. "destroybuf(buf=)" passes, because the parser
    // gives "buf" one empty value.
    if (!head->required.key.empty() && !message.arguments.flag(head->required.key)) {
        return head->required.missingResult;
    }
    // The local copy keeps the callable alive if the handler destroys this router, so no member
    // may be used after the call. The arguments belong to the message held by route()'s caller
    // expression, not to the router.
    const MeskHandler handler = head->handler;  // it may restart the core and this router
    return handler(object, message.arguments, reply);
}

std::string MeskRouter::write(char type, std::string_view name, const MeskArguments& arguments)
{
    // For the key "ds" with the values "x" and "y", "getidds" becomes "b:getidds(ds=x,y;)";
    // without arguments the parentheses stay, as in "b:getidds()".
    std::string text = routingKeyOf(type, name);
    text += '(';
    for (const auto& [key, values] : arguments) {
        text += key;
        text += '=';
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (i > 0) {
                text += ',';
            }
            text += values[i];
        }
        text += ';';
    }
    text += ')';
    return text;
}

}  // namespace kuldar
