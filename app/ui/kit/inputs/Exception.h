#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <exception>
#include <optional>

namespace kuldar {

// An exception that carries a name, an optional reason and optional details, and the call stack
// where it was made, for code that wants more than a message to travel with it.
class Exception : public std::exception {
public:
    Exception(QString name, std::optional<QString> reason = std::nullopt,
              std::optional<QVariantMap> userInfo = std::nullopt);

    const QString& name() const { return name_; }
    const std::optional<QString>& reason() const { return reason_; }
    const std::optional<QVariantMap>& userInfo() const { return userInfo_; }
    const QList<quintptr>& callStackReturnAddresses() const { return returnAddresses_; }
    const QStringList& callStackSymbols() const { return symbols_; }

    const char* what() const noexcept override { return what_.constData(); }

private:
    QString name_;
    std::optional<QString> reason_;
    std::optional<QVariantMap> userInfo_;
    QList<quintptr> returnAddresses_;
    QStringList symbols_;
    QByteArray what_;
};

}  // namespace kuldar
