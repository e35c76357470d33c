/*
 * Runs the image manager against a local HTTP server and checks whether each picture comes from
 * the network, from memory or from disk. The fixture installs a manual main queue, serves
 * generated pictures and counts the requests that reach its routes, so a cache hit shows as a
 * counter that stays put. Loads are futures: the helpers wait for one to finish and turn its
 * outcome into a picture or an error. Managers in one test use the same folder, which lets a later
 * one find what an earlier one left on disk.
 */
#include "app/platform/Error.h"
#include "app/platform/HttpClient.h"
#include "app/platform/ImageManager.h"
#include "app/platform/ImageManagerDelegate.h"
#include "app/platform/ImagePrefetcher.h"
#include "link/platform/ManualQueue.h"
#include "tests/app/ui/kit/views/TestPhotos.h"
#include "tests/support/SpinUntil.h"
#include "tests/support/TemporaryFolder.h"

#include <QBuffer>
#include <QHttpServer>
#include <QHttpServerResponse>

#include <gtest/gtest.h>

using namespace kuldar;
using kuldar::test::spinUntil;

namespace {

// Turns every picture it is handed into its mirror image, counting them.
class MirroringDelegate : public ImageManagerDelegate {
public:
    QImage transformDownloadedImage(ImageManager&, const QImage& image, const QUrl&) override {
        ++calls;
        // Flips left and right only: in the 4 pixel wide test picture the red column moves from x
        // = 0 to x = 3.
        return image.mirrored(true, false);
    }
    int calls = 0;
};

QByteArray png(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // PNG loses nothing, so a downloaded picture can be compared with its source by plain
    // equality.
    image.save(&buffer, "PNG");
    return bytes;
}

// A picture whose left column is red and the rest blue, so a mirror image is told apart.
QImage picture() {
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::blue);
    for (int y = 0; y < image.height(); ++y) image.setPixel(0, y, qRgb(255, 0, 0));
    return image;
}

class ImageManagerTest : public testing::Test {
protected:
    void SetUp() override {
        MainQueue::install(&queue);
        for (const char* name : {"/a.png", "/b.png", "/c.png"})
            server.route(name, [this] {
                ++requests;
                return QHttpServerResponse("image/png", png(picture()));
            });
        // Stored 40 wide and 20 high with an orientation of a quarter turn, so the upright picture
        // is 20 by 40.
        server.route("/rotated.jpg", [this] {
            ++requests;
            return QHttpServerResponse("image/jpeg", kuldar::test::jpegWithOrientation(QImage(40, 20, QImage::Format_RGB32), 6));
        });
        server.route("/notes.txt", [this] {
            ++requests;
            return QHttpServerResponse("text/plain", "not a picture");
        });
        // With no port given the system picks a free one; 0 means that listening failed.
        port = server.listen(QHostAddress::LocalHost);
        ASSERT_GT(port, 0);
    }
    // The queue is a member of the fixture, so it is uninstalled here before it is destroyed.
    void TearDown() override { MainQueue::install(nullptr); }

    QUrl url(const QString& path) const { return QUrl(QString("http://127.0.0.1:%1%2").arg(port).arg(path)); }
    QString cacheFolder() const { return QString::fromStdString((folder / "images").string()); }

    // Gives the error a future ended with, or nothing on success. An exception that is not an
    // Error passes through to the test.
    template <typename T>
    static std::optional<Error> failureOf(QFuture<T> future) {
        // The server answers from this thread's event loop, so blocking on the future straight
        // away would keep its request from being served.
        spinUntil([&] { return future.isFinished(); });
        try {
            // Returns at once for a finished future; its use here is that it throws the stored
            // exception again.
            future.waitForFinished();
        } catch (const Error& error) {
            return error;
        }
        return std::nullopt;
    }
    static QImage imageOf(QFuture<QImage> future) {
        const std::optional<Error> error = failureOf(future);
        EXPECT_FALSE(error) << (error ? error->what() : "");
        // result() would throw a failed future's error once more, so a failure gives a null image
        // instead.
        return error ? QImage() : future.result();
    }

    ManualQueue queue;
    QHttpServer server;
    quint16 port = 0;
    int requests = 0;
    kq::test::TemporaryFolder folder{"kq-images"};
};

