/*
 * Answers the host's questions about a discovery string without touching a robot or the bridge. A
 * query takes the first "ds" value, refuses the message when there is none, and hands the string
 * to a parser; the part found becomes the reply text. The handlers keep no state, so they can be
 * asked in any order.
 */
#include "link/bridge/BridgeDiscoveryStringHandlers.h"

#include "link/bridge/MeskResult.h"
#include "link/bridge/MeskRouter.h"
#include "link/platform/Bthp.h"
#include "link/toy/ToyDiscoveryString.h"

namespace kuldar {

namespace {

using Query = int32_t (*)(const MeskArguments&, std::string&);

void plug(MeskRouter& router, const char* name, Query query)
{
    // The robot handle that comes with the message is dropped, since a query reads nothing but its
    // arguments. The function pointer is captured by value, so the handler does not depend on this
    // call's locals.
    router.setHandler(name, [query](void*, const MeskArguments& arguments, std::string& reply) {
        return query(arguments, reply);
    });
}

}  // namespace

void BridgeDiscoveryStringHandlers::install(MeskRouter& router)
{
    plug(router, "getnameds", &name);
    plug(router, "getidds", &identifier);
    plug(router, "gettypeds", &toyType);
    plug(router, "getrssids", &rssi);
}

int32_t BridgeDiscoveryStringHandlers::name(const MeskArguments& arguments, std::string& reply)
{
    const std::string* ds = arguments.first("ds");
    if (ds == nullptr) return kMeskBadArgument;
    reply = ToyDiscoveryString::name(*ds);
    return 0;
}

int32_t BridgeDiscoveryStringHandlers::identifier(const MeskArguments& arguments, std::string& reply)
{
    const std::string* ds = arguments.first("ds");
    if (ds == nullptr) return kMeskBadArgument;
    const char* id = nullptr;
    const int length = Bthp_dsGetId(ds->c_str(), &id);
    // A negative length is an error code and becomes the handler's result, with the reply left
    // untouched.
    if (length < 0) return length;
    // The text is copied by length, so it need not end in a zero byte. A null pointer gives an
    // empty reply, because a std::string must not be built from one.
    reply = id == nullptr ? std::string() : std::string(id, static_cast<std::size_t>(length));
    return 0;
}

int32_t BridgeDiscoveryStringHandlers::toyType(const MeskArguments& arguments, std::string& reply)
{
    const std::string* ds = arguments.first("ds");
    if (ds == nullptr) return kMeskBadArgument;
    reply = std::to_string(ToyDiscoveryString::toyType(*ds));
    return 0;
}

int32_t BridgeDiscoveryStringHandlers::rssi(const MeskArguments& arguments, std::string& reply)
{
    const std::string* ds = arguments.first("ds");
    if (ds == nullptr) return kMeskBadArgument;
    reply = std::to_string(ToyDiscoveryString::rssi(*ds));
    return 0;
}

}  // namespace kuldar
