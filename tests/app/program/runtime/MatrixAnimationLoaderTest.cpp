// The LED-matrix animation library over the content-pack client and a loopback stand-in for the
// content-pack service: what is downloaded, read and remembered for each cached state, and what a
// failed download or an unreachable service leaves.
#include "app/content/cms/CMSContentLoader.h"
#include "app/platform/Error.h"
#include "app/platform/UserDefaults.h"
#include "app/program/runtime/MatrixAnimationLoader.h"
#include "app/foundation/config/ConfigManager.h"
#include "link/platform/ManualQueue.h"
#include "tests/app/foundation/config/ConfigFixture.h"
#include "tests/support/MessageCapture.h"
#include "tests/support/SpinUntil.h"
#include "tests/support/content/FakeContentService.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>

namespace kuldar::test {
namespace {

class MatrixAnimationLoaderTest : public ConfigFixture {
protected:
    void SetUp() override
    {
        ConfigFixture::SetUp();
        MainQueue::install(&queue);
        ASSERT_GT(service.listen(), 0);
        QJsonObject entry = entryFor(QStringLiteral("Production"), service.baseUrl());
        entry[QStringLiteral("kuldarCMSURL")] = service.baseUrl();
        writeShippedList({{QStringLiteral("Production"), entry}});
        config = std::make_unique<ConfigManager>();
        contentPacks = std::make_unique<CMSContentLoader>(*config, folder.filePath(QStringLiteral("content-packs")));
        loader = std::make_unique<MatrixAnimationLoader>(*contentPacks, defaults, cachePath());
    }
    void TearDown() override
    {
        loader.reset();
        contentPacks.reset();
        config.reset();
        MainQueue::install(nullptr);
        ConfigFixture::TearDown();
    }

    // The cached file lives in a cache folder that does not exist before the first download.
    QString cachePath() const { return folder.filePath(QStringLiteral("cache/") + MatrixAnimationLoader::cacheFileName); }

    static QString documentPath(const QString& version)
    {
        return QStringLiteral("/api/v1/products/quev-app/content_packs/animations/versions/") + version;
    }
    static QString filePath(const QString& version) { return QStringLiteral("/files/animations-%1.json").arg(version); }

    // The service hosts `version`, whose main file answers `file`.
    void host(const QString& version, const FakeReply& file)
    {
        service.script("GET", documentPath(QStringLiteral("tag")), FakeReply::json(QJsonObject{{"versions", QJsonArray{"0.9.0", version}}}));
        const QJsonArray assets{QJsonObject{{"url", service.baseUrl() + filePath(version).mid(1)}}};
        service.script("GET", documentPath(version),
                       FakeReply::json(QJsonObject{{"version", version}, {"variants", QJsonArray{QJsonObject{{"assets", assets}}}}}));
        service.script("GET", filePath(version), file);
    }
    static FakeReply library(const QByteArray& text) { return FakeReply::raw(200, "application/json", text); }

