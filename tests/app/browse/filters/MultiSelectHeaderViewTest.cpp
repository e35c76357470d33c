/*
 * Tests the header shown while several items are selected: its count, the forwarding of its two
 * buttons to a delegate, and its slide into and out of a page. The slide is checked with held
 * animations, which lets the test look at the header before and after each movement.
 */
#include "tests/app/browse/filters/FilterBarFixture.h"

#include "app/browse/filters/MultiSelectHeaderView.h"
#include "app/platform/TraitCollection.h"
#include "app/ui/kit/views/Button.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTest>

namespace kuldar {
namespace {

class Owner : public MultiSelectHeaderViewDelegate {
public:
    void multiSelectViewDidCancel() override { heard.append("cancel"); }
    void multiSelectViewDidDelete(Button* sender) override {
        heard.append("delete");
        deleteSender = sender;
    }
    QStringList heard;
    Button* deleteSender = nullptr;
};

class MultiSelectHeader : public test::FilterBarFixture {
protected:
    void SetUp() override {
        FilterBarFixture::SetUp();
        // The layout is registered before make(), which is expected to return a header.
        MultiSelectHeaderView::registerNib();
        page.resize(600, 400);
        page.show();
        header = MultiSelectHeaderView::make();
        ASSERT_NE(header, nullptr);
        header->setDelegate(&owner);
    }

    QWidget page;
    // The header is deleted once it has left the page. The QPointer turns null then, which the
    // last test checks.
    QPointer<MultiSelectHeaderView> header;
    Owner owner;
};

TEST_F(MultiSelectHeader, ShowsTheCountBelowTheTitleBarAndForwardsItsButtons) {
    header->setNumberOfSelectedItems(3);
    EXPECT_EQ(header->numberOfSelectItemsLabel()->text(), "3 Selected");
    EXPECT_DOUBLE_EQ(header->topStactViewConstraint(), Device::isDesktop() ? 34 : 0);
    header->addToView(&page);
    QTest::mouseClick(header->cancelButton(), Qt::LeftButton);
    QTest::mouseClick(header->deleteButton(), Qt::LeftButton);
    EXPECT_EQ(owner.heard, QStringList({"cancel", "delete"}));
    EXPECT_EQ(owner.deleteSender, header->deleteButton());
}

// Added at the bottom of the page, it slides to the top in a 0.3 s spring; removed, it slides
// down and leaves the page.
TEST_F(MultiSelectHeader, SlidesFromTheBottomToTheTopAndBackOut) {
    // Held animations stay at their start until finishHeld(), so the first position can be
    // measured: with a page 400 high the header's top is at 400 minus its height.
    Animator::setMode(Animator::Mode::Held);
    header->addToView(&page);
    const int height = header->height();
    EXPECT_EQ(header->geometry(), QRect(0, 400 - height, 600, height)) << "pinned to the bottom first";
    ASSERT_EQ(Animator::requests().size(), 1);
    const AnimationOptions spring = Animator::requests().last();
    EXPECT_DOUBLE_EQ(spring.duration, 0.3);
    EXPECT_EQ(spring.curve, AnimationCurve::Spring);
    EXPECT_DOUBLE_EQ(spring.springDamping, 1.0);
    EXPECT_DOUBLE_EQ(spring.springVelocity, 1.0);
    Animator::finishHeld();
    EXPECT_EQ(header->geometry(), QRect(0, 0, 600, height));
    EXPECT_EQ(header->pin(), MultiSelectHeaderView::Pin::Top);

    page.resize(800, 500);
    EXPECT_EQ(header->geometry(), QRect(0, 0, 800, height)) << "the pins follow the page";

    bool removed = false;
    // The callback has to wait for the slide to end, so it is checked both before and after
    // finishHeld().
    header->remove([&] { removed = true; });
    EXPECT_FALSE(removed);
    Animator::finishHeld();
    EXPECT_TRUE(removed);
    EXPECT_EQ(header->parentWidget(), nullptr);
    // deleteLater() takes effect only when its event is delivered. The test has no running event
    // loop, so it sends the event itself.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(header.isNull()) << "deleted once out of the page";
}

}  // namespace
}  // namespace kuldar
