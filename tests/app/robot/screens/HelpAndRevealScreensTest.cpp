// The connection help screens, the robot-model screen and the small controls other screens use.
#include "app/ui/kit/controller/LinkOpener.h"
#include "tests/app/ui/screens/ScreensFixture.h"
#include "tests/support/RecordingUrlOpener.h"
#include "tests/support/Screenshot.h"

#include "app/platform/SceneRegistry.h"
#include "app/content/robots/RobotModel.h"
#include "app/content/robots/RobotType.h"
#include "app/robot/screens/AvailableRobotCollectionViewCell.h"
#include "app/robot/screens/ConnectRobotViewController.h"
#include "app/robot/screens/ConnectRobotViewControllerQVX.h"
#include "app/robot/screens/RevealContainerViewController.h"
#include "app/robot/screens/RevealMovieScreen.h"
#include "app/robot/screens/SelectRobotButton.h"
#include "app/robot/screens/SupportedRobotCollectionViewCell.h"
#include "app/ui/screens/NavigationController.h"
#include "app/ui/kit/base/Storyboard.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/views/Button.h"
#include "app/ui/kit/views/ImageView.h"
#include "app/ui/kit/views/ViewLayer.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QScrollArea>

#include <algorithm>
#include <cstdlib>

using namespace kuldar;
using namespace kuldar::test;

namespace {

// The movie screen, noting the movies it is given.
class NotingRevealScreen : public ViewController, public RevealMovieScreen {
public:
    // Names are appended and not overwritten, so a test can check the latest movie and also that
    // no further one was set on the way.
    void setMovieName(const QString& name) override { movies.append(name); }
    // Static because the screen is built inside the registry's factory, out of the test's hands.
    // The list outlives each instance, so SetUp has to empty it.
    static inline QStringList movies;
};

// Gives each test an analytics dictionary and a scene registry whose one scene is the noting movie
// screen. The registry, the shared analytics and the movie list are all process-wide, so they are
// set anew for each test.
class HelpAndReveal : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        // These words make up the screen view names the tests compare, such as "Page reveal
        // Viewed". A page missing here would have no wording to check.
        const QVariantMap pages{{"page", "Page"},   {"viewed", "Viewed"}, {"connectRobotHelp", "Connect Robot Help"},
                                {"reveal", "Reveal"}};
        const QVariantMap keys{{"robot", "Robot"}, {"online", "Online"}};
        const QVariantMap values{{"yes", "Yes"}, {"no", "No"}, {"none", "None"}};
        Analytics::setShared(std::make_shared<const Analytics>(
            Analytics::fromDictionary({{"pageName", pages}, {"propertyKey", keys}, {"propertyValue", values}})));
        SceneRegistry::shared().clear();
        // Without this, movies from an earlier test in the same process would break the comparison
        // with a list holding only "inside_qvx".
        NotingRevealScreen::movies.clear();
        // The reveal container gets its movie screen from the registry by this storyboard and
        // identifier, so registering the noting screen here is enough to put it in place.
        SceneRegistry::shared().registerScene(Storyboard::mainName, RevealMovieScreen::sceneIdentifier,
                                              [] { return new NotingRevealScreen; });
    }
    void TearDown() override {
        // The registry outlasts the fixture, so the factory is removed before the base class takes
        // down the rest.
        SceneRegistry::shared().clear();
        ScreensFixture::TearDown();
    }
    // The screen on top of a stack in the window.
    template <typename Screen>
    Screen* showInStack(Screen* screen) {
        // The stack gives the screen a navigation controller, as it has in use. Settling before
        // the return lets callers read frames and take screenshots at once.
        show(new NavigationController(screen), QSize(1024, 768));
        settle();
        return screen;
    }
};

