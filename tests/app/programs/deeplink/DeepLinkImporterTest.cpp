// The pending deep link: what a link names, and loading it through the fake content service, with
// short links followed on a loopback server that redirects.
#include "app/content/records/ProgramModel.h"
#include "app/content/remote/ServerContentRequests.h"
#include "app/platform/Futures.h"
#include "app/programs/deeplink/DeepLinkImporter.h"
#include "app/programs/deeplink/DeepLinkPath.h"
#include "app/programs/deeplink/LinkFollower.h"
#include "tests/app/content/service/ServiceFixture.h"
#include "tests/support/RedirectServer.h"

namespace kuldar::test {
namespace {

// Runs one importer through a table of links and checks the kind and identifier it settles on.
// Only parsing is tested, so nothing is requested from a service.
TEST(DeepLinkImporter, ClassifiesProgramActivityAndShortLinks) {
    // A row of type None also means that parseDeepLink() returns false and the identifier is
    // empty.
    struct Case {
        const char* url;
        DeepLinkImporter::ContentType type;
        const char* identifier;
    };
    // The words after a number are dropped: "1234-drive-a-square" gives "1234". For "12-34" the
    // scheme decides: https keeps it whole, the application's own scheme stops at "12". An
    // activity needs a segment between "vorins" and its number, so "/vorins/77" is nothing. The
    // short-link host wins over the path: "/remixes/12" there is a redirect, with the whole
    // address as identifier and the host in lower case, as QUrl writes it.
    const Case cases[] = {
        {"https://www.example.org/remixes/1234-drive-a-square", DeepLinkImporter::Program, "1234"},
        {"kuldar-quev://www.example.org/remixes/1234-drive-a-square", DeepLinkImporter::Program, "1234"},
        {"https://www.example.org/remixes/123-dance", DeepLinkImporter::Program, "123"},
        {"kuldar-quev://open/remixes/123-dance", DeepLinkImporter::Program, "123"},
        {"https://www.example.org/remixes/12-34", DeepLinkImporter::Program, "12-34"},
        {"kuldar-quev://www.example.org/remixes/12-34", DeepLinkImporter::Program, "12"},
        {"kuldar-quev://www.example.org/vorins/drive/i2f-4rst-steps", DeepLinkImporter::Activity, "2"},
        {"https://www.example.org/vorins/maze/77", DeepLinkImporter::Activity, "77"},
        {"https://www.example.org/remixes/1234/", DeepLinkImporter::None, ""},
        {"https://www.example.org/vorins/77", DeepLinkImporter::None, ""},
        {"https://www.example.org/remixes/square", DeepLinkImporter::None, ""},
        {"file:///tmp/remixes/12.lab", DeepLinkImporter::None, ""},
        // Whatever would change the request's path stays out of it.
        {"https://www.example.org/remixes/12%2F..%2F34", DeepLinkImporter::None, ""},
        {"https://www.example.org/remixes/1%3F2", DeepLinkImporter::None, ""},
        {"https://www.example.org/remixes/1.2", DeepLinkImporter::None, ""},
        {"https://go.example.org/aBc12", DeepLinkImporter::Redirect, "https://go.example.org/aBc12"},
        {"https://GO.example.org/remixes/12", DeepLinkImporter::Redirect, "https://go.example.org/remixes/12"},
    };
    // The first two services stay empty because this test never gets as far as loading a link;
    // parsing needs just the short-link host.
    DeepLinkImporter importer({{}, {}, [] { return QStringLiteral("go.example.org"); }});
    // The importer is shared by all rows, so every parse has to replace what the last one left.
    // The refused "/remixes/1234/" comes right after activity "77" and must not keep that
    // identifier.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(importer.parseDeepLink(QUrl(c.url)), c.type != DeepLinkImporter::None);
        EXPECT_EQ(importer.contentType(), c.type);
        EXPECT_EQ(importer.hasDeepLink(), c.type != DeepLinkImporter::None);
        EXPECT_EQ(importer.contentIdentifier(), c.identifier);
    }
    // A link is made pending first, so that clearing has something to remove; loadDeepLink() then
    // returns an empty optional instead of a future.
    importer.parseDeepLink(QUrl("https://www.example.org/remixes/5"));
    importer.clearContentDeepLink();
    EXPECT_FALSE(importer.hasDeepLink());
    EXPECT_FALSE(importer.loadDeepLink()) << "nothing pending loads nothing";
}

// Kept outside the test because a Qt message handler is a plain function and cannot capture a
// local list.
QStringList loggedWarnings;
// Keeps warnings only; other messages are dropped while this handler is installed.
void recordWarning(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtWarningMsg) loggedWarnings << message;
}

