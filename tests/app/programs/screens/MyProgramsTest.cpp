// The user's programs over the real content manager, store and fake content service: the list and
// its pages, opening a card (or the offline notice), the card's menu by who is signed in, rename,
// edit and delete, picking several programs (kept by identity while a sync reorders the list).
#include "app/browse/filters/MultiSelectHeaderView.h"
#include "app/browse/lists/EmptyCollectionViewCell.h"
#include "app/platform/UIAlertAction.h"
#include "app/foundation/util/ProgramDatabaseStatus.h"
#include "app/foundation/util/StoreHelpers.h"
#include "app/platform/UIAlertController.h"
#include "app/platform/store/SqliteConnection.h"
#include "app/platform/store/StoreSession.h"
#include "app/platform/store/StoreWriteFailures.h"
#include "app/ui/kit/hud/ProgressHud.h"
#include "app/ui/alerts/GenericAlertViewController.h"
#include "app/ui/alerts/TextEntryViewController.h"
#include "app/ui/kit/cells/CollectionViewCell.h"
#include "tests/app/programs/screens/ProgramListsFixture.h"
#include "tests/support/Screenshot.h"

#include <QMouseEvent>

namespace kuldar::test {
namespace {

class MyPrograms : public ProgramListsFixture {
protected:
    // Three programs of the user's, stored, the newest first in the list.
    void storeThree() {
        // The service lists them too, so a signed-in user's first load keeps them.
        QJsonArray page;
        int minute = 30;
        for (const auto& [title, id] : {std::pair{"Alpha", "a1"}, {"Beta", "b2"}, {"Gamma", "c3"}})
            page.append(QJsonObject{{"id", id}, {"title", title}, {"public", false}, {"program_type", "text"},
                                    {"modified_date", QStringLiteral("2026-01-01T09:%1:00Z").arg(minute -= 10, 2, 10, QLatin1Char('0'))}});
        service.script("GET", "/api/v1/programs/", FakeReply::json(QJsonObject{{"count", 3}, {"results", page}}));
        stored("Alpha", "a1");
        stored("Beta", "b2");
        stored("Gamma", "c3");
        store().write([&] {
            int minutes = 0;
            for (const char* title : {"Gamma", "Beta", "Alpha"}) {
                auto program = std::dynamic_pointer_cast<ProgramModel>(
                    store().objects(programModelClassName, QStringLiteral("title == %@"), {QString::fromLatin1(title)}).at(0));
                program->setModifiedDate(QDateTime(QDate(2026, 1, 1), QTime(9, minutes += 10), Qt::UTC));
            }
        });
    }
    QStringList listed(MyProgramsViewController* screen) { return titlesOf(screen->userDataSource()->programs); }
    GenericAlertViewController* alert() { return shownAs<GenericAlertViewController>(); }
};

// The first page, then the second as its last card shows; nothing after the last page, nor while a
// page loads, nor for a list of one program.
TEST_F(MyPrograms, ListsTheUsersProgramsAndPagesOnlyWhileThereIsMoreThanOneItem) {
    MyProgramsViewController* screen = myPrograms();
    EXPECT_EQ(listed(screen), (QStringList{"My zigzag", "My circle", "My first loop"})) << "both pages, newest first";
    EXPECT_FALSE(manager->hasMoreUserPrograms());
    EXPECT_FALSE(screen->shouldLoadMoreItems()) << "no page after the last";
    EXPECT_EQ(screen->analyticsScreenTitle(), "My Programs");
    EXPECT_EQ(screen->addNewButton()->accessibleName(), "Create Program");
    EXPECT_TRUE(screen->filterModel && screen->filterModel->virtualEnv) << "virtual robots' programs included";

    // A forced refresh (the pull) that brings one program with a further page asks for nothing more.
    // (The programs listed before are gone here: a first page alone leaves the stored ones.)
    store().write([&] { StoreHelpers::deleteObjectsWithNullProtect(store(), StoreHelpers::arrayFromResults(store().objects(programModelClassName))); });
    const QJsonObject only{{"id", "301"}, {"title", "Only"}, {"public", false}};
    service.script("GET", "/api/v1/programs/",
                   FakeReply::json(QJsonObject{{"count", 2}, {"next", service.apiRoot() + "/programs/?page=2"}, {"results", QJsonArray{only}}}));
    screen->refreshDataWithLoadingSection(false);
    finishLoads();
    EXPECT_EQ(listed(screen), QStringList{"Only"});
    EXPECT_TRUE(manager->hasMoreUserPrograms());
    EXPECT_FALSE(screen->shouldLoadMoreItems());

    // Two programs with a further page: more, unless a page is already loading.
    const QJsonObject other{{"id", "302"}, {"title", "Other"}, {"public", false}};
    const QJsonObject twoOfThree{{"count", 3}, {"next", service.apiRoot() + "/programs/?page=2"}, {"results", QJsonArray{only, other}}};
    service.route("GET", "/api/v1/programs/", [twoOfThree](const RecordedRequest& request) {
        return request.query.hasQueryItem("page") ? FakeReply::serviceError(500, 500, "Broken") : FakeReply::json(twoOfThree);
    });
    const int requestsBefore = service.count("GET", "/api/v1/programs/");
    screen->refreshDataWithLoadingSection(false);
    finishLoads();
    EXPECT_EQ(listed(screen).size(), 2) << "a failed page keeps the list";
    EXPECT_EQ(service.count("GET", "/api/v1/programs/"), requestsBefore + 2) << "the failed page is not asked for again at once";
    EXPECT_FALSE(screen->shouldLoadMoreItems());
    screen->refreshDataWithLoadingSection(false);
    finishLoads();
    EXPECT_EQ(service.count("GET", "/api/v1/programs/"), requestsBefore + 4) << "a refresh tries the next page again";
    screen->userDataSource()->showLoadingMoreCells = true;
    EXPECT_FALSE(screen->shouldLoadMoreItems()) << "not while the next page loads";
}

// A failed refresh keeps what is stored; an offline user still sees the stored programs.
TEST_F(MyPrograms, AFailedOrOfflineLoadKeepsTheStoredPrograms) {
    storeThree();
    service.script("GET", "/api/v1/programs/", FakeReply::serviceError(500, 500, "Broken"));
    MyProgramsViewController* screen = myPrograms();
    EXPECT_EQ(listed(screen), (QStringList{"Alpha", "Beta", "Gamma"}));
    online = false;
    serverReachability.reachable = false;
    screen->refreshDataWithLoadingSection(true);
    finishLoads();
    EXPECT_EQ(listed(screen), (QStringList{"Alpha", "Beta", "Gamma"}));
    EXPECT_FALSE(screen->userDataSource()->showEmptySection);
}

// Offline and signed in, the first tap on a card tells the user once that changes sync later; the
// next opens the details with a copy, shown as the user's own. Signed out the details open at once.
TEST_F(MyPrograms, ACardOpensItsDetailsAfterTheOfflineNoticeOfASignedInUser) {
    storeThree();
    online = false;
    serverReachability.reachable = false;
    MyProgramsViewController* screen = myPrograms();
    ASSERT_TRUE(alert()) << "appearing offline tells the signed-in user";
    EXPECT_EQ(alert()->headerText(), "No Internet Connection");
    EXPECT_EQ(alert()->bodyText(), MyProgramsViewController::noConnectionMessage);
    alert()->primaryButtonTapped();
    settle();

    screen->didSelectItemAtIndexPath(row(0));
    settle();
    RecordedDetails* details = shownDetails();
    ASSERT_TRUE(details) << "the notice is shown once";
    auto program = std::dynamic_pointer_cast<ProgramModel>(details->content);
    ASSERT_TRUE(program);
    EXPECT_EQ(program->title(), "Alpha");
    EXPECT_FALSE(program->store()) << "a copy";
    EXPECT_TRUE(details->isMyPrograms);
    top()->dismiss(false);
    settle();

    // A fresh account that has not seen the notice, signed out: the details at once.
    signOut();
    AccountManager fresh{defaults, credentialStore, folder.filePath("other")};
    screen->setAccountManager(&fresh);
    screen->didSelectItemAtIndexPath(row(1));
    settle();
    ASSERT_TRUE(shownDetails());
    EXPECT_EQ(std::dynamic_pointer_cast<ProgramModel>(shownDetails()->content)->title(), "Beta");
}

TEST_F(MyPrograms, TheCardMenuFollowsWhoIsSignedIn) {
    storeThree();
    MyProgramsViewController* screen = myPrograms();
    const ProgramModelPtr program = screen->userDataSource()->programs.first();
    const auto titles = [&] {
        QStringList made;
        for (const auto& entry : screen->menuForProgram(program, nullptr)) made << entry.title;
        return made;
    };
    EXPECT_EQ(titles(), (QStringList{"Edit Program", "Copy Program", "Delete Program"}));
    signOut();
    EXPECT_EQ(titles(), (QStringList{"View Program", "Rename Program", "Delete Program"}));

    // View opens the program screen with a copy and reports the view.
    takeEvents();
    screen->menuForProgram(program, nullptr).first().action();
    settle();
    ASSERT_TRUE(top());
    EXPECT_EQ(top()->sceneIdentifier(), CanvasContainerViewController::sceneIdentifier);
    EXPECT_EQ(takeEvents(), QStringList{"my program viewed {program id: a1}"});
}

TEST_F(MyPrograms, RenameStoresTheNewTitleAndDeleteAsksWithTheProgramsTitle) {
    storeThree();
    signOut();
    MyProgramsViewController* screen = myPrograms();
    screen->menuForProgram(screen->userDataSource()->programs.first(), nullptr).at(1).action();
    settle();
    auto* dialog = shownAs<TextEntryViewController>();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->configuration().title, "Rename Program");
    EXPECT_EQ(dialog->configuration().text, "Alpha");
    dialog->textField()->setText("Alpha Prime");
    dialog->confirmTapped();
    runUntil([&] { return listed(screen).contains("Alpha Prime"); });
    EXPECT_EQ(listed(screen).size(), 3);
    EXPECT_EQ(store().objects(programModelClassName, QStringLiteral("title == %@"), {QStringLiteral("Alpha")}).count(), 0);

