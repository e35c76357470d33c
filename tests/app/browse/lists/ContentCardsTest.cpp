/*
 * Drives the cards of the browsing lists the way a list would: a cell is configured for an item,
 * queued work, timers and picture loads are run on, and then labels, icons and pixels are read
 * back. A fixture holds one cell for the length of a test, and tests configure it repeatedly,
 * because reuse is where an earlier item's state, timer or late picture could leak into the next
 * one. The calls waitFor, settle and advance move pending work along, so a check placed before
 * them sees the card while it waits and a check after them sees the outcome. The closing test puts
 * the card kinds on one page and saves it as a picture.
 */
#include "app/browse/lists/ActivityFeedCollectionViewCell.h"
#include "app/browse/lists/ButtonFooterCollectionViewCell.h"
#include "app/browse/lists/ContentCollectionViewCell.h"
#include "app/browse/lists/DataFormater.h"
#include "app/browse/lists/ProgramCellBackgroundView.h"
#include "app/content/ActivityModel.h"
#include "app/ui/kit/views/Button.h"
#include "app/ui/kit/views/ImageColor.h"
#include "app/ui/kit/views/ImageView.h"
#include "app/ui/kit/views/SolidButton.h"
#include "app/ui/kit/views/ViewLayer.h"
#include "tests/app/browse/lists/CardsFixture.h"
#include "tests/support/Screenshot.h"

#include <QLabel>
#include <QTest>
#include <QThreadPool>

namespace kuldar {
namespace {

using test::CardsFixture;

// Counts are cut down, not rounded: 1949 gives 1.9K and 999999 gives 999K. Thousands keep one
// decimal below 10000 and drop a zero decimal, so 1050 gives 1K and 1100 gives 1.1K, while 10999
// gives a plain 10K. Millions have no decimal, so 2500000 gives 2M. Negative counts pass through
// as they are.
TEST(DataFormater, ShorthandCounts) {
    const struct {
        qint64 count;
        const char* text;
    } cases[] = {{-5, "-5"},      {0, "0"},         {999, "999"},       {1000, "1K"},       {1050, "1K"},
                 {1100, "1.1K"},  {1949, "1.9K"},   {10999, "10K"},     {25400, "25K"},     {999999, "999K"},
                 {1000000, "1M"}, {1999999, "1M"},  {2500000, "2M"}};
    for (const auto& row : cases) EXPECT_EQ(DataFormater::shorthandCount(row.count), QString::fromLatin1(row.text)) << row.count;
}

// Fixture with one shown content cell. The helpers read the card afresh through the cell at each
// call, so they stay right when a test configures the cell again or the cell swaps its card view.
class ContentCards : public CardsFixture {
protected:
    void SetUp() override {
        // The base fixture has to be set up first, since making a cell needs the card layouts it
        // registers.
        CardsFixture::SetUp();
        cell = std::make_unique<ContentCollectionViewCell>();
        cell->resize(267, 307);
        cell->show();
    }
    void TearDown() override {
        // The cell goes before the base fixture is taken down, so its destructor still finds what
        // it was built on. A test may have destroyed the cell already; resetting an empty pointer
        // does nothing.
        cell.reset();
        CardsFixture::TearDown();
    }
    ContentCardView& card() { return *cell->cardView(); }
    QString pending() { return card().pendingSyncLabel()->text(); }
    // Asks for the view's own hidden flag. isVisible() would also be false when a parent is
    // hidden, which would mix up the state of a label with the state of the row around it. A
    // missing view counts as not visible.
    bool visible(QWidget* view) { return view && !view->isHidden(); }
    // One corner pixel is enough because the pictures compared this way are of a single colour.
    // The image must not be empty when this is called.
    QRgb shownColour() { return card().mediaImage()->image().pixels().pixel(0, 0); }
    bool showsDefault() { return card().mediaImage()->image().pixels() == ImageColor::defaultProgram().pixels(); }
    bool showsPlaceholder() { return card().mediaImage()->image().isSameImage(ImageColor::contentPlaceHolderImage()); }
    // Qt lays out a card's nested rows one level a turn of the event loop.
    void settleLayouts() {
        for (int turn = 0; turn < 4; ++turn) settle();
    }
    // A photo of the device is decoded on the thread pool, then handed to the main queue.
    void settleDecoded() {
        // Waiting for the pool comes first: only when the decoding has ended is its result on the
        // main queue, where settle() can deliver it. The other way round, the check could run
        // before the picture has been handed over.
        QThreadPool::globalInstance()->waitForDone();
        settle();
    }

