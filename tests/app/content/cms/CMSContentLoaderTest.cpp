/*
 * Asks the content-pack loader for hosted versions and file addresses against a fake HTTP service,
 * then checks both the answer and the request that was sent. A lookup takes the service address
 * and endpoint tag from the configuration, builds a product, pack and version route, and reads the
 * JSON document returned. The key is taken when the loader is constructed, so tests about it build
 * a new loader or set it directly. Results arrive as futures, from which valueOf takes the answer
 * and failureOf the error. Replies and configuration changes have to be in place before the lookup
 * starts.
 */
#include "tests/app/content/cms/CmsFixture.h"
#include "tests/support/MessageCapture.h"

#include "app/content/cms/CMSVersionDocument.h"

namespace kuldar {
namespace {

using test::FakeReply;

class CMSContentLoaderTest : public test::CmsFixture {};

TEST_F(CMSContentLoaderTest, TheHostedVersionComesFromTheEndpointTagsDocumentWithTheKey) {
    // Signing in first gives the content service a token that could be sent along; without it the
    // missing Authorization header would prove nothing.
    signIn("secret-token");
    EXPECT_EQ(valueOf(loader->getHostedVersionForProduct("quev-app", "animations")), "1.10.0");

    ASSERT_EQ(service.requests().size(), 1);
    const test::RecordedRequest& sent = service.requests().first();
    EXPECT_EQ(sent.method, "GET");
    // The endpoint tag takes the place of the version in the route, which here ends in
    // "/versions/tag".
    EXPECT_EQ(sent.path, documentPath("quev-app", "animations", "tag"));
    EXPECT_EQ(sent.query.toString(), "key=cms");
    // A client of its own: none of the content service's token or cookies.
    EXPECT_EQ(sent.header("Authorization"), std::nullopt);
    EXPECT_EQ(sent.header("Cookie"), std::nullopt);
}

TEST_F(CMSContentLoaderTest, TheFilesOfAVersionAreItsFirstVariantsAssets) {
    const CMSContentLoader::FileAddresses files = valueOf(loader->getFileURLForProduct("quev-app", "animations", "1.10.0"));
    EXPECT_EQ(files.value(CMSVersionDocument::mainKey), QUrl(at("files/animations-1.10.0.json")));
    EXPECT_EQ(files.value(CMSVersionDocument::metadataKey), QUrl(at("files/animations-1.10.0-metadata.json")));
    EXPECT_EQ(files.size(), 2);
    // Here the route names the version asked for, not the endpoint tag.
    EXPECT_EQ(service.requests().first().path, documentPath("quev-app", "animations", "1.10.0"));
}

TEST_F(CMSContentLoaderTest, TheKeyIsReadOnceAndTheEndpointTagAtEveryLookup) {
    // The loader was built in SetUp, when the key was "cms". Changing key and tag together
    // separates the two: the request below goes to "next" but still carries "key=cms".
    std::optional<ConfigModel> changed = config->configModel();
    changed->kuldarCMSKey = "another";
    changed->kuldarCMSEndpointTag = "next";
    config->setConfigModel(changed);
    service.script("GET", documentPath("quev-app", "animations", "next"), FakeReply::json(QJsonObject{{"versions", QJsonArray{"3.0"}}}));

    EXPECT_EQ(valueOf(loader->getHostedVersionForProduct("quev-app", "animations")), "3.0");
    EXPECT_EQ(service.requests().first().query.toString(), "key=cms");
    EXPECT_EQ(service.requests().first().path, documentPath("quev-app", "animations", "next"));
}

TEST_F(CMSContentLoaderTest, WithoutAKeyTheRequestHasNoQuery) {
    std::optional<ConfigModel> keyless = config->configModel();
    keyless->kuldarCMSKey = "";
    config->setConfigModel(keyless);
    // The fixture's loader already holds its key, so a second one is built from the changed
    // configuration. An empty key counts as none, and the query is left out entirely instead of
    // being sent as "key=".
    CMSContentLoader withoutKey(*config, downloads.path());
    EXPECT_EQ(withoutKey.cmsKey(), std::nullopt);
    service.script("GET", documentPath("quev-app", "animations", "tag"), FakeReply::json(QJsonObject{{"versions", QJsonArray{"1"}}}));

    EXPECT_EQ(valueOf(withoutKey.getHostedVersionForProduct("quev-app", "animations")), "1");
    EXPECT_TRUE(service.requests().first().query.isEmpty());
}

// A well-formed document that lacks the expected list is an answer, not a failure: no version in
// the first case and an empty map in the second.
TEST_F(CMSContentLoaderTest, DocumentsWithoutVersionsOrAssetsAnswerNothing) {
    service.script("GET", documentPath("p", "q", "tag"), FakeReply::json(QJsonObject{{"variants", QJsonArray{}}}));
    EXPECT_EQ(valueOf(loader->getHostedVersionForProduct("p", "q")), std::nullopt);
    service.script("GET", documentPath("p", "q", "1.0"), FakeReply::json(QJsonObject{{"versions", QJsonArray{"1.0"}}}));
    EXPECT_TRUE(valueOf(loader->getFileURLForProduct("p", "q", "1.0")).isEmpty());
}

TEST_F(CMSContentLoaderTest, FailuresArePassedOnAsTheHttpClientGivesThem) {
    // A status reply and a transport or parsing problem come in different error domains, so
    // callers can tell a 404 from an unreadable body.
    std::optional<Error> missing = failureOf(loader->getHostedVersionForProduct("no-such-product", "animations"));
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->domain(), HttpClient::statusDomain);
    EXPECT_EQ(missing->code(), 404);

