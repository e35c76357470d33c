// The service error: how a failed request becomes an Error of domain "ServerManager", and the
// texts screens show for its codes.
#include "app/content/service/ServerManager.h"

#include "app/content/service/ContentAccountLayer.h"
#include "app/content/service/ServiceErrorBody.h"
#include "app/platform/NotificationCenter.h"
#include "app/platform/StringFormat.h"
#include "app/platform/StringTable.h"
#include "app/platform/json/JsonMapper.h"
#include "app/platform/UnsetAddress.h"
#include "app/foundation/config/ConfigManager.h"
#include "app/foundation/core/ShellNotifications.h"

namespace kuldar {

namespace {

// A missing root and an address that UnsetAddress takes as unset count the same.
bool hasNoService(const ConfigManager& config) {
    const std::optional<QString> api = config.serverAPIURLString();
    return !api || UnsetAddress::isUnset(QUrl(*api));
}

// The texts the application has of its own, by code. None means the code has no text here, and
// messageForErrorCode goes on to the service's message or a general one. A code added here
// therefore hides whatever message the service sends with it.
std::optional<QString> tableMessage(int code, const ConfigManager& config) {
    switch (code) {
    case ServerManager::NoNetwork:
        // Without a configured content service no request can reach one: the network is not to blame.
        if (hasNoService(config))
            return localized(QStringLiteral(
                "Signing in, classes and shared content need a content service, and none is configured for this copy of "
                "Kuldar Quev. To try them, start it with --simulated-service (see the README)."));
        return localized(QStringLiteral("There was a problem reaching the server. Please check your connection and try again."));
    case 31: return localized(QStringLiteral("Invalid username or password. Please check your sign-in details and try again."));
    case 32: return localized(QStringLiteral("Your account has been disabled."));
    case 33: return localized(QStringLiteral("This email address is already registered."));
    case 34: return localized(QStringLiteral("This email address has not been registered."));
    case 37: return localized(QStringLiteral("Class not found."));
    case 43: return localized(QStringLiteral("You need to sign up for Kuldar Quev to continue."));
    case 44: return localized(QStringLiteral("Students cannot sign in as instructors. Please sign in as a student."));
    case 45: return localized(QStringLiteral("This username is already registered."));
    case 58: return localized(QStringLiteral("Your video file is too large."));
    case 63:
        return localized(QStringLiteral(
            "We sent you an activation email. Please click the \"Activate Account\" button in the email to get started."));
    case 65:
        return localizedFormat(QStringLiteral("Please visit %@ to accept the terms of use."),
                               {config.userFriendlyServerUrl().value_or(QString())});
    case 96: return localized(QStringLiteral("This activity has been deleted."));
    case 102:
    case 103:
    case 104: return localized(QStringLiteral("You cannot report your own content."));
    case 105: return localized(QStringLiteral("You must select a class which has at least one student in it."));
    case 147:
        return localized(QStringLiteral("Signing in with this username has been temporarily disabled because of too many failed "
                                        "attempts. Please try again after 1 minute."));
    case 159: return localized(QStringLiteral("Your parent or guardian must activate your account before you can sign in."));
    case 162:
        return localized(QStringLiteral("The email address you provided for your parent is not eligible for registration purposes."));
    // These are codes, not HTTP statuses: an answer of status 401 whose body names code 31 gets
    // the text about the password, not this one.
    case ServerManager::ExpiredSession:
    case 403: return localized(QStringLiteral("Your session has expired. Please sign in again to continue."));
    default: return std::nullopt;
    }
}

}  // namespace

bool ServerManager::hasConfiguredService() const { return !hasNoService(config_); }

// The answer's HTTP status stays with the error ("status"), for callers that tell a missing
// record (404) from a failed request.
Error ServerManager::errorForOperation(const ServiceTask* task, const Error& error) {
    // Zero stands for no answer, be it because there is no task or because none came; the error
    // then carries no "status" entry.
    const int status = task ? task->statusCode() : 0;
    const Error mapped = mappedError(status, error);
    if (status == 0) return mapped;
    // The error is rebuilt around a copy of its user info, with domain, code and texts kept. A
    // "status" entry already there is replaced.
    QVariantMap userInfo = mapped.userInfo();
    userInfo.insert(QStringLiteral("status"), status);
    return Error(mapped.domain(), mapped.code(), mapped.message(), mapped.failureReason(), userInfo);
}

// Sorts the failure by where it arose: the transport, an answer the client's validation turned
// down, or anything else. The domain of the error decides, while the status is used for the
// notification and the message.
Error ServerManager::mappedError(int status, const Error& error) {
    // Observers sign the user out; the mapping goes on as for any other answer. A guest has no
    // session to expire: a route that wants a sign-in refuses them with 401, and telling them
    // their session expired would leave them a popup only signing in dismisses.
    if (status == 401 && accounts_.hasCredentials())
        NotificationCenter::defaultCenter().post(ServerManager_ExpiredAuthenticationNotification);
    if (error.domain() == HttpClient::errorDomain)
        return errorWithCode(error.code() == HttpClient::Cancelled ? Cancelled : NoNetwork, error.userInfo());
    // The body of the refused answer travels in the error's user info, and what it holds decides
    // the code.
    if (error.domain() == ServiceClient::validationErrorDomain) {
        const ServiceErrorBody body = ServiceErrorBody::read(error.userInfo().value(QStringLiteral("body")).toByteArray());
        switch (body.form) {
        // The parse error takes the place of the user info, so the raw body is not carried on.
        case ServiceErrorBody::Form::NotJson: return errorWithCode(Unknown, status, body.parseError, std::nullopt);
        case ServiceErrorBody::Form::NotObject: return errorWithCode(Unknown, status, {}, std::nullopt);
        // The service's code wins over the HTTP status. With status 400, code 31 shows the table's
        // sign-in text, while a code the table lacks, such as 12, shows the service's own message
        // if it sent one.
        case ServiceErrorBody::Form::Entry: return errorWithCode(body.code, status, {}, body.message);
        // JSON without an error entry falls through to the general case below, which keeps the
        // client's user info, body included.
        case ServiceErrorBody::Form::NoEntry: break;
        }
    }
    return errorWithCode(Unknown, status, error.userInfo(), std::nullopt);
}

Error ServerManager::errorWithCode(int code, const QVariantMap& userInfo) const {
    // Status 0 and no fallback: the text comes from the table, or else from the general messages.
    return errorWithCode(code, 0, userInfo, std::nullopt);
}

Error ServerManager::errorWithCode(int code, int statusCode, const QVariantMap& userInfo,
                                   const std::optional<QString>& fallbackMessage) const {
    return Error(errorDomain, code, messageForErrorCode(code, statusCode, fallbackMessage), {}, userInfo);
}

// Titles exist for a few codes only; the others share "Error", even where tableMessage has a text
// of their own.
QString ServerManager::titleForErrorCode(int code) {
    switch (code) {
    case 31: return localized(QStringLiteral("Invalid Sign In"));
    case 33: return localized(QStringLiteral("Email Taken"));
    case 45: return localized(QStringLiteral("Username Taken"));
    case 63:
    case 159: return localized(QStringLiteral("Account Not Activated"));
    default: return localized(QStringLiteral("Error"));
    }
}

QString ServerManager::messageForErrorCode(int code) const { return messageForErrorCode(code, 0, std::nullopt); }

// The text is the same whatever the code, since the code is there for the caller to tell cases
// apart and does not go through the table.
Error ServerManager::unreadableReplyError(int code, const QVariantMap& userInfo) const {
    return Error(errorDomain, code, JsonMapper::unreadableReplyMessage(), {}, userInfo);
}

QString ServerManager::messageForErrorCode(int code, int statusCode, const std::optional<QString>& fallbackMessage) const {
    // The order matters: the application's own text first, then the fallback, then the general
    // texts. As code 0 is not in the table, a fallback given with it is shown as it stands.
    if (std::optional<QString> message = tableMessage(code, config_)) return *message;
    if (fallbackMessage) return *fallbackMessage;
    // A success whose answer failed the request: its body is no answer the application can read
    // (cut short, or a page of a proxy's).
    if (code == Unknown && statusCode >= 200 && statusCode < 300) return JsonMapper::unreadableReplyMessage();
    // Code 0 says nothing to the user, so the HTTP status is shown instead: code 0 with status 500
    // reads "error code 500", while code 12 with status 400 reads "error code 12".
    if (isOnline())
        return localizedFormat(QStringLiteral("An unexpected error has occurred (error code %zd)."), {code == 0 ? statusCode : code});
    // Offline, the failure is put down to the connection. The dereference relies on tableMessage
    // having a text for NoNetwork both with and without a configured service; removing that case
    // would break this line.
    return *tableMessage(NoNetwork, config_);
}

}  // namespace kuldar
