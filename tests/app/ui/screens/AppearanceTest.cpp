/*
 * Checks the look that AppAppearance installs for the whole application: the HUD, navigation bars,
 * tab bar font, toasts, HTML fonts and window tint. That look lives in process-wide defaults, so
 * the fixture saves the bar appearance, the bar tint and the toast position before a test and
 * writes them back afterwards. Each test calls configure() and then reads the defaults, or makes a
 * window and looks at what reached it. Tests that expect colours from colors.json write it and
 * load the bundle before configure(). The last test draws a real window and compares pixels.
 */
#include "tests/app/foundation/config/ConfigFixture.h"

#include "app/platform/HtmlFontOverrides.h"
#include "app/platform/NavigationBar.h"
#include "app/platform/Window.h"
#include "app/ui/screens/AppAppearance.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/hud/ProgressHud.h"
#include "app/platform/Animator.h"
#include "app/platform/UINavigationController.h"
#include "app/platform/PlaceholderScreen.h"
#include "app/ui/kit/toast/Toast.h"
#include "app/ui/kit/toast/ToastManager.h"
#include "app/ui/kit/toast/ToastView.h"
#include "link/platform/ManualQueue.h"
#include "tests/support/Screenshot.h"

#include "app/ui/kit/base/ResourceBundleLoader.h"

#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QPushButton>
#include <QTextDocument>

using namespace kuldar;
using kuldar::test::ConfigFixture;

