/*
 * Finds the listener's entry function in its module, turns a failed lookup into an Error that
 * carries the resolver's text, and puts the new listener straight into a unique_ptr.
 */
#include "app/tools/http/HttpListener.h"

#include "app/platform/AppModules.h"
#include "app/platform/Error.h"

namespace kuldar {

std::unique_ptr<HttpListener> HttpListener::make(Handler handler) {
    QString error;
    HttpListenerEntry* entry = AppModules::resolveAs<HttpListenerEntry>(QString::fromLatin1(httpListenerModule), httpListenerEntry, &error);
    if (!entry) throw Error(QStringLiteral("HttpListener"), 1, QStringLiteral("The loopback HTTP server cannot start. %1").arg(error));
    return std::unique_ptr<HttpListener>(entry(std::move(handler)));
}

}  // namespace kuldar
