/*
 * Answers the account requests of the simulated school: signing in, signing up, profiles,
 * passwords and the learners who join with a class code. addTo() ties each path to a handler,
 * which reads its input from the SchoolCall, reads or changes accounts through call.store() and
 * returns a ServiceReply. Handlers on SignedIn routes use call.user without checking it, so they
 * must not be registered as Open. Problems come back as an optional reply, empty when there is
 * none, and a handler returns the first it meets.
 */
#include "app/tools/school/AccountRoutes.h"

#include "app/tools/school/SchoolCall.h"
#include "app/tools/school/SchoolPeople.h"
#include "app/tools/school/SchoolReplies.h"
#include "app/tools/school/SchoolRouter.h"
#include "app/tools/school/SimulatedSchool.h"

#include <QDate>
#include <QJsonArray>
#include <QRegularExpression>
#include <QUuid>

namespace kuldar {

namespace {

using Access = SchoolRouter::Access;
// Once countFailedSignIn returns this much, a wrong password is answered with error 147 instead of
// 31.
constexpr int lockOutAfter = 5;


ServiceReply json(const QJsonObject& object, int status = 200) { return ServiceReply::json(object, status); }

// The text is in UTC but carries no zone mark: 14:30 at UTC+2 is written as 12:30:00.
QString expiryText(const QDateTime& when) { return when.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

// Why an account may not sign in, as the service's error; none when it may.
std::optional<ServiceReply> refusal(const SchoolAccount& account) {
    // Disabled is asked first, so an account that is both disabled and inactive gets error 32. An
    // inactive learner is pointed to a parent, other inactive accounts to their own activation.
    if (account.disabled) return SchoolReplies::error(403, 32, QStringLiteral("This account has been disabled."));
    if (!account.active && account.kind == SchoolPeople::student)
        return SchoolReplies::error(403, 159, QStringLiteral("A parent or guardian must activate this account."));
    if (!account.active) return SchoolReplies::error(403, 63, QStringLiteral("This account has not been activated."));
    return std::nullopt;
}

// The part of the answer that both kinds of sign-in share; classSignIn adds the learner's name to
// it. The expiry is in milliseconds since the epoch, on the school's clock and not the system's.
QJsonObject tokenReply(SchoolCall& call, const SchoolAccount& account) {
    const qint64 expires = call.school.now().toMSecsSinceEpoch() + call.school.tokenLifetimeMs();
    return {{QStringLiteral("token"), call.store().issueToken(account.id, expires)}, {QStringLiteral("kind"), account.kind}};
}

// Signs in by the "email" field, which is looked up with accountNamed, the same lookup that
// sign-up uses for addresses and for usernames. An empty name is treated as unknown without asking
// the store.
ServiceReply passwordSignIn(SchoolCall& call) {
    const QString name = call.text(QStringLiteral("email")).trimmed();
    const QString password = call.text(QStringLiteral("password"));
    const std::optional<SchoolAccount> account = name.isEmpty() ? std::nullopt : call.store().accountNamed(name);
    const ServiceReply invalid = SchoolReplies::error(400, 31, QStringLiteral("Invalid username or password."));
    if (!account) return invalid;
    // An unknown name has returned already, so failures are counted only for accounts that exist.
    if (!call.store().passwordMatches(account->id, password)) {
        if (call.store().countFailedSignIn(account->id) >= lockOutAfter)
            return SchoolReplies::error(400, 147, QStringLiteral("Too many failed attempts."));
        return invalid;
    }
    // Cleared as soon as the password is right, even if the account is then refused. The refusal
    // comes after the password check, so a wrong password never reveals here that an account is
    // disabled or inactive.
    call.store().forgetFailedSignIns(account->id);
    if (auto refused = refusal(*account)) return *refused;
    return json(tokenReply(call, *account));
}

// The expiry is worked out once, so the time stored with the token and the one in the reply agree,
// apart from the milliseconds the text drops. The token is called "key" here, but "token" in a
// sign-in's reply.
ServiceReply refreshToken(SchoolCall& call) {
    const QDateTime expires = call.school.now().addMSecs(call.school.tokenLifetimeMs());
    return json({{QStringLiteral("key"), call.store().issueToken(call.user->id, expires.toMSecsSinceEpoch())},
                 {QStringLiteral("expiration_date"), expiryText(expires)}});
}

ServiceReply profile(SchoolCall& call, const QString& kind) {
    // A learner's token on the teachers' route (or the reverse) is another user's profile.
    if (call.user->kind != kind) return SchoolReplies::forbidden();
    // Asked here as well as at sign-in, so a token in hand does not show the profile of an account
    // that may not sign in.
    if (auto refused = refusal(*call.user)) return *refused;
    return json(SchoolPeople::profileReply(*call.user));
}

// The terms accepted after a sign-in with another service, or a change of the profile.
ServiceReply updateProfile(SchoolCall& call, const QString& kind) {
    if (call.user->kind != kind) return SchoolReplies::forbidden();
    // Starts from the present profile, so fields that were not sent keep their values.
    QJsonObject profile = call.user->profile;
    // Only these keys are taken from the request; others, such as "groups" or
    // "can_delete_account", are ignored, so a user cannot change them here.
    for (const QString& key : {QStringLiteral("first_name"), QStringLiteral("last_name"), QStringLiteral("biography"), QStringLiteral("link"),
                               QStringLiteral("image_url"), QStringLiteral("accept_terms")})
        if (call.fields.contains(key)) profile.insert(key, call.fields.value(key));
    call.store().updateProfile(call.user->id, profile);
    // The reply is built from call.user, which would otherwise still hold the old profile.
    call.user->profile = profile;
    return json(SchoolPeople::profileReply(*call.user));
}

// None when the text is not a real date in that form: 2023-02-30 fails as plain words do. Callers
// turn this into a bad request.
std::optional<QDate> birthdateOf(const SchoolCall& call) {
    const QDate date = QDate::fromString(call.text(QStringLiteral("birthdate")), QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid()) return std::nullopt;
    return date;
}

// Full years lived by `today`. The difference of the years is one too many until the birthday:
// born 2012-05-20, on 2025-05-19 it gives 13, the birthday is still ahead, and the result is 12.
// For someone born on 29 February, addYears gives 28 February in other years, so that day counts
// as the birthday.
int ageOn(const QDate& birthdate, const QDate& today) {
    int age = today.year() - birthdate.year();
    if (today < birthdate.addYears(age)) --age;
    return age;
}

bool looksLikeEmail(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"));
    return pattern.match(text).hasMatch();
}

// What a sign-up form gets wrong, in the order the service checks it; none for a good form.
std::optional<ServiceReply> signUpProblem(SchoolCall& call, bool learner) {
    // Name and address are trimmed in the same way as createAccount stores them, so the lookups
    // below are made with the values that will be kept.
    const QString username = call.text(QStringLiteral("screen_name")).trimmed();
    const QString email = call.text(QStringLiteral("email")).trimmed();
    if (username.isEmpty()) return SchoolReplies::missingField(QStringLiteral("screen_name"));
    // The password is measured as typed, spaces included, since it is also stored untrimmed.
    if (call.text(QStringLiteral("password")).size() < 8)
        return SchoolReplies::badRequest(QStringLiteral("The password must have at least 8 characters."));
    if (!learner && !looksLikeEmail(email)) return SchoolReplies::badRequest(QStringLiteral("Enter a valid email address."));
    // A learner may leave the address out, and an empty one must not be looked up as if it were a
    // name.
    if (!email.isEmpty() && call.store().accountNamed(email))
        return SchoolReplies::error(400, 33, QStringLiteral("This email address is already registered."));
    if (call.store().accountNamed(username)) return SchoolReplies::error(400, 45, QStringLiteral("This username is already registered."));
    // Both boxes are needed from an adult; a learner's form is not asked for either.
    if (!learner && !(call.flag(QStringLiteral("toc")) && call.flag(QStringLiteral("privacy_policy"))))
        return SchoolReplies::badRequest(QStringLiteral("The terms of use and the privacy policy must be accepted."));
    return std::nullopt;
}

// The common end of both sign-ups, to be called only once signUpProblem has found nothing, as
// names are not checked again here. `profile` arrives with what is particular to the kind of
// account and is completed with the shared fields. No token is issued: the new user has to sign
// in, and refusal() stops that while the account is inactive.
ServiceReply createAccount(SchoolCall& call, const QString& kind, QJsonObject profile) {
    SchoolAccount account;
    // The prefix sets learners' ids apart from adults' ("s" or "t").
    account.id = call.store().nextId(kind == SchoolPeople::student ? QStringLiteral("s") : QStringLiteral("t"));
    account.username = call.text(QStringLiteral("screen_name")).trimmed();
    account.email = call.text(QStringLiteral("email")).trimmed();
    account.kind = kind;
    account.active = false;  // until the e-mail link, or the parent, activates it
    profile.insert(QStringLiteral("first_name"), call.text(QStringLiteral("first_name")));
    profile.insert(QStringLiteral("last_name"), call.text(QStringLiteral("last_name")));
    profile.insert(QStringLiteral("image_url"), QString());
    profile.insert(QStringLiteral("registration_channel"), QStringLiteral("password"));
    profile.insert(QStringLiteral("can_delete_account"), true);
    account.profile = profile;
    // The password goes to the store beside the account, so it is neither in the profile nor in
    // the reply.
    call.store().addAccount(account, call.text(QStringLiteral("password")));
    return json({{QStringLiteral("id"), account.id}, {QStringLiteral("screen_name"), account.username}, {QStringLiteral("email"), account.email}}, 201);
}

ServiceReply adultSignUp(SchoolCall& call) {
    if (!call.text(QStringLiteral("oauth_token")).isEmpty())
        return SchoolReplies::error(400, 43, QStringLiteral("Signing up with another service is not simulated."));
    if (auto problem = signUpProblem(call, false)) return *problem;
    // A guardian is stored as an instructor too; the difference lies only in the groups of the
    // profile.
    const bool guardian = call.flag(QStringLiteral("guardian"));
    QJsonObject profile{{QStringLiteral("screen_name"), call.text(QStringLiteral("screen_name")).trimmed()},
                        {QStringLiteral("groups"), guardian ? QJsonArray{QStringLiteral("Guardian")} : QJsonArray{QStringLiteral("Public creators"), QStringLiteral("Post comments")}}};
    // Left out when it was not sent, instead of being stored as an empty text.
    if (call.fields.contains(QStringLiteral("school"))) profile.insert(QStringLiteral("school"), call.text(QStringLiteral("school")));
    return createAccount(call, SchoolPeople::instructor, profile);
}

ServiceReply learnerSignUp(SchoolCall& call) {
    if (!call.text(QStringLiteral("oauth_token")).isEmpty())
        return SchoolReplies::error(400, 43, QStringLiteral("Signing up with another service is not simulated."));
    // The birth date is checked before the rest of the form, so a form with a bad date and a short
    // password is answered about the date.
    const std::optional<QDate> birthdate = birthdateOf(call);
    if (!birthdate) return SchoolReplies::badRequest(QStringLiteral("The birth date must be given as yyyy-MM-dd."));
    if (auto problem = signUpProblem(call, true)) return *problem;
    // Young means under 13 on the school's clock: a learner who turns 13 today no longer needs a
    // parent's address.
    const bool young = ageOn(*birthdate, call.school.now().date()) < 13;
    const QString guardian = call.text(QStringLiteral("email_guardian")).trimmed();
    if (young && !looksLikeEmail(guardian))
        return SchoolReplies::error(400, 162, QStringLiteral("A parent's email address is needed."));
    QJsonObject profile{{QStringLiteral("name"), call.text(QStringLiteral("first_name"))},
                        {QStringLiteral("grade"), QString()},
                        {QStringLiteral("groups"), QJsonArray{}},
                        {QStringLiteral("is_adult"), false},
                        {QStringLiteral("birthdate"), birthdate->toString(Qt::ISODate)}};
    // From 13 on, an address given for a guardian is neither checked nor stored.
    if (young) profile.insert(QStringLiteral("email_guardian"), guardian);
    return createAccount(call, SchoolPeople::student, profile);
}

// Uses the same limit and clock as learnerSignUp, so its answer matches whether the sign-up will
// insist on a parent's address. Change the two together.
ServiceReply ageCheck(SchoolCall& call) {
    const std::optional<QDate> birthdate = birthdateOf(call);
    if (!birthdate) return SchoolReplies::badRequest(QStringLiteral("The birth date must be given as yyyy-MM-dd."));
    return json({{QStringLiteral("is_child_young"), ageOn(*birthdate, call.school.now().date()) < 13}});
}

ServiceReply resendActivation(SchoolCall& call) {
    // "email" wins whenever it is present, even if empty; "username" is read only without it.
    const QString name = call.fields.contains(QStringLiteral("email")) ? call.text(QStringLiteral("email")) : call.text(QStringLiteral("username"));
    if (!call.store().accountNamed(name)) return SchoolReplies::error(400, 34, QStringLiteral("This email address has not been registered."));
    // The reply is all there is: the account is not changed, and it may already be active.
    return json({{QStringLiteral("detail"), QStringLiteral("The activation email was sent again.")}});
}

// Checks the request and confirms it, but changes nothing: the learner's groups stay as they were.
// The two names accepted are the groups that adultSignUp gives to those who are not guardians.
ServiceReply parentPermission(SchoolCall& call) {
    if (call.user->kind != SchoolPeople::student) return SchoolReplies::forbidden();
    const QString group = call.text(QStringLiteral("group"));
    if (group != QLatin1String("Public creators") && group != QLatin1String("Post comments"))
        return SchoolReplies::badRequest(QStringLiteral("Unknown permission group."));
    return json({{QStringLiteral("detail"), QStringLiteral("Your parent was asked.")}});
}

// Checks the signed-in user's password again. Unlike passwordSignIn, it does not count a wrong one
// towards the lock-out.
ServiceReply verifyPassword(SchoolCall& call) {
    if (!call.store().passwordMatches(call.user->id, call.text(QStringLiteral("password"))))
        return SchoolReplies::error(400, 31, QStringLiteral("Invalid username or password."));
    return json({});
}

ServiceReply deleteAccount(SchoolCall& call) {
    // A profile without this flag counts as deletable, which is the case for learners made by
    // classRegistration.
    if (!call.user->profile.value(QStringLiteral("can_delete_account")).toBool(true)) return SchoolReplies::forbidden();
    call.store().deleteAccount(call.user->id);
    return ServiceReply::raw(204, {}, {});
}

// Class-code learners: the class's list of names, a new name, and the sign-in by name.
ServiceReply classDetails(SchoolCall& call) {
    const std::optional<QJsonObject> found = SchoolPeople::classWithCode(call.store(), call.segment(QStringLiteral("code")));
    if (!found) return SchoolReplies::error(404, 37, QStringLiteral("Class not found."));
    QJsonArray learners;
    for (const QJsonValue& id : found->value(QStringLiteral("students")).toArray()) {
        // Ids without an account are skipped, so the list may be shorter than the class's own.
        if (const auto learner = call.store().account(id.toString()))
            learners.append(QJsonObject{{QStringLiteral("first_name"), learner->profile.value(QStringLiteral("first_name"))},
                                        {QStringLiteral("initial"), learner->profile.value(QStringLiteral("last_name"))}});
    }
    // A class keeps its id as text, while clients get a number; text that is not a number would
    // become 0.
    return json({{QStringLiteral("name"), found->value(QStringLiteral("name"))},
                 {QStringLiteral("id"), found->value(QStringLiteral("id")).toString().toInt()},
                 {QStringLiteral("learners"), learners}});
}

// The first learner of the class with exactly this first name and initial, upper and lower case
// told apart. The initial is kept in the profile as "last_name".
std::optional<SchoolAccount> learnerNamed(SchoolCall& call, const QJsonObject& schoolClass, const QString& first, const QString& initial) {
    for (const QJsonValue& id : schoolClass.value(QStringLiteral("students")).toArray()) {
        const auto learner = call.store().account(id.toString());
        if (learner && learner->profile.value(QStringLiteral("first_name")).toString() == first &&
            learner->profile.value(QStringLiteral("last_name")).toString() == initial)
            return learner;
    }
    return std::nullopt;
}

ServiceReply classRegistration(SchoolCall& call) {
    std::optional<QJsonObject> found = SchoolPeople::classWithCode(call.store(), call.segment(QStringLiteral("code")));
    if (!found) return SchoolReplies::error(404, 37, QStringLiteral("Class not found."));
    // A class without the "active" field counts as active.
    if (!found->value(QStringLiteral("active")).toBool(true)) return SchoolReplies::error(400, 1801, QStringLiteral("This class was archived."));
    QString first = call.text(QStringLiteral("first_name")).trimmed();
    const QString initial = call.text(QStringLiteral("last_name")).trimmed();
    // With both missing, the first name is the one reported.
    if (first.isEmpty() || initial.isEmpty()) return SchoolReplies::missingField(first.isEmpty() ? QStringLiteral("first_name") : QStringLiteral("last_name"));
    // A taken name is an error unless the request says with "is_collision" that this is another
    // learner.
    if (learnerNamed(call, *found, first, initial)) {
        if (!call.flag(QStringLiteral("is_collision"))) return SchoolReplies::error(400, 45, QStringLiteral("This name is already in the class."));
        // A second learner of the same name and initial gets a number after the name.
        int n = 2;
        while (learnerNamed(call, *found, first + QString::number(n), initial)) ++n;
        // With "Ana" and "Ana2" already there under the same initial, the new learner becomes
        // "Ana3". The number is part of the first name from then on and is needed to sign in,
        // which is why the reply returns the name.
        first += QString::number(n);
    }
    SchoolAccount account;
    account.id = call.store().nextId(QStringLiteral("s"));
    // These learners choose no username, so the id takes its place.
    account.username = account.id;
    account.kind = SchoolPeople::student;
    account.profile = {{QStringLiteral("name"), first + QLatin1Char(' ') + initial}, {QStringLiteral("first_name"), first},
                       {QStringLiteral("last_name"), initial}, {QStringLiteral("image_url"), QString()},
                       {QStringLiteral("class_name"), found->value(QStringLiteral("name"))},
                       {QStringLiteral("class_id"), found->value(QStringLiteral("id")).toString().toInt()},
                       {QStringLiteral("grade"), found->value(QStringLiteral("grade"))}, {QStringLiteral("groups"), QJsonArray{}},
                       {QStringLiteral("is_adult"), false}, {QStringLiteral("registration_channel"), QStringLiteral("class_code")}};
    // A class-code learner has no password: a random one nobody knows.
    call.store().addAccount(account, QUuid::createUuid().toString());
    // The account is stored first and listed after, so the class does not name an id that has no
    // account yet. `found` is a copy: the class changes only when it is put back whole below.
    QJsonArray students = found->value(QStringLiteral("students")).toArray();
    students.append(account.id);
    found->insert(QStringLiteral("students"), students);
    call.store().put(QStringLiteral("class"), found->value(QStringLiteral("id")).toString(), found->value(QStringLiteral("teacher")).toString(), {}, *found);
    return json({{QStringLiteral("first_name"), first}, {QStringLiteral("last_name"), initial}}, 201);
}

// Signs a learner in by class code, first name and initial, with no password asked. An account
// that is disabled or inactive is refused as in passwordSignIn.
ServiceReply classSignIn(SchoolCall& call) {
    const std::optional<QJsonObject> found = SchoolPeople::classWithCode(call.store(), call.segment(QStringLiteral("code")));
    if (!found) return SchoolReplies::error(404, 37, QStringLiteral("Class not found."));
    const auto learner = learnerNamed(call, *found, call.text(QStringLiteral("first_name")), call.text(QStringLiteral("last_name")));
    if (!learner) return SchoolReplies::error(400, 31, QStringLiteral("No learner of that name is in the class."));
    if (auto refused = refusal(*learner)) return *refused;
    // A learner of several classes is in the class they signed in through: their profile names it.
    const QJsonValue classId = found->value(QStringLiteral("id")).toString().toInt();
    // Both sides are numbers, as classRegistration stores "class_id" converted too. Comparing with
    // the class's own text id would always find a difference and rewrite the profile at each
    // sign-in.
    if (learner->profile.value(QStringLiteral("class_id")) != classId) {
        QJsonObject profile = learner->profile;
        profile.insert(QStringLiteral("class_id"), classId);
        profile.insert(QStringLiteral("class_name"), found->value(QStringLiteral("name")));
        profile.insert(QStringLiteral("grade"), found->value(QStringLiteral("grade")));
        call.store().updateProfile(learner->id, profile);
    }
    QJsonObject reply = tokenReply(call, *learner);
    // `learner` was read before the update above, but the update leaves the names alone, so they
    // still hold.
    reply.insert(QStringLiteral("first_name"), learner->profile.value(QStringLiteral("first_name")));
    reply.insert(QStringLiteral("last_name"), learner->profile.value(QStringLiteral("last_name")));
    return json(reply);
}

// Answers sign-ins through other services with a clear error, so that a client can tell its user
// what to use instead.
ServiceReply notSimulated(SchoolCall&) {
    return SchoolReplies::error(400, 43, QStringLiteral("Signing in with another service is not simulated: use a password or a class code."));
}

}  // namespace

// Registers the routes. An Open route can be called without a token; the handlers that read
// call.user are all under SignedIn.
void AccountRoutes::addTo(SchoolRouter& router) {
    router.add("POST", SchoolRouter::v1(QStringLiteral("login/")), Access::Open, passwordSignIn);
    router.add("POST", SchoolRouter::v1(QStringLiteral("oauth/login/")), Access::Open, notSimulated);
    router.add("POST", SchoolRouter::v1(QStringLiteral("clever/login/")), Access::Open, notSimulated);
    router.add("POST", SchoolRouter::v1(QStringLiteral("token/")), Access::SignedIn, refreshToken);
    // The lambdas fix the kind of account that belongs to the path, which profile() and
    // updateProfile() compare with the user's own.
    router.add("GET", SchoolRouter::v1(QStringLiteral("instructors/me/")), Access::SignedIn, [](SchoolCall& call) { return profile(call, SchoolPeople::instructor); });
    router.add("GET", SchoolRouter::v1(QStringLiteral("students/me/")), Access::SignedIn, [](SchoolCall& call) { return profile(call, SchoolPeople::student); });
    // Both methods run the same handler, so a POST also changes just the fields it is sent.
    for (const QByteArray& method : {QByteArray("POST"), QByteArray("PATCH")}) {
        router.add(method, SchoolRouter::v1(QStringLiteral("instructors/me/")), Access::SignedIn, [](SchoolCall& call) { return updateProfile(call, SchoolPeople::instructor); });
        router.add(method, SchoolRouter::v1(QStringLiteral("students/me/")), Access::SignedIn, [](SchoolCall& call) { return updateProfile(call, SchoolPeople::student); });
    }
    router.add("POST", SchoolRouter::v1(QStringLiteral("registration/")), Access::Open, adultSignUp);
    router.add("POST", SchoolRouter::v1(QStringLiteral("registration/student/vpc/")), Access::Open, learnerSignUp);
    router.add("GET", SchoolRouter::v1(QStringLiteral("registration/fields/")), Access::Open,
               [](SchoolCall&) { return json({{QStringLiteral("set_email_digest"), true}}); });
    router.add("GET", SchoolRouter::v1(QStringLiteral("registration/age/")), Access::Open, ageCheck);
    router.add("POST", SchoolRouter::v1(QStringLiteral("resend_activation/")), Access::Open, resendActivation);
    router.add("GET", SchoolRouter::v1(QStringLiteral("vpc/request-parent-permission/")), Access::SignedIn, parentPermission);
    router.add("POST", SchoolRouter::v2(QStringLiteral("users/password")), Access::SignedIn, verifyPassword);
    router.add("DELETE", SchoolRouter::v2(QStringLiteral("user")), Access::SignedIn, deleteAccount);
    // <code> is the part of the path that the handlers read with segment("code"); the two names
    // must stay the same.
    router.add("GET", SchoolRouter::v1(QStringLiteral("rurorivad/<code>/")), Access::Open, classDetails);
    router.add("POST", SchoolRouter::v1(QStringLiteral("rurorivad/<code>/registration/")), Access::Open, classRegistration);
    router.add("POST", SchoolRouter::v1(QStringLiteral("rurorivad/<code>/login/")), Access::Open, classSignIn);
}

}  // namespace kuldar
