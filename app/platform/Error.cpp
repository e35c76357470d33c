/*
 * Builds the text for what() once, at construction, so the returned pointer stays valid as long as
 * the error; raise() and clone() let Qt carry it across threads with its type intact.
 */
#include "app/platform/Error.h"

namespace kuldar {

Error::Error(QString domain, int code, QString message, QString failureReason, QVariantMap userInfo)
    : domain_(std::move(domain)),
      code_(code),
      message_(std::move(message)),
      failureReason_(std::move(failureReason)),
      userInfo_(std::move(userInfo)),
      what_(QStringLiteral("%1 %2: %3").arg(domain_).arg(code_).arg(message_).toUtf8()) {}

const char* Error::what() const noexcept { return what_.constData(); }

void Error::raise() const { throw *this; }

Error* Error::clone() const { return new Error(*this); }

}  // namespace kuldar
