#include "app/tools/school/SchoolUrlOpener.h"
#include "tests/app/tools/school/SchoolFixture.h"

#include <QRegularExpression>

namespace kuldar::test {
namespace {

class SchoolWebPagesTest : public SchoolFixture {
protected:
    QString titleOf(const QString& path) {
        const SchoolAnswer page = send("GET", path);
        const QRegularExpressionMatch title = QRegularExpression("<title>(.*)</title>").match(QString::fromUtf8(page.body));
        // Status and title are joined, as in "200 Family", so one comparison covers both. A page
        // without a title gives the status and a trailing space.
        return QStringLiteral("%1 %2").arg(page.status).arg(title.captured(1));
    }
};

// The links the application opens on the service's web site show what they are for.
TEST_F(SchoolWebPagesTest, EachLinkOfTheServicesSiteOpensAPageTitledByItsPurpose) {
    const struct {
        const char* path;
        const char* title;
    } pages[] = {
        {"/account/sign_up/", "200 Sign up"},
        {"/account/forgot_password/", "200 Forgot password"},
        {"/user_settings", "200 Profile settings"},
        {"/user_settings/profile", "200 Profile"},
        {"/family", "200 Family"},
        {"/help/activate-account", "200 Activating an account"},
        {"/remixes/310/", "200 Shared program: Shared spiral"},
        {"/remixes/sample-1", "200 Shared program: Hello Robot"},
        {"/remixes/301/", "404 Program not found"},  // Ana's, not shared
        {"/site/www.example.org/terms", "200 Terms of Use"},
        {"/site/www.example.org/privacy", "200 Privacy Policy"},
        {"/site/edu.example.org/child-policy", "200 Quev Privacy Policy"},
        {"/site/help.example.org/article-connection", "404 Not in the simulated school"},
    };
    for (const auto& page : pages) EXPECT_EQ(titleOf(page.path), page.title) << page.path;
}

// Links to the maker's sites go to the school's pages; every other link goes on as it is.
TEST_F(SchoolWebPagesTest, TheSchoolsOpenerSendsTheMakersSitesToTheSchool) {
    struct Seen : UrlOpener {
        // Records the address instead of opening a browser, and answers true so that open() has a
        // success to pass on.
        bool open(const QUrl& url) override {
            opened = url;
            return true;
        }
        QUrl opened;
    } next;
    // The list of hosts comes from a function and holds an empty entry, which must not make links
    // such as "mailto:", which have no host, count as the maker's.
    SchoolUrlOpener opener(school->baseUrl(), [] { return QStringList{"www.example.org", "", "help.example.org"}; }, next);
    ASSERT_TRUE(opener.open(QUrl("https://www.example.org/terms")));
    EXPECT_EQ(next.opened, QUrl(school->baseUrl() + "site/www.example.org/terms"));
    EXPECT_EQ(titleOf(next.opened.path()), "200 Terms of Use");
    EXPECT_EQ(opener.resolved(QUrl("https://www.example.org/terms")), next.opened);
    // The host matches whatever its case. In the path, the inner slash becomes a hyphen and the
    // last one is dropped: "article/abc-connection/" turns into "article-abc-connection".
    EXPECT_EQ(opener.rewritten(QUrl("https://HELP.example.org/article/abc-connection/")),
              QUrl(school->baseUrl() + "site/help.example.org/article-abc-connection"));
    // The last address merely begins with a listed host, so comparing beginnings would wrongly
    // rewrite it.
    for (const char* elsewhere : {"https://other.example.org/terms", "mailto:someone@example.org", "https://www.example.org.evil.example/x"})
        EXPECT_EQ(opener.rewritten(QUrl(elsewhere)), QUrl(elsewhere)) << elsewhere;
}

}  // namespace
}  // namespace kuldar::test
