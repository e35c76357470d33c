#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <cstdint>
#include <functional>
#include <vector>

namespace kuldar {

struct Notification {
    QString name;
    QObject* sender = nullptr;  // may be null
    QVariantMap userInfo;
};

// The process-wide notification centre: a post runs every observer of its name at once, on the
// posting (main) thread, in registration order. An observer stays until it is removed by its
// token or its context object is destroyed, whichever comes first.
class NotificationCenter {
public:
    using Token = std::uint64_t;
    using Handler = std::function<void(const Notification&)>;

    static NotificationCenter& defaultCenter();

    // `sender`, when given, limits the observer to posts from that sender.
    Token addObserver(const QString& name, QObject* context, Handler handler, QObject* sender = nullptr);
    void removeObserver(Token token);
    void post(const QString& name, QObject* sender = nullptr, const QVariantMap& userInfo = {});

    std::size_t observerCount() const { return observers_.size(); }

private:
    struct Observer {
        Token token;
        QString name;
        QPointer<QObject> context;
        QPointer<QObject> sender;
        bool filtersSender;
        Handler handler;
        QMetaObject::Connection contextGone;
    };

    std::vector<Observer> observers_;
    Token lastToken_ = 0;
};

}  // namespace kuldar
