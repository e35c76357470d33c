/*
 * Checks the row that presents a creator: name, picture, activity code and compatible robots. The
 * fixture builds a creator from a robot list and a picture address; the tests hand it to
 * configureForCreator and compare the pixels shown with pictures taken straight from the robot
 * models. Configuring one cell repeatedly proves that nothing of the previous creator stays
 * behind. Picture loads finish later and have to be waited for, and the style callback is tested
 * with the cell inside a shown window.
 */
#include "app/browse/details/ContentDetailsCreatorCell.h"
#include "app/content/robots/RobotType.h"
#include "app/ui/kit/views/ImageColor.h"
#include "app/ui/kit/views/ImageView.h"
#include "tests/app/activities/detail/DetailCellsFixture.h"

#include <QTest>
#include <QTextEdit>

namespace kuldar {
namespace {

// Counts the taps and keeps the cell passed with each style change, so a test can check how often
// a callback came and from which cell.
class RecordingCreatorDelegate : public ContentDetailsCreatorCellDelegate {
public:
    void robotAreaTapped() override { ++robotTaps; }
    void contentDetailsCreatorInterfaceStyleDidChange(ContentDetailsCreatorCell* cell) override { styleChanges << cell; }
    int robotTaps = 0;
    QList<ContentDetailsCreatorCell*> styleChanges;
};

class ContentDetailsCreatorCellTest : public test::DetailCellsFixture {
protected:
    // Dates the creator two hours back from now (-2 * 3600 seconds), so the date is in the past
    // whenever the test runs. The robots keep the order given, which lets a test list them out of
    // display order.
    std::shared_ptr<test::TestCreator> creator(RobotModelList robots, const QString& picture = {}) {
        auto made = std::make_shared<test::TestCreator>();
        made->name = QStringLiteral("Ada");
        made->imageUrl = picture;
        made->robots = std::move(robots);
        made->modified = QDateTime::currentDateTime().addSecs(-2 * 3600);
        return made;
    }
    // The pictures the row should show, in order, for the style.
    static QList<QImage> picturesOf(std::initializer_list<int> types, InterfaceStyle style) {
        QList<QImage> pictures;
        // A robot without a picture for the style adds a null image instead of being skipped, so
        // the list keeps one entry for each type.
        for (const int type : types)
            pictures << RobotModel::modelForForRobotType(type).contentDetailsRobotImageForInterfaceStyle(style).value_or(QImage());
        return pictures;
    }
    // Compares by pixels, since QImage equality looks at the content; two separately loaded copies
    // of a picture count as equal.
    static QList<QImage> shownPictures(const ContentDetailsCreatorCell& cell) {
        QList<QImage> shown;
        for (ImageView* view : cell.robotImageViews()) shown << view->image().pixels();
        return shown;
    }
};

// At most three pictures, by display order whatever order the creator lists them in, then "+n".
TEST_F(ContentDetailsCreatorCellTest, RobotPicturesByDisplayOrderThenTheRestCounted) {
    auto made = cell<ContentDetailsCreatorCell>();
    // Listed with Ruxel first and QVX last, yet QVX, Kest and Zuno are expected, so cutting the
    // list to three before sorting it would fail here.
    made->configureForCreator(creator(robotsOfTypes({RobotTypeRuxel, RobotTypeTX4, RobotTypeZuno, RobotTypeKest, RobotTypeQVX})), nullptr,
                              false, std::nullopt);
    EXPECT_EQ(shownPictures(*made), picturesOf({RobotTypeQVX, RobotTypeKest, RobotTypeZuno}, InterfaceStyle::Light));
    EXPECT_FALSE(made->outlets().extraRobotsLabel->isHidden());
    // Five robots less three pictures leaves two; the leading space is part of the label's text.
    EXPECT_EQ(made->outlets().extraRobotsLabel->text(), " +2");

    // Reused for three robots: no count, and nothing of the five left.
    made->configureForCreator(creator(robotsOfTypes({RobotTypeTX4, RobotTypeRuxel, RobotTypeZuno})), nullptr, false, std::nullopt);
    // Together with the first expectation this fixes the whole display order of the five: QVX,
    // Kest, Zuno, Ruxel, TX4.
    EXPECT_EQ(shownPictures(*made), picturesOf({RobotTypeZuno, RobotTypeRuxel, RobotTypeTX4}, InterfaceStyle::Light));
    EXPECT_TRUE(made->outlets().extraRobotsLabel->isHidden());

    // Having no robots empties the row but keeps its container. The container goes only when the
    // third argument is true, as below, even for a creator that has a robot.
    made->configureForCreator(creator({}), nullptr, false, std::nullopt);
    EXPECT_TRUE(made->robotImageViews().isEmpty());
    EXPECT_TRUE(made->outlets().extraRobotsLabel->isHidden());
    EXPECT_FALSE(made->outlets().robotParentContainer->isHidden());

    made->configureForCreator(creator(robotsOfTypes({RobotTypeZuno})), nullptr, true, std::nullopt);
    EXPECT_TRUE(made->outlets().robotParentContainer->isHidden());
}

TEST_F(ContentDetailsCreatorCellTest, OwnerDateAndActivityCode) {
    auto made = cell<ContentDetailsCreatorCell>();
    EXPECT_EQ(made->outlets().robotLabel->text(), "Compatible Robots");
    // The first value holds nothing and the second holds an empty string; both must hide the code.
    for (const std::optional<QString>& code : {std::optional<QString>(), std::optional<QString>(QString())}) {
        made->configureForCreator(creator({}), nullptr, false, code);
        EXPECT_TRUE(made->outlets().activityCodeContainerView->isHidden());
    }
    made->configureForCreator(creator({}), nullptr, false, QStringLiteral("ABC123"));
    EXPECT_FALSE(made->outlets().activityCodeContainerView->isHidden());
    EXPECT_EQ(made->outlets().activityCodeContainerView->codeTextView()->toPlainText(), "ABC123");
    EXPECT_EQ(made->outlets().ownerLabel->text(), "Ada");
    EXPECT_FALSE(made->outlets().createdByLabel->text().isEmpty());

    // No creator at all: empty texts, the placeholder, no robots.
    made->configureForCreator(nullptr, nullptr, false, std::nullopt);
    // The cell showed "Ada" just before, so this also proves that the old name is cleared.
    EXPECT_TRUE(made->outlets().ownerLabel->text().isEmpty());
    EXPECT_TRUE(made->robotImageViews().isEmpty());
    EXPECT_EQ(made->outlets().ownerImageView->image().pixels(), ImageColor::bundledImageNamed("user_with_background").pixels());
    // Without this the comparison above would also pass if the bundled picture were not found,
    // since two null images are equal.
    EXPECT_FALSE(made->outlets().ownerImageView->image().isNull());
}

TEST_F(ContentDetailsCreatorCellTest, OwnerPictureLoadsOverThePlaceholderAndALatePictureIsDropped) {
    auto made = cell<ContentDetailsCreatorCell>();
    const Image placeholder = ImageColor::bundledImageNamed(ContentDetailsCreatorCell::ownerPlaceholderImageName);
    // Reads the image afresh at each call, because a finished load may have replaced it.
    const auto owner = [&] { return made->outlets().ownerImageView->image(); };

    // The placeholder must be there at once, before the load has ended, and must remain when the
    // load brings no picture.
    made->configureForCreator(creator({}, url("/gone.png")), nullptr, false, std::nullopt);
    EXPECT_EQ(owner().pixels(), placeholder.pixels());
    waitFor(url("/gone.png"));
    EXPECT_EQ(owner().pixels(), placeholder.pixels());

    // Configured twice with no wait between, so the first load can end after the cell has moved on
    // to the second. Both are waited for before looking: the red picture belongs to the earlier
    // creator and must not cover the blue one.
    made->configureForCreator(creator({}, url("/red.png")), nullptr, false, std::nullopt);
    made->configureForCreator(creator({}, url("/blue.png")), nullptr, false, std::nullopt);
    waitFor(url("/red.png"));
    waitFor(url("/blue.png"));
    EXPECT_EQ(owner().pixels().pixel(0, 0), QColor(Qt::blue).rgb());
}

TEST_F(ContentDetailsCreatorCellTest, RobotTapsAndStyleChangesGoToTheDelegate) {
    // Declared before the window, so it is destroyed after the window and the cell that holds a
    // pointer to it.
    RecordingCreatorDelegate delegate;
    Window window;
    // Fixes the starting style, so the switch to dark below is a real change whatever style the
    // desktop has.
    window.setOverrideUserInterfaceStyle(InterfaceStyle::Light);
    auto* made = ReusableCell::instantiateFromNib<ContentDetailsCreatorCell>();
    // The window becomes the owner and deletes the cell, hence the raw pointer.
    made->setParent(&window);
    made->resize(600, 80);
    window.resize(600, 80);
    window.show();
    made->configureForCreator(creator(robotsOfTypes({RobotTypeZuno})), &delegate, false, std::nullopt);
    settle();
    EXPECT_EQ(shownPictures(*made), picturesOf({RobotTypeZuno}, InterfaceStyle::Light));

    QTest::mouseClick(made->outlets().robotParentContainer, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(delegate.robotTaps, 1);

    window.setOverrideUserInterfaceStyle(InterfaceStyle::Dark);
    settle();
    // Comparing with a list of one checks the sender and also that the change was reported exactly
    // once.
    EXPECT_EQ(delegate.styleChanges, QList<ContentDetailsCreatorCell*>{made});
    // The screen's reload shows the dark style's pictures.
    made->configureForCreator(creator(robotsOfTypes({RobotTypeZuno})), &delegate, false, std::nullopt);
    EXPECT_EQ(shownPictures(*made), picturesOf({RobotTypeZuno}, InterfaceStyle::Dark));
    // Shows that the check above means something: if both styles had the same picture, it would
    // pass with the style ignored.
    EXPECT_NE(picturesOf({RobotTypeZuno}, InterfaceStyle::Dark), picturesOf({RobotTypeZuno}, InterfaceStyle::Light));
}

}  // namespace
}  // namespace kuldar
