/*
 * Builds single ribbon keys for the base row or the extra row, lays them out without a window and
 * checks their colours, fonts, frames and divider lines. A helper makes a key from a model and an
 * edge mask and forces a layout; the tests then read the key's accessors and, where drawing
 * matters, the pixels of a grabbed image. A key's state is a plain number, 0 at rest, 1 selected
 * and 2 pressed, and its colours and hints follow from it.
 */
#include "app/program/editor/TextCanvasRibbonInputView.h"

#include "app/program/editor/TextCanvasRibbonLabel.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"
#include "tests/app/program/editor/RibbonTestModels.h"
#include "tests/support/Screenshot.h"

#include <gtest/gtest.h>

#include <memory>

using namespace kuldar;
using kuldar::test::ribbonKey;

namespace {

using Key = std::unique_ptr<TextCanvasRibbonInputView>;

Key laidOutKey(const TextCanvasRibbonModel& model, unsigned edges, bool baseRow = true, QSize size = {100, 54}) {
    Key key(baseRow ? TextCanvasRibbonInputView::inputViewForBaseRowWithModel(model, edges)
                    : TextCanvasRibbonInputView::inputViewForExtraRowWithModel(model, edges));
    // Qt holds back the resize event of a hidden widget until it is shown, so the layout is run by
    // hand.
    key->resize(size);
    key->layoutSubviews();
    return key;
}

// Leaves the colour as it is, grey or not: it just converts to QColor, the type the key's
// accessors return.
QColor grey(const TrovColor& colour) { return colour; }

// The box around the pixels of the image that differ from the colour at its corner.
QRect inkBounds(const QImage& image) {
    // The bottom right corner has to be background, so the key must be drawn without a right
    // divider. An image without ink gives an invalid rectangle, which the caller has to check for.
    const QColor background = image.pixelColor(image.width() - 1, image.height() - 1);
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!kuldar::test::colorNear(image.pixelColor(x, y), background, 40)) bounds |= QRect(x, y, 1, 1);
    return bounds;
}

}  // namespace

TEST(TextCanvasRibbonInputViewTest, TheTwoLooksColourEachStateAsTheRibbonAsks) {
    const QColor white(255, 255, 255);
    const QColor rest = grey(TrovColor::ribbonButtonBottomRowNormalColor());
    const QColor highlighted = grey(TrovColor::ribbonButtonBottomRowHighlightedColor());
    const QColor selected = grey(TrovColor::ribbonButtonSelectedColor());
    const QColor text = grey(TrovColor::ribbonNormalTextColor());
    struct Case {
        bool baseRow;
        unsigned state;
        QColor background;
        QColor label;
    };
    // The rows differ in state 2: a base key takes the highlighted colour and keeps the normal
    // text colour, while an extra key looks just as when selected.
    const Case cases[] = {
        {true, 0, rest, text},      {true, 1, selected, white},  {true, 2, highlighted, text},
        {false, 0, white, text},    {false, 1, selected, white}, {false, 2, selected, white},
    };
    for (const Case& c : cases) {
        Key key = laidOutKey(ribbonKey("("), 0, c.baseRow);
        key->setState(c.state);
        EXPECT_EQ(key->state(), c.state);
        EXPECT_EQ(key->backgroundColorForState(c.state), c.background) << c.baseRow << c.state;
        EXPECT_EQ(key->inputCharacterLabel()->textColor(), c.label) << c.baseRow << c.state;
        const QImage image = key->grab().toImage();
        // The point is near the bottom left corner, clear of the centred label, and the edge mask
        // of 0 keeps dividers away from it.
        EXPECT_TRUE(kuldar::test::colorNear(kuldar::test::pixel(image, {3, 50}), c.background, 2)) << c.baseRow << c.state;
    }
    EXPECT_EQ(laidOutKey(ribbonKey("("), 0, true)->centerOffset(), 4);
    EXPECT_EQ(laidOutKey(ribbonKey("("), 0, false)->centerOffset(), 0);
}

