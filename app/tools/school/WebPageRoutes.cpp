#include "app/tools/school/WebPageRoutes.h"

#include "app/tools/school/SchoolCall.h"
#include "app/tools/school/SchoolPrograms.h"
#include "app/tools/school/SchoolRouter.h"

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

SchoolRouter::Handler titled(const QString& title, const QString& text) {
    return [title, text](SchoolCall&) { return page(title, text); };
}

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
    if (path == QLatin1String("terms")) return page(QStringLiteral("Terms of Use"), QStringLiteral("The terms of use of the application."));
    if (path == QLatin1String("privacy")) return page(QStringLiteral("Privacy Policy"), QStringLiteral("How the application keeps your data."));
    if (path == QLatin1String("child-policy"))
        return page(QStringLiteral("Quev Privacy Policy"), QStringLiteral("How the application keeps the data of children."));
    return page(QStringLiteral("Not in the simulated school"), QStringLiteral("The page %1 of %2 is on the internet.")
                                                                    .arg(path, call.segment(QStringLiteral("host"))), 404);
}

}  // namespace

void WebPageRoutes::addTo(SchoolRouter& router) {
    router.add("GET", QStringLiteral("/account/sign_up/"), Access::Open,
               titled(QStringLiteral("Sign up"), QStringLiteral("Make an account for a teacher or a parent.")));
    router.add("GET", QStringLiteral("/account/forgot_password/"), Access::Open,
               titled(QStringLiteral("Forgot password"), QStringLiteral("Enter your e-mail address to get a link for a new password.")));
    router.add("GET", QStringLiteral("/user_settings"), Access::Open,
               titled(QStringLiteral("Profile settings"), QStringLiteral("Your account's settings.")));
    router.add("GET", QStringLiteral("/user_settings/profile"), Access::Open,
               titled(QStringLiteral("Profile"), QStringLiteral("Your name, your picture and what others see of you.")));
    router.add("GET", QStringLiteral("/family"), Access::Open,
               titled(QStringLiteral("Family"), QStringLiteral("Your classes, or your children's accounts.")));
    router.add("GET", QStringLiteral("/vorins/category"), Access::Open,
               titled(QStringLiteral("Activities"), QStringLiteral("The activities by category.")));
    router.add("GET", QStringLiteral("/remixes/<id>"), Access::Open, sharedProgram);
    router.add("GET", QStringLiteral("/site/<host>/<page>"), Access::Open, sitePage);
}

}  // namespace kuldar