// The model is set before the screen is shown, so the title, texts and pictures are already those
// of the TX-5D when the page view is recorded.
TEST_F(HelpAndReveal, HelpForTheTX5DNamesItAndShowsItsPictures) {
    auto* help = new ConnectRobotViewController;
    help->setupWithRobotType(RobotTypeTX5D);
    showInStack(help);
    EXPECT_EQ(help->title(), "Connect TX-5D");
    EXPECT_EQ(help->topLabel()->text(), "To connect, bring TX-5D close to the computer.");
    EXPECT_EQ(help->topImageName(), "conn_tx5dHold");
    EXPECT_EQ(help->bottomImageName(), "conn_tx5dUSB");
    EXPECT_FALSE(help->topImage()->image().isNull());
    EXPECT_FALSE(help->bottomImage()->image().isNull());
    EXPECT_EQ(takeScreenViews(), QStringList{"Page connect robot help Viewed"});
    const QImage shot = screenshot(*window, "connect-robot-help-tx5d");
    // The chevron is drawn as a template in the light grey of the layout.
    EXPECT_EQ(help->carrotImage()->image().renderingMode(), Image::RenderingMode::AlwaysTemplate);
    // The frame is in the image view's own coordinates, while the screenshot covers the window, so
    // each point is mapped before its pixel is read.
    const QRectF chevron = help->carrotImage()->imageFrame();
    ASSERT_FALSE(chevron.isEmpty());
    bool grey = false;
    // Walks the middle row of the chevron from left to right and stops at the first grey pixel.
    // The strokes cover only part of that row, so one match within the tolerance of 12 is enough.
    for (int x = int(chevron.left()); x < int(chevron.right()) && !grey; ++x) {
        const QPoint at = help->carrotImage()->mapTo(window.get(), QPoint(x, int(chevron.center().y())));
        grey = colorNear(pixel(shot, at), QColor(227, 227, 227), 12);
    }
    EXPECT_TRUE(grey);
}

// Ruxel's help is the general one: type 2 becomes no model.
TEST_F(HelpAndReveal, HelpForRuxelKeepsTheGeneralContent) {
    auto* help = new ConnectRobotViewController;
    // Read before the setup call, so the later comparison is with the screen's own default text
    // and not with a copy of it kept here.
    const QString general = help->topLabel()->text();
    help->setupWithRobotType(RobotTypeRuxel);
    showInStack(help);
    EXPECT_EQ(help->robotType(), 0);
    EXPECT_EQ(help->topLabel()->text(), general);
    EXPECT_EQ(help->topImageName(), "conn_robotHold");
}

// No robot type is passed in: this screen sets the QVX type, title and pictures by itself.
TEST_F(HelpAndReveal, TheRoversHelpHasFourStepsThatScroll) {
    auto* help = new ConnectRobotViewControllerQVX;
    showInStack(help);
    EXPECT_EQ(help->robotType(), RobotTypeQVX);
    EXPECT_EQ(help->title(), "Connect Kuldar QVX/QVX+");
    EXPECT_EQ(help->topImageName(), "conn_QVXHold");
    EXPECT_EQ(help->checkBatteryLabel()->text(),
              "Press the button on Kuldar QVX/QVX+'s battery to check the battery level.");
    EXPECT_EQ(help->chargeLabel()->text(),
              "Remove the battery and charge it with a USB cable if the battery level is low.");
    EXPECT_EQ(help->turnOnLabel()->text(), "Tap the power button on the right side of Kuldar QVX/QVX+ to turn it on.");
    EXPECT_EQ(help->readyLabel()->text(), "Bring Kuldar QVX/QVX+ close to the computer and connect.");
    EXPECT_EQ(help->scrollView()->widget(), help->scrollContentView());
    screenshot(*window, "connect-robot-help-qvx");
}

// The shipped configuration has no address for the support site: "Learn More" says so instead
// of handing the browser an address that leads nowhere.
TEST_F(HelpAndReveal, LearnMoreWithoutASupportSiteSaysTheLinkIsNotAvailable) {
    InstalledUrlOpener opener;
    QStringList notices;
    // The handler stands in for the notice shown to the user and keeps only its title. It holds a
    // reference to the local list, so it must not stay installed after this test.
    LinkOpener::installNotice([&](QWidget*, const QString& title, const QString&) { notices << title; });
    auto* help = new ConnectRobotViewController;
    showInStack(help);
    help->learnMoreTapped();
    // An empty function takes the handler out again before the list it refers to goes out of
    // scope.
    LinkOpener::installNotice({});
    EXPECT_TRUE(opener.opened.isEmpty());
    EXPECT_EQ(notices, QStringList{"Link Not Available"});
}