// Links nobody meant to send take the same steps and no more: an identifier ends up bounded and
// made of what a request path may hold, or the link is refused and the log says why (the screen
// shows nothing of it).
TEST(DeepLinkImporter, OddLinksTakeTheSameStepsAndRefusedOnesAreLogged) {
    const QString huge = QString(10000, QLatin1Char('9'));
    // What must remain of the 10000 nines above: the first maximumIdentifierLength of them. An
    // overlong number is shortened, not refused.
    const QString cut = QString(DeepLinkPath::maximumIdentifierLength, QLatin1Char('9'));
    struct Case {
        QString url;
        DeepLinkImporter::ContentType type;
        QString identifier;
        // Null for an accepted link, which must log nothing; otherwise a piece of text the warning
        // has to contain.
        const char* reason;
    };
    // Escapes count as what they decode to: "1%2F2" is "1/2" and fails on its slash, while
    // "%2E%2E" is two dots and has no digit at all. Full-width digits are refused as well. A
    // hyphen in front is skipped, so "-12-34" under the application's scheme gives "12". A segment
    // too many, as in "/remixes/12/34", makes the path neither a program nor an activity, and a
    // trailing slash leaves a last segment with no digit.
    const Case cases[] = {
        {"", DeepLinkImporter::None, "", "no digit"},
        {"https://www.example.org/remixes/", DeepLinkImporter::None, "", "no digit"},
        {"https://www.example.org/remixes/-1", DeepLinkImporter::Program, "1", nullptr},
        {"kuldar-quev://open/remixes/-12-34", DeepLinkImporter::Program, "12", nullptr},
        {"https://www.example.org/remixes/" + huge, DeepLinkImporter::Program, cut, nullptr},
        {"https://www.example.org/vorins/maze/" + huge + "-x", DeepLinkImporter::Activity, cut, nullptr},
        {"https://www.example.org/remixes/" + QString(40, QLatin1Char('1')) + "-2", DeepLinkImporter::Program,
         QString(DeepLinkPath::maximumIdentifierLength, QLatin1Char('1')), nullptr},
        {"https://www.example.org/remixes/1%2F2", DeepLinkImporter::None, "", "letters, digits"},
        {"https://www.example.org/remixes/%2E%2E", DeepLinkImporter::None, "", "no digit"},
        {"https://www.example.org/remixes/7%2E%2E%2F8", DeepLinkImporter::None, "", "letters, digits"},
        {"https://www.example.org/remixes/1%002", DeepLinkImporter::None, "", "letters, digits"},
        {QString::fromUtf8("https://www.example.org/remixes/\uFF11\uFF12"), DeepLinkImporter::None, "", "letters, digits"},
        {"https://www.example.org/remixes/12/34", DeepLinkImporter::None, "", "neither"},
        {"https://www.example.org/api/remixes/12", DeepLinkImporter::None, "", "neither"},
        {"https://www.example.org/vorins/a/b/12", DeepLinkImporter::None, "", "neither"},
        {"https://www.example.org/remixes/12/", DeepLinkImporter::None, "", "no digit"},
        {"https://elsewhere.example.com/remixes/12", DeepLinkImporter::Program, "12", nullptr},
        {"file:///home/ada/remixes/12.lab", DeepLinkImporter::None, "", "neither"},
    };
    DeepLinkImporter importer({{}, {}, [] { return QStringLiteral("go.example.org"); }});
    // The handler is global to the process, so the one replaced here is kept and put back after
    // the loop.
    const QtMessageHandler previous = qInstallMessageHandler(recordWarning);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url.left(80).toStdString());
        // Emptied for each row, so the count below belongs to this link alone.
        loggedWarnings.clear();
        EXPECT_EQ(importer.parseDeepLink(QUrl(c.url)), c.type != DeepLinkImporter::None);
        EXPECT_EQ(importer.contentType(), c.type);
        EXPECT_EQ(importer.contentIdentifier(), c.identifier);
        if (!c.reason) {
            EXPECT_TRUE(loggedWarnings.isEmpty()) << loggedWarnings.join('\n').toStdString();
            continue;
        }
        ASSERT_EQ(loggedWarnings.size(), 1);
        EXPECT_TRUE(loggedWarnings[0].startsWith("Deep link refused")) << loggedWarnings[0].toStdString();
        EXPECT_TRUE(loggedWarnings[0].contains(c.reason)) << loggedWarnings[0].toStdString();
        EXPECT_LT(loggedWarnings[0].size(), 400) << "a long link is cut in the log too";
    }
    qInstallMessageHandler(previous);
}

