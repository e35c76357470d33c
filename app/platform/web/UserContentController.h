#pragma once

#include "app/platform/web/ScriptMessage.h"
#include "app/platform/web/UserScript.h"

#include <QList>
#include <QObject>
#include <QStringList>

namespace kuldar {

// The scripts a web view adds to every document it loads, and the handlers of the messages its
// pages post. A page sees window.webkit.messageHandlers.<name> for the names registered when its
// document was created; a message reaches the handler registered under its name when it
// arrives, and is dropped when there is none. Changes apply from the next document a view
// loads. Main thread only.
class UserContentController : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    void addUserScript(const UserScript& script);
    void removeAllUserScripts();
    const QList<UserScript>& userScripts() const { return scripts_; }

    // The handler is not owned: it stays registered until it is removed, so a handler removes
    // itself before it goes. A second handler of a name replaces the first.
    void addScriptMessageHandler(ScriptMessageHandler* handler, const QString& name);
    void removeScriptMessageHandler(const QString& name);
    // In registration order.
    QStringList messageHandlerNames() const;

    // Hands a message to its handler; the web views call it as messages arrive.
    void deliver(const ScriptMessage& message);

signals:
    void contentChanged();

private:
    struct Registration {
        QString name;
        ScriptMessageHandler* handler;
    };

    QList<UserScript> scripts_;
    QList<Registration> handlers_;
};

}  // namespace kuldar