// It opens on the rover, only its button selected; the kuldar button plays the TROV's movie.
TEST_F(HelpAndReveal, TheRevealScreenOpensOnTheRover) {
    auto* reveal = new RevealContainerViewController;
    showInStack(reveal);
    EXPECT_EQ(reveal->title(), "3D Robot Models");
    // The whole list is compared, so opening the screen must set exactly one movie.
    EXPECT_EQ(NotingRevealScreen::movies, QStringList{"inside_qvx"});
    ASSERT_TRUE(dynamic_cast<NotingRevealScreen*>(reveal->revealViewController()));
    EXPECT_EQ(reveal->revealViewController()->parentViewController(), reveal);
    // Comparing against button identity checks both sides at once: the rover's button must be
    // selected and the others must not be.
    for (Button* button : reveal->buttons()) EXPECT_EQ(button->isSelected(), button == reveal->qvxButton());
    EXPECT_EQ(takeScreenViews(), QStringList{"Page reveal Viewed"});
    screenshot(*window, "reveal-container");

    reveal->robotTapped(reveal->kuldarButton());
    EXPECT_EQ(NotingRevealScreen::movies.last(), "inside_trov");
    for (Button* button : reveal->buttons()) EXPECT_EQ(button->isSelected(), button == reveal->kuldarButton());
    const std::pair<Button*, const char*> table[] = {{reveal->kestButton(), "inside_kest"},
                                                     {reveal->ruxelButton(), "inside_ruxel"},
                                                     {reveal->zunoButton(), "inside_zuno"}};
    // Only the name lookup is used here, with no tap, so the last movie noted is still
    // "inside_trov" for the check at the end.
    for (const auto& [button, movie] : table) EXPECT_EQ(reveal->movieNameForButton(button), movie);
    Button stranger;
    EXPECT_EQ(reveal->movieNameForButton(&stranger), "");
    reveal->robotTapped(&stranger);
    EXPECT_EQ(NotingRevealScreen::movies.last(), "inside_trov") << "a button not of the screen changes no movie";
}

// A button at rest shows its model's picture in its caption's shade: dark on the light card, light
// on the dark card of the dark style, never dark on dark.
TEST_F(HelpAndReveal, TheRevealButtonsPicturesShowOnTheirCardInBothStyles) {
    auto* reveal = new RevealContainerViewController;
    showInStack(reveal);
    // The screen opens with the rover's button selected, so the kest button is one at rest.
    Button* atRest = reveal->kestButton();
    ASSERT_FALSE(atRest->isSelected());
    // The style changes on a screen already showing, so the pictures have to follow a live switch
    // in both directions.
    for (const InterfaceStyle style : {InterfaceStyle::Dark, InterfaceStyle::Light}) {
        const bool dark = style == InterfaceStyle::Dark;
        window->setOverrideUserInterfaceStyle(style);
        settle();
        const QImage shot = screenshot(*window, dark ? "reveal-container-dark" : "reveal-container-light");
        // The image rectangle can have fractional edges. It is rounded outwards to whole pixels,
        // then moved from the button's coordinates to the window's.
        const QRect picture = atRest->imageRect().toAlignedRect().translated(atRest->mapTo(window.get(), QPoint(0, 0)));
        ASSERT_FALSE(picture.isEmpty());
        // Three pixels in from the left edge at half height gives the card's own shade to compare
        // the picture with.
        const int card = pixel(shot, atRest->mapTo(window.get(), QPoint(3, atRest->height() / 2))).lightness();
        // The largest difference is kept, not an average, because background inside the picture's
        // rectangle differs little from the card. With a card at 40, a pixel at 230 gives 190 and
        // passes; a picture no lighter than 60 gives about 20 and fails.
        int farthest = 0;
        for (int y = picture.top(); y <= picture.bottom(); ++y)
            for (int x = picture.left(); x <= picture.right(); ++x)
                farthest = std::max(farthest, std::abs(pixel(shot, {x, y}).lightness() - card));
        EXPECT_GT(farthest, 150) << (dark ? "dark" : "light") << " style";
    }
}

