/*
 * Covers the popup that hosts another screen inside its card. Configuring makes the screen a
 * child, sizes the card from its preferred size and hands it two closures, one to close the popup
 * and one to resize it. The screen then drives the popup through them, and the tests call them as
 * the screen would. The closures may outlive the popup, so they must do nothing once it is gone.
 */
#include "tests/app/ui/popups/base/PopupFixture.h"

#include "app/ui/popups/base/LayoutConstraint.h"
#include "app/ui/popups/base/PopupContainerProtocol.h"
#include "app/ui/popups/base/PopupViewControllerContainer.h"
#include "tests/support/Screenshot.h"

#include <QLabel>
#include <QVBoxLayout>

using namespace kuldar;

namespace {

// A screen shown in the container popup; it keeps the closures the popup gives it.
class UploadScreen : public ViewController, public PopupContainerProtocol {
public:
    explicit UploadScreen(int height) {
        setPreferredContentSize(QSize(400, height));
        // A plain child widget does not paint its palette's background unless asked to, and the
        // screenshot looks for this blue.
        setAutoFillBackground(true);
        setPalette(QPalette(QColor(0, 133, 202)));
        auto* layout = new QVBoxLayout(this);
        auto* label = new QLabel("Upload your programs", this);
        label->setStyleSheet("color: white; font-size: 20px;");
        layout->addWidget(label, 0, Qt::AlignCenter);
    }
    DismissClosure dismissClosure() const override { return dismiss_; }
    void setDismissClosure(DismissClosure closure) override { dismiss_ = std::move(closure); }
    ResizeClosure resizeClosure() const override { return resize_; }
    void setResizeClosure(ResizeClosure closure) override { resize_ = std::move(closure); }

private:
    DismissClosure dismiss_;
    ResizeClosure resize_;
};

class ContainerPopupTest : public test::PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        // At 600 high the limit of nine tenths comes to 540.
        window.resize(1000, 600);
        popup = makePopup<PopupViewControllerContainer>();
    }

    PopupViewControllerContainer* popup = nullptr;
};

TEST_F(ContainerPopupTest, ContentBecomesAChildAndTheCardTakesItsHeight) {
    auto* content = new UploadScreen(400);
    popup->configureWith(content, {}, {});
    EXPECT_EQ(content->parentViewController(), popup);
    EXPECT_EQ(content->parentWidget(), popup->containerView());
    EXPECT_DOUBLE_EQ(popup->containerHeightConstraint()->constant(), 400);
    EXPECT_DOUBLE_EQ(popup->preferredHeight(), 418) << "the area and the card's margins, without 10 more";
    popup->showFromWindowAnimated();
    settle();
    EXPECT_EQ(popup->size(), QSize(400, 418)) << "as wide as the content asks";
    EXPECT_EQ(content->geometry(), popup->containerView()->rect());
    EXPECT_EQ(content->appearance(), ViewController::Appearance::Appeared);
}

// A content that names its width (the programs picker asks for at most 400) gets a card of that
// width, never wider than the popup's own.
TEST_F(ContainerPopupTest, TheCardIsAsWideAsTheContentAsks) {
    // An asked width of 0 counts as no wish and gives the popup's own 450, 400 is taken as it is,
    // and 600 is cut down to 450.
    const struct {
        int asked;
        double width;
    } cases[] = {{0, 450}, {400, 400}, {600, 450}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        auto* made = makePopup<PopupViewControllerContainer>();
        auto* content = new UploadScreen(300);
        content->setPreferredContentSize(QSize(c.asked, 300));
        made->configureWith(content, {}, {});
        EXPECT_DOUBLE_EQ(made->preferredWidth(), c.width);
    }
}

TEST_F(ContainerPopupTest, TallContentIsCappedAtNineTenthsOfTheWindow) {
    popup->configureWith(new UploadScreen(700), {}, {});
    // The content's 700 and the 18 of margins would make 718, so the cap of 0.9 * 600 = 540 takes
    // over.
    EXPECT_DOUBLE_EQ(popup->preferredHeight(), 540);
}

