/*
 * Exercises the ViewQuadrilateral helpers on real widgets and checks each result as values read
 * back from the view's ViewLayer, as widget geometry, or as pixels of the painted page.
 * ViewLayer::of(view) is the meeting point: the helpers write to it, and the tests read the same
 * layer or let it paint. Small swatch widgets placed inside layers show, by paint count or colour,
 * whether a layer reused its kept picture. Those tests paint once first, so that there is a
 * picture to compare with. Animations move only when a test calls advance(), which makes angles
 * and fades exact points in time.
 */
#include "tests/app/ui/kit/views/ViewsFixture.h"
#include "tests/support/Screenshot.h"

#include "app/ui/kit/views/Button.h"
#include "app/ui/kit/views/PinLayout.h"
#include "app/ui/kit/views/ViewLayer.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"
#include "app/ui/kit/views/ViewTint.h"

#include <QGraphicsEffect>
#include <QLabel>
#include <QPainter>
#include <QPixmapCache>
#include <QWidget>

#include <cfloat>
#include <functional>
#include <numbers>
#include <vector>

namespace kuldar {
namespace {

using test::colorNear;
using test::pixel;
using test::screenshot;
using Views = test::ViewsFixture;

TEST_F(Views, MakeRoundedGivesButtonsRoomForTheirTitleAndClipsOnlyLabels) {
    struct Row {
        EdgeInsets before;
        EdgeInsets after;
    };
    // Insets are top, left, bottom, right. Left and right are raised to at least 8 and larger
    // values stay, so 3 becomes 8, -4 becomes 8 and 20 is kept; top and bottom pass through
    // unchanged, as 2 and 5 show.
    const Row rows[] = {
        {{0, 12, 0, 3}, {0, 12, 0, 8}},
        {{2, 0, 5, 0}, {2, 8, 5, 8}},
        {{0, 8, 0, 9}, {0, 8, 0, 9}},
        {{0, -4, 0, 20}, {0, 8, 0, 20}},
    };
    for (const Row& row : rows) {
        Button button;
        button.setTitleEdgeInsets(row.before);
        ViewQuadrilateral::makeRounded(&button, 6);
        EXPECT_EQ(button.titleEdgeInsets(), row.after);
        EXPECT_EQ(ViewLayer::of(&button).cornerRadius(), 6);
        EXPECT_FALSE(ViewLayer::of(&button).masksToBounds());
    }
    // Sized by its hint, a rounded button still shows its whole title inside the insets.
    Button copy;
    copy.setTitle(QStringLiteral("Copy Code"));
    // Measured before rounding: both side insets then grow from 0 to 8, which is the 16 expected
    // below.
    const int bare = copy.sizeHint().width();
    ViewQuadrilateral::makeRounded(&copy, 6);
    EXPECT_EQ(copy.sizeHint().width(), bare + 16);
    QLabel label;
    ViewQuadrilateral::makeRounded(&label, 3);
    EXPECT_TRUE(ViewLayer::of(&label).masksToBounds());
    QWidget plain;
    ViewQuadrilateral::makeRounded(&plain, 3);
    EXPECT_FALSE(ViewLayer::of(&plain).masksToBounds());

    // With no radius given, the radius comes from the view's present size, here half of the height
    // of 40, so the size has to be set before the call.
    plain.resize(100, 40);
    ViewQuadrilateral::makeRounded(&plain);
    EXPECT_EQ(ViewLayer::of(&plain).cornerRadius(), 20);
}

TEST_F(Views, BordersShadowsAndCornerMasksSetTheLayer) {
    QWidget view;
    // The view has no background yet, so there is nothing to derive a border colour from. Once the
    // background is red, the same call without a colour takes red, and an explicit colour wins
    // over the background.
    ViewQuadrilateral::makeBordered(&view, 2);
    EXPECT_EQ(ViewLayer::of(&view).borderWidth(), 2);
    EXPECT_FALSE(ViewLayer::of(&view).borderColor()) << "no background colour gives no border colour";

    ViewQuadrilateral::setBackgroundColor(&view, QColor(Qt::red));
    ViewQuadrilateral::makeBordered(&view, 1);
    EXPECT_EQ(ViewLayer::of(&view).borderColor(), QColor(Qt::red));
    ViewQuadrilateral::makeBordered(&view, 3, QColor(Qt::blue));
    EXPECT_EQ(ViewLayer::of(&view).borderColor(), QColor(Qt::blue));

    // Switched on first, so that the check below proves that the drop shadow switches clipping
    // off, rather than finding it off already.
    ViewLayer::of(&view).setMasksToBounds(true);
    ViewQuadrilateral::addDropShadow(&view, 0.5);
    const ViewLayer& layer = ViewLayer::of(&view);
    EXPECT_EQ(layer.shadowColor(), QColor(Qt::black));
    EXPECT_EQ(layer.shadowOffset(), QPointF(0, 2));
    EXPECT_EQ(layer.shadowRadius(), 4);
    EXPECT_EQ(layer.shadowOpacity(), 0.5);
    EXPECT_FALSE(layer.masksToBounds());

    // A radius of 9 differs from the default of 4, which tells the two kinds of helper apart: the
    // plain one keeps 9, the DefaultCornerRadius ones write 4. The masks 3 (top pair) and 12
    // (bottom pair) share no bits, so reading 12 after 3, and not 15, shows that a new mask
    // replaces the old one.
    ViewLayer::of(&view).setCornerRadius(9);
    ViewQuadrilateral::maskTopLeftRightCorner(&view);
    EXPECT_EQ(layer.maskedCorners(), 3);
    EXPECT_EQ(layer.cornerRadius(), 9);
    ViewQuadrilateral::maskBottomLeftRightDefaultCornerRadius(&view);
    EXPECT_EQ(layer.maskedCorners(), 12);
    EXPECT_EQ(layer.cornerRadius(), 4);
    ViewQuadrilateral::maskTopLeftRightDefaultCornerRadius(&view);
    EXPECT_EQ(layer.maskedCorners(), 3);
}

// The layer's look as painted: a rounded, bordered, shadowed card on a white page.
TEST_F(Views, TheLayerIsWhatTheViewPaints) {
    QWidget page;
    makeWhitePage(page, {120, 90});
    QWidget card(&page);
    card.setGeometry(20, 20, 80, 40);
    ViewQuadrilateral::setBackgroundColor(&card, QColor(0, 128, 0));
    ViewQuadrilateral::makeRounded(&card, 12);
    ViewQuadrilateral::makeBordered(&card, 3, QColor(Qt::red));
    ViewQuadrilateral::addDropShadow(&card, 0.8);

    // The card covers x 20 to 99 and y 20 to 59. The point (21, 21) is inside that rectangle but
    // about 15.6 from the corner's centre at (32, 32), beyond the radius of 12, so the page shows
    // there. The points at y 62 and y 80 are just below the card and well clear of it.
    const QImage image = screenshot(page, "layer-card");
    EXPECT_TRUE(colorNear(pixel(image, {60, 40}), QColor(0, 128, 0))) << "fill";
    EXPECT_TRUE(colorNear(pixel(image, {60, 21}), Qt::red)) << "border";
    EXPECT_TRUE(colorNear(pixel(image, {21, 21}), Qt::white, 40)) << "the rounded corner leaves the page";
    EXPECT_LT(pixel(image, {60, 62}).lightness(), 200) << "shadow under the card";
    EXPECT_TRUE(colorNear(pixel(image, {60, 80}), Qt::white)) << "the shadow fades";
}

// A card's shadow shows through the card wherever the card lets anything through: a background
// that is not opaque, the layer's opacity.
TEST_F(Views, AShadowShowsThroughACardThatLetsItThrough) {
    struct Row {
        const char* what;
        QColor background;
        double opacity;
        bool shows;
    };
    const Row rows[] = {
        {"an opaque card", Qt::white, 1, false},
        {"a translucent background", QColor(255, 255, 255, 128), 1, true},
        {"a card half opaque", Qt::white, 0.5, true},
    };
    // Card and page are both white, so any darkening can only come from the shadow. With no offset
    // it lies evenly behind the card: (70, 45) is the card's middle and (70, 72) is just below its
    // lower edge, where the shadow must show in every row.
    for (const Row& row : rows) {
        QWidget page;
        makeWhitePage(page, {140, 100});
        QWidget card(&page);
        card.setGeometry(20, 20, 100, 50);
        ViewQuadrilateral::makeRounded(&card, 8);
        ViewQuadrilateral::setBackgroundColor(&card, row.background);
        ViewLayer& layer = ViewLayer::of(&card);
        layer.setShadowColor(Qt::black);
        layer.setShadowOpacity(1);
        layer.setShadowRadius(6);
        layer.setShadowOffset({0, 0});
        layer.setOpacity(row.opacity);
        const QImage image = screenshot(page, "layer-shadow-through");
        EXPECT_EQ(pixel(image, {70, 45}).lightness() < 250, row.shows) << row.what;
        EXPECT_LT(pixel(image, {70, 72}).lightness(), 250) << row.what << ": the shadow around the card";
    }
}

// A plain colour that counts how often it is painted.
class CountingSwatch : public QWidget {
public:
    using QWidget::QWidget;
    // The update() is what tells an enclosing layer that its kept picture is out of date; compare
    // QuietSwatch, which leaves it out.
    void setColour(const QColor& colour) {
        colour_ = colour;
        update();
    }
    // Rises only when the widget is really painted; a layer drawn from its kept picture leaves it
    // alone.
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override {
        ++paints;
        QPainter(this).fillRect(rect(), colour_);
    }

private:
    QColor colour_ = Qt::blue;
};

// Paints the tint it takes from its ancestors.
class TintSwatch : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // The tint is read at paint time and the widget never asks for a repaint itself, so a new tint
    // on an ancestor shows only if setting it also renews the picture of the layer around this
    // widget.
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), ViewTint::of(this)); }
};

