#pragma once

#include <QString>
#include <QStringList>

namespace kuldar {

// The page-side `AppBridge` object the editor bridge gives its page: one function per page
// message, each posting its arguments as a list to the message handler of its name, and the
// page's console log, warn and error posting the same way.
class AppBridgeScript {
public:
    // The page messages, in the order they are registered.
    static const QStringList& messageNames();
    // consoleLog, consoleWarn, consoleError.
    static const QStringList& consoleHandlerNames();
    // Every handler name, messages first.
    static QStringList handlerNames();
    // The script text, injected at document end in the main frame.
    static QString source();
};

}  // namespace kuldar
