#pragma once

#include "app/platform/Error.h"

#include <QString>
#include <QVariantMap>

#include <optional>

class QMetaObject;
class QObject;

namespace kuldar {

// Whose name an error's domain takes: a class named as text (for classes that are not QObjects,
// such as records), a QObject's class, or a class's meta-object. The namespace is left out:
// an error of ServerManager has the domain "ServerManager".
class DomainSender {
public:
    DomainSender(QString className) : name_(std::move(className)) {}
    DomainSender(const char* className) : name_(QString::fromLatin1(className)) {}
    DomainSender(const QObject* object);
    DomainSender(const QMetaObject& metaObject);

    const QString& name() const { return name_; }

private:
    QString name_;
};

// Errors whose domain is the name of the class that raises them.
struct ErrorHelper {
    // Code -1, no description.
    static Error errorWithDomainSender(const DomainSender& sender);
    // Code -1 and the description.
    static Error errorWithDomainSender(const DomainSender& sender, const QString& localizedDescription);
    static Error errorWithDomainSender(const DomainSender& sender, int code, const std::optional<QString>& localizedDescription);
    static Error errorWithDomainSender(const DomainSender& sender, int code, const std::optional<QString>& localizedDescription,
                                       const QVariantMap& userInfo);
};

}  // namespace kuldar