    std::unique_ptr<ContentCollectionViewCell> cell;
};

// Database status 3 is the syncing state. The label starts without dots, gains one at each step of
// 0.6, and after three dots goes back to one, not to none. Five steps are therefore enough to see
// the wrap: one, two, three, one, two.
TEST_F(ContentCards, SyncingProgramCountsItsDotsEverySixTenthsAndSpinsItsIcon) {
    cell->configureForMyProgram(storedProgram("Maze", 3), false, false);
    EXPECT_EQ(pending(), "Syncing");
    EXPECT_TRUE(visible(card().pendingSyncLabel()));
    EXPECT_FALSE(visible(card().statusAndDateContainer()));
    EXPECT_TRUE(visible(card().syncIcon()));
    EXPECT_EQ(card().titleLines(), 1);
    // Stops the test here if the icon has no layer, as the next line follows the pointer.
    ASSERT_NE(ViewLayer::find(card().syncIcon()), nullptr);
    EXPECT_FALSE(ViewLayer::find(card().syncIcon())->animationKeys().isEmpty());
    QStringList seen;
    for (int tick = 0; tick < 5; ++tick) {
        advance(0.6);
        seen << pending();
    }
    EXPECT_EQ(seen, QStringList({"Syncing.", "Syncing..", "Syncing...", "Syncing.", "Syncing.."}));
}

// Status 1 reads as a pending sync only for a signed-in user; signed out, the same program looks
// like one with nothing to sync. Where the label shows, the title is held to one line, otherwise
// it may take two. Status 3 is left to the test above because it runs the ellipsis timer.
TEST_F(ContentCards, SyncStateTable) {
    const struct {
        qint64 status;
        bool signedIn;
        const char* label;  // none: the label hidden
        bool icon;
        int lines;
    } cases[] = {{1, true, "Pending Sync", true, 1}, {1, false, nullptr, false, 2}, {0, true, nullptr, false, 2},
                 {2, true, nullptr, false, 2}};
    // The account's own list and a class-code learner's own programs say the same.
    for (const bool student : {false, true})
        for (const auto& row : cases) {
            // The account is set before the card is configured, since the same status gives a
            // different card with and without a user. A null user means signed out.
            AccountManager::sharedInstance().setCurrentUser(row.signedIn ? std::make_shared<test::CardUser>() : nullptr);
            // Status, account and card kind go into the title, so each pass has a program of its
            // own: status 1, signed in, on the own list gives "P110".
            const ProgramModelPtr program = storedProgram(QStringLiteral("P%1%2%3").arg(row.status).arg(row.signedIn).arg(student), row.status);
            if (student) cell->configureForStudentProgram(program, true, false, false, {});
            else cell->configureForMyProgram(program, false, false);
            SCOPED_TRACE(testing::Message() << row.status << " " << row.signedIn << (student ? " student card" : ""));
            EXPECT_EQ(visible(card().pendingSyncLabel()), row.label != nullptr);
            // Rows without a label check only that it is hidden; its leftover text does not matter
            // then.
            if (row.label) {
                EXPECT_EQ(pending(), QString::fromLatin1(row.label));
            }
            EXPECT_EQ(visible(card().syncIcon()), row.icon);
            EXPECT_EQ(card().titleLines(), row.lines);
            // The dots belong to a running sync, so a pending or finished one must not keep a
            // timer going.
            EXPECT_FALSE(cell->isEllipsisTimerRunning());
        }
}

// A timer that outlived its reason would go on changing the label of another item's card, or reach
// a cell that is gone. The three ways out are taken in turn: a new item, a hidden cell and a
// destroyed cell.
TEST_F(ContentCards, EllipsisTimerStopsOnReuseHidingAndDestruction) {
    cell->configureForMyProgram(storedProgram("Maze", 3), false, false);
    ASSERT_TRUE(cell->isEllipsisTimerRunning());
    cell->configureForSampleProgram(storedProgram("Other"), false);
    EXPECT_FALSE(cell->isEllipsisTimerRunning());

    cell->configureForMyProgram(storedProgram("Again", 3), false, false);
    cell->hide();
    EXPECT_FALSE(cell->isEllipsisTimerRunning());
    // The program is still syncing, so showing the cell has to start the dots again without
    // another configure call.
    cell->show();
    EXPECT_TRUE(cell->isEllipsisTimerRunning());

    cell.reset();
    // The destructor must take its pending tick off the queue. Moving the clock on afterwards
    // would run a tick that had been left behind and so reach the destroyed cell.
    EXPECT_EQ(queue.pendingCount(), 0u);
    advance(2);
}

TEST_F(ContentCards, DefaultConfigurationShowsTitleDateBadgeAndHidesSharing) {
    cell->configureForMyProgram(storedProgram("A program with a rather long title that cannot fit on one card line"), false, false);
    // title() returns the whole text even though the label has no room for it, so callers can rely
    // on it for comparison.
    EXPECT_EQ(card().title(), "A program with a rather long title that cannot fit on one card line");
    EXPECT_EQ(card().dateLabel()->text(), "5m");
    EXPECT_FALSE(card().canvasTypeIcon()->image().isNull());
    EXPECT_TRUE(card().isTitleCentered());
    EXPECT_FALSE(visible(card().selectedView()));
    EXPECT_FALSE(visible(card().boarderView()));
    EXPECT_FALSE(visible(card().progressContainer()));
    // A program without a thumbnail or media of its own: the cache has nothing to load.
    settle();
    EXPECT_TRUE(showsDefault());
}

// The test keeps its pointer to the program after the store has deleted it, as a list may do until
// it reloads. Configuring with such an object has to work and simply leaves the badge empty and
// the sync icon hidden.
TEST_F(ContentCards, DeletedProgramKeepsItsCardWithoutTheBadge) {
    ProgramModelPtr program = storedProgram("Gone");
    store->write([&] { store->deleteObject(program); });
    cell->configureForMyProgram(program, false, false);
    EXPECT_TRUE(card().canvasTypeIcon()->image().isNull());
    EXPECT_FALSE(visible(card().syncIcon()));
}

// Takes one cell through the sample, student, media, add and see-more looks in turn, so each block
// also relies on the one before leaving nothing behind.
TEST_F(ContentCards, SampleStudentAndMediaConfigurations) {
    ProgramModelPtr tutorial = storedProgram("Tutorial");
    // The identifier "tutorial" is what selects the bundled tutorial picture instead of the
    // default one. It is written inside a store transaction because the program is a stored
    // object.
    store->write([&] { tutorial->setIdentifier(QStringLiteral("tutorial")); });
    cell->configureForSampleProgram(tutorial, true);
    EXPECT_EQ(card().mediaImage()->image().pixels(), ImageColor::bundledImageNamed("tutorial_card").pixels());
    EXPECT_FALSE(visible(card().statusAndDateContainer()));
    EXPECT_EQ(card().dateLabel()->text(), "");
    EXPECT_EQ(card().titleLines(), 2);
    EXPECT_FALSE(visible(card().syncIcon()));
    EXPECT_FALSE(visible(card().shareButton()));

    ProgramModelPtr shared = ProgramModel::fromJson(QJsonObject{{"id", "7"}, {"title", "Shared"}, {"shared_with_teacher", true}});
    QList<QObject*> senders;
    cell->configureForStudentProgram(shared, true, true, false, [&](QObject* sender) { senders << sender; });
    EXPECT_TRUE(visible(card().shareButton()));
    EXPECT_FALSE(card().isTitleCentered());
    // The two sharing marks are compared with the model's own answers, so the check is about the
    // card following the model and not about how the JSON keys are read.
    EXPECT_EQ(visible(card().sharedWithTeacherImageView()), shared->sharedWithTeacher());
    EXPECT_EQ(visible(card().sharedWithClassmatesImageView()), shared->sharedWithClassmates());
    EXPECT_TRUE(visible(card().selectedView()));
    QTest::mouseClick(card().shareButton(), Qt::LeftButton);
    EXPECT_EQ(senders, QList<QObject*>{card().shareButton()});
    // A list that reconfigures the cell from the share action takes the card away under its button.
    cell->configureForStudentProgram(shared, false, false, false, [&](QObject*) { cell->configureForAddProgram(); });
    QTest::mouseClick(card().shareButton(), Qt::LeftButton);
    // Lets work that the click left for the event loop run, so that anything still aimed at the
    // replaced card would show up here.
    settle();
    EXPECT_EQ(card().title(), "Create Program");

    auto media = ContentModel::fromJson(QJsonObject{{"id", "9"}, {"title", "Clip"}});
    media->setOwnerName(QStringLiteral("Ben"));
    cell->configureForExploreMedia(media);
    // Has to follow the media configuration, which sets up the card that this call then changes:
    // the owner's name is written to the date label, the title drops to one line, and the status
    // row is hidden.
    cell->configureToDisplayOwnerName();
    EXPECT_EQ(card().dateLabel()->text(), "Ben");
    EXPECT_EQ(card().titleLines(), 1);
    EXPECT_FALSE(visible(card().statusAndDateContainer()));
    EXPECT_TRUE(visible(card().pendingSyncLabel()));

    cell->configureForAddProgram();
    EXPECT_EQ(card().title(), "Create Program");
    // The add tile stands for no item, so a list must expect a null content from it.
    EXPECT_EQ(cell->content(), nullptr);
    cell->configureForSeeMore();
    EXPECT_EQ(card().titleLabel()->text(), "See More");
}

// The second argument of configureForMyProgram decides whether the card can be selected at all.
// The border gets its colour, width and corners at configuration but stays hidden until the list
// reports the selection.
TEST_F(ContentCards, SelectableLookFollowsTheListOnlyWhenSelectable) {
    cell->configureForMyProgram(storedProgram("Mine"), true, false);
    const ViewLayer* border = ViewLayer::find(card().boarderView());
    ASSERT_NE(border, nullptr);
    EXPECT_EQ(border->borderColor(), QColor(0, 133, 202));
    EXPECT_EQ(border->borderWidth(), 2);
    EXPECT_EQ(border->cornerRadius(), 4);
    EXPECT_FALSE(visible(card().boarderView()));
    cell->updateUIForSelectedState(true);
    EXPECT_TRUE(visible(card().selectedView()));
    EXPECT_TRUE(visible(card().boarderView()));

    // The cell comes here still selected from above. Configuring it as not selectable must clear
    // that look, and the selected state passed next must have no effect.
    cell->configureForMyProgram(storedProgram("Theirs"), false, false);
    cell->updateUIForSelectedState(true);
    EXPECT_FALSE(visible(card().selectedView()));
    EXPECT_FALSE(visible(card().boarderView()));
}

TEST_F(ContentCards, ThumbnailArrivesWhileItIsStillTheProgramsOwn) {
    cell->configureForMyProgram(storedProgram("Red", 0, url("/red.png")), false, false);
    EXPECT_TRUE(showsPlaceholder());
    // Until the load has ended the card shows the placeholder, which is a different picture from
    // the default one used when there is nothing to load.
    waitFor(url("/red.png"));
    EXPECT_EQ(shownColour(), QColor(Qt::red).rgb());

    // From the memory cache it is there at once.
    cell->configureForMyProgram(storedProgram("Red again", 0, url("/red.png")), false, false);
    EXPECT_EQ(shownColour(), QColor(Qt::red).rgb());
}

// A finished load is checked against the program as it is by then. Deleted meanwhile, given
// another thumbnail meanwhile, or failed, the card ends on the default picture and does not stay
// on the placeholder.
TEST_F(ContentCards, LateOrFailedThumbnailsGiveTheDefaultPicture) {
    ProgramModelPtr deleted = storedProgram("Deleted", 0, url("/red.png"));
    cell->configureForMyProgram(deleted, false, false);
    // The deletion comes after configuring, so the load is already asked for when its program
    // disappears.
    store->write([&] { store->deleteObject(deleted); });
    waitFor(url("/red.png"));
    EXPECT_TRUE(showsDefault());

    ProgramModelPtr changed = storedProgram("Changed", 0, url("/blue.png"));
    cell->configureForMyProgram(changed, false, false);
    // The program now names another address, so the blue picture that arrives is no longer its own
    // and must be dropped.
    store->write([&] { changed->setThumbnail(url("/gone.png")); });
    waitFor(url("/blue.png"));
    EXPECT_TRUE(showsDefault());

    cell->configureForMyProgram(storedProgram("Failing", 0, url("/gone.png")), false, false);
    waitFor(url("/gone.png"));
    EXPECT_TRUE(showsDefault());
}

// A program without a picture of its own shows the default picture of its canvas; program cards
// stand on their background panel (it shows in the margin round the card), the add tile has none.
TEST_F(ContentCards, AProgramWithoutAPictureShowsItsCanvasAndCardsStandOnTheirBackground) {
    const struct {
        int canvas;
        const char* picture;
    } cases[] = {{0, "defaultProgram"}, {1, "defaultProgramDraw"}, {2, "defaultProgramText"}};
    for (const auto& each : cases) {
        const ProgramModelPtr program = ProgramModel::initWithTitle(QStringLiteral("Canvas %1").arg(each.canvas), each.canvas, false);
        // With neither asset nor thumbnail, the canvas number is all that is left to choose the
        // picture by: 0, 1 and 2 give the general, drawing and text defaults.
        program->setAssetInfo(nullptr);
        cell->configureForMyProgram(program, false, false);
        EXPECT_EQ(card().mediaImage()->image().pixels(), ImageColor::bundledImageNamed(each.picture).pixels()) << each.picture;
        ASSERT_TRUE(cell->programBackground());
        // The point (1, 1) lies in the margin outside the card, so the topmost child there is the
        // panel itself.
        EXPECT_EQ(cell->contentView()->childAt(1, 1), cell->programBackground());
    }
    cell->configureForAddProgram();
    EXPECT_FALSE(cell->programBackground());
}

// The program has both a red thumbnail and a green photo, which makes the colour tell which source
// was used. The photo is saved as PNG, which keeps the green exact for the comparison.
TEST_F(ContentCards, MediaChosenOnTheDeviceWinsOverTheThumbnail) {
    const QString photo = path("photo.png");
    QImage green(8, 8, QImage::Format_RGB32);
    green.fill(Qt::green);
    ASSERT_TRUE(green.save(photo));
    ProgramModelPtr program = storedProgram("Photo", 0, url("/red.png"));
    program->setAssetInfo(std::make_shared<PHAssetInfo>(QUrl::fromLocalFile(photo), photo, PHAssetInfo::Image));
    cell->configureForMyProgram(program, false, false);
    settleDecoded();
    EXPECT_EQ(shownColour(), QColor(Qt::green).rgb());

    // A photo that cannot be read gives the default picture; the card does not fall back to the
    // red thumbnail the program still has.
    const QString missing = path("missing.png");
    program->setAssetInfo(std::make_shared<PHAssetInfo>(QUrl::fromLocalFile(missing), missing, PHAssetInfo::Image));
    cell->configureForMyProgram(program, false, false);
    settleDecoded();
    EXPECT_TRUE(showsDefault());

    // A file without a photo-library identifier is read as it stands.
    program->setAssetInfo(std::make_shared<PHAssetInfo>(QUrl::fromLocalFile(photo), QString(), PHAssetInfo::Image));
    // Unlike the two cases above there is no settleDecoded() before the check: this path has to
    // have the picture in place when the call returns.
    cell->configureForMyProgram(program, false, false);
    EXPECT_EQ(shownColour(), QColor(Qt::green).rgb());
}

TEST_F(ContentCards, ReusedCellDropsTheEarlierItemsPicture) {
    cell->configureForMyProgram(storedProgram("First", 0, url("/red.png")), false, false);
    cell->configureForMyProgram(storedProgram("Second", 0, url("/blue.png")), false, false);
    // Both loads are allowed to end, so the red one has every chance to overwrite the card of the
    // second program.
    waitFor(url("/red.png"));
    waitFor(url("/blue.png"));
    EXPECT_EQ(shownColour(), QColor(Qt::blue).rgb());
}

// A card taken again for another item looks as a fresh card does for that item, whatever the
// earlier one left on it: sync state, selection, sharing marks and action, status colours, owner
// line, pictures and their cross-fade.
TEST_F(ContentCards, AReusedCardLooksAsAFreshOneForItsNewItem) {
    // Signed in, because the item with status 1 shows its pending label only then.
    AccountManager::sharedInstance().setCurrentUser(std::make_shared<test::CardUser>());
    const ProgramModelPtr syncing = storedProgram("Syncing", 3);
    const ProgramModelPtr changed = storedProgram("Changed", 1);
    const ProgramModelPtr red = storedProgram("Red", 0, url("/red.png"));
    // Red is waited for before the first card is configured, so the thumbnail item finds it in the
    // memory cache and looks the same on the fresh and on the reused card.
    waitFor(url("/red.png"));
    const ProgramModelPtr blue = storedProgram("Blue", 0, url("/blue.png"));
    const ProgramModelPtr tutorial = storedProgram("Tutorial");
    store->write([&] { tutorial->setIdentifier(QStringLiteral("tutorial")); });
    const ProgramModelPtr shared =
        ProgramModel::fromJson(QJsonObject{{"id", "7"}, {"title", "Shared"}, {"shared_with_teacher", true}, {"shared_with_classmates", true}});
    shared->setDatabaseStatus(3);
    auto media = ContentModel::fromJson(QJsonObject{{"id", "9"}, {"title", "Clip"}});
    media->setOwnerName(QStringLiteral("Ben"));
    auto rejected = ContentModel::fromJson(QJsonObject{{"id", "10"}, {"title", "A rejected clip with a title too long for one line of a card"}, {"status", "rejected"}});
    using Configure = std::function<void(ContentCollectionViewCell&)>;
    // A configuration is kept as a function of the cell, so that the very same calls can be made
    // on the fresh cell and on the reused one. The eight entries serve both as the new item and as
    // the earlier one, including an item following itself.
    const std::pair<const char*, Configure> items[] = {
        {"syncing, selected", [&](auto& c) { c.configureForMyProgram(syncing, true, true); }},
        {"pending sync", [&](auto& c) { c.configureForMyProgram(changed, false, false); }},
        {"thumbnail", [&](auto& c) { c.configureForMyProgram(red, false, false); }},
        {"tutorial", [&](auto& c) { c.configureForSampleProgram(tutorial, false); }},
        {"shared, syncing, selected", [&](auto& c) { c.configureForStudentProgram(shared, true, true, false, [](QObject*) {}); }},
        {"owner", [&](auto& c) { c.configureForExploreMedia(media); c.configureToDisplayOwnerName(); }},
        {"status", [&](auto& c) { c.configureForExploreMedia(rejected); c.updateStatusView(false); }},
        {"add tile", [&](auto& c) { c.configureForAddProgram(); }},
    };
    // Earlier only: a thumbnail that came while the card showed, cross-fading in.
    const Configure fading = [&](auto& c) {
        c.configureForMyProgram(blue, false, false);
        waitFor(url("/blue.png"));
    };
    for (const auto& [name, configure] : items) {
        ContentCollectionViewCell fresh;
        // The two grabs are compared pixel by pixel, so the sizes have to agree.
        fresh.resize(cell->size());
        fresh.show();
        configure(fresh);
        settleLayouts();
        const QImage expected = fresh.grab().toImage();
        for (const auto& [earlierName, earlier] : items) {
            // With fades set, the earlier entry is ignored and the fading thumbnail is used in its
            // place. Eight items after eight earlier ones, with and without the fade, make 128
            // passes.
            for (const bool fades : {false, true}) {
                SCOPED_TRACE(testing::Message() << name << " after " << (fades ? "fading" : earlierName));
                (fades ? fading : earlier)(*cell);
                // Gives work queued for the earlier item a turn before the card is taken again, so
                // its traces are really there to be cleared.
                settle();
                configure(*cell);
                settleLayouts();
                EXPECT_EQ(cell->grab().toImage(), expected);
                // Tooltip and timer do not show in a grabbed image, so they are compared
                // separately.
                EXPECT_EQ(card().titleLabel()->toolTip(), fresh.cardView()->titleLabel()->toolTip());
                EXPECT_EQ(cell->isEllipsisTimerRunning(), fresh.isEllipsisTimerRunning());
            }
        }
    }
}

// A picture still on its way for the earlier item does not land on the card taken again.
TEST_F(ContentCards, ALatePictureForTheEarlierItemStaysOffTheReusedCard) {
    cell->configureForMyProgram(storedProgram("Blue", 0, url("/blue.png")), false, false);
    ContentCardView* const shown = &card();
    cell->configureForMyProgram(storedProgram("Plain"), false, false);
    // Makes sure the card view was really reused. With a new view the late picture would have
    // nowhere to land, and the checks below would prove nothing.
    ASSERT_EQ(&card(), shown);
    waitFor(url("/blue.png"));
    EXPECT_TRUE(showsDefault());
    // A picture that was refused must not have started its cross-fade either.
    EXPECT_TRUE(ViewLayer::of(card().mediaImage()).animationKeys().isEmpty());
}

// The counterpart of ContentCards for activity cells; a test gives the cell its size and shows it
// itself.
class ActivityCards : public CardsFixture {
protected:
    // The cell is made once the card layouts are registered.
    void SetUp() override {
        CardsFixture::SetUp();
        feedCell = std::make_unique<ActivityFeedCollectionViewCell>();
    }
    void TearDown() override {
        feedCell.reset();
        CardsFixture::TearDown();
    }
    std::shared_ptr<ActivityModel> activity(const QString& name, const QString& thumbnail) {
        auto made = ActivityModel::fromJson(QJsonObject{{"id", name}, {"name", name}});
        // An empty address leaves the key out altogether, which gives an activity without a
        // thumbnail and not one with an empty address.
        if (!thumbnail.isEmpty()) made->setJsonValue(QStringLiteral("thumbnail"), thumbnail);
        return made;
    }
    QRgb shownColour() { return feedCell->cardView()->mediaImage()->image().pixels().pixel(0, 0); }
    std::unique_ptr<ActivityFeedCollectionViewCell> feedCell;
};

// Activity cards treat a failed load differently from program cards: the placeholder stays. The
// default picture appears only for an activity that has no thumbnail to load.
TEST_F(ActivityCards, NameThumbnailAndAFailureThatKeepsThePlaceholder) {
    ActivityFeedCollectionViewCell& cell = *feedCell;
    cell.resize(267, 307);
    cell.show();
    cell.configureForActivity(activity("Mars Rover", url("/blue.png")));
    EXPECT_EQ(cell.cardView()->title(), "Mars Rover");
    EXPECT_TRUE(cell.cardView()->dateLabel()->isHidden());
    EXPECT_TRUE(cell.cardView()->statusAndDateContainer()->isHidden());
    waitFor(url("/blue.png"));
    EXPECT_EQ(shownColour(), QColor(Qt::blue).rgb());

    cell.configureForActivity(activity("Broken", url("/gone.png")));
    waitFor(url("/gone.png"));
    EXPECT_TRUE(cell.cardView()->mediaImage()->image().isSameImage(ImageColor::contentPlaceHolderImage()));

    cell.configureForActivity(activity("Plain", QString()));
    EXPECT_EQ(cell.cardView()->mediaImage()->image().pixels(), ImageColor::defaultProgram().pixels());

    // A reused cell never shows the picture of the activity it showed before.
    cell.configureForActivity(activity("Late", url("/red.png")));
    cell.configureForActivity(activity("Now", url("/blue.png")));
    // Only the late red load is waited for. Blue was loaded for the first activity above, so it
    // can come from the cache and is what has to remain once red has arrived.
    waitFor(url("/red.png"));
    EXPECT_EQ(shownColour(), QColor(Qt::blue).rgb());
}

TEST_F(CardsFixture, ButtonFooterTakesItsColourTitleSpacingAndAction) {
    auto* footer = ReusableCell::instantiateFromNib<ButtonFooterCollectionViewCell>();
    ASSERT_NE(footer, nullptr);
    // The instance comes back as a bare pointer without a parent, so the test takes ownership
    // here.
    std::unique_ptr<ButtonFooterCollectionViewCell> owned(footer);
    footer->resize(400, 90);
    footer->show();
    QList<QObject*> senders;
    footer->configureWithButtonBackgroundColor(QColor(Qt::darkGreen), "Open", [&](QObject* sender) { senders << sender; }, 16);
    EXPECT_EQ(footer->actionButton()->currentTitle(), "Open");
    EXPECT_EQ(footer->actionButton()->fillColor(), QColor(Qt::darkGreen));
    // The last argument, 16, is the space above the button, which therefore starts at y = 16.
    EXPECT_EQ(footer->actionButton()->y(), 16);
    QTest::mouseClick(footer->actionButton(), Qt::LeftButton);
    EXPECT_EQ(senders, QList<QObject*>{footer->actionButton()});
    test::screenshot(*footer, "card-button-footer");
}

// Each card kind on a page, for a person to look at; the probes check the cards are drawn.
TEST_F(CardsFixture, ScreenshotsOfEveryCardKind) {
    AccountManager::sharedInstance().setCurrentUser(std::make_shared<test::CardUser>());
    QWidget page;
    // Five cards of 267 stand in steps of 275, which leaves 8 between them, with 10 more for the
    // side margins: 1385 in width.
    makeWhitePage(page, QSize(5 * 275 + 10, 330));
    std::vector<ContentCollectionViewCell*> cells;
    for (int index = 0; index < 4; ++index) {
        // The page is the parent and deletes the cells, so the vector holds plain pointers.
        auto* made = new ContentCollectionViewCell(&page);
        made->setGeometry(5 + index * 275, 10, 267, 307);
        cells.push_back(made);
    }
    cells[0]->configureForMyProgram(storedProgram("Syncing Program", 3, url("/red.png")), true, true);
    cells[1]->configureForMyProgram(storedProgram("Changed Program", 1), false, false);
    auto shared = ProgramModel::fromJson(QJsonObject{{"id", "7"}, {"title", "Class Program"}, {"shared_with_teacher", true}});
    cells[2]->configureForStudentProgram(shared, false, false, false, {});
    cells[3]->configureForAddProgram();
    auto* activityCell = new ActivityFeedCollectionViewCell(&page);
    activityCell->setGeometry(5 + 4 * 275, 10, 267, 307);
    auto activity = ActivityModel::fromJson(QJsonObject{{"id", "1"}, {"name", "Drive a Square"}});
    activityCell->configureForActivity(activity);
    page.show();
    waitFor(url("/red.png"));
    advance(1);
    const QImage shot = test::screenshot(page, "content-cards");
    // The picture under the selected look's tint, and the activity card's title.
    EXPECT_TRUE(test::colorNear(test::pixel(shot, QPoint(5 + 130, 100)), QColor(0xDB, 0x14, 0x1E), 40));
    EXPECT_NE(test::pixel(shot, QPoint(5 + 4 * 275 + 130, 100)), QColor(Qt::white));

    // Two of the cells are taken again for the looks that had no place on the first page. This
    // picture has no probes.
    cells[0]->configureForSampleProgram(storedProgram("Sample"), false);
    cells[1]->configureForSeeMore();
    test::screenshot(page, "content-cards-sample-see-more");
}

}  // namespace
}  // namespace kuldar