TEST(TextCanvasRibbonInputViewTest, StoredColoursIgnoreInvalidOnesAndAnUnknownStateHasNone) {
    TextCanvasRibbonInputView key;
    key.setTextColor(Qt::red, 5);
    // The invalid colour must not overwrite the red one. This key comes from neither factory
    // function, so it has no text colour even for state 0.
    key.setTextColor(QColor(), 5);
    key.setBackgroundColor(QColor(), 6);
    EXPECT_EQ(key.textColorForState(5), QColor(Qt::red));
    EXPECT_FALSE(key.backgroundColorForState(6).isValid());
    EXPECT_FALSE(key.textColorForState(0).isValid());
}

TEST(TextCanvasRibbonInputViewTest, LabelAndHintSizesFollowTheEntriesFontOffsets) {
    TextCanvasRibbonModel model = ribbonKey("if", QStringList{"else"});
    // The key and its option carry offsets of their own: 3 on the key gives an 18-point label, 0
    // on the option a 10-point hint.
    model.fontOffset = 3;
    (*model.extraOptions)[0].fontOffset = 0;
    Key key = laidOutKey(model, 9);
    EXPECT_EQ(key->inputCharacterLabel()->font().pointSizeF(), 18);
    EXPECT_EQ(key->inputCharacterLabel()->font().family(), TrovFont::boldTitleTrovFontOfSize(18).family());
    EXPECT_EQ(key->inputCharacterLabel()->alignment(), Qt::AlignCenter);
    ASSERT_EQ(key->hintLabels().size(), 1);
    EXPECT_EQ(key->hintLabels()[0]->font().pointSizeF(), 10);
    EXPECT_EQ(key->hintLabels()[0]->textColor(), grey(TrovColor::ribbonExtraOptionTextColor()));
    // The main label sits the offset below the key's top and fills the rest.
    EXPECT_EQ(key->inputCharacterLabel()->geometry(), QRect(0, 4, 100, 50));
}

TEST(TextCanvasRibbonInputViewTest, OneHintSpansTheContainerAndSeveralShareItInsideMargins) {
    Key one = laidOutKey(ribbonKey("(", QStringList{")"}), 9, true, {100, 54});
    ASSERT_NE(one->extraOptionsContainer(), nullptr);
    EXPECT_EQ(one->extraOptionsContainer()->geometry().topLeft(), QPoint(0, 0));
    EXPECT_EQ(one->extraOptionsContainer()->width(), 100);
    const QRect hint = one->hintLabels()[0]->geometry();
    EXPECT_EQ(hint.left(), 0);
    EXPECT_EQ(hint.width(), 100);
    EXPECT_EQ(hint.top(), 4);
    // QRect::bottom() is top + height - 1, hence the added 1.
    EXPECT_EQ(hint.bottom() + 1, one->extraOptionsContainer()->height());

    Key three = laidOutKey(ribbonKey("+", QStringList{"-", "*", "/"}), 9, true, {140, 54});
    ASSERT_EQ(three->hintLabels().size(), 3);
    // Of 140 points, 10 stay free at each side and 120 / 3 = 40 go to each hint, so they start at
    // 10, 50 and 90 and end at 130.
    int left = 10;
    for (const TextCanvasRibbonLabel* label : three->hintLabels()) {
        EXPECT_EQ(label->geometry().left(), left);
        EXPECT_EQ(label->width(), 40);
        left += 40;
    }
    EXPECT_EQ(left, 130);

    EXPECT_EQ(laidOutKey(ribbonKey(";"), 9)->extraOptionsContainer(), nullptr);
    // An empty group still has its (empty) strip.
    EXPECT_NE(laidOutKey(ribbonKey(";", QStringList{}), 9)->extraOptionsContainer(), nullptr);
}

TEST(TextCanvasRibbonInputViewTest, HintsShowOnlyAtRest) {
    Key key = laidOutKey(ribbonKey("(", QStringList{")"}), 9);
    // isVisible() is false for a child of a hidden widget, so the key is shown first. State 0
    // comes last to see the hint return.
    key->show();
    for (const unsigned state : {1u, 2u, 0u}) {
        key->setState(state);
        EXPECT_EQ(key->extraOptionsContainer()->isVisible(), state == 0) << state;
    }
}

