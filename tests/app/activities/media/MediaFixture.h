/*
 * Gives the media tests a window in which viewers can load, play and fail without a real network.
 * SetUp() starts a loopback server, then points the presenters' static image manager and network
 * at members of the fixture; TearDown() takes the window down first and clears those statics
 * afterwards. Tests steer it through the online flag and the path they ask for, and read the
 * outcome from the request count and the opener.
 */
#pragma once

#include "tests/app/activities/video/FakeYouTubePlayerView.h"
#include "tests/app/ui/kit/views/WindowFixture.h"
#include "tests/support/RecordingUrlOpener.h"
#include "tests/support/SpinUntil.h"
#include "tests/support/TemporaryFolder.h"

#include "app/activities/media/FullScreenMediaPresenter.h"
#include "app/activities/video/VideoPlayerScenes.h"
#include "app/platform/Animator.h"
#include "app/platform/ImageManager.h"
#include "app/platform/SceneRegistry.h"
#include "app/ui/kit/hud/ProgressHud.h"

#include <QBuffer>
#include <QHttpServer>
#include <QHttpServerResponse>

namespace kuldar::test {

inline QByteArray png(const QColor& colour, QSize size = {8, 6}) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Two 4 by 4 frames, red then blue, looping.
inline QByteArray animatedGif() {
    static const unsigned char bytes[] = {
        0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x04, 0x00, 0x04, 0x00, 0xf0, 0x00, 0x00, 0xff, 0x00, 0x00, 0x00, 0x00, 0x00,
        0x21, 0xf9, 0x04, 0x00, 0x0a, 0x00, 0x00, 0x00, 0x21, 0xff, 0x0b, 0x4e, 0x45, 0x54, 0x53, 0x43, 0x41, 0x50, 0x45,
        0x32, 0x2e, 0x30, 0x03, 0x01, 0x00, 0x00, 0x00, 0x2c, 0x00, 0x00, 0x00, 0x00, 0x04, 0x00, 0x04, 0x00, 0x00, 0x02,
        0x04, 0x84, 0x8f, 0x09, 0x05, 0x00, 0x21, 0xf9, 0x04, 0x00, 0x0a, 0x00, 0x00, 0x00, 0x2c, 0x00, 0x00, 0x00, 0x00,
        0x04, 0x00, 0x04, 0x00, 0x80, 0x00, 0x00, 0xff, 0x00, 0x00, 0x00, 0x02, 0x04, 0x84, 0x8f, 0x09, 0x05, 0x00, 0x3b};
    // The length is passed because the data holds zero bytes, and a plain C string would end at
    // the first.
    return QByteArray(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

// Media viewers in a window: the players registered, the video site's player a fake, pictures
// from a loopback server through an image cache of the test's own, links recorded and the
// network as the test says.
class MediaFixture : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        Animator::setMode(Animator::Mode::Immediate);
        VideoPlayerScenes::registerScenes(SceneRegistry::shared());
        FakeYouTubePlayerView::install();
        server.route("/red.png", [this] { return counted(QHttpServerResponse("image/png", png(Qt::red))); });
        server.route("/blue.png", [this] { return counted(QHttpServerResponse("image/png", png(Qt::blue))); });
        server.route("/turning.gif", [this] { return counted(QHttpServerResponse("image/gif", animatedGif())); });
        server.route("/gone.png", [this] { return counted(QHttpServerResponse(QHttpServerResponse::StatusCode::NotFound)); });
        // With no port given the system picks a free one; 0 means that listening failed.
        port = server.listen(QHostAddress::LocalHost);
        ASSERT_GT(port, 0);
        images = std::make_unique<ImageManager>(QString::fromStdString((folder.path() / "images").string()));
        FullScreenMediaPresenter::setImageManager(images.get());
        // The flag is read at each call, so a test can change it halfway.
        FullScreenMediaPresenter::setNetwork({[this] { return online; },
                                              [] { return Error(QStringLiteral("ServerManager"), -1005, QStringLiteral("No way through.")); }});
    }
    void TearDown() override {
        ProgressHud::dismiss();
        advance(1);
        settle();
        // The window goes while the image manager and network are still installed, since its
        // viewers may use them until they are destroyed.
        window.reset();
        settle();
        FullScreenMediaPresenter::setNetwork({});
        FullScreenMediaPresenter::setImageManager(nullptr);
        YouTubePlayerView::registerFactory({});
        SceneRegistry::shared().clear();
        Animator::setMode(Animator::Mode::Real);
        WindowFixture::TearDown();
    }

    // Counts failed answers as well, but not paths without a route, such as the film addresses.
    QHttpServerResponse counted(QHttpServerResponse response) {
        ++requests;
        return response;
    }
    QString url(const QString& path) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(path); }
    // The server answers from this thread's event loop, so a wait has to keep that loop running;
    // sleeping would hold up the answer.
    void settleUntil(const std::function<bool()>& done) {
        spinUntil([&] {
            settle();
            return done();
        });
    }

    // Declared before the image manager and so destroyed after it, as the cache lies inside this
    // folder.
    kq::test::TemporaryFolder folder{"kq-media"};
    QHttpServer server;
    int port = 0;
    int requests = 0;
    bool online = true;
    std::unique_ptr<ImageManager> images;
    InstalledUrlOpener opener;
};

}  // namespace kuldar::test