    const ProgramModelPtr beta = screen->userDataSource()->programs.at(1);
    screen->menuForProgram(beta, nullptr).last().action();
    settle();
    auto* sheet = shownAs<UIAlertController>();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->title(), "Beta");
    EXPECT_EQ(sheet->message(), "Are you sure you want to delete this program?");
    choose("Delete Program");
    runUntil([&] { return !listed(screen).contains("Beta"); });
    EXPECT_EQ(store().objects(programModelClassName, QStringLiteral("title == %@"), {QStringLiteral("Beta")}).count(), 0)
        << "signed out, the program goes at once";
}

TEST_F(MyPrograms, EditOpensTheEditorOverACopyAndItsSaveClosesIt) {
    storeThree();
    MyProgramsViewController* screen = myPrograms();
    const ProgramModelPtr alpha = screen->userDataSource()->programs.first();
    screen->menuForProgram(alpha, nullptr).first().action();
    settle();
    auto* stack = shownAs<NavigationController>();
    ASSERT_TRUE(stack);
    auto* editor = qobject_cast<EditProgramViewController*>(stack->topViewController());
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->source(), EditProgramViewController::FromProgramsList);
    EXPECT_EQ(editor->delegate(), screen);
    EXPECT_NE(editor->program(), alpha);
    EXPECT_EQ(editor->program()->localId(), alpha->localId());
    screen->editProgramControllerDidUpdateProgram(editor, alpha);
    settle();
    EXPECT_FALSE(top());
}