// A shown layer is drawn from its kept picture until the view or anything inside it changes,
// however the change comes (a repaint asked for, a change made while hidden, the layer itself).
TEST_F(Views, AShownLayerIsDrawnAgainOnlyWhenItsContentChanges) {
    QWidget page;
    makeWhitePage(page, {140, 100});
    // Sits between page and card so that an ancestor can be hidden while the window stays shown.
    QWidget cell(&page);
    cell.setGeometry(0, 0, 140, 100);
    QWidget card(&cell);
    card.setGeometry(20, 20, 100, 50);
    ViewQuadrilateral::setBackgroundColor(&card, QColor(0, 128, 0));
    ViewQuadrilateral::maskTopLeftRightDefaultCornerRadius(&card);
    ViewQuadrilateral::addDropShadow(&card, 0.5);
    CountingSwatch swatch(&card);
    swatch.setGeometry(10, 10, 30, 30);
    TintSwatch tinted(&card);
    tinted.setGeometry(50, 10, 20, 20);
    screenshot(page, "layer-kept");

    // Taken after the first screenshot, which has already painted the swatch and left a picture to
    // reuse.
    const int paints = swatch.paints;
    const QImage again = screenshot(page, "layer-kept");
    EXPECT_EQ(swatch.paints, paints) << "nothing changed: the kept picture is drawn";
    EXPECT_TRUE(colorNear(pixel(again, {45, 45}), Qt::blue));
    EXPECT_TRUE(colorNear(pixel(again, {100, 45}), QColor(0, 128, 0)));
    EXPECT_LT(pixel(again, {70, 72}).lightness(), 250) << "with its shadow";

    struct Change {
        const char* what;
        std::function<void()> make;
        QPoint at;
        QColor shown;
    };
    // The rows run in order on the same widgets and build on each other: the last expects magenta
    // because the row before it set that background. Its point at x 125 lies outside the card's
    // first width (20 to 119) and inside the new one (20 to 129), so a picture of the old size
    // would fail.
    const Change changes[] = {
        {"a child repainted", [&] { swatch.setColour(Qt::red); }, {45, 45}, Qt::red},
        {"a child changed while an ancestor was hidden",
         [&] {
             // QWidget::update() does nothing on a widget that is not visible, so the colour
             // change sends no repaint request; the layer has to notice it by other means once the
             // cell is shown again.
             cell.hide();
             swatch.setColour(Qt::yellow);
             cell.show();
         },
         {45, 45}, Qt::yellow},
        {"a child changed while the window was hidden",
         [&] {
             page.hide();
             swatch.setColour(Qt::cyan);
             page.show();
         },
         {45, 45}, Qt::cyan},
        {"a tint set on an ancestor", [&] { ViewTint::set(&page, QColor(Qt::darkRed)); }, {80, 40}, Qt::darkRed},
        {"the layer's background", [&] { ViewQuadrilateral::setBackgroundColor(&card, QColor(Qt::magenta)); }, {100, 45}, Qt::magenta},
        {"the view resized", [&] { card.resize(110, 50); }, {125, 45}, Qt::magenta},
    };
    for (const Change& change : changes) {
        change.make();
        // At once, before Qt's own repaint after a show has run.
        const QImage image = page.grab().toImage();
        EXPECT_TRUE(colorNear(pixel(image, change.at), change.shown)) << change.what;
    }
}

