// The program details screen over the content manager, its store and the fake content service:
// finding the program again, the bar, opening (own, public, sample, community, offline), the More
// menu, editing, copying and deleting.
#include "app/activities/detail/ActivityDetailScenes.h"
#include "app/browse/details/strip/ContentDetailsMediaPreviewCell.h"
#include "app/browse/lists/ContentDetailsSpacerCell.h"
#include "app/browse/lists/ContentListLayouts.h"
#include "app/browse/details/ActivityCodeView.h"
#include "app/browse/details/ContentDetailTextCell.h"
#include "app/platform/BarButtonItem.h"
#include "app/platform/NavigationItem.h"
#include "app/platform/SceneRegistry.h"
#include "app/platform/UINavigationController.h"
#include "app/platform/store/SqliteConnection.h"
#include "app/platform/store/StoreSession.h"
#include "app/platform/store/StoreWriteFailures.h"
#include "app/program/canvas/CanvasContainerViewController.h"
#include "app/programs/details/ProgramDetailsViewController.h"
#include "app/ui/alerts/TextEntryViewController.h"
#include "app/foundation/util/ProgramDatabaseStatus.h"
#include "app/ui/kit/cells/CollectionView.h"
#include "app/activities/media/FullScreenMediaPresenter.h"
#include "app/activities/media/FullScreenProgramMedia.h"
#include "app/activities/video/VideoPlayerScenes.h"
#include "tests/app/activities/video/FakeYouTubePlayerView.h"
#include "tests/app/programs/editing/EditorFixture.h"
#include "tests/support/Screenshot.h"

#include <QScrollBar>

namespace kuldar::test {
namespace {

// Stores a program, shows its details screen over a plain first screen, calls the screen's tap
// handlers directly, and reads the outcome back from the navigation stack, the sheets, the hud,
// the store and the recorded analytics. The tests share the inherited window, base, online flag
// and scripted service. details() has to run before stackTop(), because it sets the base whose
// stack is read, and it drops the events of showing the screen, so a later takeEvents() holds what
// the test itself caused. Tests that loop over several screens reset the window and settle between
// rounds.
class ProgramDetails : public EditorFixture {
protected:
    // The inherited set-up runs first. The scenes and cells have to be registered before a test
    // calls details(), which asks the registry for the screen by storyboard name and identifier.
    void SetUp() override {
        EditorFixture::SetUp();
        // Replaces the shared analytics with a fixed vocabulary, so the event strings the tests
        // compare are built from the words listed below.
        Analytics::setShared(detailsVocabulary());
        SceneRegistry& registry = SceneRegistry::shared();
        ContentListLayouts::registerAll();
        ActivityDetailScenes::registerScenes(registry);
        ContentDetailTextCell::registerNib();
        ActivityCodeView::registerNib();
        ContentDetailsSpacerCell::registerNib();
        ContentDetailsMediaPreviewCell::registerNib();
        ProgramDetailsViewController::registerScenes(registry);
        registry.registerScene(EditProgramViewController::storyboardName, EditProgramViewController::sceneIdentifier,
                               [] { return new EditProgramViewController; });
        // The program screen is the registry's stand-in here: the suite looks at what opens it.
        registry.registerScene(CanvasContainerViewController::storyboardName, CanvasContainerViewController::sceneIdentifier,
                               [] { return new ViewController; });
    }
    // Maps the keys used by the code to the words that end up in events. The tests read them back
    // in lower case, values included: deleting "Original" with identifier 41 gives "program
    // deleted {program id: 41, program title: original}".
    static std::shared_ptr<const Analytics> detailsVocabulary() {
        const QVariantMap pages{{"page", "Page"}, {"viewed", "Viewed"}, {"programDetails", "Program Details"}, {"editDetails", "Edit Details"}};
        const QVariantMap events{{"myProgramViewed", "My Program Viewed"},      {"kuldarProgramViewed", "Kuldar Program Viewed"},
                                 {"communityProgramViewed", "Community Viewed"}, {"programDuplicated", "Program Duplicated"},
                                 {"programDeleted", "Program Deleted"}};
        const QVariantMap keys{{"programId", "Program Id"}, {"programTitle", "Program Title"}, {"from", "From"}};
        // Gives the "from" property its wording, seen in the copy test as "from: program details".
        const QVariantMap values{{"programDetails", "Program Details"}};
        return std::make_shared<const Analytics>(
            Analytics::fromDictionary({{"pageName", pages}, {"eventName", events}, {"propertyKey", keys}, {"propertyValue", values}}));
    }