// A long press starts picking (not on an empty list, not while refreshing); taps toggle; the last
// one taken off ends it; the header counts.
TEST_F(MyPrograms, PickingStartsWithALongPressAndEndsWithTheLastDeselection) {
    service.script("GET", "/api/v1/programs/", FakeReply::json(QJsonObject{{"count", 0}, {"results", QJsonArray{}}}));
    MyProgramsViewController* screen = myPrograms();
    screen->longPressBeganAtIndexPath(row(0));
    EXPECT_FALSE(screen->multiSelectActive()) << "an empty list";

    storeThree();
    settle();
    ASSERT_EQ(listed(screen).size(), 3);
    screen->refreshControl()->beginRefreshing();
    screen->longPressBeganAtIndexPath(row(0));
    EXPECT_FALSE(screen->multiSelectActive()) << "while refreshing";
    screen->refreshControl()->endRefreshing();

    screen->longPressBeganAtIndexPath(row(0));
    ASSERT_TRUE(screen->multiSelectActive());
    ASSERT_TRUE(screen->multiSelectHeaderView());
    EXPECT_EQ(screen->multiSelectHeaderView()->numberOfSelectedItems(), 1);
    screen->didSelectItemAtIndexPath(row(2));
    EXPECT_EQ(titlesOf(screen->selectedItems()), (QStringList{"Alpha", "Gamma"}));
    EXPECT_EQ(screen->multiSelectHeaderView()->numberOfSelectedItems(), 2);
    EXPECT_TRUE(screen->userDataSource()->isSelectedProgram(screen->userDataSource()->programs.at(2)));
    EXPECT_FALSE(shownDetails()) << "a tap while picking opens nothing";
    settle();
    test::screenshot(*window, "my-programs-picking");

    screen->didSelectItemAtIndexPath(row(0));
    screen->didSelectItemAtIndexPath(row(2));
    EXPECT_FALSE(screen->multiSelectActive()) << "the last one deselected";
    EXPECT_FALSE(screen->multiSelectHeaderView());
    EXPECT_TRUE(screen->userDataSource()->selectedPrograms().isEmpty());

    // Sorting, searching, adding and leaving end it too.
    const std::vector<std::function<void()>> enders{[&] { screen->searchTappedWithState(1); },
                                                    [&] { screen->refreshDataWithLoadingSection(false); },
                                                    [&] { screen->addTapped(nullptr); }};
    for (const auto& end : enders) {
        screen->longPressBeganAtIndexPath(row(1));
        ASSERT_TRUE(screen->multiSelectActive());
        end();
        EXPECT_FALSE(screen->multiSelectActive());
        if (top()) top()->dismiss(false);
        settle();
    }
}