    void cache(const QString& version, const QByteArray& text)
    {
        defaults.setString(MatrixAnimationLoader::versionKey, version);
        write(cachePath(), text);
    }
    QByteArray cachedText() const
    {
        QFile file(cachePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    void waitFor(const std::function<bool()>& done)
    {
        spinUntil([&] {
            queue.runUntilIdle();
            return done();
        });
    }
    std::optional<Error> load()
    {
        QFuture<void> loading = loader->loadMatrixAnimations();
        waitFor([&] { return loading.isFinished(); });
        try {
            loading.waitForFinished();
        } catch (const Error& error) {
            return error;
        }
        return std::nullopt;
    }

    ManualQueue queue;
    FakeContentService service;
    QTemporaryDir folder;
    UserDefaults defaults{folder.filePath(QStringLiteral("defaults.conf"))};
    std::unique_ptr<ConfigManager> config;
    std::unique_ptr<CMSContentLoader> contentPacks;
    std::unique_ptr<MatrixAnimationLoader> loader;
};

TEST_F(MatrixAnimationLoaderTest, TheFirstLaunchDownloadsTheHostedLibrary)
{
    host(QStringLiteral("1.0.0"), library(R"([{"name": "heart"}])"));
    EXPECT_FALSE(load());
    waitFor([&] { return loader->matrixAnimations().has_value(); });
    EXPECT_EQ(loader->matrixAnimations(), QStringLiteral(R"([{"name": "heart"}])"));
    EXPECT_EQ(defaults.string(MatrixAnimationLoader::versionKey), QStringLiteral("1.0.0"));
    EXPECT_EQ(cachedText(), R"([{"name": "heart"}])");
}

// A cached library as new as the hosted one, or newer, is read and nothing is downloaded.
TEST_F(MatrixAnimationLoaderTest, ACurrentCachedLibraryIsRead)
{
    for (const char* stored : {"1.0.0", "1.0.1", "2"}) {
        SCOPED_TRACE(stored);
        service.clearRequests();
        host(QStringLiteral("1.0.0"), library("new"));
        cache(QString::fromLatin1(stored), "cached");
        EXPECT_FALSE(load());
        EXPECT_EQ(loader->matrixAnimations(), QStringLiteral("cached"));
        EXPECT_EQ(service.requests().size(), 1) << "only the hosted version was asked";
    }
}

// The stored version without its file is forgotten, so that the next launch downloads; this
// launch downloads nothing.
TEST_F(MatrixAnimationLoaderTest, AStoredVersionWithoutItsFileIsForgotten)
{
    host(QStringLiteral("1.0.0"), library("new"));
    defaults.setString(MatrixAnimationLoader::versionKey, QStringLiteral("1.0.0"));
    EXPECT_FALSE(load());
    EXPECT_FALSE(defaults.contains(MatrixAnimationLoader::versionKey));
    EXPECT_FALSE(loader->matrixAnimations());
    EXPECT_EQ(service.count("GET", filePath(QStringLiteral("1.0.0"))), 0);
}

// A download cut off midway leaves the cached file and its version as they were.
TEST_F(MatrixAnimationLoaderTest, ABrokenDownloadKeepsTheCachedLibrary)
{
    cache(QStringLiteral("1.0.0"), "cached");
    host(QStringLiteral("1.1.0"), FakeReply::inChunks("application/json", {"[{\"name\": ", "\"star\"}]"}));
    MessageCapture messages;
    EXPECT_FALSE(load()) << "the download has started";
    // The line drops after the first piece.
    waitFor([&] { return service.count("GET", filePath(QStringLiteral("1.1.0"))) == 1; });
    QCoreApplication::processEvents();
    service.dropHeld();
    waitFor([&] { return messages.count(QStringLiteral("did not download")) > 0; });
    EXPECT_EQ(messages.count(QStringLiteral("did not download")), 1);
    EXPECT_EQ(cachedText(), "cached");
    EXPECT_EQ(defaults.string(MatrixAnimationLoader::versionKey), QStringLiteral("1.0.0"));
    EXPECT_FALSE(loader->matrixAnimations());
    EXPECT_EQ(QDir(QFileInfo(cachePath()).path()).entryList(QDir::Files | QDir::Hidden), QStringList{MatrixAnimationLoader::cacheFileName});

    // The next launch tries again.
    service.clearScripts();
    host(QStringLiteral("1.1.0"), library("fresh"));
    EXPECT_FALSE(load());
    waitFor([&] { return loader->matrixAnimations().has_value(); });
    EXPECT_EQ(loader->matrixAnimations(), QStringLiteral("fresh"));
    EXPECT_EQ(defaults.string(MatrixAnimationLoader::versionKey), QStringLiteral("1.1.0"));
}

// Without the hosted version nothing is read, not even a cached library; the start goes on.
TEST_F(MatrixAnimationLoaderTest, AnUnreachableServiceLoadsNothing)
{
    cache(QStringLiteral("1.0.0"), "cached");
    service.script("GET", documentPath(QStringLiteral("tag")), FakeReply::dropConnection());
    EXPECT_TRUE(load());
    EXPECT_FALSE(loader->matrixAnimations());
    EXPECT_EQ(defaults.string(MatrixAnimationLoader::versionKey), QStringLiteral("1.0.0"));

    // A version that names no file fails its download at once.
    host(QStringLiteral("2.0.0"), library("x"));
    service.script("GET", documentPath(QStringLiteral("2.0.0")), FakeReply::json(QJsonObject{{"version", "2.0.0"}}));
    const std::optional<Error> error = load();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->domain(), MatrixAnimationLoader::errorDomain);
    EXPECT_EQ(error->code(), MatrixAnimationLoader::NoLibraryFile);
}

}  // namespace
}  // namespace kuldar::test
