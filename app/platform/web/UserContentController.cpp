/*
 * Keeps the scripts and named message handlers for web pages, and signals contentChanged on each
 * call that edits them. Messages come in through deliver, which picks the handler by name at that
 * moment.
 */
#include "app/platform/web/UserContentController.h"

#include <algorithm>

namespace kuldar {

void UserContentController::addUserScript(const UserScript& script) {
    scripts_.append(script);
    emit contentChanged();
}

void UserContentController::removeAllUserScripts() {
    scripts_.clear();
    emit contentChanged();
}

void UserContentController::addScriptMessageHandler(ScriptMessageHandler* handler, const QString& name) {
    const auto same = [&](const Registration& r) { return r.name == name; };
    // Replacing in place keeps names unique and the name's position in messageHandlerNames.
    if (const auto found = std::find_if(handlers_.begin(), handlers_.end(), same); found != handlers_.end())
        found->handler = handler;
    else
        handlers_.append({name, handler});
    emit contentChanged();
}

void UserContentController::removeScriptMessageHandler(const QString& name) {
    handlers_.removeIf([&](const Registration& r) { return r.name == name; });
    emit contentChanged();
}

QStringList UserContentController::messageHandlerNames() const {
    QStringList names;
    for (const Registration& registration : handlers_) names.append(registration.name);
    return names;
}

void UserContentController::deliver(const ScriptMessage& message) {
    for (const Registration& registration : handlers_) {
        if (registration.name != message.name) continue;
        registration.handler->didReceiveScriptMessage(*this, message);
        // Leaves at once: names are unique, and the handler may have changed the list during the
        // call, which would make going on with the loop invalid.
        return;
    }
}

}  // namespace kuldar
