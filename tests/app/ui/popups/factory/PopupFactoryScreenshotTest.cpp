/*
 * Renders two factory popups over the test window and judges them by pixels as well as by widget
 * geometry. Each test builds its popup through PopupFactory, lets shoot() show it and grab the
 * window, then samples the image. Sample positions come from the live widgets, mapped into window
 * coordinates, so the popup must still stand where it stood in the picture.
 */
#include "tests/app/ui/popups/factory/FactoryFixture.h"

#include "app/content/records/MessageModel.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/popups/factory/PopupFactory.h"
#include "tests/support/Screenshot.h"

using namespace kuldar;

namespace {

// The connecting and announcement popups over the window, as a user sees them, with rlottie
// drawing the animations.
class PopupFactoryScreenshotTest : public test::FactoryFixture {
protected:
    void SetUp() override {
        FactoryFixture::SetUp();
        // Follows the base set-up but comes before a test makes its popup, so the animation paints
        // real pixels for the colour check.
        test::FakeAnimationView::remove();
    }
    template <typename T>
    QImage shoot(T* popup, const QString& name) {
        keepShown(popup);
        advance(0.6);
        return test::screenshot(window, name);
    }
    static QPoint centreOf(const QWidget* widget, const QWidget& in) {
        return widget->mapTo(&in, widget->rect().center());
    }
    // Samples every second pixel in both directions and stops at the first match, so a 100 by 40
    // widget costs at most 50 x 20 = 1000 reads. A widget collapsed to zero width or height gives
    // no samples and thus false.
    bool showsColourAround(const QImage& image, const QWidget* widget, const QColor& color) const {
        const QRect area(widget->mapTo(&window, QPoint(0, 0)), widget->size());
        for (int y = area.top(); y <= area.bottom(); y += 2)
            for (int x = area.left(); x <= area.right(); x += 2)
                if (test::colorNear(test::pixel(image, {x, y}), color, 12)) return true;
        return false;
    }
};

TEST_F(PopupFactoryScreenshotTest, ConnectingPopup) {
    auto* popup = PopupFactory::connectingPopupWithRobotName(QStringLiteral("Kest-3F2A"));
    const QImage image = shoot(popup, "popup-factory-connecting");
    EXPECT_TRUE(test::colorNear(test::pixel(image, {5, 5}), QColor(48, 48, 48))) << "the window dimmed";
    EXPECT_EQ(popup->geometry().center(), window.rect().center());
    EXPECT_TRUE(showsColourAround(image, popup->animationTitleLabel(), QColor(0x33, 0x33, 0x33)))
        << "the title in the popup's title colour";
    EXPECT_TRUE(showsColourAround(image, popup->animationContainerView(), QColor(0, 178, 227)))
        << "the robot of the connecting animation";
    EXPECT_EQ(popup->buttonContainerView()->height(), 0) << "no buttons";
}

TEST_F(PopupFactoryScreenshotTest, AnnouncementPopup) {
    MessageModel message;
    message.setTitle(QStringLiteral("Record the colour sensor"));
    message.setBody(QStringLiteral("Programs can now record what the colour sensor sees, and the sensor screen "
                                   "downloads every run as a CSV file."));
    message.setUrl(QUrl(QStringLiteral("https://news.example.org/colour-sensor")));
    auto* popup = PopupFactory::messagePopupWith(message);
    const QImage image = shoot(popup, "popup-factory-announcement");
    EXPECT_TRUE(test::colorNear(test::pixel(image, {5, 5}), QColor(48, 48, 48)));
    const QWidget* gotIt = popup->buttonContainerView()->layout()->itemAt(0)->widget();
    // The very centre could land on the button's text, so the sample moves a third of the width to
    // the right: 40 pixels for a button 120 wide, still 20 short of its edge.
    EXPECT_TRUE(test::colorNear(test::pixel(image, centreOf(gotIt, window) + QPoint(gotIt->width() / 3, 0)),
                                TrovColor::quevStudentLightBlue()));
    EXPECT_GT(popup->urlButton()->height(), 0) << "the link is shown";
    EXPECT_TRUE(showsColourAround(image, popup->urlButton(), TrovColor::quevBlue()));
    EXPECT_GT(popup->animationDetailTextView()->height(), 0);
}

}  // namespace