    // The details pushed over a first screen, as the programs list pushes them.
    ProgramDetailsViewController* details(const ProgramModelPtr& program, InterfaceStyle style = InterfaceStyle::Light) {
        auto* screen = SceneRegistry::shared().instantiateAs<ProgramDetailsViewController>(ProgramDetailsViewController::storyboardName,
                                                                                           ProgramDetailsViewController::sceneIdentifier);
        EXPECT_TRUE(screen);
        // The program and the network check are set before the screen is shown. The opposite
        // order, program after loading, has its own test and does not go through this helper.
        screen->setProgram(program);
        // The flag is read when the check is called, not when it is set, so a test can change
        // online after the screen is up.
        screen->setNetworkCheck([this] { return online; });
        // A new base replaces the one from an earlier call, so base and stackTop() refer to the
        // latest screen shown.
        base = new ViewController;
        auto* stack = new NavigationController(base);
        show(stack, {700, 900}, style);
        stack->pushViewController(screen, false);
        settle();
        // Throws away what showing the screen recorded. Without this, the exact event lists
        // compared later would also contain the page view.
        takeEvents();
        return screen;
    }
    // Stores the program first and then changes its type inside a write, since by then the object
    // belongs to the store. The returned pointer is the stored object itself.
    ProgramModelPtr ofType(const QString& title, qint64 type, const QString& identifier) {
        const ProgramModelPtr program = stored(title, identifier);
        store().write([&] { program->setContentType(type); });
        return program;
    }
    // Lists the button titles of the sheet on show, in their order. With no sheet the list is
    // empty, so a comparison fails with a readable difference instead of following a null pointer.
    QStringList sheetTitles() {
        QStringList titles;
        if (auto* sheet = shownAs<UIAlertController>())
            for (const UIAlertActionPtr& action : sheet->actions()) titles << action->title();
        return titles;
    }
    // Reaches the stack through base, so it is valid once details() has put base into a navigation
    // controller.
    ViewController* stackTop() { return base->navigationController()->topViewController(); }
};

// A sync may swap the stored object for another with the same identifier. The screen therefore has
// to look its program up by identifier and not cling to the pointer it was given.
TEST_F(ProgramDetails, TheProgramIsFoundAgainAfterASyncReplacedIt) {
    const ProgramModelPtr first = stored("Spiral", "77");
    ProgramDetailsViewController* screen = details(first);
    EXPECT_EQ(screen->programIdentifier(), "77");
    ProgramModelPtr replacement = ProgramModel::initWithTitle("Spiral (service)", 2, false);
    replacement->setIdentifier(QStringLiteral("77"));
    // Deleting and adding happen in one write, so when it ends the old object is gone and
    // identifier 77 already belongs to the new one.
    store().write([&] {
        store().deleteObject(first);
        // The variable is reassigned to the object the store hands back, because the check below
        // compares pointers and has to use the stored object, not the one built by hand.
        replacement = std::dynamic_pointer_cast<ProgramModel>(store().addOrUpdate(replacement));
    });
    EXPECT_EQ(screen->program(), replacement);
}

// In a drawer the screen loads before it is handed its program, and shows it when it comes.
TEST_F(ProgramDetails, AProgramHandedAfterLoadingIsShown) {
    // Built by hand because details() sets the program before showing the screen, which is the
    // order this test must avoid.
    auto* screen = SceneRegistry::shared().instantiateAs<ProgramDetailsViewController>(ProgramDetailsViewController::storyboardName,
                                                                                       ProgramDetailsViewController::sceneIdentifier);
    ASSERT_TRUE(screen);
    show(new NavigationController(screen), {700, 900});
    // With no program yet, the bar falls back to the plain title.
    EXPECT_EQ(screen->navigationItem()->title(), "Program");
    // The program comes in through setContent() here, not setProgram(), and title, bar items and
    // list have to follow without the screen being loaded again.
    screen->setContent(stored("Late Arrival", "88"));
    settle();
    EXPECT_EQ(screen->navigationItem()->title(), "Late Arrival");
    EXPECT_EQ(screen->programIdentifier(), "88");
    ASSERT_EQ(screen->navigationItem()->rightItems().size(), 2);
    EXPECT_EQ(screen->navigationItem()->rightItems().last()->accessibilityLabel(), "Share This Program");
    EXPECT_GT(screen->collectionView()->numberOfItemsInSection(1), 0) << "the text cards of the program";
}

TEST_F(ProgramDetails, TheBarTheCanvasButtonAndThePage) {
    // A title made of blanks counts as no title: the bar is expected to show "Program" and not two
    // spaces.
    ProgramDetailsViewController* screen = details(stored("  "));
    const QList<BarButtonItem*> right = screen->navigationItem()->rightItems();
    ASSERT_EQ(right.size(), 2);
    EXPECT_EQ(right.at(0)->accessibilityLabel(), "More Options");
    EXPECT_EQ(right.at(1)->accessibilityLabel(), "Share This Program");
    EXPECT_EQ(screen->navigationItem()->title(), "Program");
    const EdgeInsets insets = screen->collectionView()->contentInset();
    EXPECT_EQ((QList<double>{insets.top, insets.left, insets.bottom, insets.right}), (QList<double>{10, 2, 10, 2}));
    ASSERT_TRUE(screen->viewCanvasButton());
    EXPECT_FALSE(screen->viewCanvasButton()->isHidden());
    EXPECT_EQ(screen->analyticsScreenTitle(), "Program Details");
}

// The canvas button sits on the footer's band, opaque in either style, at the screen's foot,
// however far the list is scrolled (this screen never fades its footer).
TEST_F(ProgramDetails, TheCanvasButtonSitsOnAnOpaqueBandAtTheFoot) {
    for (const InterfaceStyle style : {InterfaceStyle::Light, InterfaceStyle::Dark}) {
        // The two rounds use different identifiers, 21 and 22, so the second program does not
        // clash with the first one, which is still in the same store.
        ProgramDetailsViewController* screen = details(stored("Band", style == InterfaceStyle::Dark ? "22" : "21"), style);
        // Scrolling to the end moves the list as far as it goes, so a band that faded or let the
        // content through would show up in the pixel read below.
        screen->collectionView()->verticalScrollBar()->setValue(screen->collectionView()->verticalScrollBar()->maximum());
        settle();
        QWidget* band = screen->footerWhiteOutView();
        ASSERT_TRUE(band);
        const QImage shot = screen->grab().toImage();
        // Samples the band near its left edge at half its height, away from the button, and maps
        // the point to the screen's coordinates because the picture is of the whole screen.
        const QPoint beside = band->mapTo(screen, QPoint(4, band->height() / 2));
        EXPECT_EQ(QColor(shot.pixel(beside)), style == InterfaceStyle::Dark ? QColor(Qt::black) : QColor(Qt::white)) << int(style);
        // QRect::bottom() is the last row inside the rectangle, one less than the edge: a footer
        // ending at the foot of a screen 900 high reports 899, hence the added 1.
        EXPECT_EQ(screen->footerContainer()->geometry().bottom() + 1, screen->height()) << int(style);
        EXPECT_EQ(screen->footerContainer()->width(), screen->width()) << int(style);
        EXPECT_TRUE(band->rect().contains(screen->viewCanvasButton()->geometry())) << int(style);
        window.reset();
        settle();
    }
}

TEST_F(ProgramDetails, OpeningByOwnerPublicityAndNetwork) {
    // Each row combines type, publicity, network and presence of the program file with the event
    // expected on opening. The two offline rows differ in the file: with it the program opens,
    // without it an error is shown.
    const struct {
        const char* what;
        qint64 type;
        bool isPublic;
        bool online;
        bool file;
        QString event;  // empty: nothing opens
    } cases[] = {
        {"own, private", ProgramModel::ContentTypeUser, false, true, true, "my program viewed"},
        {"own offline with its file", ProgramModel::ContentTypeUser, false, false, true, "my program viewed"},
        {"sample", ProgramModel::ContentTypeSample, false, true, true, "kuldar program viewed"},
        {"community", ProgramModel::ContentTypeDetails, true, true, true, "community viewed"},
        {"offline without a file", ProgramModel::ContentTypeSample, false, false, false, ""},
    };
    int n = 0;
    for (const auto& each : cases) {
        // Numbers the programs 60 to 64 in table order. The expected event is built from the same
        // identifier, so the first row must record "my program viewed {program id: 60}".
        const ProgramModelPtr program = ofType(each.what, each.type, QString::number(60 + n++));
        store().write([&] {
            program->setIsPublic(each.isPublic);
            if (!each.file) {
                // The file object is deleted and the program's reference to it cleared, which
                // leaves nothing on this machine to open.
                store().deleteObject(program->programFile());
                program->setProgramFile(nullptr);
            }
        });
        online = each.online;
        ProgramDetailsViewController* screen = details(program);
        // Clears a hud left by an earlier round, so an error seen after the tap belongs to this
        // tap.
        ProgressHud::dismiss();
        screen->viewButtonTapped(screen->viewCanvasButton());
        settle();
        // Taken for the failing row too, which empties the record before the next round starts.
        const QStringList events = takeEvents();
        if (QString(each.event).isEmpty()) {
            EXPECT_FALSE(top()) << each.what;
            EXPECT_EQ(ProgressHud::display(), HudDisplay::Error) << each.what;
        } else {
            EXPECT_TRUE(top()) << each.what << ": the program screen is shown";
            EXPECT_EQ(events, QStringList{each.event + " {program id: " + *program->identifier() + "}"}) << each.what;
        }
        window.reset();
        settle();
    }
    // Only the user's own program is opened itself; others as copies, their files copied too.
    const ProgramModelPtr own = ofType("Own", ProgramModel::ContentTypeUser, "90");
    const ProgramModelPtr sample = ofType("Sample", ProgramModel::ContentTypeSample, "91");
    EXPECT_EQ(ProgramDetailsViewController::programForOpening(own), own);
    // A program that is not the user's own is handed over as a separate object, so changes made
    // after opening it do not reach the sample.
    const ProgramModelPtr copy = ProgramDetailsViewController::programForOpening(sample);
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, sample);
    // The copy belongs to no store yet: opening alone does not add a program to the user's list.
    EXPECT_FALSE(copy->store());
    ASSERT_TRUE(copy->programFile());
    // The file must be a different object with the same content. If the two shared one file,
    // editing the copy would change the sample's code.
    EXPECT_NE(copy->programFile(), sample->programFile());
    EXPECT_EQ(copy->programFile()->data(), "code of Sample");
}

TEST_F(ProgramDetails, TheUsersPublicProgramAsksFirst) {
    const ProgramModelPtr program = stored("Famous", "55");
    // Both the flag and the status are set, so the program is public by either measure.
    store().write([&] {
        program->setIsPublic(true);
        program->setStatus(QStringLiteral("public"));
    });
    ProgramDetailsViewController* screen = details(program);
    screen->viewButtonTapped(screen->viewCanvasButton());
    settle();
    auto* sheet = shownAs<UIAlertController>();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->message(), "This program is public. You can view and run it, but if you edit anything it will be changed back to private.");
    EXPECT_EQ(sheetTitles(), (QStringList{"Continue", "Make a Copy", "Cancel"}));
    screenshot(*window, "program-details-public-prompt");
    // Continuing opens the user's program itself, as the identifier 55 in the event shows.
    choose("Continue");
    EXPECT_EQ(takeEvents(), QStringList{"my program viewed {program id: 55}"});
    window.reset();
    settle();