TEST_F(ImageManagerTest, APictureIsDownloadedOnceThenComesFromMemoryThenFromDisk) {
    MirroringDelegate delegate;
    const QImage mirrored = picture().mirrored(true, false);
    {
        ImageManager manager(cacheFolder());
        manager.setDelegate(&delegate);
        EXPECT_FALSE(manager.diskImageExistsWithURL(url("/a.png")));
        EXPECT_EQ(imageOf(manager.loadImageWithURL(url("/a.png"))), mirrored) << "the delegate's picture is kept";
        EXPECT_EQ(imageOf(manager.loadImageWithURL(url("/a.png"))), mirrored);
        EXPECT_EQ(requests, 1);
        EXPECT_EQ(delegate.calls, 1);
        EXPECT_TRUE(manager.diskImageExistsWithURL(url("/a.png")));
        EXPECT_EQ(manager.imageFromMemoryCacheForURL(url("/a.png")), mirrored);
    }
    // The first manager is gone with its memory, so this one has to read the folder. The picture
    // is not mirrored: the disk keeps it as downloaded, and the delegate's change was held in
    // memory only.
    ImageManager later(cacheFolder());
    EXPECT_EQ(imageOf(later.loadImageWithURL(url("/a.png"))), picture()) << "no delegate now";
    EXPECT_EQ(requests, 1) << "read from disk";
}

TEST_F(ImageManagerTest, AsksWhileAPictureIsOnItsWayShareItsDownload) {
    ImageManager manager(cacheFolder());
    QFuture<QImage> first = manager.loadImageWithURL(url("/b.png"));
    // Asked before any event was processed, so the first download cannot have finished yet and
    // this ask has to join it.
    QFuture<QImage> second = manager.loadImageWithURL(url("/b.png"));
    EXPECT_EQ(imageOf(first), picture());
    EXPECT_EQ(imageOf(second), picture());
    EXPECT_EQ(requests, 1);
}

TEST_F(ImageManagerTest, APhotoComesUpright) {
    ImageManager manager(cacheFolder());
    EXPECT_EQ(imageOf(manager.loadImageWithURL(url("/rotated.jpg"))).size(), QSize(20, 40));
}

TEST_F(ImageManagerTest, OnlyWebPicturesAreLoadedAndKept) {
    ImageManager manager(cacheFolder());
    struct Case {
        QUrl url;
        QString domain;
        int code;
    };
    // The first two are refused for their address, the third arrives but is no picture, and the
    // last has no route, so the server's own 404 comes through as the error's code. None may leave
    // a file on disk.
    const QList<Case> cases = {
        {QUrl("file:///etc/passwd"), ImageManager::errorDomain, ImageManager::UnsupportedAddress},
        {QUrl("not an address"), ImageManager::errorDomain, ImageManager::UnsupportedAddress},
        {url("/notes.txt"), ImageManager::errorDomain, ImageManager::NotAnImage},
        {url("/missing.png"), HttpClient::statusDomain, 404},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url.toString().toStdString());
        const std::optional<Error> error = failureOf(manager.loadImageWithURL(c.url));
        ASSERT_TRUE(error);
        EXPECT_EQ(error->domain(), c.domain);
        EXPECT_EQ(error->code(), c.code);
        EXPECT_FALSE(manager.diskImageExistsWithURL(c.url));
    }
}

TEST_F(ImageManagerTest, ThePrefetcherLoadsAFewAtATimeAndANewListReplacesTheOldOne) {
    ImageManager manager(cacheFolder());
    ImagePrefetcher prefetcher(manager);
    prefetcher.setMaxConcurrentPrefetchCount(2);
    std::optional<std::pair<int, int>> replaced;
    // Replaced by the next call before it can finish; its callback must then stay silent, which
    // `replaced` records.
    prefetcher.prefetchURLs({url("/a.png"), url("/b.png")}, [&](int finished, int skipped) { replaced = {finished, skipped}; });
    std::optional<std::pair<int, int>> counts;
    prefetcher.prefetchURLs({url("/a.png"), url("/b.png"), url("/missing.png"), url("/c.png")},
                            [&](int finished, int skipped) { counts = {finished, skipped}; });
    // Four addresses with a limit of two: two start within the call and two wait.
    EXPECT_EQ(prefetcher.runningCount(), 2);
    EXPECT_EQ(prefetcher.waitingCount(), 2);
    spinUntil([&] { return counts.has_value(); });
    ASSERT_TRUE(counts);
    // Three pictures load and the missing one counts as skipped, so a failure does not hold up the
    // rest of the list.
    EXPECT_EQ(*counts, std::make_pair(3, 1));
    EXPECT_FALSE(replaced);
    for (const char* path : {"/a.png", "/b.png", "/c.png"}) EXPECT_TRUE(manager.imageFromMemoryCacheForURL(url(path))) << path;
}

}  // namespace
