// A class-code learner's program lists as data sources: the sections and items of the four lists
// while loading, empty and loaded, paging with a failed and a cancelled next page, the
// share-options sheet's taps, and the sharing that a refusing service undoes.
#include "app/browse/lists/ContentCollectionViewCell.h"
#include "app/browse/lists/LoadingCollectionViewCell.h"
#include "app/classes/programs/RurorivadShareOptionsTableViewCell.h"
#include "app/classes/programs/RurorivadShareOptionsViewController.h"
#include "app/classes/programs/StudentProgramsClassmatesDataSource.h"
#include "app/classes/programs/StudentMyProgramsViewController.h"
#include "app/classes/programs/StudentProgramsLearnersDataSource.h"
#include "app/classes/programs/StudentProgramsMyDataSource.h"
#include "app/classes/programs/StudentProgramsTeachersDataSource.h"
#include "app/ui/kit/views/Button.h"
#include "app/ui/kit/views/ImageColor.h"
#include "tests/app/classes/programs/StudentProgramsFixture.h"
#include "tests/support/Screenshot.h"

#include <QJsonDocument>

namespace kuldar::test {
namespace {

// The teacher's list whose next page the service cancels.
class CancelledNextPage : public StudentProgramsTeachersDataSource {
public:
    using StudentProgramsTeachersDataSource::StudentProgramsTeachersDataSource;
    // Stays off for the first load, so the list has a good page before the test turns it on to
    // cancel the next one and off again for the later tries.
    bool cancelNext = false;

protected:
    // Replaces a load only while cancelNext is set and only when it is not a refresh. Other loads
    // go to the base class and so to the fake content service. The replacement is a future that
    // has already failed with cancelledErrorCode, so no request leaves and the list has to tell a
    // cancelled page from a broken one by that code.
    QFuture<std::optional<ProgramList>> loadPrograms(StudentContentManager& manager, bool refresh) override {
        if (!refresh && cancelNext)
            return Futures::failed<std::optional<ProgramList>>(Error(QStringLiteral("ServerManager"), cancelledErrorCode, "cancelled"));
        return StudentProgramsTeachersDataSource::loadPrograms(manager, refresh);
    }
};

// The tests print these as numbers in their failure messages, so 0 is the teachers' list and 3 the
// learner's own. Changing the order changes what those messages mean.
enum class Kind { teachers, classmates, learners, mine };
enum class State { loading, empty, loaded };

// Runs the data sources against a bare CollectionView with no screen around them: make() builds
// one, scriptLists() sets the replies, counts() reads the layout and finish() waits for the load.
// One source lives at a time.
class StudentProgramSources : public StudentProgramsFixture {
protected:
    // The source goes before the base class frees the student content manager that the lists load
    // through.
    void TearDown() override {
        source.reset();
        StudentProgramsFixture::TearDown();
    }
    // Builds the data source of that kind over the shared grid. The fixture keeps ownership in
    // source, so the returned pointer is good only until the next make() or reset().
    ContentCollectionDataSource* make(Kind kind) {
        const FilterModel filter;
        switch (kind) {
        case Kind::teachers: source = std::make_unique<StudentProgramsTeachersDataSource>(&grid, filter); break;
        case Kind::classmates: source = std::make_unique<StudentProgramsClassmatesDataSource>(&grid, filter); break;
        case Kind::learners: source = std::make_unique<StudentProgramsLearnersDataSource>(&grid, filter); break;
        case Kind::mine: source = std::make_unique<StudentProgramsMyDataSource>(&grid, filter); break;
        }
        // The check is replaced so that a load goes ahead whatever the network state of the
        // machine running the tests.
        source->setNetworkCheck([] { return true; });
        return source.get();
    }
    // Every list's reply: three programs, or none.
    void scriptLists(bool empty) {
        // With empty false the identifiers run from 501 to 503 and the titles from P1 to P3, all
        // with the owner "Ben L". The cards test relies on the third being P3 and on that owner.
        QJsonArray three;
        for (int i = 1; i <= 3; ++i) three.append(remix(QString::number(500 + i), QStringLiteral("P%1").arg(i), "Ben L"));
        // routeLists wraps the own list in a page itself but takes the class lists' reply whole,
        // hence the bare array first and the page second.
        routeLists(empty ? QJsonArray() : three, page(empty ? QJsonArray() : three));
    }
    // Asks the source in the way a collection view would, first for the sections and then for the
    // items of each. Three loaded programs in a class list give {0, 3}; a running next page adds a
    // third number.
    QList<int> counts() {
        QList<int> found;
        const int sections = source->numberOfSectionsInCollectionView(grid);
        for (int section = 0; section < sections; ++section) found << source->numberOfItemsInSection(grid, section);
        return found;
    }
    // Waits for both flags, since the loading section and a reload of the grid are separate states
    // and the counts are to be read when neither is pending.
    void finish() { settleUntil([&] { return !source->showLoadingSection && !source->isReloading(); }); }

