/*
 * Changes the canvas display mode on controls whose fonts grow with it, and reads the sizes back.
 * A call to adjustFontSizeFor() only puts the change on the main queue, so each test runs the
 * fixture's queue before it expects a new size. The label, text field and solid button add the
 * growth to the design size that awakeFromNib() recorded, so repeated calls do not add up. The
 * attributed label records no such size and adds to whatever its runs have now, so there they do.
 */
#include "tests/app/ui/kit/views/ViewsFixture.h"
#include "tests/support/Screenshot.h"

#include "app/platform/HtmlFontOverrides.h"
#include "app/platform/TraitCollection.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/inputs/AdjustableFontAttributedLabel.h"
#include "app/ui/kit/inputs/AdjustableFontLabel.h"
#include "app/ui/kit/inputs/AdjustableFontSolidButton.h"
#include "app/ui/kit/inputs/AdjustableFontTextField.h"
#include "app/ui/kit/views/ViewLayer.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <memory>

namespace kuldar {
namespace {

using Mode = CanvasActivityDisplayMode;

// The editor-only mode adds nothing, so a 14-point design size becomes 14, 18 or 22 points in the
// three modes.
class AdjustableFonts : public test::ViewsFixture {
protected:
    // The desktop build: +4 split, +8 steps only.
    void SetUp() override {
        ViewsFixture::SetUp();
        Device::setDesktopForTesting(true);
    }
};

// Each of the three controls, loaded with a 14-point font, read and written the same way.
struct Control {
    const char* name;
    // With loaded false the control skips awakeFromNib(), as one made in code does, and has no
    // design size.
    std::function<std::unique_ptr<QWidget>(bool loaded)> make;
    // Reads the size where the control keeps it: the button has a title font of its own, the other
    // two use the widget's font.
    std::function<double(QWidget*)> size;
};

std::vector<Control> controls() {
    return {
        {"label",
         [](bool loaded) {
             auto label = std::make_unique<AdjustableFontLabel>();
             label->setFont(TrovFont::regularTrovFontOfSize(14));
             // Comes after setFont(), because the size at this moment is what gets recorded as the
             // design size.
             if (loaded) label->awakeFromNib();
             return std::unique_ptr<QWidget>(std::move(label));
         },
         [](QWidget* view) { return view->font().pointSizeF(); }},
        {"text field",
         [](bool loaded) {
             auto field = std::make_unique<AdjustableFontTextField>();
             field->setFont(TrovFont::regularTrovFontOfSize(14));
             if (loaded) field->awakeFromNib();
             return std::unique_ptr<QWidget>(std::move(field));
         },
         [](QWidget* view) { return view->font().pointSizeF(); }},
        {"solid button",
         [](bool loaded) {
             auto button = std::make_unique<AdjustableFontSolidButton>();
             button->setTitleFont(TrovFont::boldTrovFontOfSize(14));
             if (loaded) button->awakeFromNib();
             // The cast in the next function relies on this: a control's size function may only be
             // given a view from the same control's make function.
             return std::unique_ptr<QWidget>(std::move(button));
         },
         [](QWidget* view) { return static_cast<AdjustableFontSolidButton*>(view)->titleFont().pointSizeF(); }},
    };
}

// Null for a widget without adjustable fonts. The tests use the result unchecked, so it is meant
// only for views that controls() made.
AdjustableFont* adjustable(QWidget* view) { return dynamic_cast<AdjustableFont*>(view); }

// Every step is counted from 14: steps only gives 14 + 8 = 22, the same mode again still 22 and
// not 30, split 14 + 4 = 18, and editor only 14.
TEST_F(AdjustableFonts, GrowFromTheDesignSizeAfterTheCallersWork) {
    for (const Control& control : controls()) {
        const std::unique_ptr<QWidget> view = control.make(true);
        AdjustableFont* font = adjustable(view.get());
        EXPECT_EQ(font->origFontSize(), 14) << control.name;
        font->adjustFontSizeFor(Mode::StepsOnly);
        // The change waits in the queue until the caller's own work is done, so the old size still
        // holds here.
        EXPECT_EQ(control.size(view.get()), 14) << control.name << ": the old size right after the call";
        queue.runUntilIdle();
        EXPECT_EQ(control.size(view.get()), 22) << control.name;
        font->adjustFontSizeFor(Mode::StepsOnly);
        queue.runUntilIdle();
        EXPECT_EQ(control.size(view.get()), 22) << control.name << ": again the same mode, the same size";
        font->adjustFontSizeFor(Mode::Split);
        queue.runUntilIdle();
        EXPECT_EQ(control.size(view.get()), 18) << control.name;
        font->adjustFontSizeFor(Mode::EditorOnly);
        queue.runUntilIdle();
        EXPECT_EQ(control.size(view.get()), 14) << control.name << ": back to the design size";
        EXPECT_EQ(font->origFontSize(), 14) << control.name;
    }
}

// Without a recorded size the growth starts at 0 whatever the font was: the 14-point font shrinks
// to 0 + 4 = 4 points. Editor only then asks for 0 + 0, which is not applied, so 4 remains.
TEST_F(AdjustableFonts, MadeInCodeTheyGrowFromNothing) {
    for (const Control& control : controls()) {
        const std::unique_ptr<QWidget> view = control.make(false);
        EXPECT_EQ(adjustable(view.get())->origFontSize(), 0) << control.name;
        adjustable(view.get())->adjustFontSizeFor(Mode::Split);
        queue.runUntilIdle();
        EXPECT_EQ(control.size(view.get()), 4) << control.name;
        adjustable(view.get())->adjustFontSizeFor(Mode::EditorOnly);
        queue.runUntilIdle();
        EXPECT_EQ(control.size(view.get()), 4) << control.name << ": Qt has no size 0, the font stays";
    }
}

// The view is destroyed between the call and the queued change, which must notice this and do
// nothing. There is nothing left to compare: the test passes by getting through without touching a
// dead widget.
TEST_F(AdjustableFonts, AViewGoneBeforeTheChangeIsLeftAlone) {
    for (const Control& control : controls()) {
        std::unique_ptr<QWidget> view = control.make(true);
        adjustable(view.get())->adjustFontSizeFor(Mode::StepsOnly);
        view.reset();
        queue.runUntilIdle();
    }
    // Tried separately, because controls() does not include the attributed label.
    auto label = std::make_unique<AdjustableFontAttributedLabel>();
    label->setHtml(QStringLiteral("<p style='font-size:12pt'>gone</p>"));
    label->adjustFontSizeFor(Mode::StepsOnly);
    label.reset();
    queue.runUntilIdle();
}

TEST_F(AdjustableFonts, TheLabelMarksACircleOrAPill) {
    // A square becomes a circle and a wider label a pill; both are 30 high, so the corner radius
    // is 15 either way.
    for (const QSize size : {QSize(30, 30), QSize(60, 30)}) {
        QWidget page;
        makeWhitePage(page, {100, 60});
        auto* label = new AdjustableFontLabel(&page);
        label->setText(QStringLiteral("3"));
        label->setAlignment(Qt::AlignCenter);
        // The size is in place before the label is marked as a circle, and the expected radius is
        // half its height.
        label->setGeometry(QRect(QPoint(10, 10), size));
        ViewQuadrilateral::setBackgroundColor(label, QColor(TrovColor::quevBlue()));
        label->setMarkCircle(true);
        const QImage shot = test::screenshot(page, QStringLiteral("adjustable-label-circle-%1").arg(size.width()));
        EXPECT_EQ(ViewLayer::of(label).cornerRadius(), 15);
        // One pixel in from the label's corner at 10, 10 lies outside the rounded edge, so the
        // white page must show through.
        EXPECT_TRUE(test::colorNear(test::pixel(shot, {11, 11}), Qt::white)) << "the corner is cut";
        // The middle of the top edge, two pixels down, where the rounding cuts nothing away and
        // the fill must be blue.
        EXPECT_TRUE(test::colorNear(test::pixel(shot, {10 + size.width() / 2, 12}), TrovColor::quevBlue()));
    }
}

TEST_F(AdjustableFonts, TheLabelsPaddingAddsToItsSize) {
    AdjustableFontLabel label;
    label.setFont(TrovFont::regularTrovFontOfSize(14));
    label.setText(QStringLiteral("12"));
    const QSize plain = label.sizeHint();
    label.setPadding({5, 5, 5, 5});
    // Five on each side makes ten more in width and in height.
    EXPECT_EQ(label.sizeHint(), plain + QSize(10, 10));
    label.resize(label.sizeHint());
    EXPECT_EQ(label.contentsRect(), QRect(5, 5, plain.width(), plain.height())) << "the text is drawn inside it";
}

// Runs of 12 and 16 points, as a step's body text sets them.
std::unique_ptr<QTextDocument> twoSizes() {
    // Both pieces go into the same paragraph and differ only in size, so the document keeps them
    // as two separate runs.
    auto text = std::make_unique<QTextDocument>();
    QTextCursor cursor(text.get());
    QTextCharFormat small;
    small.setFontPointSize(12);
    cursor.insertText(QStringLiteral("small "), small);
    QTextCharFormat large;
    large.setFontPointSize(16);
    cursor.insertText(QStringLiteral("large"), large);
    return text;
}

// Walks the first paragraph only, which is enough for the one-paragraph texts used here. A
// fragment is a stretch of characters with one format, so each entry is the size of one run.
QList<double> runSizes(const QTextDocument& text) {
    QList<double> sizes;
    for (auto fragment = text.begin().begin(); !fragment.atEnd(); ++fragment)
        sizes.append(fragment.fragment().charFormat().fontPointSize());
    return sizes;
}

TEST_F(AdjustableFonts, TheAttributedLabelGrowsEachRunFromItsOwnSize) {
    AdjustableFontAttributedLabel label;
    label.setAttributedString(*twoSizes());
    // "small " takes up positions 0 to 5, so the link covers the five letters of "large".
    label.addLink(QUrl(QStringLiteral("https://example.org/")), 6, 5);
    label.adjustFontSizeFor(Mode::StepsOnly);
    EXPECT_EQ(runSizes(label.attributedString()), (QList<double>{12, 16})) << "not before the main queue runs";
    queue.runUntilIdle();
    // Each run grows by 8 from its own size: 12 to 20 and 16 to 24.
    EXPECT_EQ(runSizes(label.attributedString()), (QList<double>{20, 24}));
    EXPECT_EQ(label.text(), QStringLiteral("small large"));
    EXPECT_EQ(label.links().size(), 1) << "the links stay";
    EXPECT_EQ(label.origFontSize(), 0);

    label.adjustFontSizeFor(Mode::StepsOnly);
    queue.runUntilIdle();
    // The growth is added to the current sizes, 20 + 8 and 24 + 8. A caller that wants the design
    // sizes as the base has to set the text again first.
    EXPECT_EQ(runSizes(label.attributedString()), (QList<double>{28, 32})) << "unchanged text grows again";

    AdjustableFontAttributedLabel empty;
    // A text without any runs must get through the queued change too.
    empty.adjustFontSizeFor(Mode::StepsOnly);
    queue.runUntilIdle();
    EXPECT_TRUE(empty.attributedString().isEmpty());
}

TEST_F(AdjustableFonts, TheAttributedLabelReadsHtmlInTheApplicationsFaces) {
    // Set before setHtml(), which swaps the named family for this font while it reads the text.
    // The light weight is the sign that the swap took place.
    HtmlFontOverrides::setOverrideFont(QStringLiteral("Roboto"), false, false, TrovFont::lightTrovFontOfSize(12));
    AdjustableFontAttributedLabel label;
    label.setHtml(QStringLiteral("<p style=\"font-family:Roboto; font-size:12pt\">Step one</p>"));
    const QTextCharFormat format = label.attributedString().begin().begin().fragment().charFormat();
    EXPECT_EQ(format.fontWeight(), TrovFont::lightTrovFontOfSize(12).weight());
    label.adjustFontSizeFor(Mode::Split);
    queue.runUntilIdle();
    // The HTML asks for 12 points and split adds 4.
    EXPECT_EQ(runSizes(label.attributedString()), (QList<double>{16}));
    // The overrides are shared by the whole process, so a later test would otherwise read Roboto
    // in the light face as well.
    HtmlFontOverrides::clear();
}

}  // namespace
}  // namespace kuldar
