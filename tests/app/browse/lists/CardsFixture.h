#pragma once

#include "app/account/AccountManager.h"
#include "app/browse/lists/ContentCardImageLoader.h"
#include "app/browse/lists/ContentListLayouts.h"
#include "app/content/ContentStoreFile.h"
#include "app/content/records/ProgramModel.h"
#include "app/platform/Animator.h"
#include "app/platform/ImageManager.h"
#include "app/platform/store/ObjectStore.h"
#include "app/ui/kit/base/ResourceBundleLoader.h"
#include "tests/app/ui/kit/views/ViewsFixture.h"
#include "tests/support/SpinUntil.h"
#include "tests/support/TemporaryFolder.h"

#include <QBuffer>
#include <QHttpServer>
#include <QHttpServerResponse>
#include <QImage>

#include <memory>

namespace kuldar::test {

// A signed-in user for the cards' sync state.
class CardUser : public Profile {
public:
    std::optional<QString> displayName() const override { return QStringLiteral("Ana"); }
    std::optional<QString> profilePictureUrl() const override { return std::nullopt; }
};

// Cards over a real content store and a loopback picture server ("/red.png", "/blue.png" and a
// failing "/gone.png"), their pictures through an image cache of the test's own, on virtual time.
class CardsFixture : public ViewsFixture {
protected:
    void SetUp() override {
        ViewsFixture::SetUp();
        ResourceBundleLoader::loadNative({QStringLiteral("en")});
        ContentListLayouts::registerAll();
        Animator::setMode(Animator::Mode::Immediate);
        store = ContentStoreFile(path("data"), path("documents")).open();
        ObjectStore::setDefaultStore(store.get());
        server.route("/red.png", [] { return QHttpServerResponse("image/png", png(Qt::red)); });
        server.route("/blue.png", [] { return QHttpServerResponse("image/png", png(Qt::blue)); });
        server.route("/gone.png", [] { return QHttpServerResponse(QHttpServerResponse::StatusCode::NotFound); });
        port = server.listen(QHostAddress::LocalHost);
        ASSERT_GT(port, 0);
        images = std::make_unique<ImageManager>(path("images"));
        ContentCardImageLoader::setImageManager(images.get());
    }
    void TearDown() override {
        ContentCardImageLoader::setImageManager(nullptr);
        AccountManager::sharedInstance().setCurrentUser(nullptr);
        ObjectStore::setDefaultStore(nullptr);
        Animator::setMode(Animator::Mode::Real);
        ViewsFixture::TearDown();
    }

    static QByteArray png(Qt::GlobalColor colour) {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(colour);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }
    QString path(const char* name) const { return QString::fromStdString((folder / name).string()); }
    QString url(const QString& route) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(route); }

    // A stored program of the user's own list.
    ProgramModelPtr storedProgram(const QString& title, qint64 status = 0, const QString& thumbnail = {}) {
        auto program = ProgramModel::initWithTitle(title, 0, false);
        // As a program read back from the store: no media chosen on the device.
        program->setAssetInfo(nullptr);
        program->setIdentifier(title.toLower());
        program->setDatabaseStatus(status);
        program->setModifiedDate(QDateTime::currentDateTime().addSecs(-300));
        if (!thumbnail.isEmpty()) program->setThumbnail(thumbnail);
        store->write([&] { store->addOrUpdate(program); });
        return program;
    }
    // Waits (on the event loop, not the clock) until the image cache has settled the address.
    void waitFor(const QString& address) {
        QFuture<QImage> done = images->loadImageWithURL(QUrl(address));
        spinUntil([&] { return done.isFinished(); });
        settle();
    }

    kq::test::TemporaryFolder folder{"kq-cards"};
    std::unique_ptr<ObjectStore> store;
    QHttpServer server;
    int port = 0;
    std::unique_ptr<ImageManager> images;
};

}  // namespace kuldar::test
