#include "app/activities/steps/StepHeroImageCell.h"
#include "app/platform/ImageManager.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/views/ImageView.h"
#include "tests/app/activities/steps/StepCellsFixture.h"
#include "tests/support/TemporaryFolder.h"

#include <QGuiApplication>
#include <QHttpServer>
#include <QHttpServerResponse>
#include <QScreen>

namespace kuldar {
namespace {

class StepHeroImage : public test::StepCellsFixture {
protected:
    void SetUp() override {
        StepCellsFixture::SetUp();
        QImage red(8, 6, QImage::Format_RGB32);
        red.fill(Qt::red);
        ASSERT_TRUE(red.save(QString::fromStdString((folder / "red.png").string())));
        QImage blue(red);
        blue.fill(Qt::blue);
        ASSERT_TRUE(blue.save(bluePath()));
        server.route("/red.png", [this] {
            QFile file(QString::fromStdString((folder / "red.png").string()));
            file.open(QIODevice::ReadOnly);
            return QHttpServerResponse("image/png", file.readAll());
        });
        // With no port named the system picks a free one, so redUrl() is valid only after this
        // line.
        port = server.listen(QHostAddress::LocalHost);
        ASSERT_GT(port, 0);
        images = std::make_unique<ImageManager>(QString::fromStdString((folder / "images").string()));
        cell.setImageManager(images.get());
        cell.resize(400, 200);
        cell.show();
    }
    void TearDown() override {
        // The cell lets go of the manager before the rest is torn down.
        cell.setImageManager(nullptr);
        StepCellsFixture::TearDown();
    }
    QString redUrl() const { return QStringLiteral("http://127.0.0.1:%1/red.png").arg(port); }
    QString bluePath() const { return QString::fromStdString((folder / "blue.png").string()); }
    QImage shown() const { return cell.imageView()->image().pixels(); }

    kq::test::TemporaryFolder folder{"kq-step-hero"};
    QHttpServer server;
    int port = 0;
    std::unique_ptr<ImageManager> images;
    StepHeroImageCell cell;
};

TEST_F(StepHeroImage, AGreyPictureOfTheScreensSizeStandsInUntilThePictureComes) {
    cell.configureWithHeroImageUrl(redUrl());
    EXPECT_EQ(cell.imageUrl(), redUrl());
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(shown().size(), screen->size());
    EXPECT_EQ(shown().pixel(1, 1), QColor(TrovColor::quevGray()).rgb());
    settleUntil([&] { return shown().pixel(0, 0) == QColor(Qt::red).rgb(); });
    EXPECT_EQ(shown().size(), QSize(8, 6));
}

// A reused cell: the picture of its earlier step comes after the new one and must not replace it.
TEST_F(StepHeroImage, ALatePictureOfAnEarlierAddressIsDropped) {
    cell.configureWithHeroImageUrl(redUrl());
    // No events are processed between the two calls, so red cannot have arrived when the cell
    // moves on to blue.
    cell.configureWithHeroImageUrl(bluePath());
    EXPECT_EQ(shown().pixel(0, 0), QColor(Qt::blue).rgb()) << "a file on this computer shows at once";
    // A second request for the red address gives the test something to wait for; settle() then
    // lets a late delivery reach the cell.
    QFuture<QImage> late = images->loadImageWithURL(QUrl(redUrl()));
    settleUntil([&] { return late.isFinished(); });
    settle();
    EXPECT_EQ(shown().pixel(0, 0), QColor(Qt::blue).rgb());
}

}  // namespace
}  // namespace kuldar