// In a drawer too narrow for five whole buttons they narrow together, side by side inside the
// screen, each still holding its caption.
TEST_F(HelpAndReveal, TheRevealButtonsShareANarrowDrawer) {
    auto* reveal = new RevealContainerViewController;
    show(new NavigationController(reveal), QSize(600, 768));
    settle();
    // The first x still free. Each button must start there or later, which also requires the list
    // to run from left to right.
    int end = 0;
    for (Button* button : reveal->buttons()) {
        const QRect frame(button->mapTo(reveal, QPoint(0, 0)), button->size());
        EXPECT_GE(frame.left(), end) << button->objectName().toStdString();
        EXPECT_LE(frame.right(), reveal->width()) << button->objectName().toStdString();
        // The caption is measured in the button's own font, with 44 pixels added: a caption 60
        // wide needs a button of at least 104.
        EXPECT_GE(button->width(), QFontMetrics(button->titleFont()).horizontalAdvance(button->currentTitle()) + 36 + 8)
            << button->objectName().toStdString();
        // QRect::right() is the last pixel inside the frame, so one is added. A button at 0 with
        // width 110 ends at 109, and the next may start at 110.
        end = frame.right() + 1;
    }
}

// Selected or highlighted: the bordered toggle shows its border only while the two agree.
TEST_F(HelpAndReveal, SelectRobotButtonBorderRules) {
    SelectRobotButton button;
    button.resize(120, 40);
    button.setBorderColor(TrovColor::quevBlue().toQColor());
    const std::tuple<bool, bool, bool> rows[] = {
        {false, false, true}, {true, false, false}, {false, true, false}, {true, true, true}};
    // One button goes through all the rows, so each result must follow from the new pair of states
    // and not from the border left by the row before.
    for (const auto& [selected, highlighted, border] : rows) {
        button.setSelected(selected);
        button.setHighlighted(highlighted);
        EXPECT_EQ(button.isBorderShown(), border) << selected << highlighted;
        EXPECT_EQ(ViewLayer::of(&button).borderWidth(), border ? 1 : 0);
    }
    // The last row left the border showing, so what disabling visibly changes here is its colour,
    // from the blue set above to light grey.
    button.setEnabled(false);
    EXPECT_TRUE(button.isBorderShown());
    EXPECT_EQ(ViewLayer::of(&button).borderColor(), TrovColor::quevLightGray().toQColor());
}

// The signal image of a found robot turns with a right-to-left layout.
TEST_F(HelpAndReveal, SignalBarsAreMirroredRightToLeft) {
    AvailableRobotCollectionViewCell cell;
    cell.resize(350, 64);
    cell.setupWithRootImageName("zuno", "ZU-1", -50, RobotSignalStrength(RobotTypeZuno));
    EXPECT_EQ(cell.signalImageName(), "signal_full");
    EXPECT_EQ(cell.signalStrengthImageView()->image().orientation(), Image::Orientation::Up);
    cell.setLayoutDirection(Qt::RightToLeft);
    // A weaker reading selects another image, so the check covers the mirroring of a newly chosen
    // picture as well as its name.
    cell.setRssi(-62);
    EXPECT_EQ(cell.signalImageName(), "signal_2");
    EXPECT_EQ(cell.signalStrengthImageView()->image().orientation(), Image::Orientation::UpMirrored);
}

// A tile selected shows the highlighted look: light blue, white caption.
TEST_F(HelpAndReveal, ASelectedTileShowsTheHighlightedLook) {
    ChooseRobotConnectionCollectionViewCell tile;
    tile.setupWithRootImageName("kest", "Kuldar KEST");
    // Kept so that deselecting can be checked against the tile's real starting colour.
    const QColor resting = tile.backgroundColor();
    tile.setSelected(true);
    EXPECT_EQ(tile.backgroundColor(), TrovColor::quevStudentLightBlue().toQColor());
    EXPECT_EQ(tile.robotName()->palette().color(QPalette::WindowText), QColor(Qt::white));
    tile.setSelected(false);
    EXPECT_EQ(tile.backgroundColor(), resting);
    tile.setEnabled(false);
    EXPECT_FALSE(tile.isUserInteractionEnabled());
    // The tile itself is never shown, so isVisible() would be false whatever the overlay's state;
    // isHidden() reports the overlay's own setting.
    EXPECT_FALSE(tile.overlayView()->isHidden());
}

// Name and picture both come from the model looked up by type. The picture check fails if no image
// could be loaded for that model.
TEST_F(HelpAndReveal, SupportedRobotCellShowsTheModel) {
    SupportedRobotCollectionViewCell cell;
    cell.configureForRobot(RobotModel::modelForForRobotType(RobotTypeKest));
    EXPECT_EQ(cell.robotNameLabel()->text(), "Kuldar KEST");
    EXPECT_FALSE(cell.robotImage()->image().isNull());
}

}  // namespace
