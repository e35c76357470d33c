/*
 * Sets up, recolours and hides a screen's navigation bar and gives it a title, then reads the
 * result back from the bar and the screen's navigation item. A test puts a new screen into the
 * fixture's window, alone or inside a stack, calls one of the free functions under test and
 * compares colours, fonts and tint. The signed-in user is shared through SignedInUserSource, which
 * is handed the address of a local FixedUser, so a test that installs one also uninstalls it
 * before that local dies. The last test draws the window and judges the pixels.
 */
#include "tests/app/ui/kit/controller/ControllerFixture.h"
#include "tests/support/Screenshot.h"

#include "app/platform/BarButtonItem.h"
#include "app/platform/NavigationBar.h"
#include "app/platform/NavigationItem.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/controller/ViewControllerNavigationBar.h"
#include "app/ui/kit/inputs/Label.h"

#include <QAbstractButton>
#include <QPointer>

namespace kuldar {
namespace {

using test::ControllerFixture;
using test::FixedUser;

// The parent carries the teacher's second flag as well as the third, so a check of the second flag
// alone cannot tell the two apart.
const SignedInUser student{true, false, false};
const SignedInUser teacher{false, true, false};
const SignedInUser parent{false, true, true};

class NavigationBarTest : public ControllerFixture {};

// The dark style wins over every login, so only the light colour needs a column; in the light
// style only the class code makes a difference.
TEST_F(NavigationBarTest, BarColourFollowsStyleThenLoginType) {
    struct Row {
        const char* who;
        std::optional<QString> classCode;
        std::optional<SignedInUser> user;
        const char* light;
    };
    // The last two rows share the same user and differ only in the class code, which proves that
    // the code, not the student flag, changes the colour.
    const Row rows[] = {
        {"nobody", std::nullopt, std::nullopt, "#00B2E3"},
        {"teacher", std::nullopt, teacher, "#00B2E3"},
        {"parent", std::nullopt, parent, "#00B2E3"},
        {"student with an account", std::nullopt, student, "#00B2E3"},
        {"class-code student", QStringLiteral("ABC123"), student, "#5F249F"},
    };
    // One screen serves all rows: the colour is worked out anew on each call, so a newly installed
    // user counts at once.
    auto* screen = new ViewController;
    show(screen, {400, 300});
    for (const Row& row : rows) {
        // Lives for one pass of the loop only, so the install(nullptr) at the end of the pass must
        // come before it is destroyed.
        const FixedUser source(row.classCode, row.user);
        SignedInUserSource::install(&source);
        window->setOverrideUserInterfaceStyle(InterfaceStyle::Light);
        EXPECT_EQ(colorForNavigationBar(*screen).hexString(), QString::fromLatin1(row.light)) << row.who;
        window->setOverrideUserInterfaceStyle(InterfaceStyle::Dark);
        EXPECT_EQ(colorForNavigationBar(*screen).hexString(), QStringLiteral("#333333")) << row.who << " in the dark style";
        SignedInUserSource::install(nullptr);
    }
}

TEST_F(NavigationBarTest, SetupMakesAnOpaqueBarWithWhiteBoldTitleAndItems) {
    auto* screen = new ViewController;
    screen->setTitle(QStringLiteral("Settings"));
    UINavigationController* stack = showInStack(screen, {600, 300});
    NavigationBar* bar = stack->navigationBar();
    // Saved before the set-up, because the items' font must come through unchanged whatever it
    // was; the test fixes no font of its own for it.
    const QFont itemFont = bar->appearance().itemFont;

    setupNavigationBar(*screen);

    EXPECT_EQ(bar->appearance().backgroundColor, QColor(TrovColor::quevStudentLightBlue()));
    EXPECT_EQ(bar->appearance().titleFont, TrovFont::boldTitleTrovFontOfSize(17));
    EXPECT_EQ(bar->appearance().titleColor, QColor(Qt::white));
    EXPECT_EQ(bar->appearance().itemFont, itemFont) << "the items keep their own font";
    EXPECT_EQ(bar->tintColor(), QColor(Qt::white));
    // Stops the test here if there is no back button, since the next line dereferences it.
    ASSERT_NE(bar->backButton(), nullptr);
    EXPECT_EQ(bar->backButton()->palette().color(QPalette::ButtonText), QColor(Qt::white));
}

// An update touches the background alone: the title font and colour from the earlier set-up and
// the tint must survive it.
TEST_F(NavigationBarTest, UpdateRecoloursOnlyAndFollowsAStyleChange) {
    auto* screen = new ViewController;
    UINavigationController* stack = showInStack(screen, {600, 300});
    NavigationBar* bar = stack->navigationBar();
    setupNavigationBar(*screen);
    // Yellow differs from the white that the set-up gives, so an update that set the tint again
    // would be noticed.
    bar->setTintColor(Qt::yellow);

    window->setOverrideUserInterfaceStyle(InterfaceStyle::Dark);
    // The style has already changed by now, and this call reads the new one; called before the
    // change it would give the light colour.
    updateNavigationBarBackgroundColor(*screen);

    EXPECT_EQ(bar->appearance().backgroundColor, QColor(TrovColor::quevDarkGray()));
    EXPECT_EQ(bar->appearance().titleFont, TrovFont::boldTitleTrovFontOfSize(17));
    EXPECT_EQ(bar->appearance().titleColor, QColor(Qt::white));
    EXPECT_EQ(bar->tintColor(), QColor(Qt::yellow)) << "the tint stays as it was";
}

TEST_F(NavigationBarTest, HiddenBackgroundIsTransparentWithWhiteTitleInItsOwnFont) {
    auto* screen = new ViewController;
    UINavigationController* stack = showInStack(screen, {600, 300});
    NavigationBar* bar = stack->navigationBar();
    // Hiding the background keeps the title font the bar had, whereas setupNavigationBar replaces
    // it with the bold 17-point one.
    const QFont titleFont = bar->appearance().titleFont;

    hideNavigationControllerBackground(*screen);

    // Only the alpha matters; the other channels of a fully transparent colour are left open.
    EXPECT_EQ(bar->appearance().backgroundColor.alpha(), 0);
    EXPECT_EQ(bar->appearance().titleColor, QColor(Qt::white));
    EXPECT_EQ(bar->appearance().titleFont, titleFont);
    EXPECT_EQ(bar->tintColor(), QColor(Qt::white));
}

// The title label is a view of its own with a 20-point font, separate from the 17-point title font
// that the set-up gives the bar.
TEST_F(NavigationBarTest, TitleLabelIsBoldWhiteCentredAndShrinks) {
    auto* screen = new ViewController;
    UINavigationController* stack = showInStack(screen, {600, 300});

    Label* label = setNavigationBarTitle(*screen, QStringLiteral("Robot Options"));
    settle();

    EXPECT_EQ(screen->navigationItem()->titleView(), label);
    EXPECT_EQ(label->text(), QStringLiteral("Robot Options"));
    EXPECT_EQ(label->font(), TrovFont::boldTitleTrovFontOfSize(20));
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_EQ(label->alignment(), Qt::AlignCenter);
    EXPECT_TRUE(label->adjustsFontSizeToFitWidth());
    EXPECT_FALSE(label->wordWrap());
    EXPECT_EQ(label->parentWidget(), stack->navigationBar()) << "the bar shows it";
    EXPECT_TRUE(label->isVisible());

    // A QPointer turns null when its object is destroyed, so the old label can be checked later
    // without touching freed memory.
    const QPointer<Label> first = label;
    Label* empty = setNavigationBarTitle(*screen, std::nullopt);
    // A widget released with deleteLater lives until its DeferredDelete event is delivered;
    // sending those events here makes the check below independent of an event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(screen->navigationItem()->titleView(), empty) << "a label even without a title";
    EXPECT_TRUE(empty->text().isEmpty());
    EXPECT_TRUE(first.isNull()) << "the replaced title label goes";
}

// A screen outside any stack: the bar operations have no bar to change; the title still goes on
// the screen's own item.
TEST_F(NavigationBarTest, WithoutAStackOnlyTheTitleViewIsSet) {
    // The default appearance is shared by the whole class, so a copy taken first shows whether a
    // call without a bar wrote there instead.
    const NavigationBarAppearance before = NavigationBar::defaultAppearance();
    auto* screen = new ViewController;
    show(screen, {400, 300});
    setupNavigationBar(*screen);
    updateNavigationBarBackgroundColorWith(*screen, Qt::red);
    hideNavigationControllerBackground(*screen);
    Label* label = setNavigationBarTitle(*screen, QStringLiteral("Profile"));
    EXPECT_EQ(screen->navigationItem()->titleView(), label);
    // The item holds the label, but with no bar nothing puts it on the screen.
    EXPECT_FALSE(label->isVisible());
    EXPECT_EQ(NavigationBar::defaultAppearance().backgroundColor, before.backgroundColor) << "no bar, nothing changed";
}

// The standard bar over a screen, in the three colours, with its back button and title label.
TEST_F(NavigationBarTest, ScreenshotsOfTheBarInItsColours) {
    struct Shot {
        const char* name;
        InterfaceStyle style;
        bool classCode;
        TrovColor expected;
    };
    const Shot shots[] = {
        {"navigation-bar-light", InterfaceStyle::Light, false, TrovColor::quevStudentLightBlue()},
        {"navigation-bar-dark", InterfaceStyle::Dark, false, TrovColor::quevDarkGray()},
        {"navigation-bar-class-code", InterfaceStyle::Light, true, TrovColor::quevStudentPurple()},
    };
    for (const Shot& shot : shots) {
        // The user is a student in every shot, and the source is installed before
        // setupNavigationBar picks the colour from it.
        const FixedUser source(shot.classCode ? std::optional<QString>(QStringLiteral("ABC123")) : std::nullopt, student);
        SignedInUserSource::install(&source);
        auto* screen = new ViewController;
        UINavigationController* stack = showInStack(screen, {600, 160}, shot.style);
        setupNavigationBar(*screen);
        setNavigationBarTitle(*screen, QStringLiteral("Settings"));
        screen->navigationItem()->setRightItems({BarButtonItem::text(QStringLiteral("Done"), [] {}, BarButtonItem::Style::Done)});
        settle();

        const QImage image = test::screenshot(*window, QString::fromLatin1(shot.name));
        // x 300 is the middle of the 600-wide window and y 4 lies close to its top edge, where the
        // bar's plain background is expected.
        EXPECT_TRUE(test::colorNear(test::pixel(image, {300, 4}), shot.expected)) << shot.name;
        // The geometry is relative to the label's parent, the bar, yet it is used on an image of
        // the window, which holds as long as the bar starts at the window's top left corner.
        const QRect title = stack->navigationBar()->findChild<Label*>()->geometry();
        // The two 40s below are unrelated: one is the colour tolerance, which also takes in the
        // softened edges of the letters, the other the number of white pixels that must be
        // exceeded.
        int white = 0;
        for (int x = title.left(); x <= title.right(); ++x)
            for (int y = title.top(); y <= title.bottom(); ++y)
                if (test::colorNear(test::pixel(image, {x, y}), Qt::white, 40)) ++white;
        EXPECT_GT(white, 40) << shot.name << ": the title is drawn in white";
        // The window goes while the user is still installed, and the next shot starts without the
        // old screen.
        window.reset();
        SignedInUserSource::install(nullptr);
    }
}

}  // namespace
}  // namespace kuldar
