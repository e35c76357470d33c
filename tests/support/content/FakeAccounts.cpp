/*
 * Answers account requests from memory through handlers registered on a FakeContentService. Two
 * tables hold the state: accounts_ by e-mail address, and owners_, which maps each token handed
 * out to such an address. Sign-in and refresh add tokens; the profile, refresh, password,
 * permission and deletion handlers read the token from the Authorization header, look up its owner
 * and answer 401 when there is none. The handlers capture this object, so it must live as long as
 * the service can still call them.
 */
#include "tests/support/content/FakeAccounts.h"

#include <QJsonArray>
#include <QDate>
#include <QJsonDocument>

namespace kuldar::test {

namespace {

// A body that is not a JSON object gives an empty object, so its fields read as empty strings and
// the handlers need no separate parse check.
QJsonObject bodyOf(const RecordedRequest& request) { return QJsonDocument::fromJson(request.body).object(); }

std::optional<QString> tokenOf(const RecordedRequest& request) {
    const std::optional<QByteArray> header = request.header("Authorization");
    if (!header || !header->startsWith("Token ")) return std::nullopt;
    return QString::fromUtf8(header->mid(6));
}

FakeReply refused() { return FakeReply::serviceError(401, 401, QStringLiteral("Invalid token.")); }

QJsonObject learnerProfile() {
    return {{"id", 7},           {"name", "Ada Lovelace"},     {"username", "ada"},         {"image_url", "https://pictures.test/ada.png"},
            {"grade", "5"},      {"first_name", "Ada"},        {"last_name", "Lovelace"},   {"is_adult", false},
            {"class_id", 42},    {"class_name", "Robotics 5"}, {"groups", QJsonArray{"Post comments"}}};
}

// The lower-cased first name serves twice: "Grace" gives the picture grace.png and the screen name
// "grace", which signUp() then treats as taken.
QJsonObject instructorProfile(int id, const QString& first, const QString& last, const QString& email, const QJsonArray& groups) {
    return {{"id", id},
            {"first_name", first},
            {"last_name", last},
            {"image_url", "https://pictures.test/" + first.toLower() + ".png"},
            {"email", email},
            {"screen_name", first.toLower()},
            {"groups", groups},
            {"can_delete_account", true}};
}

}  // namespace

FakeAccounts::FakeAccounts(FakeContentService& service) : service_(service) {
    accounts_.insert(learnerEmail, {learnerEmail, QStringLiteral("ada-password"), QStringLiteral("student"), learnerProfile()});
    accounts_.insert(teacherEmail, {teacherEmail, QStringLiteral("grace-password"), QStringLiteral("instructor"),
                                    instructorProfile(11, "Grace", "Hopper", teacherEmail, {})});
    // A parent has the same kind as a teacher and is told apart only by the "Guardian" group in
    // the profile.
    accounts_.insert(parentEmail, {parentEmail, QStringLiteral("alan-password"), QStringLiteral("instructor"),
                                   instructorProfile(12, "Alan", "Kay", parentEmail, {"Guardian"})});
    reroute();
}

// Registering a route again replaces the old handler, so repeated calls do no harm. Accounts,
// tokens and the refresh counter are left alone: a deleted account stays deleted and old tokens
// still work. The handlers read the tables at request time, so a change made through account()
// shows in the next reply.
void FakeAccounts::reroute() {
    FakeContentService& service = service_;
    service.route("POST", "/api/v1/login/", [this](const RecordedRequest& request) {
        const QJsonObject body = bodyOf(request);
        const auto found = accounts_.constFind(body.value("email").toString());
        // An unknown address and a wrong password get the same reply. The end check must come
        // first, as there is no account to compare with otherwise.
        if (found == accounts_.constEnd() || found->password != body.value("password").toString())
            return FakeReply::serviceError(400, 31, QStringLiteral("Unable to log in with provided credentials."));
        return signIn(found->email);
    });
    service.route("POST", "/api/v1/oauth/login/", [this](const RecordedRequest& request) {
        const QString token = bodyOf(request).value("token").toString();
        if (token == oauthLearnerToken) {
            owners_.insert(tokenFor(learnerEmail), learnerEmail);
            return FakeReply::json(QJsonObject{{"token", tokenFor(learnerEmail)}, {"type", "student"}});
        }
        // The one sign-in reply here that says the privacy terms are not yet accepted.
        if (token == oauthNewTeacherToken) {
            owners_.insert(tokenFor(teacherEmail), teacherEmail);
            return FakeReply::json(QJsonObject{{"token", tokenFor(teacherEmail)}, {"type", "instructor"}, {"privacy_accepted", false}});
        }
        return FakeReply::serviceError(400, 31, QStringLiteral("Unable to log in with provided credentials."));
    });
    // The request is not read: whatever it holds, the teacher is signed in.
    service.route("POST", "/api/v1/clever/login/", [this](const RecordedRequest&) {
        owners_.insert(tokenFor(teacherEmail), teacherEmail);
        return FakeReply::json(QJsonObject{{"token", tokenFor(teacherEmail)}, {"privacy_accepted", true}});
    });
    // The route fixes the kind of account it serves, so a teacher's token sent here is refused
    // with 401.
    service.route("GET", "/api/v1/students/me/", [this](const RecordedRequest& request) { return profile(request, "student"); });
    service.route("GET", "/api/v1/instructors/me/", [this](const RecordedRequest& request) { return profile(request, "instructor"); });
    service.route("POST", "/api/v1/token/", [this](const RecordedRequest& request) { return refresh(request); });
    service.route("GET", "/api/v1/classes/", [this](const RecordedRequest& request) { return classPage(request); });
    routeClassCode();
    routeRegistration();
    // Every sign-in downloads the service's configuration first.
    service.route("GET", "/config.json", [](const RecordedRequest&) {
        return FakeReply::json(QJsonObject{{"platform", QJsonObject{{"api_version", "2.1.0"}}}});
    });
}

std::optional<QString> FakeAccounts::ownerOf(const QString& token) const {
    const auto found = owners_.constFind(token);
    if (found == owners_.constEnd()) return std::nullopt;
    return *found;
}

// The token depends on the address alone, so signing in twice gives the same token and tests can
// know it beforehand through tokenFor().
FakeReply FakeAccounts::signIn(const QString& email) {
    const QString token = tokenFor(email);
    owners_.insert(token, email);
    return FakeReply::json(QJsonObject{{"token", token}, {"kind", accounts_.value(email).kind}});
}

FakeReply FakeAccounts::profile(const RecordedRequest& request, const QString& kind) const {
    const std::optional<QString> token = tokenOf(request);
    const std::optional<QString> owner = token ? ownerOf(*token) : std::nullopt;
    // value() gives an empty Account for an address with no account, as acceptToken() may have
    // registered; its empty kind matches neither route, so that token is refused too.
    if (!owner || accounts_.value(*owner).kind != kind) return refused();
    return FakeReply::json(accounts_.value(*owner).profile);
}

FakeReply FakeAccounts::refresh(const RecordedRequest& request) {
    const std::optional<QString> token = tokenOf(request);
    const std::optional<QString> owner = token ? ownerOf(*token) : std::nullopt;
    if (!owner) return refused();
    const QString key = QStringLiteral("refreshed-%1-%2").arg(++refreshes_).arg(*owner);
    owners_.insert(key, *owner);
    return FakeReply::json(QJsonObject{{"key", key}, {"expiration_date", refreshedExpiry}});
}

// Three pages: each has an active class and an archived one.
FakeReply FakeAccounts::classPage(const RecordedRequest& request) const {
    // No page means the first; text that is not a number becomes 0. The number is not checked
    // against the three pages.
    const int page = request.query.hasQueryItem("page") ? request.query.queryItemValue("page").toInt() : 1;
    QJsonArray results;
    // Ids stay distinct across pages: page 2 holds 20 and 21.
    results.append(QJsonObject{{"id", page * 10}, {"name", QStringLiteral("Class %1").arg(page)}, {"active", true}});
    results.append(QJsonObject{{"id", page * 10 + 1}, {"name", QStringLiteral("Old %1").arg(page)}, {"active", false}});
    // Pages 1 and 2 link to the following one and page 3 has null, which ends a client's loop. The
    // count of 6 below is three pages of two classes.
    const QJsonValue next = page < 3 ? QJsonValue(service_.apiRoot() + QStringLiteral("/classes/?page=%1").arg(page + 1)) : QJsonValue();
    return FakeReply::json(QJsonObject{{"count", 6}, {"next", next}, {"previous", QJsonValue()}, {"results", results}});
}

void FakeAccounts::routeClassCode() {
    // The code is part of the path, so another code matches no route here and falls through to the
    // service's fixture lookup.
    const QString root = QStringLiteral("/api/v1/rurorivad/") + classCode + QStringLiteral("/");
    service_.route("GET", root, [](const RecordedRequest&) {
        return FakeReply::json(QJsonObject{{"class_name", "Robotics 5"}, {"students", QJsonArray{QJsonObject{{"first_name", "Ada"}, {"last_name", "L"}}}}});
    });
    // Logging in and registering with the code share this handler: both sign in the seeded
    // learner, whatever the body says.
    const auto classLogin = [this](const RecordedRequest&) {
        owners_.insert(tokenFor(learnerEmail), learnerEmail);
        return FakeReply::json(QJsonObject{{"token", tokenFor(learnerEmail)}, {"family_id", "family-7"}});
    };
    service_.route("POST", root + QStringLiteral("login/"), classLogin);
    service_.route("POST", root + QStringLiteral("registration/"), classLogin);
}

void FakeAccounts::routeRegistration() {
    // The local name hides the method, so the call inside needs this->.
    const auto signUp = [this](const RecordedRequest& request) { return this->signUp(request); };
    service_.route("POST", "/api/v1/registration/", signUp);
    service_.route("POST", "/api/v1/registration/student/vpc/", signUp);
    service_.route("GET", "/api/v1/registration/fields/", [](const RecordedRequest&) { return FakeReply::json(QJsonObject{{"set_email_digest", true}}); });
    // A child under 13 on the first day of 2026 is a young one.
    service_.route("GET", "/api/v1/registration/age/", [](const RecordedRequest& request) {
        const QDate birthdate = QDate::fromString(request.query.queryItemValue("birthdate"), Qt::ISODate);
        if (!birthdate.isValid()) return FakeReply::serviceError(400, 2000, QStringLiteral("Enter a valid date."));
        // The fixed date keeps the answer the same whenever the tests run. Born on 2013-01-01, a
        // child turns 13 on that very day and is not young; born on 2013-01-02, it is.
        return FakeReply::json(QJsonObject{{"is_child_young", birthdate.addYears(13) > QDate(2026, 1, 1)}});
    });
    service_.route("GET", "/api/v1/vpc/request-parent-permission/", [this](const RecordedRequest& request) {
        const std::optional<QString> token = tokenOf(request);
        if (!token || !ownerOf(*token)) return refused();
        // Full decoding returns the group as plain text, with escapes such as %2B turned back into
        // their characters.
        return FakeReply::json(QJsonObject{{"group", request.query.queryItemValue("group", QUrl::FullyDecoded)}, {"sent", true}});
    });
    service_.route("POST", "/api/v1/resend_activation/", [](const RecordedRequest&) { return FakeReply::json(QJsonObject{{"sent", true}}); });
    service_.route("POST", "/api/v2/users/password", [this](const RecordedRequest& request) { return checkPassword(request); });
    service_.route("DELETE", "/api/v2/user", [this](const RecordedRequest& request) { return deleteAccount(request); });
}

// Only checks and answers; no account is stored, so the same new address can sign up repeatedly
// and cannot sign in afterwards. The address is checked before the name, so a request with both
// taken gets 33.
FakeReply FakeAccounts::signUp(const RecordedRequest& request) const {
    const QJsonObject body = bodyOf(request);
    if (accounts_.contains(body.value("email").toString()))
        return FakeReply::serviceError(400, 33, QStringLiteral("A user with that e-mail address already exists."));
    const QString name = body.value("screen_name").toString();
    for (const Account& account : accounts_)
        if (!name.isEmpty() && (account.profile.value("screen_name").toString() == name || account.profile.value("username").toString() == name))
            return FakeReply::serviceError(400, 45, QStringLiteral("That user name is taken."));
    return FakeReply::json(QJsonObject{{"id", 99}}, 201);
}

FakeReply FakeAccounts::checkPassword(const RecordedRequest& request) const {
    const std::optional<QString> token = tokenOf(request);
    const std::optional<QString> owner = token ? ownerOf(*token) : std::nullopt;
    if (!owner) return refused();
    if (bodyOf(request).value("password").toString() != accounts_.value(*owner).password)
        return FakeReply::serviceError(400, 31, QStringLiteral("The password is not right."));
    return FakeReply::json(QJsonObject{{"valid", true}});
}

FakeReply FakeAccounts::deleteAccount(const RecordedRequest& request) {
    const std::optional<QString> token = tokenOf(request);
    const std::optional<QString> owner = token ? ownerOf(*token) : std::nullopt;
    if (!owner) return refused();
    // Removes all of the owner's tokens, refreshed ones included, so none outlives the account.
    // erase() returns the next entry, since the erased iterator can no longer be advanced. The
    // owner is a copy and survives the erasing.
    for (auto held = owners_.begin(); held != owners_.end();)
        held = *held == *owner ? owners_.erase(held) : std::next(held);
    // Frees the address: a password sign-in with it now gets 31, and signUp() no longer refuses
    // it.
    accounts_.remove(*owner);
    return FakeReply::raw(204, "", "");
}

}  // namespace kuldar::test