// A screen full of layers holds more pictures than Qt's pixmap cache would by itself: every one
// of them is still kept at the next paint, and the cache gives back the room once they are gone.
TEST_F(Views, AScreenFullOfLayersKeepsEveryPicture) {
    // Read before any layer exists, in kilobytes, as the base for the growth check and for the
    // check that the limit returns.
    const int ownLimit = QPixmapCache::cacheLimit();
    {
        constexpr int columns = 8;
        constexpr int rows = 6;
        // 320 x 200 pixels at 4 bytes each are 256000 bytes, or 250 KB; 48 cards need 12000 KB,
        // more than the 10240 KB that Qt's pixmap cache allows by default.
        constexpr QSize cardSize(320, 200);  // 250 KB a picture, 12 MB in all
        QWidget page;
        makeWhitePage(page, {columns * cardSize.width(), rows * cardSize.height()});
        std::vector<CountingSwatch*> swatches;
        // Cards and swatches are children of the page, which deletes them when the block ends.
        // Cards fill the page row by row: index 10 goes to column 2, row 1, at (640, 200).
        for (int index = 0; index < columns * rows; ++index) {
            auto* card = new QWidget(&page);
            card->setGeometry(QRect(QPoint(index % columns * cardSize.width(), index / columns * cardSize.height()), cardSize));
            ViewQuadrilateral::setBackgroundColor(card, QColor(0, 128, 0));
            ViewQuadrilateral::addDropShadow(card, 0.5);
            auto* swatch = new CountingSwatch(card);
            swatch->setGeometry(10, 10, 30, 30);
            swatches.push_back(swatch);
        }
        screenshot(page, "layers-many");
        const auto paints = [&] {
            int all = 0;
            for (const CountingSwatch* swatch : swatches) all += swatch->paints;
            return all;
        };
        // The total over all swatches, so a single card drawn again by the second grab would
        // already break the equality.
        const int first = paints();
        page.grab();
        EXPECT_EQ(paints(), first) << "every card is drawn from its kept picture";
        EXPECT_GE(QPixmapCache::cacheLimit(), ownLimit + columns * rows * 250) << "room for the kept pictures";

        swatches.back()->setColour(Qt::red);
        const QImage image = page.grab().toImage();
        // The exact count proves both halves: the changed card was painted once and the other 47
        // not at all.
        EXPECT_EQ(paints(), first + 1) << "only the card that changed is drawn again";
        // The last card starts at (2240, 1000); 20 further in each direction is inside its swatch,
        // which covers 10 to 39.
        EXPECT_TRUE(colorNear(pixel(image, QPoint((columns - 1) * cardSize.width(), (rows - 1) * cardSize.height()) + QPoint(20, 20)), Qt::red));
    }
    // Checked outside the block, because the page and its layers must be destroyed before the
    // limit can fall back.
    EXPECT_EQ(QPixmapCache::cacheLimit(), ownLimit) << "the room goes with the layers";
}