    // "Make a Copy" names the copy, stores it and opens the copy instead.
    screen = details(program);
    screen->viewButtonTapped(screen->viewCanvasButton());
    settle();
    choose("Make a Copy");
    auto* dialog = shownAs<TextEntryViewController>();
    ASSERT_TRUE(dialog);
    // Confirmed without typing, so the suggested name "Copy of Famous" is what gets stored and
    // searched for below.
    dialog->confirmTapped();
    // The condition itself takes the events, so they are gone afterwards and cannot be compared
    // later in this test. An error hud also ends the wait, letting the checks below report the
    // failure.
    runUntil([&] { return !takeEvents().isEmpty() || ProgressHud::display() == HudDisplay::Error; });
    const StoreResults copies = store().objects(programModelClassName, QStringLiteral("title == %@"), {QStringLiteral("Copy of Famous")});
    ASSERT_EQ(copies.count(), 1);
    EXPECT_FALSE(std::dynamic_pointer_cast<ProgramModel>(copies.at(0))->isPublic());
    EXPECT_TRUE(program->isPublic()) << "the shown program is left as it was";
}

TEST_F(ProgramDetails, TheMoreMenuOffersEditingAndDeletingOnlyForTheUsersOwn) {
    for (const qint64 type : {qint64(ProgramModel::ContentTypeUser), qint64(ProgramModel::ContentTypeSample), qint64(ProgramModel::ContentTypeDetails)}) {
        // Adding the type to 70 gives the three programs separate identifiers, as they share one
        // store.
        ProgramDetailsViewController* screen = details(ofType("Menu", type, QString::number(70 + type)));
        // The first right item is the More button, as the bar test establishes.
        screen->moreButtonTapped(screen->navigationItem()->rightItems().first());
        settle();
        const QStringList expected = type == ProgramModel::ContentTypeUser
                                         ? QStringList{"Edit Program", "Copy Program", "Delete Program", "Cancel"}
                                         : QStringList{"Copy Program", "Cancel"};
        EXPECT_EQ(sheetTitles(), expected) << type;
        window.reset();
        settle();
    }
}