    // Declared before source so that it is destroyed after it: each source is built with this
    // view's address.
    CollectionView grid;
    std::unique_ptr<ContentCollectionDataSource> source;
};

// Goes through each list in each state and compares the layout. Section 0 has no items in any case
// here and section 1 holds the content. The own list differs from the others in two ways: when
// empty it still has one item without asking for the empty cell, and when loaded it has 4 items,
// the add card and three programs.
TEST_F(StudentProgramSources, SectionsAndItemsOfTheFourListsLoadingEmptyAndLoaded) {
    struct Case {
        Kind kind;
        State state;
        QList<int> counts;
        bool emptyCell;
    };
    const Case cases[] = {
        {Kind::teachers, State::loading, {0, 1}, false},   {Kind::teachers, State::empty, {0, 1}, true},
        {Kind::teachers, State::loaded, {0, 3}, false},    {Kind::classmates, State::loading, {0, 1}, false},
        {Kind::classmates, State::empty, {0, 1}, true},    {Kind::classmates, State::loaded, {0, 3}, false},
        {Kind::learners, State::loading, {0, 1}, false},   {Kind::learners, State::empty, {0, 1}, true},
        {Kind::learners, State::loaded, {0, 3}, false},    {Kind::mine, State::loading, {0, 1}, false},
        {Kind::mine, State::empty, {0, 1}, false},         {Kind::mine, State::loaded, {0, 4}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.kind) << " state " << int(c.state));
        scriptLists(c.state == State::empty);
        ContentCollectionDataSource* list = make(c.kind);
        // The replies have to be scripted before this call, because the load it starts is answered
        // from them.
        list->refreshData(FilterModel(), true);
        // In the loading state nothing runs the queue between the refresh and the checks, so the
        // counts are those of a load still under way.
        if (c.state != State::loading) finish();
        EXPECT_EQ(counts(), c.counts);
        EXPECT_EQ(list->showEmptySection, c.emptyCell);
        EXPECT_FALSE(list->itemAtIndexPath({ContentCollectionDataSource::contentSection, -1}).isValid()) << "no item before the first";
        // A next page adds the load-more section of one spinner.
        list->showLoadingMoreCells = true;
        // value(2) gives 0 when there is no third section, so a missing spinner section fails the
        // comparison instead of reading past the end of the list.
        EXPECT_EQ(counts().value(2), 1);
        auto* spinner = qobject_cast<LoadingCollectionViewCell*>(list->cellForItemAtIndexPath(grid, {2, 0}));
        ASSERT_TRUE(spinner);
        EXPECT_TRUE(spinner->activitySpinner()->isAnimating());
        // The flag was set by hand and no page was asked for, so it is taken back by hand before
        // the source is used further.
        list->showLoadingMoreCells = false;
        // The load left open for the checks is completed here, so that its reply does not arrive
        // during the next case.
        if (c.state == State::loading) finish();
        source.reset();
        // The store outlives the source. Programs left there by the own list could be counted in
        // its next case: the empty case, which expects one item, comes right after a loading case
        // whose finished reply had three programs.
        if (c.kind == Kind::mine) removeStoredPrograms();
    }
}

// The own list shows the add card first and a spinner in each counted cell while loading; the class
// lists' cards, the classmates' with the owner's name.
TEST_F(StudentProgramSources, CardsOfTheOwnListAndTheClassLists) {
    scriptLists(false);
    auto* mine = static_cast<StudentProgramsMyDataSource*>(make(Kind::mine));
    mine->refreshData(FilterModel(), true);
    // The load has not been finished yet, so the one counted cell of section 1 is a spinner. After
    // finish() the same place holds the add card.
    for (int row = 0; row < 1; ++row) EXPECT_TRUE(qobject_cast<LoadingCollectionViewCell*>(mine->cellForItemAtIndexPath(grid, {1, row})));
    finish();
    auto* add = qobject_cast<ContentCollectionViewCell*>(mine->cellForItemAtIndexPath(grid, {1, 0}));
    ASSERT_TRUE(add);
    EXPECT_FALSE(add->content()) << "the add card";
    // The add card takes row 0, so row 1 shows programs[0] and every program sits one row below
    // its index.
    auto* first = qobject_cast<ContentCollectionViewCell*>(mine->cellForItemAtIndexPath(grid, {1, 1}));
    ASSERT_TRUE(first && first->program());
    EXPECT_EQ(first->program()->identifier(), mine->programs.value(0)->identifier());
    EXPECT_FALSE(first->cardView()->shareButton()->isHidden());

    for (Kind kind : {Kind::teachers, Kind::classmates}) {
        // make() replaces the source, so from here on mine points to a destroyed object and must
        // not be used again.
        ContentCollectionDataSource* list = make(kind);
        list->refreshData(FilterModel(), true);
        finish();
        // The class lists have no add card, so row 2 is the third program, P3. In the own list the
        // same program would be at row 3.
        auto* card = qobject_cast<ContentCollectionViewCell*>(list->cellForItemAtIndexPath(grid, {1, 2}));
        ASSERT_TRUE(card && card->program());
        EXPECT_EQ(card->program()->title(), "P3");
        EXPECT_EQ(card->program()->contentType(), 3);
        // Checks both directions in one comparison: the classmates' card must have the owner's
        // name in its date label, and the teacher's card must not, although the reply gives an
        // owner for both.
        EXPECT_EQ(card->cardView()->dateLabel()->text() == "Ben L", kind == Kind::classmates) << int(kind);
    }
}

// A failed next page shows the error over the list; the next good load shows the whole list; a
// cancelled one changes nothing but its spinner goes.
TEST_F(StudentProgramSources, NextPagesFailedCancelledAndLoaded) {
    // make() does not know this subclass, so the test builds it and sets the network check itself.
    // No list is scripted here. The content service's own replies give two programs first and a
    // third with the next page.
    source = std::make_unique<CancelledNextPage>(&grid, FilterModel());
    auto* list = static_cast<CancelledNextPage*>(source.get());
    list->setNetworkCheck([] { return true; });
    list->refreshData(FilterModel(), true);
    finish();
    EXPECT_EQ(list->numberOfItems(), 2);
    EXPECT_TRUE(student->hasMoreTeacherPrograms());

    list->cancelNext = true;
    list->loadNextPageWithOrder(FilterModel());
    // The load-more flag going down is the only end to wait for: a cancelled page brings no
    // programs and no error cell that could be watched instead.
    settleUntil([&] { return !list->showLoadingMoreCells; });
    EXPECT_EQ(counts(), (QList<int>{0, 2})) << "no spinner left, the list as it was";
    EXPECT_FALSE(list->showEmptySection);

    list->cancelNext = false;
    // This reply answers the whole path whatever the query, so the next page gets the error
    // although the first page came through.
    service.script("GET", "/api/v1/remixes/", FakeReply::serviceError(500, 500, "Broken"));
    list->loadNextPageWithOrder(FilterModel());
    settleUntil([&] { return !list->showLoadingMoreCells; });
    EXPECT_TRUE(list->showEmptySection) << "the error cell over the programs";
    EXPECT_EQ(list->emptyCellTitle, "Error");
    // The programs stay in the source while the error cell is shown, so the later try can add to
    // them.
    EXPECT_EQ(list->numberOfItems(), 2);

    // Takes the error reply away, so that the path is answered as it was for the first page.
    service.clearScripts();
    // The third try asks for the same page as the two before it. Neither the cancelled nor the
    // failed try may move the paging on, or the one missing program would not arrive and the count
    // would stay at 2 instead of 3.
    list->loadNextPageWithOrder(FilterModel());
    settleUntil([&] { return !list->showLoadingMoreCells && !list->isReloading(); });
    EXPECT_FALSE(list->showEmptySection);
    EXPECT_EQ(list->numberOfItems(), 3);
}

// The teacher's and classmates' lists without a class code ask nothing and show their empty state;
// the learners' list asks all the same.
TEST_F(StudentProgramSources, WithoutAClassCodeOnlyTheLearnersListAsks) {
    // Has to happen before the sources are refreshed, since SetUp gave the learner a class code.
    accounts.setCurrentClassCode(QString());
    for (Kind kind : {Kind::teachers, Kind::classmates, Kind::learners}) {
        // Requests pile up over the test, so they are cleared for each kind and the expected 0 or
        // 1 belongs to that list alone.
        service.clearRequests();
        ContentCollectionDataSource* list = make(kind);
        list->refreshData(FilterModel(), true);
        finish();
        EXPECT_EQ(service.requests().size(), kind == Kind::learners ? 1 : 0) << int(kind);
        // Holds for the learners' list too, which ends on its empty cell after its one request.
        // The request count above is what tells it from the other two.
        EXPECT_TRUE(list->showEmptySection);
    }
}

// Shows the share-options sheet by itself, without the list that normally opens it. What the sheet
// reports through its block is collected in calls, so these tests see the toggles and the stored
// flags and send nothing.
class ShareSheet : public StudentProgramsFixture {
protected:
    // The program may be null, which is a case of its own below. Program, block and width are set
    // before the sheet is shown, because the window is sized from preferredContentSize(), which
    // depends on that width.
    RurorivadShareOptionsViewController* open(const ProgramModelPtr& program) {
        auto* sheet = SceneRegistry::shared().instantiateAs<RurorivadShareOptionsViewController>("Programs", "rurorivadShareOptions");
        EXPECT_TRUE(sheet);
        sheet->program = program;
        sheet->sharedBlock = [this](const ProgramModelPtr& shared) { calls << shared; };
        sheet->setPreferredContentWidth(240);
        show(sheet, sheet->preferredContentSize());
        return sheet;
    }
    // Gives null when the row has no cell of this type. The test dereferences the result directly,
    // so ask only for rows 0 and 1.
    RurorivadShareOptionsTableViewCell* cell(RurorivadShareOptionsViewController* sheet, int row) {
        return qobject_cast<RurorivadShareOptionsTableViewCell*>(sheet->tableView()->cellForRowAtIndexPath({0, row}));
    }
    // Calls the selection handler directly, with no mouse event, so a tap does not depend on where
    // the row is drawn.
    void tap(RurorivadShareOptionsViewController* sheet, int row) { sheet->didSelectRowAtIndexPath(*sheet->tableView(), {0, row}); }
    // Looks the program up again by its key, so the checks read what the store holds. The program
    // must have been stored first, as its local id is dereferenced.
    ProgramModelPtr storedCopy(const ProgramModelPtr& program) { return store().objectForPrimaryKey<ProgramModel>(*program->localId()); }
    QList<ProgramModelPtr> calls;
};

// Every case starts with the teacher flag on and the classmates flag off, then taps rows in order.
// In "both" the taps 0, 1, 0 turn the teacher off without an event, the classmates on with one and
// the teacher on again with another, so the classmates' event comes first. The block is called for
// each tap, on or off, but an event is recorded only when a flag goes on.
TEST_F(ShareSheet, TapsToggleOneRowWriteTheFlagAndReportOnlySwitchingOn) {
    struct Case {
        const char* name;
        bool withProgram;
        QList<int> taps;
        bool teacher;
        bool classmates;
        QStringList events;
    };
    const QString teacherEvent = "classroom shared program {type: teacher}";
    const QString classmatesEvent = "classroom shared program {type: classmates}";
    // In "twice" the second tap undoes the first, so the flag ends off with a single event and two
    // block calls. In "no program" the teacher flag expected here is the row's mark, which goes
    // from off to on; the stored flag is left alone.
    const Case cases[] = {
        {"opening", true, {}, true, false, {}},
        {"classmates on", true, {1}, true, true, {classmatesEvent}},
        {"teacher off", true, {0}, false, false, {}},
        {"twice", true, {1, 1}, true, false, {classmatesEvent}},
        {"both", true, {0, 1, 0}, true, true, {classmatesEvent, teacherEvent}},
        {"no program", false, {0, 1}, true, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        const ProgramModelPtr program = stored("Mine", "41");
        store().write([&] { program->setValue("sharedWithTeacher", true); });
        // Empties the recorder after the set-up, so that the later comparison sees only the events
        // of the taps.
        takeEvents();
        RurorivadShareOptionsViewController* sheet = open(c.withProgram ? program : nullptr);
        // The height is two rows of 44, which is 88; the width is the one given in open().
        EXPECT_EQ(sheet->preferredContentSize(), QSize(240, 88));
        EXPECT_EQ(sheet->tableView()->rowHeight(), 44);
        EXPECT_EQ(cell(sheet, 0)->label()->text(), "Share with my teacher");
        EXPECT_EQ(cell(sheet, 1)->label()->text(), "Share with my classmates");
        for (int row : c.taps) tap(sheet, row);
        EXPECT_EQ(calls.size(), c.taps.size()) << "once per tap";
        // The block gets the sheet's own program, or null when it has none, so whoever sets the
        // block must be ready for a null program.
        for (const ProgramModelPtr& called : calls) EXPECT_EQ(called, c.withProgram ? program : nullptr);
        EXPECT_EQ(takeEvents(), c.events);
        // Without a program the stored flags must be those written before the sheet opened,
        // teacher on and classmates off, whatever the rows show.
        EXPECT_EQ(storedCopy(program)->sharedWithTeacher(), c.withProgram ? c.teacher : true);
        EXPECT_EQ(storedCopy(program)->sharedWithClassmates(), c.withProgram && c.classmates) << "a sheet without the program writes nothing";
        for (int row : {0, 1}) {
            const bool on = row == 0 ? c.teacher : c.classmates;
            EXPECT_EQ(sheet->isRowSelected(row), on) << row;
            // Compares the drawn pixels with the bundled image, so a row whose state is right but
            // whose mark was not redrawn fails here.
            EXPECT_EQ(cell(sheet, row)->checkmarkImageView()->image().pixels(),
                      ImageColor::bundledImageNamed(on ? "answer_checked" : "answer_unchecked").pixels())
                << row;
        }
        // Redrawing shows the flags again and writes nothing.
        calls.clear();
        sheet->reloadRows();
        EXPECT_TRUE(calls.isEmpty());
        EXPECT_TRUE(takeEvents().isEmpty());
        // Without a program the rows have nothing to be drawn from, so the marks set by the taps
        // are lost here: row 0 was on after its tap and is off after the redraw.
        EXPECT_EQ(sheet->isRowSelected(0), c.withProgram && c.teacher) << "drawn from the program's flags";
        // The name is a const char*, so it is made a string first; comparing the pointers would
        // compare addresses, not text.
        if (std::string(c.name) == "both") test::screenshot(*window, "share-options-sheet");
        // The sheet is closed before the programs it shows are deleted, and the next case starts
        // with neither.
        window.reset();
        removeStoredPrograms();
    }
}

// Runs the whole way from the share button on a card through the sheet to the request and back.
// The helpers keep the button, the card's width and the number of requests, so the tests can
// compare the popover with the card it came from.
class OwnListSharing : public StudentProgramsFixture {
protected:
    // The reply and the stored program share the identifier 41, so the list shows the very program
    // that the tests look up in the store. It is also the identifier in sharePath.
    StudentMyProgramsViewController* openMine() {
        routeLists({QJsonObject{{"id", "41"}, {"title", "Mine"}, {"public", false}, {"program_type", "text"}}});
        program = stored("Mine", "41");
        auto* screen = SceneRegistry::shared().instantiateAs<StudentMyProgramsViewController>("Programs", "StudentMyPrograms");
        EXPECT_TRUE(screen);
        screen->setAccountManager(&accounts);
        // The check reads the fixture's flag each time it is called, so a test can change it after
        // the screen is open.
        screen->setNetworkCheck([this] { return online; });
        base = screen;
        show(new NavigationController(screen), {900, 700});
        finishLoads();
        return screen;
    }
    RurorivadShareOptionsViewController* tapShare(StudentMyProgramsViewController* screen) {
        // Item 0 of the section is the add card, so the only program is at item 1.
        auto* card = qobject_cast<ContentCollectionViewCell*>(screen->collectionView()->cellForItemAtIndexPath({1, 1}));
        EXPECT_TRUE(card);
        // EXPECT_TRUE records the failure but goes on, so this return keeps a missing card from
        // being dereferenced.
        if (!card) return nullptr;
        shareButton = card->cardView()->shareButton();
        cardWidth = card->width();
        shareButton->click();
        settle();
        return shownAs<RurorivadShareOptionsViewController>();
    }
    // Waits twice on purpose. The first wait is for the request to reach the service, the second
    // for its reply to be worked through. With the second alone, the wait could end before sending
    // had begun. Each tap must therefore send one request; a tap that sends none would never meet
    // the first condition.
    void tap(RurorivadShareOptionsViewController* sheet, int row) {
        sheet->didSelectRowAtIndexPath(*sheet->tableView(), {0, row});
        settleUntil([&] { return !student || service.count("POST", sharePath) == posts + 1; });
        ++posts;
        settleUntil([&] { return !screen()->dataSource()->sharing().isSending(program); });
    }
    StudentMyProgramsViewController* screen() { return qobject_cast<StudentMyProgramsViewController*>(base); }
    QJsonObject lastBody() {
        // Goes from the newest request back, with a signed index so that the loop ends at -1.
        // Other requests may follow the post, so the last entry is not enough. Without any post
        // the result is an empty object.
        for (qsizetype i = service.requests().size() - 1; i >= 0; --i)
            if (service.requests().at(i).method == "POST") return QJsonDocument::fromJson(service.requests().at(i).body).object();
        return {};
    }
    ProgramModelPtr storedCopy() { return store().objectForPrimaryKey<ProgramModel>(*program->localId()); }

    // Contains the class code from SetUp and the identifier 41 of the one program, so all three
    // have to be changed together.
    const QString sharePath = "/api/v1/rurorivad/QUEV42/share_program/41/";
    ProgramModelPtr program;
    // Becomes null by itself if the card is rebuilt and its button destroyed, so no dangling
    // pointer is compared.
    QPointer<Button> shareButton;
    int cardWidth = 0;
    // The number of sharing requests seen so far in the test. tap() expects the service's count to
    // be one more than this.
    int posts = 0;
};

TEST_F(OwnListSharing, TheSheetOpensAtTheShareButtonAndEachChangeSendsBothFlags) {
    StudentMyProgramsViewController* list = openMine();
    RurorivadShareOptionsViewController* sheet = tapShare(list);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->modalPresentationStyle(), PresentationStyle::Popover);
    EXPECT_EQ(sheet->popoverSourceView(), shareButton.data());
    // The sheet is as wide as the card it was opened from and two rows of 44 high.
    EXPECT_EQ(sheet->preferredContentSize(), QSize(cardWidth, 88));
    EXPECT_EQ(sheet->program->identifier(), "41");

    service.script("POST", sharePath, FakeReply::json(QJsonObject{{"id", "41"}}));
    tap(sheet, 0);
    // Only the teacher row was tapped, yet the body names both flags: the request carries the
    // whole state and not the change alone.
    EXPECT_EQ(lastBody(), (QJsonObject{{"shared_with_teacher", true}, {"shared_with_classmates", false}}));
    tap(sheet, 1);
    EXPECT_EQ(lastBody(), (QJsonObject{{"shared_with_teacher", true}, {"shared_with_classmates", true}}));
    EXPECT_EQ(service.count("POST", sharePath), 2);
    EXPECT_TRUE(storedCopy()->sharedWithTeacher() && storedCopy()->sharedWithClassmates());
    EXPECT_FALSE(ProgressHud::isVisible()) << "an accepted choice says nothing";
    // The card is fetched again instead of being kept from before, since the list may have rebuilt
    // its cells after the change.
    auto* card = qobject_cast<ContentCollectionViewCell*>(list->collectionView()->cellForItemAtIndexPath({1, 1}));
    ASSERT_TRUE(card);
    EXPECT_FALSE(card->cardView()->sharedWithTeacherImageView()->isHidden()) << "the card's marks follow";
    EXPECT_FALSE(card->cardView()->sharedWithClassmatesImageView()->isHidden());
    test::screenshot(*window, "student-share-sheet");

    // Closing the sheet: the window that was key is key again.
    sheet->dismiss(false);
    settle();
    // Objects given to deleteLater are destroyed only when this event is delivered, so it is sent
    // here before the check that the sheet is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(list->dataSource()->shareSheet());
    EXPECT_EQ(Window::keyWindow(), window.get());
}

// A refused choice goes back on the program and on the sheet, and the learner is told; an accepted
// one after it counts from there.
TEST_F(OwnListSharing, ARefusedChoiceIsUndoneAndShown) {
    struct Case {
        const char* name;
        FakeReply reply;
        bool kept;
    };
    const Case cases[] = {
        {"service error", FakeReply::serviceError(500, 500, "Sharing is down"), false},
        {"not yet uploaded", FakeReply::serviceError(404, 404, "Not found."), false},
        {"accepted", FakeReply::json(QJsonObject{{"id", "41"}}), true},
    };
    StudentMyProgramsViewController* list = openMine();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the error left by the case before, which would otherwise count as this case's
        // own.
        ProgressHud::dismiss();
        settle();
        // The sheet stays open after a choice, so it is opened only when none is shown; later
        // cases reuse the one of the first.
        RurorivadShareOptionsViewController* sheet = shownAs<RurorivadShareOptionsViewController>();
        if (!sheet) sheet = tapShare(list);
        ASSERT_TRUE(sheet);
        const bool before = storedCopy()->sharedWithClassmates();
        service.script("POST", sharePath, c.reply);
        tap(sheet, 1);
        // A tap toggles, so a kept choice is the opposite of the flag before it and a refused one
        // is the same as before.
        const bool expected = c.kept ? !before : before;
        EXPECT_EQ(storedCopy()->sharedWithClassmates(), expected);
        EXPECT_EQ(sheet->isRowSelected(1), expected) << "the row follows";
        EXPECT_EQ(ProgressHud::isVisible() && ProgressHud::display() == HudDisplay::Error, !c.kept);
    }
    EXPECT_TRUE(storedCopy()->sharedWithClassmates());
    // The teacher row was not tapped, so its flag must have come through the refusals unchanged,
    // although every request carried it.
    EXPECT_FALSE(storedCopy()->sharedWithTeacher());
}

}  // namespace
}  // namespace kuldar::test