// Paints a colour that changes without asking to be repainted, as a faulty widget would.
class QuietSwatch : public QWidget {
public:
    using QWidget::QWidget;
    // Public and written directly, so that a test can change the colour without any repaint
    // request.
    QColor colour = Qt::blue;

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), colour); }
};

// Inside a layer, a widget that changes what it paints without asking shows its old picture for
// good; the screens' check catches it, and a widget that asks is current at once.
TEST_F(Views, AChildThatChangesWithoutAskingIsCaughtByTheLayersCheck) {
    QWidget page;
    makeWhitePage(page, {140, 100});
    QWidget card(&page);
    card.setGeometry(20, 20, 100, 50);
    ViewQuadrilateral::setBackgroundColor(&card, QColor(0, 128, 0));
    ViewQuadrilateral::addDropShadow(&card, 0.5);
    QuietSwatch quiet(&card);
    quiet.setGeometry(10, 10, 30, 30);
    screenshot(page, "layer-quiet-child");
    EXPECT_TRUE(test::layersCurrent(page));

    quiet.colour = Qt::red;
    // The grab must still show blue although the field is already red: this is the stale state
    // that the next check has to report.
    EXPECT_TRUE(colorNear(pixel(page.grab().toImage(), {45, 45}), Qt::blue)) << "the kept picture";
    EXPECT_FALSE(test::layersCurrent(page));

    quiet.colour = Qt::yellow;
    // The request alone is enough: the layers count as current before the page is grabbed again.
    quiet.update();
    EXPECT_TRUE(test::layersCurrent(page));
    EXPECT_TRUE(colorNear(pixel(page.grab().toImage(), {45, 45}), Qt::yellow));
}