TEST_F(ContainerPopupTest, ResizeGrowsOrShrinksTheCardAboutItsCentre) {
    auto* content = new UploadScreen(300);
    popup->configureWith(content, {}, {});
    popup->showFromWindowAnimated();
    settle();
    struct Case {
        double height;
        int cardMove;
    };
    // The second case starts from the result of the first. Going from 300 to 400 adds 100, so the
    // top moves up by half of that, 50; going from 400 to 340 takes 60 away, so it moves down by
    // 30.
    for (const Case& c : {Case{400, -50}, Case{340, 30}}) {
        SCOPED_TRACE(c.height);
        const QRect before = popup->geometry();
        const int area = popup->containerView()->height();
        content->resizeClosure()(c.height);
        EXPECT_DOUBLE_EQ(popup->containerHeightConstraint()->constant(), c.height);
        EXPECT_EQ(popup->containerView()->height(), static_cast<int>(c.height));
        EXPECT_EQ(popup->y(), before.y() + c.cardMove);
        EXPECT_EQ(popup->height(), before.height() + static_cast<int>(c.height) - area);
        EXPECT_EQ(popup->x(), before.x());
    }
    // Still the 300 from configuring plus the 18 of margins, although the area is now 340 high.
    EXPECT_EQ(popup->preferredContentSize().height(), 318) << "a resize does not recompute it";
}

TEST_F(ContainerPopupTest, ContentClosesThePopupThenThePopupsDismissClosureRuns) {
    auto* content = new UploadScreen(300);
    int completions = 0;
    QStringList seen;
    popup->configureWith(content, [&] { ++completions; }, [&] {
        // Counts the dimming views while the closure runs, so that an entry of 0 shows they were
        // removed before it.
        seen.append(QString("%1 dimming").arg(dimmingViews().size()));
    });
    popup->showFromWindowAnimated();
    settle();
    // Called as the screen would call it; this is the closure that configureWith gave to the
    // content.
    content->dismissClosure()();
    EXPECT_TRUE(seen.isEmpty()) << "after the dismissal, on a later turn";
    settle();
    EXPECT_EQ(seen, QStringList{"0 dimming"});
    EXPECT_FALSE(popup->isVisible());

    // The second round goes through the popup's own dismiss, which leaves the dismiss closure
    // alone.
    popup->showFromWindowAnimated();
    popup->dismiss();
    settle();
    EXPECT_EQ(seen.size(), 1) << "only a dismissal asked for by the content runs it";
    EXPECT_EQ(completions, 0) << "the completion is kept, never called";
}

TEST_F(ContainerPopupTest, ContentOfAPoppedOutPopupClosesItThroughItsPresentation) {
    auto* content = new UploadScreen(300);
    int dismissed = 0;
    // The popup is deleted when its presentation ends, so the plain pointer must not be used after
    // the dismissal.
    QPointer<PopupViewControllerContainer> presented = popup;
    popup->configureWith(content, {}, [&] { ++dismissed; });
    popup->showFromViewController(root, false);
    content->dismissClosure()();
    settle();
    EXPECT_EQ(dismissed, 1);
    EXPECT_TRUE(presented.isNull()) << "the presentation ended and let go of it";
}

TEST_F(ContainerPopupTest, WithoutContentTheCardIsEmptyAndGoneClosuresDoNothing) {
    // Null content is allowed: no child is added, but the closures are stored all the same.
    popup->configureWith(nullptr, [] {}, [] {});
    EXPECT_TRUE(popup->completionClosure());
    EXPECT_TRUE(popup->childViewControllers().isEmpty());

    auto* other = makePopup<PopupViewControllerContainer>();
    auto* content = new UploadScreen(200);
    other->configureWith(content, {}, {});
    // Without a parent the screen is not deleted along with the popup, so the test owns it from
    // here and deletes it at the end.
    content->setParent(nullptr);  // the screen outlives its popup
    // Copied while the popup lives and called after its deletion, so the closures have to notice
    // by themselves that their popup is gone.
    const auto dismiss = content->dismissClosure();
    const auto resize = content->resizeClosure();
    delete other;
    dismiss();
    resize(500);
    settle();
    delete content;
}

TEST_F(ContainerPopupTest, ContentFillsTheRoundedCard) {
    popup->configureWith(new UploadScreen(300), {}, {});
    popup->showFromWindowAnimated();
    settle();
    const QImage shot = test::screenshot(window, "popup-container");
    const QRect card = popup->geometry();
    // 60 pixels below the middle the sample clears the centred label and meets the plain blue of
    // the content.
    EXPECT_TRUE(test::colorNear(test::pixel(shot, card.center() + QPoint(0, 60)), QColor(0, 133, 202)));
    EXPECT_TRUE(test::colorNear(test::pixel(shot, card.topLeft() + QPoint(20, 3)), Qt::white)) << "the card's margin";
}

}  // namespace
