#pragma once

#include <QJsonValue>
#include <QString>
#include <QUrl>

namespace kuldar {

class UserContentController;

// What a page posted with window.webkit.messageHandlers.<name>.postMessage(body): the handler's
// name, the body as JSON (undefined and values JSON cannot hold arrive as null), and the address
// of the page that showed in the view when it arrived, so that a handler can refuse pages it
// does not know.
struct ScriptMessage {
    QString name;
    QJsonValue body;
    QUrl pageUrl;
};

// Receives the messages posted to the names it was registered under. Called on the main thread,
// in the order the page posted them.
class ScriptMessageHandler {
public:
    virtual ~ScriptMessageHandler() = default;
    virtual void didReceiveScriptMessage(UserContentController& controller, const ScriptMessage& message) = 0;
};

}  // namespace kuldar