TEST_F(Views, AGradientLayerKeepsTheBoundsItWasAddedWith) {
    QWidget view;
    view.resize(100, 50);
    ViewQuadrilateral::addGradientLayerWithColors(&view, {Qt::red, Qt::blue});
    // Resized between the two calls, so the first gradient's frame of 100 x 50 can only come from
    // the size at the time it was added. New gradients go in at index 0, which moves the first one
    // to index 1.
    view.resize(300, 80);
    ViewQuadrilateral::addGradientLayerWithColors(&view, {Qt::green, Qt::yellow});
    const QList<GradientLayer>& sublayers = ViewLayer::of(&view).sublayers();
    ASSERT_EQ(sublayers.size(), 2);
    EXPECT_EQ(sublayers[0].colors, (QList<QColor>{Qt::green, Qt::yellow})) << "the newest is the lowest";
    EXPECT_EQ(sublayers[1].frame, QRectF(0, 0, 100, 50));
    EXPECT_EQ(sublayers[1].startPoint, QPointF(0, 0.5));
    EXPECT_EQ(sublayers[1].endPoint, QPointF(0.5, 0));

    QWidget lone;
    lone.resize(100, 20);
    // Start and end points are fractions of the frame: on 100 x 20 the gradient runs from (0, 10)
    // to (50, 0). Both points probed below lie beyond its ends, hence nearly pure black and white.
    ViewQuadrilateral::addGradientLayerWithColors(&lone, {Qt::black, Qt::white});
    const QImage image = screenshot(lone, "gradient-layer");
    // From the middle of the left edge towards the middle of the top edge: dark at the bottom
    // left, light at the top right.
    EXPECT_LT(pixel(image, {1, 18}).lightness(), 40);
    EXPECT_GT(pixel(image, {98, 1}).lightness(), 215);
}