// The pick follows the programs, not their places: a sync that reorders the list between the pick
// and the delete still deletes the picked program.
TEST_F(MyPrograms, DeletingThePickedProgramsAfterTheListReorderedDeletesThoseProgramsOnly) {
    storeThree();
    signOut();
    MyProgramsViewController* screen = myPrograms();
    screen->longPressBeganAtIndexPath(row(0));
    screen->didSelectItemAtIndexPath(row(1));
    EXPECT_EQ(titlesOf(screen->selectedItems()), (QStringList{"Alpha", "Beta"}));

    // Gamma is changed elsewhere and comes first.
    store().write([&] {
        auto gamma = std::dynamic_pointer_cast<ProgramModel>(
            store().objects(programModelClassName, QStringLiteral("title == %@"), {QStringLiteral("Gamma")}).at(0));
        gamma->setModifiedDate(QDateTime(QDate(2026, 2, 1), QTime(9, 0), Qt::UTC));
    });
    settle();
    ASSERT_EQ(listed(screen), (QStringList{"Gamma", "Alpha", "Beta"}));
    EXPECT_TRUE(screen->userDataSource()->isSelectedProgram(screen->userDataSource()->programs.at(1)));
    EXPECT_FALSE(screen->userDataSource()->isSelectedProgram(screen->userDataSource()->programs.at(0)));

    screen->multiSelectViewDidDelete(nullptr);
    settle();
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->headerText(), "Delete");
    EXPECT_EQ(alert()->bodyText(), "Are you sure you want to delete these 2 programs?");
    alert()->primaryButtonTapped();
    runUntil([&] { return store().objects(programModelClassName).count() == 1; });
    EXPECT_EQ(titlesOf(ProgramContentCollectionDataSource::programsOf(store().objects(programModelClassName))), QStringList{"Gamma"});
    EXPECT_EQ(listed(screen), QStringList{"Gamma"});
    EXPECT_FALSE(screen->multiSelectActive());
}

