/*
 * Builds errors whose domain is a class name. The shorter overloads fill in code -1, no
 * description or empty user info, and all of them end in the one that takes every argument and
 * creates the Error.
 */
#include "app/content/service/ErrorHelper.h"

#include <QMetaObject>
#include <QObject>

namespace kuldar {

namespace {
QString withoutNamespace(const char* className) {
    const QString name = QString::fromLatin1(className);
    const qsizetype separator = name.lastIndexOf(QLatin1String("::"));
    // In "kuldar::ServerManager" the last separator is at 6, so the text from 8 on,
    // "ServerManager", is kept. A name without a separator is returned whole.
    return separator < 0 ? name : name.mid(separator + 2);
}
}  // namespace

// A null object gives an empty domain.
DomainSender::DomainSender(const QObject* object) : name_(object ? withoutNamespace(object->metaObject()->className()) : QString()) {}

DomainSender::DomainSender(const QMetaObject& metaObject) : name_(withoutNamespace(metaObject.className())) {}

Error ErrorHelper::errorWithDomainSender(const DomainSender& sender) { return errorWithDomainSender(sender, -1, std::nullopt, {}); }

Error ErrorHelper::errorWithDomainSender(const DomainSender& sender, const QString& localizedDescription) {
    return errorWithDomainSender(sender, -1, localizedDescription, {});
}

Error ErrorHelper::errorWithDomainSender(const DomainSender& sender, int code, const std::optional<QString>& localizedDescription) {
    return errorWithDomainSender(sender, code, localizedDescription, {});
}

Error ErrorHelper::errorWithDomainSender(const DomainSender& sender, int code, const std::optional<QString>& localizedDescription,
                                         const QVariantMap& userInfo) {
    // A missing description is passed on as an empty string.
    return Error(sender.name(), code, localizedDescription.value_or(QString()), {}, userInfo);
}

}  // namespace kuldar