TEST_F(Views, ASecondBadgeWithTheSameTextReplacesTheFirst) {
    QWidget superview;
    superview.resize(200, 200);
    QWidget view(&superview);
    view.setGeometry(40, 50, 60, 30);
    // Switched on so that the check below shows that adding a badge turns clipping off; the badge
    // reaches above and could be cut at the superview's edge otherwise.
    ViewLayer::of(&superview).setMasksToBounds(true);
    QLabel other(QStringLiteral("other"), &superview);

    superview.show();
    QLabel* first = ViewQuadrilateral::addBadgeText(&view, QStringLiteral("3"));
    QLabel* second = ViewQuadrilateral::addBadgeText(&view, QStringLiteral("3"));
    // Lets the removal of the first badge and the layout finish. From here on the first pointer is
    // only compared, never followed, since its label may be deleted.
    settle();
    QList<QLabel*> badges;
    for (QLabel* label : superview.findChildren<QLabel*>())
        if (label->text() == QStringLiteral("3")) badges.append(label);
    EXPECT_EQ(badges, QList<QLabel*>{second});
    EXPECT_NE(first, second);
    EXPECT_EQ(other.parent(), &superview) << "labels with other texts stay";
    EXPECT_FALSE(ViewLayer::of(&superview).masksToBounds());

    // The view spans 60 from x 40, so its centre is at 70 and the badge takes half its width, 30.
    // After the move below the same sums give 100 + 40 = 140 and 80 / 2 = 40, with no settle() in
    // between.
    EXPECT_EQ(second->geometry().left(), 70) << "leading edge on the view's centre";
    EXPECT_EQ(second->width(), 30);
    EXPECT_NEAR(second->geometry().center().y(), 52, 1);
    EXPECT_EQ(ViewLayer::of(second).backgroundColor(), ViewTint::of(&view));
    view.setGeometry(100, 100, 80, 30);
    EXPECT_EQ(second->geometry().left(), 140) << "the badge follows its view";
    EXPECT_EQ(second->width(), 40);

    // The view is itself a label with the badge's text and the same parent, so matching by text
    // alone would take it for an earlier badge.
    QLabel counter(QStringLiteral("5"), &superview);
    ViewQuadrilateral::addBadgeText(&counter, QStringLiteral("5"));
    settle();
    EXPECT_EQ(counter.parent(), &superview) << "a label never removes itself as an earlier badge";
}

TEST_F(Views, FullSizeInAContainerFollowsItInsideTheInsets) {
    QWidget container;
    container.resize(200, 100);
    QLabel child(QStringLiteral("content"), &container);
    ViewQuadrilateral::makeFullSizeInView(&child, &container, {5, 10, 15, 20});
    container.show();
    // Insets are top 5, left 10, bottom 15, right 20: the width is 200 - 10 - 20 = 170 and the
    // height 100 - 5 - 15 = 80. The same 10 + 20 is the 30 that the layout's hint adds to the
    // child's.
    EXPECT_EQ(child.geometry(), QRect(10, 5, 170, 80));
    container.resize(300, 150);
    QApplication::processEvents();
    EXPECT_EQ(child.geometry(), QRect(10, 5, 270, 130));
    EXPECT_EQ(container.layout()->sizeHint().width() - child.sizeHint().width(), 30) << "the container sizes from its content";

    // Added to an ancestor of the container.
    QWidget outer;
    outer.resize(400, 300);
    QWidget middle(&outer);
    middle.setGeometry(50, 60, 100, 80);
    QWidget overlay(&outer);
    outer.show();
    // The overlay is a sibling of the middle view, not its child, so it takes over the position as
    // well as the size, in the outer view's coordinates.
    ViewQuadrilateral::makeFullSizeInView(&overlay, &middle);
    EXPECT_EQ(overlay.geometry(), QRect(50, 60, 100, 80));
    middle.setGeometry(10, 20, 30, 40);
    EXPECT_EQ(overlay.geometry(), QRect(10, 20, 30, 40));
}

