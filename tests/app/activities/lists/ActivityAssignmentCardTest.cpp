// The card of a teacher's assignment: the activity's name, its class count and its thumbnail,
// the default picture without one, and no late picture of an earlier assignment on a reused card.
#include "app/activities/lists/ActivityAssignmentCollectionViewCell.h"
#include "app/content/classes/assignment/ActivityAssignmentModel.h"
#include "app/content/records/ImageContainerModel.h"
#include "app/content/records/ImageModel.h"
#include "app/ui/kit/views/ImageColor.h"
#include "app/ui/kit/views/ImageView.h"
#include "tests/app/browse/lists/CardsFixture.h"
#include "tests/support/Screenshot.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>

namespace kuldar::test {
namespace {

class AssignmentCards : public CardsFixture {
protected:
    std::shared_ptr<ActivityAssignmentModel> assignment(const QString& name, int classCount, const QString& thumbnail) {
        QJsonArray classes;
        for (int index = 0; index < classCount; ++index) classes.append(QJsonObject{{"id", index + 1}, {"name", QString("Class %1").arg(index)}});
        auto made = ActivityAssignmentModel::fromJson(QJsonObject{{"id", 31}, {"name", name}, {"classes", classes}});
        // Set after decoding: the service's addresses are raised to https, the test server's are not.
        if (!thumbnail.isEmpty()) {
            auto image = ImageModel::fromJson(QJsonObject{});
            image->setImageUrl(thumbnail);
            auto container = ImageContainerModel::fromJson(QJsonObject{});
            container->setThumbnail(image);
            made->setImages({container});
        }
        return made;
    }
    QRgb shownColour() const { return cell->cardView()->mediaImage()->image().pixels().pixel(0, 0); }

    void SetUp() override {
        CardsFixture::SetUp();
        cell = std::make_unique<ActivityAssignmentCollectionViewCell>();
        cell->resize(267, 307);
        cell->show();
    }
    std::unique_ptr<ActivityAssignmentCollectionViewCell> cell;
};

TEST_F(AssignmentCards, NameClassCountAndPicture) {
    ASSERT_TRUE(cell->cardView());
    const struct {
        int classes;
        QString shown;
    } counts[] = {{3, "3 Classes"}, {1, "1 Class"}, {0, "0 Classes"}};
    for (const auto& c : counts) {
        cell->configureForAssignment(assignment("Maze Runner", c.classes, url("/blue.png")));
        EXPECT_EQ(cell->cardView()->title(), "Maze Runner");
        EXPECT_EQ(cell->cardView()->dateLabel()->text(), c.shown);
        EXPECT_TRUE(cell->cardView()->dateLabel()->isVisibleTo(cell.get()));
    }
    waitFor(url("/blue.png"));
    EXPECT_EQ(shownColour(), QColor(Qt::blue).rgb());
    test::screenshot(*cell, "assignment-card");

    cell->configureForAssignment(assignment("Plain", 2, QString()));
    EXPECT_EQ(cell->cardView()->mediaImage()->image().pixels(), ImageColor::defaultProgram().pixels());

    // A reused card never shows the picture of the assignment it showed before.
    cell->configureForAssignment(assignment("Late", 2, url("/red.png")));
    cell->configureForAssignment(assignment("Now", 2, url("/blue.png")));
    waitFor(url("/red.png"));
    waitFor(url("/blue.png"));
    EXPECT_EQ(shownColour(), QColor(Qt::blue).rgb());
}

}  // namespace
}  // namespace kuldar::test
