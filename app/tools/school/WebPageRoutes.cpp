#include "app/tools/school/WebPageRoutes.h"

#include "app/tools/school/SchoolCall.h"
#include "app/tools/school/SchoolPrograms.h"
#include "app/tools/school/SchoolRouter.h"
#include "app/tools/school/SimulatedSchool.h"

namespace kuldar {

namespace {

using Access = SchoolRouter::Access;

ServiceReply page(const QString& title, const QString& text, int status = 200) {
    const QString html = QStringLiteral(
                             "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>%1</title></head>\n"
                             "<body style=\"font-family: sans-serif; margin: 3em\"><h1>%1</h1><p>%2</p>\n"
                             "<p><small>A page of the simulated school: the service's web site is not simulated beyond it.</small></p>"
                             "</body></html>\n")
                             .arg(title.toHtmlEscaped(), text.toHtmlEscaped());
    return ServiceReply::raw(status, "text/html; charset=utf-8", html.toUtf8());
}

struct Page {
    const char* path;
    const char* title;
    const char* text;
};

// The service's own pages the application links to, by their paths.
const Page servicePages[] = {
    {"/account/sign_up/", "Sign up", "Make an account for a teacher or a parent."},
    {"/account/forgot_password/", "Forgot password", "Enter your e-mail address to get a link for a new password."},
    {"/user_settings", "Profile settings", "Your account's settings."},
    {"/user_settings/profile", "Profile", "Your name, your picture and what others see of you."},
    {"/family", "Family", "Your classes, or your children's accounts."},
    {"/vorins/category", "Activities", "The activities by category."},
};

// The maker's sites' pages the application links to, by their names.
const Page sitePages[] = {
    {"terms", "Terms of Use", "The terms of use of the application."},
    {"privacy", "Privacy Policy", "How the application keeps your data."},
    {"child-policy", "Quev Privacy Policy", "How the application keeps the data of children."},
};

ServiceReply page(const Page& shown) { return page(QString::fromUtf8(shown.title), QString::fromUtf8(shown.text)); }

// The preview a shared link opens: a sample's or a public program's title; nothing of a program
// that is not shared.
ServiceReply sharedProgram(SchoolCall& call) {
    const QString id = call.segment(QStringLiteral("id"));
    std::optional<QJsonObject> program = call.store().get(SchoolPrograms::sampleKind, id);
    if (!program) {
        program = call.store().get(SchoolPrograms::kind, id);
        if (program && !program->value(QStringLiteral("public")).toBool()) program.reset();
    }
    if (!program) return page(QStringLiteral("Program not found"), QStringLiteral("This program is not shared."), 404);
    return page(QStringLiteral("Shared program: %1").arg(program->value(QStringLiteral("title")).toString()),
                program->value(QStringLiteral("description")).toString());
}

// The maker's sites (SchoolUrlOpener sends their links here): the legal pages, and a plain
// answer for the rest.
ServiceReply sitePage(SchoolCall& call) {
    const QString path = call.segment(QStringLiteral("page"));
    for (const Page& known : sitePages)
        if (path == QLatin1String(known.path)) return page(known);
    return page(QStringLiteral("Not in the simulated school"), QStringLiteral("The page %1 of %2 is on the internet.")
                                                                    .arg(path, call.segment(QStringLiteral("host"))), 404);
}

// Where the sign-up's "You're Almost Done" sends a user whose activation e-mail never came: the
// school sends none, and says how its accounts are activated instead.
ServiceReply activationHelp(SchoolCall& call) {
    return page(QStringLiteral("Activating an account"),
                QStringLiteral("The simulated school sends no e-mail. A new account is activated with "
                               "curl -X POST %1school/activate/<user name>/ and can then sign in; a learner's account "
                               "is activated the same way, in place of the parent's e-mail.")
                    .arg(call.school.baseUrl()));
}

}  // namespace

void WebPageRoutes::addTo(SchoolRouter& router) {
    router.add("GET", QStringLiteral("/help/activate-account"), Access::Open, activationHelp);
    for (const Page& known : servicePages)
        router.add("GET", QString::fromUtf8(known.path), Access::Open, [&known](SchoolCall&) { return page(known); });
    router.add("GET", QStringLiteral("/remixes/<id>"), Access::Open, sharedProgram);
    router.add("GET", QStringLiteral("/site/<host>/<page>"), Access::Open, sitePage);
}

}  // namespace kuldar
