/*
 * Exercises toasts over a real 800 by 600 window, from building the view through placing, timing
 * and replacing it, and then the layout arithmetic underneath. The fixture installs a hand-driven
 * main queue and immediate animations, so a toast's time passes just when a test advances the
 * queue. Style, duration and position defaults are shared state in ToastManager, so the teardown
 * puts them back for the next test. The layout tests at the end need neither window nor queue, as
 * they compare computed rectangles.
 */
#include "app/platform/Animator.h"
#include "app/ui/kit/toast/Toast.h"
#include "app/ui/kit/toast/ToastLayout.h"
#include "app/ui/kit/toast/ToastView.h"
#include "link/platform/ManualQueue.h"
#include "tests/support/Click.h"
#include "tests/support/Screenshot.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPushButton>

#include <chrono>

using namespace kuldar;
using namespace std::chrono_literals;

namespace {

class ToastTest : public testing::Test {
protected:
    void SetUp() override {
        // The queue goes in before a toast is shown, so closing tasks wait for advance() instead
        // of the wall clock.
        MainQueue::install(&queue);
        Animator::setMode(Animator::Mode::Immediate);
        window.setAutoFillBackground(true);
        window.setPalette(QPalette(QColor(250, 250, 250)));
        window.resize(800, 600);
        button = new QPushButton("Drive", &window);
        button->setGeometry(300, 500, 200, 80);
        QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
        window.show();
    }
    void TearDown() override {
        ToastManager::setSharedStyle(ToastStyle());
        ToastManager::setDefaultDuration(3.0);
        ToastManager::setDefaultPosition(ToastPosition::bottom());
        MainQueue::install(nullptr);
    }

    // Within the half point that placing a widget on whole points may cost.
    static bool centredOn(const QWidget* toast, QPointF centre) {
        // QRectF keeps the half point that QRect::center() rounds away: a toast 101 wide at x 350
        // has its centre at 400.5, where the integer version gives 400.
        const QPointF actual = QRectF(toast->geometry()).center();
        return std::abs(actual.x() - centre.x()) <= 0.5 && std::abs(actual.y() - centre.y()) <= 0.5;
    }

    static QImage icon() {
        QImage image(50, 50, QImage::Format_ARGB32);
        image.fill(QColor(230, 40, 40));
        return image;
    }

    ManualQueue queue;
    QWidget window;
    QPushButton* button = nullptr;
    int clicks = 0;
};

TEST_F(ToastTest, StandsAtANamedPlaceOrCentredOnAPoint) {
    // The expected centre, from the toast's height and padding.
    using Centre = std::function<QPoint(int height, int padding)>;
    // With a height of 40 and a padding of 10, the top toast is centred at y 10 + 20 = 30 and the
    // bottom one at 600 - 10 - 20 = 570. An odd height loses half a point in h / 2, which the
    // tolerance of centredOn absorbs.
    const std::vector<std::pair<ToastPosition, Centre>> cases = {
        {ToastPosition::top(), [](int h, int pad) { return QPoint(400, pad + h / 2); }},
        {ToastPosition::center(), [](int, int) { return QPoint(400, 300); }},
        {ToastPosition::bottom(), [](int h, int pad) { return QPoint(400, 600 - pad - h / 2); }},
        {ToastPosition::at({200, 150}), [](int, int) { return QPoint(200, 150); }},
    };
    // No toast is hidden between the cases, so the later ones also check that a new toast takes
    // over from the one already up.
    for (const auto& [position, centre] : cases) {
        ToastView* toast = Toast::toastView("Copied to My Programs");
        Toast::showToast(&window, toast, 2.0, position);
        const QPoint expected = centre(toast->height(), toast->style().verticalPadding);
        EXPECT_TRUE(centredOn(toast, expected)) << int(position.place);
        EXPECT_EQ(Toast::activeToast(&window), toast);
    }
}

TEST_F(ToastTest, GoesAwayAfterItsDurationOfMainQueueTime) {
    Toast::showToast(&window, Toast::toastView("Saved"), 2.0, ToastPosition::bottom());
    // QPointer turns null when the widget is destroyed, which separates "no longer active" from
    // "deleted" below.
    QPointer<ToastView> toast = Toast::activeToast(&window);
    queue.advance(1999ms);
    EXPECT_EQ(Toast::activeToast(&window), toast.data());
    queue.advance(1ms);
    EXPECT_EQ(Toast::activeToast(&window), nullptr);
    // A deferred delete needs its event delivered, and no event loop runs here, so the test
    // delivers it before asking whether the widget is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(toast.isNull());
}

TEST_F(ToastTest, HidesOnRequestAndANewOneReplacesTheOneUp) {
    Toast::hideToast(&window);  // none up: nothing happens
    Toast::makeToast(&window, "First");
    QPointer<ToastView> first = Toast::activeToast(&window);
    Toast::makeToast(&window, "Second");
    EXPECT_EQ(Toast::activeToast(&window)->message(), "Second");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    Toast::hideToast(&window);
    EXPECT_EQ(Toast::activeToast(&window), nullptr);
    // One toast was replaced and one hidden, both long before their time ran out. A task left
    // behind by either would still be counted here.
    EXPECT_EQ(queue.pendingCount(), 0u) << "the closing tasks went with their toasts";
}

TEST_F(ToastTest, ThePlainCallTakesTheSharedStyleDurationAndPosition) {
    ToastStyle style;
    style.messageAlignment = Qt::AlignHCenter;
    style.backgroundColor = QColor(0, 0, 0, 178);
    ToastManager::setSharedStyle(style);
    ToastManager::setDefaultDuration(1.0);
    ToastManager::setDefaultPosition(ToastPosition::at({400, 540}));
    Toast::makeToast(&window, "Copied to My Programs");
    // This call passed no style, duration or position, so what is checked from here on can come
    // just from the shared defaults set above.
    ToastView* toast = Toast::activeToast(&window);
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->style().backgroundColor, QColor(0, 0, 0, 178));
    EXPECT_TRUE(centredOn(toast, {400, 540}));
    queue.advance(1s);
    EXPECT_EQ(Toast::activeToast(&window), nullptr);
}