TEST_F(ProgramDetails, EditingPushesTheEditorAndShowsTheSavedCopy) {
    const ProgramModelPtr program = stored("Before", "41");
    ProgramDetailsViewController* screen = details(program);
    screen->editButtonTapped(nullptr);
    settle();
    auto* editor = qobject_cast<EditProgramViewController*>(stackTop());
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->source(), EditProgramViewController::FromDetails);
    // The editor works on a copy, so a title typed there leaves the shown program alone until it
    // is saved.
    EXPECT_NE(editor->program(), program);
    EXPECT_EQ(editor->delegate(), static_cast<EditProgramDelegate*>(screen));
    // The service's answer is scripted before Done is tapped, because saving sends the PATCH for
    // program 41.
    service.script("PATCH", "/api/v1/programs/41/", programReply("41"));
    editor->program()->setTitle(QStringLiteral("After"));
    editor->doneButtonTapped(editor->doneItem());
    // The editor leaves the stack after the save has gone through, so reaching the details screen
    // again is the sign that the new title can be checked.
    runUntil([&] { return stackTop() == screen; });
    EXPECT_EQ(screen->navigationItem()->title(), "After");
    EXPECT_EQ(screen->program()->title(), "After");
}

TEST_F(ProgramDetails, ACopyStaysAndADeleteLeaves) {
    const ProgramModelPtr program = stored("Original", "41");
    ProgramDetailsViewController* screen = details(program);
    screen->makeCopyPressed(nullptr);
    settle();
    auto* dialog = shownAs<TextEntryViewController>();
    ASSERT_TRUE(dialog);
    dialog->confirmTapped();
    // Waits for the spinner to go or turn into an error. In the error case the count below fails
    // instead of the wait running on.
    runUntil([&] { return !ProgressHud::isVisible() || ProgressHud::display() == HudDisplay::Error; });
    const StoreResults copies = store().objects(programModelClassName, QStringLiteral("title == %@"), {QStringLiteral("Copy of Original")});
    EXPECT_EQ(copies.count(), 1);
    // The event carries the identifier of the program copied from, 41, not that of the new copy.
    EXPECT_EQ(takeEvents(), QStringList{"program duplicated {from: program details, program id: 41}"});
    EXPECT_EQ(stackTop(), screen) << "the screen stays after a copy";

    screen->moreButtonTapped(nullptr);
    settle();
    // Chosen twice on purpose: this one is the menu entry, the later one the button of the
    // confirmation with the same title.
    choose("Delete Program");
    auto* confirm = shownAs<UIAlertController>();
    ASSERT_TRUE(confirm);
    EXPECT_EQ(confirm->message(), "Are you sure you want to delete this program?");
    EXPECT_EQ(sheetTitles(), (QStringList{"Delete Program", "Cancel"}));
    choose("Delete Program");
    runUntil([&] { return stackTop() == base; });
    // The delete marks the program rather than dropping its row, which is why the object can still
    // be read here.
    EXPECT_EQ(program->databaseStatus(), qint64(ProgramDatabaseStatus::Deleted)) << "signed in: deleted on the service by the next pass";
    const QStringList deleted = takeEvents();
    EXPECT_EQ(deleted, QStringList{"program deleted {program id: 41, program title: original}"}) << deleted.join('|').toStdString();
}