// The importer over the fake content service (a signed-in user), the short-link host "localhost"
// served by a redirecting server, and activities loaded by a recording loader.
class DeepLinkLoading : public ServiceFixture {
protected:
    // The base fixture is set up first, as the requests are built on its server. The importer
    // comes last, once the requests are installed and the user is signed in.
    void SetUp() override {
        ServiceFixture::SetUp();
        requests = std::make_unique<ServerContentRequests>(*server);
        ContentRequests::install(requests.get());
        signIn("secret-token");
        // Starts from the services the application itself uses and replaces just two, so a program
        // link still goes through the installed requests to the fake server.
        DeepLinkImporter::Services services = DeepLinkImporter::applicationServices();
        // Notes the identifier and answers at once, so activity links send no request and a test
        // can check which one was asked for.
        services.loadActivity = [this](const QString& identifier) {
            activities.append(identifier);
            return Futures::ready(DeepLinkTarget{DeepLinkTarget::Kind::Activity, identifier, {}});
        };
        // Short links are told apart by host name alone. The redirect server is reached as
        // "localhost" for short links and under its other name for the pages they lead to, so one
        // server plays both parts.
        services.deepLinkHost = [] { return QStringLiteral("localhost"); };
        importer = std::make_unique<DeepLinkImporter>(services);
    }
    // Takes things down in reverse order: the importer goes before the requests it may use, and
    // the installed pointer is cleared before the object behind it is destroyed.
    void TearDown() override {
        importer.reset();
        ContentRequests::install(nullptr);
        requests.reset();
        ServiceFixture::TearDown();
    }
    // Parses a link, starts loading it and waits for the target. The pending link must be gone as
    // soon as loading starts, before the result is in. For links that end in a target; a test that
    // expects an error calls the importer itself.
    DeepLinkTarget load(const QUrl& url) {
        EXPECT_TRUE(importer->parseDeepLink(url));
        std::optional<QFuture<DeepLinkTarget>> loading = importer->loadDeepLink();
        EXPECT_FALSE(importer->hasDeepLink()) << "cleared before it loads";
        return loading ? valueOf(*loading) : DeepLinkTarget{};
    }
    QUrl shortLink(const QByteArray& path) const { return redirects.url(QString::fromLatin1(path), QStringLiteral("localhost")); }

    std::unique_ptr<ServerContentRequests> requests;
    std::unique_ptr<DeepLinkImporter> importer;
    RedirectServer redirects;
    QStringList activities;
};

// "7-square-dance" comes down to identifier 7 and exactly one request. A second loadDeepLink()
// finds nothing pending, so the same link cannot open twice.
TEST_F(DeepLinkLoading, AProgramLinkOpensTheProgramsDetailsOnce) {
    const DeepLinkTarget target = load(QUrl("kuldar-quev://open/remixes/7-square-dance"));
    ASSERT_EQ(target.kind, DeepLinkTarget::Kind::Program);
    ASSERT_TRUE(target.model.canConvert<ProgramModelPtr>());
    EXPECT_EQ(target.model.value<ProgramModelPtr>()->title(), "Square dance");
    EXPECT_EQ(sent(), QStringList{"GET /api/v1/remixes/7/"});
    EXPECT_FALSE(importer->loadDeepLink());

    // A media post has no program to open; a program the service does not show is an error.
    EXPECT_EQ(load(QUrl("https://www.example.org/remixes/8")).kind, DeepLinkTarget::Kind::Other);
    // Done without load(), which waits for a value, because here the future has to fail.
    ASSERT_TRUE(importer->parseDeepLink(QUrl("https://www.example.org/remixes/404")));
    const std::optional<Error> error = failureOf(*importer->loadDeepLink());
    ASSERT_TRUE(error);
    EXPECT_EQ(error->message(), "This program is not public and is only accessible to the author.");
}

// The fixture's loader supplies the Activity kind, so the recorded "77" is the real check: the
// words after the number were cut before the loader was called.
TEST_F(DeepLinkLoading, AnActivityLinkLoadsTheActivityByItsIdentifier) {
    EXPECT_EQ(load(QUrl("https://www.example.org/vorins/maze/77-find-the-way")).kind, DeepLinkTarget::Kind::Activity);
    EXPECT_EQ(activities, QStringList{"77"});
}