TEST_F(ToastTest, ClicksPassThroughToTheWindow) {
    // The toast is centred on the button, so the click below lands where the toast covers it and
    // must still be counted by the button.
    Toast::showToast(&window, Toast::toastView("Saved"), 3.0, ToastPosition::at(QPointF(button->geometry().center())));
    test::clickAt(window, button->geometry().center());
    EXPECT_EQ(clicks, 1);
}

TEST_F(ToastTest, ShowsImageTitleAndMessageOnItsDarkBox) {
    ToastView* toast = Toast::toastView("Your program was saved to My Programs.", "Saved", icon());
    Toast::showToast(&window, toast, 3.0, ToastPosition::center());
    const QImage shot = test::screenshot(window, "toast-with-image");
    // Computing the layout again from the toast's own texts and style gives the image rectangle in
    // toast coordinates; adding the toast's position turns it into window coordinates.
    const ToastLayout layout = ToastLayout::compute(toast->message(), toast->title(), true, toast->style(), window.size());
    const QPoint origin = toast->pos();
    EXPECT_TRUE(test::colorNear(test::pixel(shot, origin + layout.image.center()), QColor(230, 40, 40)));
    // Four points in from the right edge lies within the padding, clear of text and image. The
    // expected grey is 250 * (1 - 0.8) = 50.
    EXPECT_TRUE(test::colorNear(test::pixel(shot, origin + QPoint(toast->width() - 4, toast->height() / 2)), QColor(50, 50, 50)))
        << "black at 0.8 over the light window";
    EXPECT_TRUE(test::colorNear(test::pixel(shot, {5, 5}), QColor(250, 250, 250)));
}

TEST_F(ToastTest, NothingToSayMakesNoToast) {
    EXPECT_EQ(Toast::toastView("", "", QImage()), nullptr);
    // Callers may pass on the null from toastView unchecked: showing it leaves the window without
    // a toast.
    Toast::showToast(&window, nullptr, 3.0, ToastPosition::bottom());
    EXPECT_EQ(Toast::activeToast(&window), nullptr);
}

TEST(ToastLayoutTest, TextsWrapWithinTheStyleShareOfTheWindowBesideTheImage) {
    ToastStyle style;
    style.maxWidthPercentage = 0.5;
    style.imageSize = QSize(25, 25);
    const QString longText = QString("a rather long message ").repeated(20);
    const ToastLayout layout = ToastLayout::compute(longText, "Title", true, style, {800, 600});
    // Half of the 800-point window is 400, and the 440 characters of the message have to wrap to
    // stay within it.
    EXPECT_LE(layout.size.width(), 400);
    EXPECT_EQ(layout.image, QRect(10, 10, 25, 25));
    // Left padding 10, image 25 and a gap of 10 put the texts at 45.
    EXPECT_EQ(layout.title.left(), 45);
    EXPECT_GT(layout.message.top(), layout.title.bottom());
    // QRect::bottom() is top + height - 1, so the + 1 gives the true lower edge before the padding
    // is added.
    EXPECT_EQ(layout.size.height(), layout.message.bottom() + 1 + style.verticalPadding);

    const ToastLayout plain = ToastLayout::compute("Hi", "", false, style, {800, 600});
    EXPECT_TRUE(plain.title.isEmpty());
    EXPECT_TRUE(plain.image.isEmpty());
    EXPECT_EQ(plain.message.topLeft(), QPoint(10, 10));
    EXPECT_EQ(plain.size, plain.message.size() + QSize(20, 20));
}

// Texts shorter than the image stand as one block in the middle of its height, title above
// message as before; a title or a message alone is centred the same way.
TEST(ToastLayoutTest, ShortTextsAreCentredAgainstATallImage) {
    ToastStyle style;
    style.imageSize = QSize(120, 120);
    const ToastLayout both = ToastLayout::compute("Your program was saved.", "Saved", true, style, {800, 600});
    // The image starts at the padding of 10 and is 120 high, so its middle is at 70.
    const int middle = both.image.top() + both.image.height() / 2;
    // Top plus lower edge is twice the centre of the block, which avoids halving. A block 41 high
    // could run from 49 to 90: 139 against 140, the one unit allowed.
    EXPECT_LE(std::abs(both.title.top() + both.message.bottom() + 1 - 2 * middle), 1);
    EXPECT_EQ(both.message.top(), both.title.bottom() + 1 + style.verticalPadding);
    // The image is taller than the texts, so it sets the height: 10 + 120 + 10 = 140.
    EXPECT_EQ(both.size.height(), both.image.bottom() + 1 + style.verticalPadding);

    for (const auto& [message, title] : {std::pair<QString, QString>{"Connected", ""}, {"", "Connected"}}) {
        const ToastLayout one = ToastLayout::compute(message, title, true, style, {800, 600});
        // A null rectangle adds nothing to a union, so the same expression serves for a message
        // alone and a title alone.
        const QRect text = one.title | one.message;
        EXPECT_LE(std::abs(text.top() + text.bottom() + 1 - 2 * middle), 1) << title.toStdString();
    }
}

}  // namespace