// A delete the store refuses is no delete: the screen stays on the program, which stays as it was,
// and every refusal is said (the store's alert the first time, its shorter notice after).
TEST_F(ProgramDetails, ADeleteTheStoreRefusesKeepsTheScreenAndIsSaidEachTime) {
    QStringList alerts;
    // The presenter holds a reference to the local list, so it must be taken back before the test
    // returns.
    StoreWriteFailures::setPresenter([&](const QString& title, const QString&) { alerts << title; });
    const ProgramModelPtr program = stored("Kept", "42");
    const qint64 status = program->databaseStatus();
    ProgramDetailsViewController* screen = details(program);
    // SQLite's query_only makes this connection refuse writes. It is switched on after the program
    // was stored, since stored() itself has to write.
    store().session().connection().exec("PRAGMA query_only = 1");
    // An empty string stands for the first round, where the alert speaks. The second round expects
    // the shorter notice in the hud.
    for (const QString& said : {QString(), StoreWriteFailures::notice(StoreWriteFailures::Cause::CannotWrite)}) {
        SCOPED_TRACE(said.toStdString());
        screen->moreButtonTapped(nullptr);
        settle();
        choose("Delete Program");
        choose("Delete Program");
        settle();
        EXPECT_EQ(stackTop(), screen) << "the screen stays on a program that is still there";
        EXPECT_EQ(program->databaseStatus(), status);
        // The list is not cleared between rounds, so a second alert would make it two entries
        // long.
        EXPECT_EQ(alerts, QStringList{"Cannot Write"}) << "the alert once";
        if (said.isEmpty()) {
            EXPECT_FALSE(ProgressHud::isVisible()) << "the alert says it; no spinner stays";
        } else {
            EXPECT_EQ(ProgressHud::display(), HudDisplay::Error);
            EXPECT_EQ(ProgressHud::status(), said);
        }
        EXPECT_TRUE(takeEvents().isEmpty()) << "no deletion is counted";
    }
    // Writing is allowed again before the fixture is torn down on the same connection.
    store().session().connection().exec("PRAGMA query_only = 0");
    StoreWriteFailures::setPresenter({});
}

