/*
 * Passes a link to the one installed handler and returns its answer, or false without one.
 */
#include "app/foundation/util/ApplicationLinks.h"

namespace kuldar {

namespace {

// Made on first use, whichever caller comes first.
ApplicationLinks::Handler& handler() {
    static ApplicationLinks::Handler installed;
    return installed;
}

}  // namespace

void ApplicationLinks::install(Handler installed) { handler() = std::move(installed); }

bool ApplicationLinks::open(const QUrl& url) { return handler() ? handler()(url) : false; }

}  // namespace kuldar
