#pragma once

#include <QException>
#include <QString>
#include <QVariantMap>

namespace kuldar {

// The error every asynchronous failure of the application travels as: thrown into a QFuture,
// caught with onFailed([](const Error& error) { ... }). `message` is the user-facing text.
class Error : public QException {
public:
    Error() = default;
    Error(QString domain, int code, QString message = {}, QString failureReason = {}, QVariantMap userInfo = {});

    const QString& domain() const { return domain_; }
    int code() const { return code_; }
    const QString& message() const { return message_; }
    const QString& failureReason() const { return failureReason_; }
    const QVariantMap& userInfo() const { return userInfo_; }

    const char* what() const noexcept override;
    void raise() const override;
    Error* clone() const override;

    friend bool operator==(const Error& a, const Error& b) { return a.domain_ == b.domain_ && a.code_ == b.code_; }

private:
    QString domain_;
    int code_ = 0;
    QString message_;
    QString failureReason_;
    QVariantMap userInfo_;
    QByteArray what_;
};

}  // namespace kuldar