// Closing the screen first stops a video of the program that plays inline in it.
TEST_F(ProgramDetails, ClosingStopsTheInlineVideoFirst) {
    FakeYouTubePlayerView::install();
    VideoPlayerScenes::registerScenes(SceneRegistry::shared());
    FullScreenProgramMedia::install();
    // Replaces the real network check with one that reports a connection and no error, so the
    // outcome does not depend on the machine running the test.
    FullScreenMediaPresenter::setNetwork({[] { return true; }, [] { return Error(); }});
    const ProgramModelPtr program = stored("Dance Video", "31");
    store().write([&] {
        // With a video id and no local media, the tap on the preview has to lead to the player and
        // not to a picture.
        program->setValue(QStringLiteral("youtubeId"), QStringLiteral("abc_DEF-1"));
        program->setLocalMedia(nullptr);
    });
    program->setAssetInfo(nullptr);  // a program of the service: no picture of this machine
    auto* screen = SceneRegistry::shared().instantiateAs<ProgramDetailsViewController>(ProgramDetailsViewController::storyboardName,
                                                                                       ProgramDetailsViewController::sceneIdentifier);
    ASSERT_TRUE(screen);
    screen->setProgram(program);
    screen->setNetworkCheck([] { return true; });
    base = new ViewController;
    show(new NavigationController(base), {700, 900});
    // Presented in its own navigation controller instead of pushed, because dismissTapped() closes
    // a presented screen.
    base->present(new NavigationController(screen), false);
    settle();
    // Stands for the cell's image view, so the tap does not depend on the list having laid out a
    // preview cell. Its parent owns it.
    auto* thumbnail = new QWidget(screen->collectionView());
    thumbnail->setGeometry(0, 0, 300, 200);
    thumbnail->show();
    ASSERT_FALSE(program->getLocalAsset());
    screen->contentDetailsPreviewCellDidTapImageView(thumbnail, IndexPath(0, 0));
    settle();
    ASSERT_TRUE(FakeYouTubePlayerView::last());
    screen->dismissTapped(nullptr);
    ASSERT_TRUE(FakeYouTubePlayerView::last());
    // Checked before settle(), so the stop has to happen within dismissTapped() itself. Settling
    // first would also accept a stop caused by the screen being torn down later.
    EXPECT_TRUE(FakeYouTubePlayerView::last()->calls.contains("stop")) << "stopped before the screen goes";
    settle();
    EXPECT_EQ(top(), nullptr) << "the screen went";
    // The network hook and the media factory are global, so both are reset here to keep them from
    // reaching later tests.
    FullScreenMediaPresenter::setNetwork({});
    ProgramMediaPresenting::registerFactory(nullptr);
}

TEST_F(ProgramDetails, Screenshots) {
    for (const InterfaceStyle style : {InterfaceStyle::Light, InterfaceStyle::Dark}) {
        // Separate identifiers keep the light and dark programs apart in the one store.
        const ProgramModelPtr program = stored("Night Rider", style == InterfaceStyle::Dark ? "12" : "11");
        details(program, style);
        screenshot(*window, style == InterfaceStyle::Dark ? "program-details-dark" : "program-details-light");
        window.reset();
        settle();
    }
}

}  // namespace
}  // namespace kuldar::test
