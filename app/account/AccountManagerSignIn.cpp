// The sign-in routes of AccountManager: every sign-in ends in internalLoginWithURL.
#include "app/account/AccountManager.h"

#include "app/account/AccountRequests.h"
#include "app/account/CleverUserModel.h"
#include "app/account/InstructorModel.h"
#include "app/account/StudentModel.h"
#include "app/account/TokenRefreshResponse.h"
#include "app/content/service/ServicePaths.h"
#include "app/platform/FutureFlatten.h"
#include "app/platform/FutureEnding.h"
#include "app/platform/Futures.h"
#include "app/platform/NotificationCenter.h"
#include "app/platform/StringTable.h"
#include "app/platform/json/JsonMapper.h"

#include <QJsonObject>

namespace kuldar {

namespace {

// The failure given wherever requests_ is null, so callers receive a failed future and not a null
// dereference.
Error notInstalled() {
    return Error(AccountManager::errorDomain, 0, localized(QStringLiteral("The content service cannot be reached.")));
}

// Thrown by continuations that find the manager destroyed, before they touch any member through
// this.
Error gone() { return Error(AccountManager::errorDomain, 1, QStringLiteral("The account manager has gone.")); }

// "rurorivad/<code>/" and what follows it: the code stays one segment whatever it holds.
QString classCodePath(const QString& classCode, const QString& rest = {}) {
    // Code "AB12" with rest "login/" gives "rurorivad/AB12/login/"; without a rest the path ends
    // at the slash after the code.
    return QStringLiteral("rurorivad/") + ServicePaths::segment(classCode) + QStringLiteral("/") + rest;
}

}  // namespace

QFuture<QJsonValue> AccountManager::get(const QString& path, const QVariantMap& parameters) {
    return requests_ ? requests_->get(path, parameters) : Futures::failed<QJsonValue>(notInstalled());
}

QFuture<QJsonValue> AccountManager::post(const QString& path, const QVariantMap& parameters) {
    return requests_ ? requests_->post(path, parameters) : Futures::failed<QJsonValue>(notInstalled());
}

// Only "DELETE" selects remove; any other method name is sent as a POST. The suffix is joined to
// the root as it stands, so a slash between them has to come from one of the two.
QFuture<QJsonValue> AccountManager::sendToVersion2(const QByteArray& method, const QString& suffix, const QVariantMap& parameters) {
    if (!requests_) return Futures::failed<QJsonValue>(notInstalled());
    const std::optional<QString> root = requests_->serverAPIURLStringV2();
    if (!root) return Futures::failed<QJsonValue>(requests_->errorWithCode(0));
    const QString address = *root + suffix;
    return method == "DELETE" ? requests_->remove(address, parameters) : requests_->post(address, parameters);
}

// Throws when the token is missing, empty or not a string; a reply that is no object ends the same
// way, since toObject then gives an empty one. It is called inside continuations, where the throw
// becomes the failure of the future.
QString AccountManager::tokenIn(const QJsonValue& reply) const {
    const QJsonValue token = reply.toObject().value(QStringLiteral("token"));
    if (!token.isString() || token.toString().isEmpty())
        throw requests_ ? requests_->unreadableReplyError(0) : notInstalled();
    return token.toString();
}

// Signs out before passing the same error on, so the caller still sees why the sign-in failed.
// With always set, any error signs out; otherwise shouldLogoutOnError decides. The guard is tested
// first because the manager may be destroyed before the reply comes.
template <typename T>
QFuture<T> AccountManager::signOutOnFailure(QFuture<T> signIn, bool always) {
    return Futures::recover(signIn, [this, guard = alive(), always](const Error& error) -> T {
        if (!guard.expired() && (always || shouldLogoutOnError(error))) logoutAndClearContent(false);
        throw error;
    });
}

// Exchanges the name and password for a token, then uses that token to fetch the profile. The
// result tells whether the user changed, and any failure on the way signs out.
QFuture<bool> AccountManager::loginWithUsername(const QString& username, const QString& password) {
    const QVariantMap body{{QStringLiteral("email"), username}, {QStringLiteral("password"), password}};
    QFuture<bool> signIn = Futures::flatten(post(QStringLiteral("login/"), body).then([this, guard = alive()](const QJsonValue& reply) {
        if (guard.expired()) throw gone();
        const QString token = tokenIn(reply);
        // Any other kind, or none at all, is treated as a student.
        const bool instructor = reply.toObject().value(QStringLiteral("kind")).toString() == QLatin1String("instructor");
        return internalLoginWithURL(startAccountSession(instructor, token));
    }));
    return signOutOnFailure(signIn, true);
}

// The future ends in one of two shapes: a bool telling whether the user changed, or a map holding
// privacyAccepted when the terms are still to be accepted. Callers must tell them apart.
QFuture<QVariant> AccountManager::loginWithOAuthParams(const QVariantMap& params) {
    QFuture<QVariant> signIn = Futures::flatten(post(QStringLiteral("oauth/login/"), params).then([this, guard = alive()](const QJsonValue& reply) {
        if (guard.expired()) throw gone();
        const QString token = tokenIn(reply);
        const QJsonObject fields = reply.toObject();
        const bool instructor = fields.value(QStringLiteral("type")).toString() == QLatin1String("instructor");
        const QString path = startAccountSession(instructor, token);
        // A reply without the field counts as accepted, through the 1 put in its place. A field
        // that is present but false or null does not.
        const QVariant accepted = fields.contains(QStringLiteral("privacy_accepted"))
                                      ? fields.value(QStringLiteral("privacy_accepted")).toVariant()
                                      : QVariant(1);
        if (!accepted.toBool()) {
            // The credentials exist by now but the profile is not fetched; its path is kept here,
            // and sign-out clears it.
            acceptTermsLoginURL_ = path;
            return Futures::ready(QVariant(QVariantMap{{QStringLiteral("privacyAccepted"), accepted}}));
        }
        return internalLoginWithURL(path).then([](bool changed) { return QVariant(changed); });
    }));
    return signOutOnFailure(signIn, true);
}

// Both "teacher" and "instructor" give an instructor account, and any other type a student one.
QFuture<bool> AccountManager::loginFromCleverWithToken(const QString& token, const QString& type) {
    const bool instructor = type == QLatin1String("teacher") || type == QLatin1String("instructor");
    return internalLoginWithURL(startAccountSession(instructor, token));
}

// Only trades the Clever token for the service's own; no session starts and no credentials change
// here. A token that is not a string comes back as nullopt rather than as an error, so the caller
// must check it before going on to loginFromCleverWithToken.
QFuture<CleverLoginReply> AccountManager::loginWithCleverUser(const std::shared_ptr<CleverUserModel>& user, const QString& token) {
    const QVariantMap body{{QStringLiteral("clever_token"), token},
                           {QStringLiteral("clever_id"), user ? user->identifier().value_or(QString()) : QString()}};
    return post(QStringLiteral("clever/login/"), body).then([user](const QJsonValue& reply) {
        const QJsonObject fields = reply.toObject();
        const QJsonValue token = fields.value(QStringLiteral("token"));
        return CleverLoginReply{token.isString() ? std::optional(token.toString()) : std::nullopt, user,
                                fields.value(QStringLiteral("privacy_accepted")).toVariant()};
    });
}

// A reply that is not a JSON object becomes an empty object, not a failure, so callers must check
// for the fields they need.
QFuture<QJsonObject> AccountManager::replyObject(QFuture<QJsonValue> reply) {
    return reply.then([](const QJsonValue& value) { return value.toObject(); });
}

QFuture<QJsonObject> AccountManager::rurorivadDetailsWithClassCode(const QString& classCode) {
    return replyObject(get(classCodePath(classCode)));
}

// Like the other class-code calls, this returns the reply as it came and signs nobody in;
// loginWithRurorivadToken does that. The collision flag travels as the text "true" or "false", not
// as a JSON boolean.
QFuture<QJsonObject> AccountManager::rurorivadRegistrationWithClassCode(const QString& classCode, const QString& firstName,
                                                                        const QString& initial, bool isCollision) {
    const QVariantMap body{{QStringLiteral("first_name"), firstName},
                           {QStringLiteral("last_name"), initial},
                           {QStringLiteral("class_code"), classCode},
                           {QStringLiteral("is_collision"), isCollision ? QStringLiteral("true") : QStringLiteral("false")}};
    return replyObject(post(classCodePath(classCode, QStringLiteral("registration/")), body));
}

QFuture<QJsonObject> AccountManager::rurorivadLoginWithClassCode(const QString& classCode, const QString& firstName,
                                                                 const QString& initial) {
    const QVariantMap body{{QStringLiteral("first_name"), firstName},
                           {QStringLiteral("last_name"), initial},
                           {QStringLiteral("class_code"), classCode}};
    return replyObject(post(classCodePath(classCode, QStringLiteral("login/")), body));
}

// Does not go through startAccountSession, which would wipe the class code and class name this
// session belongs to. Only errors that shouldLogoutOnError picks sign the user out.
QFuture<bool> AccountManager::loginWithRurorivadToken(const QString& token) {
    return signOutOnFailure(internalLoginWithURL(createCredentialsForUserType(studentAccountType, token)), false);
}

// Signs in again with the saved token and account type, failing at once when there is no token.
// The class-code session is left as it is, and an error that shouldLogoutOnError does not pick
// keeps the credentials for another try.
QFuture<bool> AccountManager::autoLogin() {
    if (!credentials_ || credentials_->authToken.isEmpty())
        return Futures::failed<bool>(Error(errorDomain, 0, localized(QStringLiteral("There is no saved sign-in."))));
    const QString path = createCredentialsForUserType(credentials_->accountType, credentials_->authToken);
    return signOutOnFailure(internalLoginWithURL(path), false);
}

// Credentials must be in place before this is called. The configuration is downloaded first, then
// the profile, and profileArrived installs the user; the result is true when that user differs
// from the one held before.
QFuture<bool> AccountManager::internalLoginWithURL(const QString& profilePath) {
    if (!requests_) return Futures::failed<bool>(notInstalled());
    QFuture<bool> fetched = Futures::flatten(requests_->downloadConfig().then([this, guard = alive(), profilePath] {
        if (guard.expired()) throw gone();
        // Not waited for: the profile request goes out at once, and a failed refresh does not stop
        // the sign-in.
        refreshToken();
        return get(profilePath).then([this, guard](const QJsonValue& reply) {
            if (guard.expired()) throw gone();
            return profileArrived(reply);
        });
    }));
    return Futures::recover(fetched, [this, guard = alive()](const Error& error) -> bool {
        // Only mapping errors, where the reply came but did not fit the model, are turned into an
        // unreadable-reply error carrying the original details. All others pass through unchanged,
        // so signOutOnFailure can judge them as they were.
        if (error.domain() != JsonMapper::errorDomain || guard.expired() || !requests_) throw error;
        QVariantMap details = error.userInfo();
        details.insert(QStringLiteral("NSLocalizedFailureReason"), error.failureReason());
        throw requests_->unreadableReplyError(-1005, details);
    });
}

// The model is chosen by holdsStudent, not by anything in the reply, so the account type must be
// settled before the profile arrives.
bool AccountManager::profileArrived(const QJsonValue& reply) {
    const bool student = holdsStudent();
    std::shared_ptr<UserModel> user;
    if (student)
        user = StudentModel::fromJson(reply);
    else
        user = InstructorModel::fromJson(reply);
    const Profile* held = currentUser();
    // Compared before currentUser_ is replaced, since held points at the old user. With no user
    // held the answer is true; the same identifier again gives false.
    const bool changed = !held || held->identifier() != user->identifier();
    currentUser_ = user;
    // As the cached record gives it at the next launch; a class-code sign-in set it already.
    if (const auto learner = std::dynamic_pointer_cast<StudentModel>(user); learner && learner->studentClassName())
        currentClassName_ = learner->studentClassName();
    // The sign-in does not wait for the class list, which reaches the instructor object when its
    // last page has loaded.
    if (std::dynamic_pointer_cast<InstructorModel>(user)) getClassList();
    // Needs the new currentUser_, whose identifier picks the settings record.
    loadSettings();
    cachedUser_.write(*user, student);
    // Posted last, so that observers find the new user and settings in place.
    NotificationCenter::defaultCenter().post(LoginChangedNotification);
    return changed;
}

// The class-code session ends first, so that an account sign-in does not inherit its code, family
// or class name.
QString AccountManager::startAccountSession(bool instructor, const QString& token) {
    endClassCodeSession();
    return createCredentialsForUserType(instructor ? instructorAccountType : studentAccountType, token);
}

void AccountManager::endClassCodeSession() {
    setCurrentClassCode(std::nullopt);
    setCurrentFamilyId(std::nullopt);
    currentClassName_.reset();
}

// Runs in the background and swallows failures, since the present token simply stays in use. The
// token is copied before sending so that refreshArrived can tell whether it is still the current
// one.
void AccountManager::refreshToken() {
    if (!credentials_ || !requests_) return;
    const QString sentWith = credentials_->authToken;
    post(QStringLiteral("token/"), {})
        .then([this, guard = alive(), sentWith](const QJsonValue& reply) {
            if (!guard.expired()) refreshArrived(sentWith, reply);
        })
        .onFailed([](const Error&) {});
}

void AccountManager::refreshArrived(const QString& sentWith, const QJsonValue& reply) {
    // A reply that cannot be read leaves the credentials that work, and one that comes after the
    // user changed belongs to nobody now.
    const std::optional<TokenRefreshResponse> refreshed = TokenRefreshResponse::fromJson(reply);
    // If the request went out with token "A" and someone has since signed in with "B", the reply
    // is dropped; otherwise it would overwrite the new user's token.
    if (!refreshed || !credentials_ || credentials_->authToken != sentWith) return;
    credentials_->authToken = refreshed->key();
    credentials_->expiryDate = refreshed->expirationDate();
    // The renewed token has to be cached as well as held in memory, or the next launch would start
    // from the old one.
    cacheCredentials();
    handTokenOver(credentials_->authToken);
}

// Finishes at once for anyone but an instructor. The instructor object is held for the whole load,
// so the list goes to the user it was asked for even if another signs in meanwhile.
QFuture<void> AccountManager::getClassList() {
    auto teacher = std::dynamic_pointer_cast<InstructorModel>(currentUser_);
    if (!teacher) return Futures::ready();
    // One promise is passed from page to page and finished once, after the last page or at the
    // first failure.
    auto done = std::make_shared<QPromise<void>>();
    done->start();
    QFuture<void> result = done->future();
    getClassPage(teacher, nullptr, done);
    return result;
}

// Every load starts again at the first page: the list held is replaced once the last page has
// come, so a second load never adds the classes a second time and a failed one keeps the old list.
void AccountManager::getClassPage(std::shared_ptr<InstructorModel> teacher, std::shared_ptr<ClassContainerModel> sofar,
                                  std::shared_ptr<QPromise<void>> done) {
    // A null sofar means the first page, whose address is built from the API root; later pages use
    // the address the previous one gave. No address at all fails the load.
    std::optional<QString> address = sofar ? sofar->next() : std::nullopt;
    if (!sofar && requests_) {
        if (const std::optional<QString> root = requests_->serverAPIURLString()) address = *root + QStringLiteral("/classes/");
    }
    if (!address) {
        done->setException(std::make_exception_ptr(notInstalled()));
        done->finish();
        return;
    }
    Futures::handleToEnd(
        get(*address), nullptr,
        [this, guard = alive(), teacher, sofar, done](const QJsonValue& reply) {
            const std::shared_ptr<ClassContainerModel> page = ClassContainerModel::fromJson(reply);
            // Pages add up in order: 20 classes held and 5 on the new page make 25, from which the
            // inactive ones are then removed.
            ClassList classes = sofar ? sofar->results() + page->results() : page->results();
            const std::shared_ptr<ClassContainerModel> list = sofar ? sofar : page;
            // The gathered list must take over the newest page's next address, or the same page
            // would be requested again without end.
            list->setNext(page->next());
            classes.removeIf([](const std::shared_ptr<ClassModel>& entry) { return !entry->active(); });
            list->setResults(classes);
            // Without the manager no further page can be requested, so the promise is then
            // finished with what has been gathered.
            if (list->next() && !guard.expired()) {
                getClassPage(teacher, list, done);
                return;
            }
            teacher->setClassList(list);
            done->finish();
        },
        [done](const Error& error) {
            done->setException(std::make_exception_ptr(error));
            done->finish();
        });
}

}  // namespace kuldar