TEST_F(Views, RotationsTurnOnMainQueueTimeUntilCleared) {
    QWidget view;
    view.resize(40, 40);
    ViewQuadrilateral::linearRotateWithDuration(&view, 2.0);
    const ViewLayer& layer = ViewLayer::of(&view);
    const LayerAnimation* rotation = layer.animationForKey(ViewQuadrilateral::rotationKey);
    ASSERT_NE(rotation, nullptr);
    EXPECT_EQ(rotation->toValue, -2 * std::numbers::pi);
    EXPECT_EQ(rotation->repeatCount, FLT_MAX);
    advance(0.5);
    EXPECT_NEAR(layer.presentationRotation(), -std::numbers::pi / 2, 0.05) << "a quarter turn against the clock";
    // In all 2.5 seconds of a 2 second turn, or one and a quarter turns; the angle is reported
    // within a single turn, so it reads a quarter again.
    advance(2.0);
    EXPECT_NEAR(layer.presentationRotation(), -std::numbers::pi / 2, 0.05) << "turns on";

    ViewQuadrilateral::easingRotateWithDuration(&view, 1.0);
    EXPECT_EQ(layer.animationKeys(), QStringList{ViewQuadrilateral::rotationKey}) << "one rotation at a time";
    // A quarter of the 1 second turn. An even rotation would stand at -pi/2 here; the eased one
    // has turned less, and since the angles are negative, less means greater.
    advance(0.25);
    EXPECT_GT(layer.presentationRotation(), -std::numbers::pi / 2) << "eased: slower than even at the start of a turn";
    // Has to drop the frame waiting on the main queue too, or the pending count below would not be
    // 0.
    ViewQuadrilateral::clearAnimations(&view);
    EXPECT_TRUE(layer.animationKeys().isEmpty());
    EXPECT_EQ(layer.presentationRotation(), 0);
    EXPECT_EQ(queue.pendingCount(), 0u) << "no more frames";
}

TEST_F(Views, ATurningViewIsDrawnTurned) {
    QWidget page;
    page.resize(80, 80);
    QWidget view(&page);
    view.setGeometry(20, 20, 40, 40);
    QWidget left(&view);
    left.setGeometry(0, 0, 20, 40);
    ViewQuadrilateral::setBackgroundColor(&left, QColor(Qt::red));
    QWidget right(&view);
    right.setGeometry(20, 0, 20, 40);
    ViewQuadrilateral::setBackgroundColor(&right, QColor(Qt::blue));
    page.show();

    ViewQuadrilateral::linearRotateWithDuration(&view, 2.0);
    // Half of the 2 second turn about the view's centre at (40, 40), which puts the red left half
    // where the blue right half was.
    advance(1.0);
    const QImage half = screenshot(page, "rotation-half-turn");
    EXPECT_TRUE(colorNear(pixel(half, {25, 40}), Qt::blue)) << "half a turn swaps the sides";
    EXPECT_TRUE(colorNear(pixel(half, {55, 40}), Qt::red));
    ViewQuadrilateral::clearAnimations(&view);
    // Taken without advancing time: clearing alone brings the view back upright.
    const QImage still = screenshot(page, "rotation-cleared");
    EXPECT_TRUE(colorNear(pixel(still, {25, 40}), Qt::red)) << "unturned at once";
}

TEST_F(Views, ACrossFadeShowsTheOldContentGivingWayToTheNew) {
    QLabel label;
    label.resize(60, 30);
    label.setAutoFillBackground(true);
    label.setPalette(QPalette(Qt::black));
    label.show();
    // Called while the label is still black, since the fade needs the old content; the change to
    // white follows only afterwards.
    ViewQuadrilateral::crossFadeWithDuration(&label, 1.0);
    const LayerAnimation* fade = ViewLayer::of(&label).animationForKey(ViewQuadrilateral::crossFadeKey);
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->timing, LayerAnimation::Timing::EaseInEaseOut);
    label.setPalette(QPalette(Qt::white));

    // Halfway through, easing in and out is at its midpoint, so black and white mix to a middle
    // grey; the bounds of 60 and 200 leave room for rounding and for the curve.
    advance(0.5);
    const int halfway = pixel(label.grab().toImage(), {30, 15}).lightness();
    EXPECT_GT(halfway, 60);
    EXPECT_LT(halfway, 200);
    // Brings the total to 1.1 seconds, past the fade's end at 1.0. The fade pointer is not used
    // after this, as the layer has let go of the animation.
    advance(0.6);
    EXPECT_TRUE(ViewLayer::of(&label).animationKeys().isEmpty()) << "a finished fade goes";
    EXPECT_TRUE(colorNear(pixel(label.grab().toImage(), {30, 15}), Qt::white));
}

}  // namespace
}  // namespace kuldar