// Covers short links that end at a program or an activity, then those that end at neither and are
// handed back as a plain address to open.
TEST_F(DeepLinkLoading, AShortLinkIsFollowedToWhereItLeads) {
    // The product's pages are on the same server under its other name.
    for (const QByteArray page : {"/remixes/7", "/vorins/space/31", "/about"}) redirects.answers[page] = {200, {}, false};
    // Two hops with different status codes: 301 to "/s/hop", then 307 to "/remixes/7", which is
    // then read as a link to program 7. The first hop already leaves the short-link host, so the
    // walk goes on for as long as it is redirected.
    redirects.redirect("/s/program", redirects.url("/s/hop"), 301);
    redirects.redirect("/s/hop", redirects.url("/remixes/7"), 307);
    redirects.redirect("/s/activity", redirects.url("/vorins/space/31"));
    redirects.redirect("/s/page", redirects.url("/about"));
    // Ends at the same page as "/s/page" but under the short-link host, where the address would
    // count as a short link again; it is handed back, not followed anew.
    redirects.redirect("/s/home", shortLink("/about"));
    // These two point at each other, so only the limit on redirects ends the walk.
    redirects.redirect("/s/loop", shortLink("/s/loop-back"));
    redirects.redirect("/s/loop-back", shortLink("/s/loop"));
    redirects.answers["/s/gone"] = {0, {}, true};
    redirects.redirect("/s/file", QUrl("file:///etc/passwd"));

    const DeepLinkTarget followed = load(shortLink("/s/program"));
    ASSERT_EQ(followed.kind, DeepLinkTarget::Kind::Program);
    EXPECT_EQ(followed.model.value<ProgramModelPtr>()->title(), "Square dance");
    EXPECT_EQ(load(shortLink("/s/activity")).kind, DeepLinkTarget::Kind::Activity);
    EXPECT_EQ(activities, QStringList{"31"});
    struct Case {
        const char* path;
        const char* why;
    };
    // Nothing is set up for "/s/missing", which is how it comes to be answered with 404.
    const Case handedBack[] = {{"/s/page", "a page that is no link"},    {"/s/home", "still on the short-link host"},
                               {"/s/loop", "redirects without end"},     {"/s/gone", "no answer"},
                               {"/s/missing", "an answer of 404"},       {"/s/file", "a redirect to a file"}};
    for (const Case& c : handedBack) {
        SCOPED_TRACE(c.why);
        const DeepLinkTarget target = load(shortLink(c.path));
        EXPECT_EQ(target.kind, DeepLinkTarget::Kind::Url);
        // The address handed back is the short link as it was opened, not the place where the walk
        // stopped.
        EXPECT_EQ(target.url, shortLink(c.path));
    }
    // Both halves of the loop start with "/s/loop", so this counts every request of that walk: the
    // first one and one for each redirect allowed, hence the 1 added below.
    int loopRequests = 0;
    for (const RedirectServer::Request& request : redirects.requests) {
        // HEAD asks for the status and headers without the page itself, which is enough to learn
        // where a link leads.
        EXPECT_EQ(request.method, "HEAD");
        EXPECT_FALSE(request.headers.contains("authorization")) << "the user's token stays with the content service";
        EXPECT_FALSE(request.headers.contains("cookie"));
        if (request.path.startsWith("/s/loop")) ++loopRequests;
    }
    EXPECT_EQ(loopRequests, 1 + LinkFollower::maximumRedirects);
}

// Uses the follower directly, without an importer. "/qr" leads to "/qr-hop", whose redirect target
// is on the wanted host, so the walk ends there and returns that target.
TEST_F(DeepLinkLoading, AWalkStopsAtTheFirstRedirectItWantsWithoutAskingThere) {
    redirects.redirect("/qr", redirects.url("/qr-hop"));
    redirects.redirect("/qr-hop", QUrl("https://www.example.org/remixes/9"));
    LinkFollower::Walk walk;
    walk.method = "GET";
    walk.url = redirects.url("/qr");
    walk.headers = {{"Accept", "application/json"}};
    // Asked about the targets of redirects: "/qr-hop" is on another host and is followed, the next
    // target matches.
    walk.stopAt = [](const QUrl& target) { return target.host() == "www.example.org"; };
    const LinkFollower::End end = valueOf(LinkFollower::follow(walk));
    EXPECT_TRUE(end.stoppedAtRedirect);
    EXPECT_EQ(end.url, QUrl("https://www.example.org/remixes/9"));
    // One request each for "/qr" and "/qr-hop"; a third would mean the wanted address had been
    // contacted. The assertion also guards the index below.
    ASSERT_EQ(redirects.requests.size(), 2);
    // Sent as "Accept" but looked up in lower case, which is how the server keeps header names;
    // the checks for "authorization" and "cookie" above rely on the same.
    EXPECT_TRUE(redirects.requests[0].headers.contains("accept: application/json"));

    // The same walk with only its address changed: a scheme the follower does not take ends in an
    // error of its own domain, not in an End.
    walk.url = QUrl("ftp://127.0.0.1/qr");
    const std::optional<Error> error = failureOf(LinkFollower::follow(walk));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->domain(), LinkFollower::errorDomain);
}

}  // namespace
}  // namespace kuldar::test