namespace {

// Keeps changes to the bar and toast defaults from leaking into the next test, and puts the
// shipped back image where the configuration can find it.
class AppearanceTest : public ConfigFixture {
protected:
    // The base set-up comes first, then the back image is written, since a test expects
    // configure() to yield a back indicator that isn't null. The defaults are read here, before a
    // test body can change them.
    void SetUp() override {
        ConfigFixture::SetUp();
        writeBundleFile("images/back.svg", shippedBackImage());
        savedBar = NavigationBar::defaultAppearance();
        savedTint = NavigationBar::defaultTintColor();
        savedPosition = ToastManager::defaultPosition();
    }
    // Undoes SetUp in reverse: the saved defaults go back first, and the base fixture is taken
    // down last.
    void TearDown() override {
        NavigationBar::setDefaultAppearance(savedBar);
        NavigationBar::setDefaultTintColor(savedTint);
        ToastManager::setDefaultPosition(savedPosition);
        ConfigFixture::TearDown();
    }
    // A file that can't be opened gives an empty array and no failure at this point.
    static QByteArray shippedBackImage() {
        QFile file(QStringLiteral(KQ_SOURCE_RESOURCES "/trov-resources.bundle/images/back.svg"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Values found before the test ran, held just so that TearDown can restore them.
    NavigationBarAppearance savedBar;
    QColor savedTint;
    ToastPosition savedPosition;
};

// The look the shell gives every view made afterwards, as the readers see it.
TEST_F(AppearanceTest, ConfigurationSetsTheApplicationWideLook) {
    AppAppearance::configure();

    const HudAppearance& hud = ProgressHud::appearance();
    EXPECT_EQ(ProgressHud::defaultStyle(), HudStyle::Custom);
    EXPECT_EQ(hud.maskType, HudMaskType::Black);
    EXPECT_EQ(hud.font, TrovFont::regularTrovFontOfSize(16));
    EXPECT_EQ(hud.backgroundColor, QColor(Qt::white));
    EXPECT_EQ(hud.backgroundLayerColor, QColor::fromRgbF(0, 0, 0, 0.4f));
    EXPECT_EQ(hud.foregroundColor, TrovColor::quevBlack().toQColor());

    const NavigationBarAppearance bar = NavigationBar::defaultAppearance();
    EXPECT_EQ(bar.itemFont, TrovFont::mediumTrovFontOfSize(17));
    EXPECT_EQ(bar.itemTitleColor, QColor(Qt::white));
    EXPECT_EQ(bar.titleFont, TrovFont::boldTitleTrovFontOfSize(17));
    EXPECT_EQ(bar.titleColor, QColor(Qt::white));
    EXPECT_FALSE(bar.backIndicatorImage.isNull());
    EXPECT_EQ(NavigationBar::defaultTintColor(), QColor(Qt::white));

    // Qt keeps fonts per widget class name. Without an entry for this class the call would answer
    // the application's general font.
    EXPECT_EQ(QApplication::font(AppAppearance::tabBarClassName), TrovFont::regularTrovFontOfSize(12));

    const ToastStyle& toast = ToastManager::sharedStyle();
    EXPECT_EQ(toast.imageSize, QSize(25, 25));
    EXPECT_EQ(toast.messageAlignment, Qt::AlignHCenter);
    EXPECT_EQ(toast.messageFont, TrovFont::boldTitleTrovFontOfSize(18));
    EXPECT_DOUBLE_EQ(toast.maxWidthPercentage, 0.9);
    // QColor compares its stored 16-bit channels exactly. An alpha of 0.7 is 178.5 on the 0 to 255
    // scale, so an 8-bit value couldn't state it; the expected colour is therefore built from the
    // fraction.
    EXPECT_EQ(toast.backgroundColor, QColor::fromRgbF(0, 0, 0, 0.7f));

    // The second argument picks the bold or the light weight, and italic must not change that
    // choice. Just the weights are compared, so the size of 12 has no bearing on the result.
    for (bool italic : {false, true}) {
        EXPECT_EQ(HtmlFontOverrides::overrideFont("Roboto", true, italic)->weight(), TrovFont::boldTrovFontOfSize(12).weight());
        EXPECT_EQ(HtmlFontOverrides::overrideFont("Roboto", false, italic)->weight(), TrovFont::lightTrovFontOfSize(12).weight());
    }
    // A family without an override yields nothing, which is different from yielding some default
    // font.
    EXPECT_FALSE(HtmlFontOverrides::overrideFont("Montserrat", false, false));
}

// The window's tint reaches the widgets in it: highlights and links are quevBlue.
TEST_F(AppearanceTest, WindowsAndTheirWidgetsTakeTheTintColour) {
    AppAppearance::configure();
    Window window;
    auto* button = new QPushButton("OK", &window);
    window.show();  // palettes are settled when widgets are polished for showing
    const QColor tint = TrovColor::quevBlue();
    EXPECT_EQ(window.palette().color(QPalette::Highlight), tint);
    EXPECT_EQ(button->palette().color(QPalette::Link), tint);
    // The tint replaces the highlight and link roles, while the background role stays that of the
    // application.
    EXPECT_EQ(window.palette().color(QPalette::Window), QApplication::palette().color(QPalette::Window));
    // A widget without a Window above it keeps the application's highlight. It is never shown, so
    // ensurePolished() settles its palette instead.
    QWidget outside;
    outside.ensurePolished();
    EXPECT_EQ(outside.palette().color(QPalette::Highlight), QApplication::palette().color(QPalette::Highlight));
}

TEST_F(AppearanceTest, StudentBarsTakeTheStudentColour) {
    // Both entries share the dark value, so the two bars can be told apart by their light values
    // alone.
    writeBundleFile("colors.json", R"({"navigationBarBackgroundColor": {"light": "#00B2E3", "dark": "#333333"},
                                       "studentNavigationBarBackgroundColor": {"light": "#5F249F", "dark": "#333333"}})");
    // An assertion, because the colour checks below would mean nothing without the loaded bundle.
    // It must also come before configure(), which reads the bar colour.
    ASSERT_TRUE(ResourceBundleLoader::loadNative({"en"}));
    AppAppearance::configure();
    EXPECT_EQ(NavigationBar::defaultAppearance().backgroundColor, QColor("#00B2E3"));
    // Switches the bar to the student colour after the ordinary configuration has already been
    // applied, so the second call must overwrite the first one's background.
    AppAppearance::configureNavigationBar(true);
    EXPECT_EQ(NavigationBar::defaultAppearance().backgroundColor, QColor("#5F249F"));
}

// No on-screen keyboard on the desktop: toasts stand 60 points above the key window's bottom,
// whatever size the window takes.
TEST_F(AppearanceTest, DefaultToastPositionFollowsTheKeyWindowsHeight) {
    // A known starting value, so that the check before any window exists shows that
    // configureToasts() left the position alone.
    ToastManager::setDefaultPosition(ToastPosition::bottom());
    QObject owner;
    AppAppearance::configure();
    AppAppearance::configureToasts(owner);
    EXPECT_EQ(ToastManager::defaultPosition(), ToastPosition::bottom());  // no window yet
    Window window;
    window.resize(800, 600);
    window.show();
    // The position is the middle of the width and 60 above the bottom: 800 / 2 = 400 and 600 - 60
    // = 540.
    EXPECT_EQ(ToastManager::defaultPosition(), ToastPosition::at({400, 540}));
    window.resize(700, 500);
    // Lets pending events arrive before the position is read again: 700 / 2 = 350 and 500 - 60 =
    // 440.
    QApplication::processEvents();
    EXPECT_EQ(ToastManager::defaultPosition(), ToastPosition::at({350, 440}));
    // The 60 points are taken from the height passed in, not from the window's: 300 - 60 = 240.
    // The x of 350 still comes from the window's width.
    AppAppearance::updateToastDefaultPosition(300);
    EXPECT_EQ(ToastManager::defaultPosition(), ToastPosition::at({350, 240}));
}

// The configured bar and a toast at its default place, as a person sees them.
TEST_F(AppearanceTest, BarsAndToastsLookAsConfigured) {
    writeBundleFile("colors.json", R"({"navigationBarBackgroundColor": {"light": "#00B2E3", "dark": "#333333"},
                                       "studentNavigationBarBackgroundColor": {"light": "#5F249F", "dark": "#333333"}})");
    ASSERT_TRUE(ResourceBundleLoader::loadNative({"en"}));
    // Replaces the main queue with one whose time the test moves by hand, so work scheduled for
    // later can't run while the picture is being taken.
    ManualQueue queue;
    MainQueue::install(&queue);
    Animator::setMode(Animator::Mode::Immediate);
    QObject owner;
    AppAppearance::configure();
    AppAppearance::configureToasts(owner);
    {
        QCursor::setPos(2000, 2000);  // no button under the pointer, so none is drawn hovered
        Window window;
        window.resize(800, 600);
        auto* navigation = new UINavigationController(new PlaceholderScreen("Programs", ""));
        window.setRootViewController(navigation);
        window.show();
        navigation->pushViewController(new PlaceholderScreen("Details", ""), false);
        Toast::makeToast(&window, "Copied to My Programs");
        ASSERT_NE(Toast::activeToast(&window), nullptr);
        // QRectF keeps the half pixel that an integer centre would drop, and the tolerance allows
        // for a toast of odd height.
        EXPECT_NEAR(QRectF(Toast::activeToast(&window)->geometry()).center().y(), 540, 0.5);
        const QImage image = kuldar::test::screenshot(window, "configured-bar-and-toast");
        EXPECT_TRUE(kuldar::test::colorNear(kuldar::test::pixel(image, {400, 5}), QColor("#00B2E3")));
        // Black at 70 % leaves 30 % of a white background: 255 * 0.3 = 76.5, about 77. The wide
        // tolerance of 40 allows for a screen that isn't pure white.
        EXPECT_TRUE(kuldar::test::colorNear(kuldar::test::pixel(image, Toast::activeToast(&window)->geometry().topLeft() + QPoint(12, 12)),
                                            QColor(77, 77, 77), 40));  // black at 70 % over the light screen
        Toast::hideToast(&window);
    }
    // Runs whatever was scheduled within ten seconds before the queue is uninstalled. The queue is
    // a local object, so it must not stay installed beyond this function.
    queue.advance(std::chrono::seconds(10));
    Animator::setMode(Animator::Mode::Real);
    MainQueue::install(nullptr);
}

}  // namespace
