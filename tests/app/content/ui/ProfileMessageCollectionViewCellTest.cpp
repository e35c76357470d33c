/*
 * Drives the announcement cell of the profile's list on its own, without the list around it. Each
 * case builds cells from the registered layout, and then checks the child views, the share handler
 * or the drawn pixels. The resources and the layout have to be loaded before a cell is made, which
 * the fixture does for each case. Reuse is played by configuring one cell twice: the second
 * announcement must replace all that the first one left.
 */
#include "app/content/ui/ProfileMessageCollectionViewCell.h"
#include "app/platform/Window.h"
#include "app/ui/kit/base/ResourceBundleLoader.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/views/Button.h"
#include "app/ui/kit/views/ImageView.h"
#include "app/ui/kit/views/ViewLayer.h"
#include "app/ui/kit/views/ViewTint.h"
#include "tests/app/ui/kit/views/ViewsFixture.h"
#include "tests/support/Screenshot.h"

#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace kuldar {
namespace {

using test::colorNear;
using test::pixel;

// The profile's list gives every cell its full width and this height.
constexpr int cellHeight = 65;
// Shared by the single cells and the window of the drawn case, so areas worked out from it fit the
// widgets.
constexpr int listWidth = 420;

class ProfileMessageCell : public test::ViewsFixture {
protected:
    // English is fixed so that expected texts such as "Share This Message" do not hang on the
    // machine's language. The layout is registered here because makeCell builds its cell from it.
    void SetUp() override {
        ViewsFixture::SetUp();
        ResourceBundleLoader::loadNative({QStringLiteral("en")});
        ProfileMessageCollectionViewCell::registerNib();
    }