    // Cut-off JSON, an array where an object is expected, and HTML sent with status 200 all have
    // to end in the same parse error.
    const FakeReply unreadable[] = {FakeReply::jsonText("{\"versions\": [1.0"), FakeReply::jsonText("[\"1.0\"]"),
                                    FakeReply::raw(200, "text/html", "<html></html>")};
    for (const FakeReply& reply : unreadable) {
        service.script("GET", documentPath("p", "q", "tag"), reply);
        const std::optional<Error> error = failureOf(loader->getHostedVersionForProduct("p", "q"));
        ASSERT_TRUE(error) << reply.body.toStdString();
        EXPECT_EQ(error->domain(), HttpClient::errorDomain);
        EXPECT_EQ(error->code(), HttpClient::CannotParseResponse);
    }

    service.script("GET", documentPath("p", "q", "1.0"), FakeReply::dropConnection());
    const std::optional<Error> dropped = failureOf(loader->getFileURLForProduct("p", "q", "1.0"));
    ASSERT_TRUE(dropped);
    EXPECT_EQ(dropped->domain(), HttpClient::errorDomain);
}

TEST_F(CMSContentLoaderTest, NamesStayOneSegmentOfTheRoute) {
    // Unknown to the fake: a 404, but the request shows how it went out.
    failureOf(loader->getFileURLForProduct("a/b", "q?x=1", "1.0#z"));
    ASSERT_EQ(service.requests().size(), 1);
    // The encoded path is split, because in the decoded one the slash of "a/b" would look like a
    // further segment.
    const QStringList segments = service.requests().first().encodedPath.split('/');
    // A path of plain names splits into nine parts, the first empty because of the leading slash:
    // "", api, v1, products, p, content_packs, q, versions, v. The names therefore sit at 4, 6 and
    // 8.
    EXPECT_EQ(segments.size(), documentPath("p", "q", "v").split('/').size()) << service.requests().first().encodedPath.toStdString();
    EXPECT_EQ(QUrl::fromPercentEncoding(segments.at(4).toUtf8()), "a/b");
    EXPECT_EQ(QUrl::fromPercentEncoding(segments.at(6).toUtf8()), "q?x=1");
    EXPECT_EQ(QUrl::fromPercentEncoding(segments.at(8).toUtf8()), "1.0#z");
    // The "?" inside the pack name must not start a query of its own, nor the "#" of the version
    // cut the key off.
    EXPECT_EQ(service.requests().first().query.toString(), "key=cms");

    // Percent-encoding cannot help these: "." and ".." are path steps that URL handling may fold
    // away, and an empty name leaves an empty segment. They are refused before a request is made.
    for (const QString& name : {QString(".."), QString("."), QString()}) {
        const std::optional<Error> refused = failureOf(loader->getFileURLForProduct("p", "q", name));
        ASSERT_TRUE(refused) << name.toStdString();
        EXPECT_EQ(refused->domain(), CMSContentLoader::errorDomain);
        EXPECT_EQ(refused->code(), CMSContentLoader::InvalidAddress);
    }
    EXPECT_EQ(service.requests().size(), 1) << "nothing sent for a name that is no segment";
}

TEST_F(CMSContentLoaderTest, WithoutAServiceInTheConfigurationNothingIsSent) {
    std::optional<ConfigModel> without = config->configModel();
    // First the configuration exists but has an empty service address; further down there is no
    // configuration at all. Both must give the same error code, on either kind of lookup.
    without->kuldarCMSURL.clear();
    config->setConfigModel(without);
    for (QFuture<std::optional<QString>> lookup : {loader->getHostedVersionForProduct("quev-app", "animations")}) {
        const std::optional<Error> error = failureOf(lookup);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->code(), CMSContentLoader::NotConfigured);
    }
    config->setConfigModel(std::nullopt);
    EXPECT_EQ(failureOf(loader->getFileURLForProduct("quev-app", "animations", "1.10.0"))->code(), CMSContentLoader::NotConfigured);
    EXPECT_TRUE(service.requests().isEmpty());
}

// The key travels in the query only: neither the errors passed on nor the log name it.
TEST_F(CMSContentLoaderTest, TheKeyIsNeverLoggedNorInAnError) {
    // A distinctive text, so that finding "sekrit" in a message can come from nothing but the key.
    loader->setCmsKey("sekrit-key-42");
    // Has to exist before the lookups, so that what they log is captured.
    test::MessageCapture log;
    std::optional<Error> refused = failureOf(loader->getHostedVersionForProduct("quev-app", "animations"));
    service.script("GET", documentPath("p", "q", "tag"), FakeReply::dropConnection());
    std::optional<Error> dropped = failureOf(loader->getHostedVersionForProduct("p", "q"));
    ASSERT_TRUE(refused && dropped);
    // Shows that the key really went out; otherwise the searches below would pass without testing
    // anything.
    EXPECT_EQ(service.requests().first().query.toString(), "key=sekrit-key-42");
    for (const Error& error : {*refused, *dropped}) {
        EXPECT_FALSE(QString(error.what()).contains("sekrit")) << error.what();
        EXPECT_FALSE(error.failureReason().contains("sekrit"));
    }
    for (const QString& line : log.messages()) EXPECT_FALSE(line.contains("sekrit")) << line.toStdString();
}

}  // namespace
}  // namespace kuldar