TEST(TextCanvasRibbonInputViewTest, ATransformTurnsTheLabelAboutItsCentre) {
    for (const int transform : {0, 90}) {
        // The dashes make a long flat stroke, so a quarter turn shows in the shape of its box. The
        // square key leaves the same room both ways, and the edge mask of 0 keeps divider lines
        // from counting as ink.
        TextCanvasRibbonModel model = ribbonKey("———");
        model.transform = transform;
        Key key = laidOutKey(model, 0, true, {80, 80});
        EXPECT_EQ(key->inputCharacterLabel()->rotation(), transform);
        const QRect ink = inkBounds(key->grab().toImage());
        ASSERT_TRUE(ink.isValid()) << transform;
        if (transform == 0)
            EXPECT_GT(ink.width(), 3 * ink.height());
        else
            EXPECT_GT(ink.height(), 3 * ink.width());
    }
}

TEST(TextCanvasRibbonInputViewTest, DividersGoOnTheChosenEdgesButNeverTheBottom) {
    using Edge = TextCanvasRibbonInputView::Edge;
    struct Case {
        unsigned edges;
        QList<Edge> lines;
    };
    // The mask adds 1 for top, 2 for left, 4 for bottom and 8 for right, and the lines come in the
    // order top, right, left. The bottom bit is dropped, so 4 gives no line and 15 the same lines
    // as 11.
    const Case cases[] = {
        {9, {Edge::Top, Edge::Right}},
        {11, {Edge::Top, Edge::Right, Edge::Left}},
        {4, {}},
        {15, {Edge::Top, Edge::Right, Edge::Left}},
    };
    for (const Case& c : cases) {
        Key key = laidOutKey(ribbonKey("("), c.edges);
        QList<Edge> drawn;
        for (const TextCanvasRibbonInputView::BorderLine& line : key->borderLines()) drawn.append(line.edge);
        EXPECT_EQ(drawn, c.lines) << c.edges;
    }
    Key key = laidOutKey(ribbonKey("("), 11);
    const double thickness = TextCanvasRibbonInputView::lineThicknessForScale(key->devicePixelRatioF());
    const QList<TextCanvasRibbonInputView::BorderLine> lines = key->borderLines();
    EXPECT_EQ(lines[0].frame, QRectF(0, 0, 100, thickness));
    EXPECT_EQ(lines[1].frame, QRectF(100 - thickness, 0, thickness, 54));
    EXPECT_EQ(lines[2].frame, QRectF(0, 0, thickness, 54));
    const QImage image = key->grab().toImage();
    const QColor divider = grey(TrovColor::ribbonInputDividerViewColor());
    EXPECT_TRUE(kuldar::test::colorNear(kuldar::test::pixel(image, {50, 0}), divider, 2));
    EXPECT_TRUE(kuldar::test::colorNear(kuldar::test::pixel(image, {99, 30}), divider, 2));
    // y 53 is the key's last row; background there shows that no bottom line was drawn.
    EXPECT_TRUE(kuldar::test::colorNear(kuldar::test::pixel(image, {50, 53}), grey(TrovColor::ribbonButtonBottomRowNormalColor()), 2));
}

TEST(TextCanvasRibbonInputViewTest, LinesAreHalfAPointOnDenseScreensAndOnePointElsewhere) {
    EXPECT_EQ(TextCanvasRibbonInputView::lineThicknessForScale(1.0), 1.0);
    EXPECT_EQ(TextCanvasRibbonInputView::lineThicknessForScale(1.5), 1.0);
    // Half a point is one device pixel at a scale of 2; at 1.5 it would be 0.75 of one.
    EXPECT_EQ(TextCanvasRibbonInputView::lineThicknessForScale(2.0), 0.5);
    EXPECT_EQ(TextCanvasRibbonInputView::lineThicknessForScale(3.0), 0.5);
}

TEST(TextCanvasRibbonInputViewTest, LaterLayoutPassesAddNothing) {
    Key key = laidOutKey(ribbonKey("+", QStringList{"-", "*"}), 11);
    // Both lists are copies taken after the first layout, so equal children later on means the
    // same objects in the same order. show() delivers the resize held back while the key was
    // hidden.
    const QObjectList children = key->children();
    const QList<TextCanvasRibbonInputView::BorderLine> lines = key->borderLines();
    key->layoutSubviews();
    key->resize(120, 54);
    key->show();
    EXPECT_EQ(key->children(), children);
    EXPECT_EQ(key->hintLabels().size(), 2);
    EXPECT_EQ(key->borderLines().size(), lines.size());
    // But the content follows the key's new size.
    EXPECT_EQ(key->inputCharacterLabel()->width(), 120);
}