    // The caller owns the cell. One that is put into a window must be destroyed before that
    // window, which would otherwise delete it as its child too.
    static std::unique_ptr<ProfileMessageCollectionViewCell> makeCell() {
        return std::unique_ptr<ProfileMessageCollectionViewCell>(
            ReusableCell::instantiateFromNib<ProfileMessageCollectionViewCell>());
    }
    static std::shared_ptr<MessageModel> announcement(const QString& id, const QString& title, std::optional<QDate> day,
                                                      bool isNew) {
        auto message = std::make_shared<MessageModel>();
        message->setId(id);
        message->setTitle(title);
        message->setBody(QStringLiteral("Body of ") + id);
        // The day passes through its ISO text, so QDate(2021, 3, 4) is parsed from "2021-03-04".
        // With nullopt the date is never set.
        if (day) message->setDate(MessageModel::dateFromString(day->toString(Qt::ISODate)));
        message->setIsNew(isNew);
        return message;
    }
    // Whether a pixel near quevRed (the badge) is anywhere in the rectangle.
    static bool holdsColour(const QImage& shot, const QRect& area, const QColor& colour) {
        // QRect's bottom() and right() are the last row and column inside it, hence <=. An empty
        // rectangle holds no pixel and gives false.
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (colorNear(pixel(shot, {x, y}), colour, 12)) return true;
        return false;
    }
};

TEST_F(ProfileMessageCell, TheLayoutStylesTheBadgeTheShareButtonAndTheCard) {
    const auto cell = makeCell();
    ASSERT_TRUE(cell);
    // The checks below dereference these views, so a missing one ends the test here instead of
    // crashing it.
    ASSERT_TRUE(cell->textLabel() && cell->dateLabel() && cell->newImage() && cell->shareButton() && cell->containerView());
    EXPECT_EQ(ReusableCell::identifierOf(ProfileMessageCollectionViewCell::staticMetaObject), "ProfileMessageCollectionViewCell");
    // A template image is drawn as a shape in the tint colour, so the tint checked next shows only
    // in this mode.
    EXPECT_EQ(cell->newImage()->image().renderingMode(), Image::RenderingMode::AlwaysTemplate);
    EXPECT_EQ(ViewTint::of(cell->newImage()), QColor(TrovColor::quevRed()));
    EXPECT_EQ(cell->shareButton()->imageForState(Button::Normal).renderingMode(), Image::RenderingMode::AlwaysTemplate);
    EXPECT_EQ(cell->shareButton()->tintColor(), QColor(TrovColor::quevBlue()));
    EXPECT_EQ(cell->shareButton()->accessibleName(), "Share This Message");
    // The shadow falls 2 below the card, and the drawn case looks for it there.
    const ViewLayer& card = ViewLayer::of(cell->containerView());
    EXPECT_DOUBLE_EQ(card.shadowOpacity(), 0.2);
    EXPECT_EQ(card.shadowOffset(), QPointF(0, 2));
    EXPECT_DOUBLE_EQ(card.shadowRadius(), 4);
}

TEST_F(ProfileMessageCell, ShowsTitleDayAndTheBadgeOnlyWhileNew) {
    const auto cell = makeCell();
    cell->resize(listWidth, cellHeight);
    // isVisible() is true only if the parents are shown as well, so without this the badge would
    // count as hidden even for a new announcement.
    cell->show();
    cell->configureForContent(announcement("7", "Spring lessons", QDate(2021, 3, 4), true));
    EXPECT_EQ(cell->textLabel()->text(), "Spring lessons");
    EXPECT_EQ(cell->dateLabel()->text(), "2021-03-04");
    EXPECT_TRUE(cell->newImage()->isVisible());

    // Lacks everything the first one had: title, day and newness. The helper takes a plain title,
    // so it is cleared afterwards.
    auto seen = announcement("8", "Survey", std::nullopt, false);
    seen->setTitle(std::nullopt);
    cell->configureForContent(seen);
    EXPECT_EQ(cell->textLabel()->text(), "");
    EXPECT_EQ(cell->dateLabel()->text(), "") << "a reused cell keeps no earlier day";
    EXPECT_FALSE(cell->newImage()->isVisible());
    // Compares pointers: the cell holds the very message it was given.
    EXPECT_EQ(cell->message(), seen);
}

TEST_F(ProfileMessageCell, ShareHandsOnTheAnnouncementShownNowOnce) {
    const auto cell = makeCell();
    cell->resize(listWidth, cellHeight);
    cell->show();
    MessageList shared;
    cell->setOnShare([&](const std::shared_ptr<MessageModel>& message) { shared.append(message); });
    // The handler is set but no message is, so the missing message alone keeps the list empty.
    cell->pressedShare();
    EXPECT_TRUE(shared.isEmpty()) << "a cell never configured shares nothing";

    cell->configureForContent(announcement("7", "First", QDate(2021, 3, 4), true));
    const auto second = announcement("8", "Second", QDate(2021, 3, 5), false);
    cell->configureForContent(second);
    // A real click on the button, after two configurations: were the button connected anew by
    // each, two entries would arrive instead of one.
    QTest::mouseClick(cell->shareButton(), Qt::LeftButton);
    ASSERT_EQ(shared.size(), 1);
    EXPECT_EQ(shared[0], second);

    // A null handler is allowed and turns sharing off; the count stays at 1.
    cell->setOnShare(nullptr);
    QTest::mouseClick(cell->shareButton(), Qt::LeftButton);
    EXPECT_EQ(shared.size(), 1);
}

// A new and a seen announcement as the profile's list shows them.
TEST_F(ProfileMessageCell, ANewAndASeenAnnouncementLookAsDesigned) {
    for (const InterfaceStyle style : {InterfaceStyle::Light, InterfaceStyle::Dark}) {
        const bool dark = style == InterfaceStyle::Dark;
        Window window;
        window.setOverrideUserInterfaceStyle(style);
        // Two rows of 65 and the two margins of 10 make 150, so the layout has no height left to
        // spread.
        window.resize(listWidth, 2 * cellHeight + 20);
        window.setAutoFillBackground(true);
        window.setPalette(QPalette(dark ? QColor(0x12, 0x12, 0x12) : QColor(0xF5, 0xF5, 0xF5)));
        auto* column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 10, 0, 10);
        column->setSpacing(0);
        // Declared after the window, so the cells are destroyed first and leave its children
        // before it goes.
        const auto newCell = makeCell(), seenCell = makeCell();
        for (ProfileMessageCollectionViewCell* cell : {newCell.get(), seenCell.get()}) {
            cell->setFixedSize(listWidth, cellHeight);
            column->addWidget(cell);
        }
        newCell->configureForContent(announcement("21", "Summer challenge", QDate(2022, 5, 10), true));
        seenCell->configureForContent(announcement("12", "Sensor charts are here", QDate(2021, 3, 4), false));
        const QImage shot = test::screenshot(window, dark ? "profile-message-cells-dark" : "profile-message-cells");

        // geometry() counts from the badge's parent, so it is moved by the difference between the
        // badge's place in the window and in the parent. A badge at (8, 20) in its parent and (12,
        // 30) in the window moves by (4, 10).
        const QRect badge = newCell->newImage()->geometry().translated(newCell->newImage()->mapTo(&window, QPoint(0, 0)) -
                                                                       newCell->newImage()->pos());
        EXPECT_TRUE(holdsColour(shot, badge, TrovColor::quevRed())) << "the new badge in quevRed";
        // The second row covers y 75 to 139. All of it is searched, so red anywhere in the row
        // fails.
        const QRect seenRow(0, 10 + cellHeight, listWidth, cellHeight);
        EXPECT_FALSE(holdsColour(shot, seenRow, TrovColor::quevRed())) << "no badge on a seen announcement";
        const QRect share(newCell->shareButton()->mapTo(&window, QPoint(0, 0)), newCell->shareButton()->size());
        EXPECT_TRUE(holdsColour(shot, share, TrovColor::quevBlue())) << "the share button in quevBlue";
        const QColor card = pixel(shot, newCell->containerView()->mapTo(&window, QPoint(6, 6)));
        EXPECT_TRUE(colorNear(card, dark ? QColor(0x2C, 0x2C, 0x2E) : QColor(Qt::white))) << card.name().toStdString();
        // The card's own rows end at height() - 1, so height() + 1 lies just outside it, halfway
        // along its lower edge.
        const QPoint belowCard = newCell->containerView()->mapTo(&window, QPoint(newCell->containerView()->width() / 2,
                                                                                newCell->containerView()->height() + 1));
        // The bound belongs to the light ground: 0xF5 is 245, so the pixel must be darker than
        // 239.
        if (!dark) {
            EXPECT_LT(pixel(shot, belowCard).lightness(), 0xF5 - 6) << "the card's shadow under it";
        }
    }
}

}  // namespace
}  // namespace kuldar