// What the store refuses stays as it was on the list, and the user hears of it each time: a
// card's delete, a rename, and the delete of picked cards.
TEST_F(MyPrograms, AWriteTheStoreRefusesLeavesTheListAsItWasAndIsSaid) {
    storeThree();
    signOut();
    MyProgramsViewController* screen = myPrograms();
    const QStringList before = listed(screen);
    const struct {
        const char* name;
        std::function<void()> act;
    } writes[] = {
        {"delete", [&] {
             screen->menuForProgram(screen->userDataSource()->programs.at(1), nullptr).last().action();
             settle();
             choose("Delete Program");
         }},
        {"rename", [&] {
             screen->menuForProgram(screen->userDataSource()->programs.first(), nullptr).at(1).action();
             settle();
             auto* dialog = shownAs<TextEntryViewController>();
             ASSERT_TRUE(dialog);
             dialog->textField()->setText("Alpha Prime");
             dialog->confirmTapped();
         }},
        {"delete picked", [&] {
             screen->longPressBeganAtIndexPath(row(0));
             screen->didSelectItemAtIndexPath(row(1));
             screen->multiSelectViewDidDelete(nullptr);
             settle();
             ASSERT_TRUE(alert());
             alert()->primaryButtonTapped();
         }},
    };
    store().session().connection().exec("PRAGMA query_only = 1");
    for (const auto& write : writes) {
        SCOPED_TRACE(write.name);
        ProgressHud::dismiss();
        write.act();
        settle();
        EXPECT_EQ(listed(screen), before);
        EXPECT_EQ(store().objects(programModelClassName).count(), 3);
        EXPECT_EQ(ProgressHud::display(), HudDisplay::Error);
        EXPECT_EQ(ProgressHud::status(), StoreWriteFailures::notice(StoreWriteFailures::Cause::CannotWrite));
        EXPECT_FALSE(screen->multiSelectActive());
    }
    store().session().connection().exec("PRAGMA query_only = 0");
}

// The long press of the mouse: held past the press duration on a card, it picks the card, and the
// release that ends it does not toggle the card again.
TEST_F(MyPrograms, HoldingTheMouseOnACardStartsPicking) {
    storeThree();
    MyProgramsViewController* screen = myPrograms();
    CollectionViewCell* cell = screen->collectionView()->cellForItemAtIndexPath(row(1));
    ASSERT_TRUE(cell);
    const QPointF middle = QRectF(cell->rect()).center();
    QMouseEvent press(QEvent::MouseButtonPress, middle, cell->mapToGlobal(middle), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(cell, &press);
    queue.advance(std::chrono::milliseconds(600));
    EXPECT_TRUE(screen->multiSelectActive());
    QMouseEvent release(QEvent::MouseButtonRelease, middle, cell->mapToGlobal(middle), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(cell, &release);
    EXPECT_EQ(titlesOf(screen->selectedItems()), QStringList{"Beta"});
}

TEST_F(MyPrograms, TheListIsDrawnInBothStyles) {
    storeThree();
    for (InterfaceStyle style : {InterfaceStyle::Light, InterfaceStyle::Dark}) {
        myPrograms(style);
        test::screenshot(*window, style == InterfaceStyle::Light ? "my-programs-light" : "my-programs-dark");
        window.reset();
        settle();
    }
}

// A next page that fails leaves the programs listed, with the error below them, in both styles.
TEST_F(MyPrograms, AFailedNextPageShowsItsErrorBelowTheProgramsInBothStyles) {
    const QJsonObject first{{"id", "301"}, {"title", "Only"}, {"public", false}};
    const QJsonObject second{{"id", "302"}, {"title", "Other"}, {"public", false}};
    const QJsonObject page{{"count", 3}, {"next", service.apiRoot() + "/programs/?page=2"}, {"results", QJsonArray{first, second}}};
    service.route("GET", "/api/v1/programs/", [page](const RecordedRequest& request) {
        return request.query.hasQueryItem("page") ? FakeReply::serviceError(500, 500, "The next page is broken.") : FakeReply::json(page);
    });
    for (InterfaceStyle style : {InterfaceStyle::Light, InterfaceStyle::Dark}) {
        MyProgramsViewController* screen = myPrograms(style);
        ContentCollectionDataSource* source = screen->userDataSource();
        EXPECT_EQ(listed(screen), (QStringList{"Only", "Other"}));
        ASSERT_TRUE(source->showsLoadMoreError());
        auto* error = qobject_cast<EmptyCollectionViewCell*>(screen->collectionView()->cellForItemAtIndexPath({2, 0}));
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(error->detailLabel()->text(), "The next page is broken.");
        const QImage shot = test::screenshot(*window, style == InterfaceStyle::Light ? "my-programs-page-failed-light" : "my-programs-page-failed-dark");
        const QRect title(error->titleLabel()->mapTo(window.get(), QPoint(0, 0)), error->titleLabel()->size());
        EXPECT_TRUE(window->rect().contains(title)) << "the error shows below the cards";
        window.reset();
        settle();
    }
}

}  // namespace
}  // namespace kuldar::test
