#include "app/platform/NotificationCenter.h"

#include <algorithm>

namespace kuldar {

NotificationCenter& NotificationCenter::defaultCenter() {
    static NotificationCenter center;
    return center;
}

NotificationCenter::Token NotificationCenter::addObserver(const QString& name, QObject* context, Handler handler,
                                                          QObject* sender) {
    const Token token = ++lastToken_;
    Observer observer{token, name, context, sender, sender != nullptr, std::move(handler), {}};
    if (context)
        observer.contextGone = QObject::connect(context, &QObject::destroyed, [this, token] { removeObserver(token); });
    observers_.push_back(std::move(observer));
    return token;
}

void NotificationCenter::removeObserver(Token token) {
    auto found = std::find_if(observers_.begin(), observers_.end(), [token](const Observer& o) { return o.token == token; });
    if (found == observers_.end()) return;
    QObject::disconnect(found->contextGone);
    observers_.erase(found);
}

// Observers added by a handler wait for the next post; one removed by a handler is not called
// later in this post. Tokens are looked up again for every observer, since handlers may change
// the list under us.
void NotificationCenter::post(const QString& name, QObject* sender, const QVariantMap& userInfo) {
    const Notification notification{name, sender, userInfo};
    std::vector<Token> due;
    for (const Observer& observer : observers_)
        if (observer.name == name && (!observer.filtersSender || observer.sender == sender)) due.push_back(observer.token);
    for (Token token : due) {
        auto found = std::find_if(observers_.begin(), observers_.end(), [token](const Observer& o) { return o.token == token; });
        if (found == observers_.end()) continue;
        if (found->filtersSender && !found->sender) continue;
        Handler handler = found->handler;  // the handler may remove its own observer
        handler(notification);
    }
}

}  // namespace kuldar
