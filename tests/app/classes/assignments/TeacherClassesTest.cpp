// A teacher's Classes section: the classes with the assignments given to each and their learners,
// loaded fresh from the service; an assignment opens its learners in the class, from
// which a learner's answers open for review.
#include "app/account/InstructorModel.h"
#include "app/classes/assignments/ActivityClassDetailsViewController.h"
#include "app/classes/assignments/AssignmentScenes.h"
#include "app/classes/assignments/ClassAssignmentRow.h"
#include "app/classes/assignments/ClassLearnerChip.h"
#include "app/classes/assignments/TeacherClassButton.h"
#include "app/classes/assignments/TeacherClassesModel.h"
#include "app/classes/assignments/TeacherClassesViewController.h"
#include "app/content/classes/ClassStudentModel.h"
#include "app/account/ServerAccountRequests.h"
#include "app/platform/PresentationStack.h"
#include "app/platform/SceneRegistry.h"
#include "app/platform/Window.h"
#include "app/ui/kit/base/Storyboard.h"
#include "app/ui/popups/presentation/DrawerNavigationController.h"
#include "tests/app/browse/lists/ActivityListsFixture.h"
#include "tests/support/Screenshot.h"

#include <QJsonArray>
#include <QLabel>

namespace kuldar::test {
namespace {

// Carries no students of its own, so the learners expected for such a class can come only from the
// assignments that name it.
std::shared_ptr<ClassModel> schoolClass(const QString& id, const QString& name) {
    auto made = std::make_shared<ClassModel>();
    made->setIdentifier(id);
    made->setName(name);
    made->setActive(true);
    return made;
}

// The identifier is derived from the name, so two calls with "ana" make two records of one person,
// both "id-ana". The tests of merging rest on this.
std::shared_ptr<ClassStudentModel> learner(const QString& name, qint64 progress, bool approved = false) {
    auto made = std::make_shared<ClassStudentModel>();
    made->setIdentifier(QStringLiteral("id-") + name);
    made->setUsername(name);
    made->setProgress(progress);
    made->setApproved(approved);
    return made;
}

// One class's record inside an assignment. Its identifier has to equal that of a schoolClass() for
// the two to be paired; the learners are those given the assignment in that class.
std::shared_ptr<AssignmentClassModel> given(const QString& classId, const ClassStudentList& learners) {
    auto made = std::make_shared<AssignmentClassModel>();
    made->setIdentifier(classId);
    made->setStudents(learners);
    return made;
}

ActivityAssignmentPtr assignment(const QString& name, const AssignmentClassList& classes) {
    auto made = std::make_shared<ActivityAssignmentModel>();
    made->setActivityName(name);
    made->setClasses(classes);
    return made;
}

// An absent username becomes "?", so it shows up as a failed comparison of names and cannot be
// mistaken for an empty list.
QStringList usernames(const ClassStudentList& learners) {
    QStringList names;
    for (const auto& one : learners) names << one->username().value_or("?");
    return names;
}

// Each class gets the assignments that name it, with its own record in each; its learners are
// everyone met in them, once, by name.
TEST(TeacherClassesModel, EachClassHoldsItsAssignmentsAndTheirLearnersOnce) {
    // One learner in each state the summary tells apart: cy not done, ana at 100 and not approved,
    // Ben at 100 and approved. The order is deliberately not that of the names.
    const std::shared_ptr<AssignmentClassModel> mazeIn5 = given("5", {learner("cy", 0), learner("ana", 100), learner("Ben", 100, true)});
    // The same ana as in the maze but with other progress, so class 5 meets her twice and must
    // still list her once.
    const std::shared_ptr<AssignmentClassModel> lightsIn5 = given("5", {learner("ana", 40)});
    const std::shared_ptr<AssignmentClassModel> lightsIn6 = given("6", {learner("dora", 0)});
    // Class 9 is in no class list and must not gain an entry. Light Show names class 6 before
    // class 5, so a pairing by position instead of identifier would give the wrong records.
    const ActivityAssignmentList assignments{assignment("Maze Runner", {mazeIn5, given("9", {})}),
                                             assignment("Light Show", {lightsIn6, lightsIn5})};
    const QList<TeacherClassesModel::Entry> entries =
        TeacherClassesModel::entries({schoolClass("5", "Robotics 5B"), schoolClass("6", "coding club"), schoolClass("7", "Empty")}, assignments);
    ASSERT_EQ(entries.size(), 3);
    // The expected order is coding club, Empty, Robotics 5B. A comparison by character code would
    // put the lower-case name last.
    EXPECT_EQ(entries[0].schoolClass->name(), "coding club") << "by name, case aside";
    ASSERT_EQ(entries[0].assignments.size(), 1);
    EXPECT_EQ(entries[0].assignments[0].assignment->activityName(), "Light Show");
    EXPECT_EQ(usernames(entries[0].learners), QStringList{"dora"});
    // Class 7 is named by no assignment and keeps its entry all the same, with both lists empty.
    EXPECT_TRUE(entries[1].assignments.isEmpty());
    EXPECT_TRUE(entries[1].learners.isEmpty());
    ASSERT_EQ(entries[2].assignments.size(), 2);
    // These compare pointers: the entry must hold the assignment's own record of the class, not an
    // equal copy. The assignments keep the order in which they were passed in.
    EXPECT_EQ(entries[2].assignments[0].inClass, mazeIn5);
    EXPECT_EQ(entries[2].assignments[1].inClass, lightsIn5);
    // Four learner records in two assignments come down to three names, since ana occurs in both.
    // Case is ignored here too, or Ben would stand before ana.
    EXPECT_EQ(usernames(entries[2].learners), (QStringList{"ana", "Ben", "cy"}));

    // Ben is counted as approved and not also as ready for review, which leaves ana as the one
    // ready. cy, at 0, counts only in the total.
    EXPECT_EQ(TeacherClassesModel::summaryOf(*mazeIn5), "3 learners · 1 Ready For Review · 1 Approved");
    // Parts that count zero are left out, and a single learner takes the singular.
    EXPECT_EQ(TeacherClassesModel::summaryOf(*lightsIn6), "1 learner");
}

// A class's own members show before anything is assigned to it; a member an assignment names too
// is there once, as the class list gives it.
TEST(TeacherClassesModel, AClassShowsItsOwnMembersWithThoseItsAssignmentsName) {
    // Uses the same "id-" prefix as learner(), so a member read from JSON and a learner of an
    // assignment with the same name count as one person.
    const auto member = [](const QString& name) { return QJsonObject{{"id", "id-" + name}, {"username", name}, {"avatar", ""}}; };
    const std::shared_ptr<ClassModel> fresh =
        ClassModel::fromJson({{"id", "7"}, {"name", "Fresh"}, {"active", true}, {"students", QJsonArray{member("eve"), member("Dan")}}});
    const std::shared_ptr<ClassModel> taught =
        ClassModel::fromJson({{"id", "5"}, {"name", "Taught"}, {"active", true}, {"students", QJsonArray{member("ana"), member("fay")}}});
    // Both pointers are checked before use, since the last expectation reads through taught.
    ASSERT_TRUE(fresh && taught);
    // ana is both a member and in the assignment, Ben only in the assignment, fay only a member.
    // The merged list is therefore ana, Ben, fay.
    const QList<TeacherClassesModel::Entry> entries =
        TeacherClassesModel::entries({fresh, taught}, {assignment("Maze Runner", {given("5", {learner("ana", 100), learner("Ben", 0)})})});
    ASSERT_EQ(entries.size(), 2);
    EXPECT_TRUE(entries[0].assignments.isEmpty());
    EXPECT_EQ(usernames(entries[0].learners), (QStringList{"Dan", "eve"}));
    EXPECT_EQ(usernames(entries[1].learners), (QStringList{"ana", "Ben", "fay"}));
    EXPECT_EQ(entries[1].learners[0], taught->students()[0]) << "the class list's record of a member";
}

// This path is the beginning of the next one, so the request counts below hold only when a path is
// matched whole.
const QString classesPath = "/api/v1/classes/";
const QString assignmentsPath = "/api/v1/classes/assignments";

// The section as the application registers it, over the fake content service, for a signed-in
// teacher whose class list the service gives.
class TeacherClasses : public ActivityListsFixture {
protected:
    // The scenes, the account requests and the signed-in teacher must all be in place before
    // open(), which makes the section and starts its first load.
    void SetUp() override {
        ActivityListsFixture::SetUp();
        AssignmentScenes::registerScenes(SceneRegistry::shared());
        requests = std::make_unique<ServerAccountRequests>(*server, *config);
        // The manager is handed a plain pointer while the fixture keeps ownership, so TearDown has
        // to take it back before requests is destroyed.
        AccountManager::sharedInstance().setRequests(requests.get());
        AccountManager::sharedInstance().setCurrentUser(std::make_shared<InstructorModel>());
        // The classes differ on purpose: 5 comes without students, 6 brings its own learner and 8
        // is inactive and must not be shown.
        QJsonArray classes{QJsonObject{{"id", 5}, {"name", "Robotics 5B"}, {"active", true}},
                           QJsonObject{{"id", 6}, {"name", "Coding Club"}, {"active", true},
                                       {"students", QJsonArray{QJsonObject{{"id", "s-4"}, {"username", "Dora"}}}}},
                           QJsonObject{{"id", 8}, {"name", "Last year"}, {"active", false}}};
        service.script("GET", classesPath, FakeReply::json(QJsonObject{{"count", 3}, {"next", QJsonValue()}, {"results", classes}}));
    }
    // The account manager and the scene registry are shared by the whole process, so what SetUp
    // put there would reach the next test. The section leaves the window first, while the user and
    // requests it was opened with are still set.
    void TearDown() override {
        window.setRootViewController(nullptr);
        settleUntil([] { return true; });
        AccountManager::sharedInstance().setCurrentUser(nullptr);
        AccountManager::sharedInstance().setRequests(nullptr);
        SceneRegistry::shared().clear();
        ActivityListsFixture::TearDown();
    }
    // The registered section in a window as wide as the core area at 1024, its first load settled.
    TeacherClassesViewController* open() {
        // Gives null when the scene cannot be made as this type, so each test asserts the result
        // of open() before using it.
        auto* section = SceneRegistry::shared().instantiateAs<TeacherClassesViewController>(Storyboard::activitiesName,
                                                                                           TeacherClassesViewController::sceneIdentifier);
        if (!section) return nullptr;
        window.setRootViewController(section);
        window.resize(904, 700);
        window.makeKeyAndVisible();
        section->loadViewIfNeeded();
        settleLoads(section, 1);
        return section;
    }
    // count is the total since the test began, not the number of further requests: the first load
    // waits for 1, a reload for 2. Both conditions are needed, because the request is counted
    // before its reply has been handled, and isLoading() alone could be false before a load
    // starts.
    void settleLoads(TeacherClassesViewController* section, int count) {
        settleUntil([&] { return service.count("GET", assignmentsPath) >= count && !section->isLoading(); });
    }
    template <class T>
    QStringList textsOf(const std::function<QString(T*)>& text) const {
        // findChildren also returns hidden widgets, so those not visible relative to the root are
        // dropped. The type T cannot be deduced from a generic lambda, so callers name it.
        QStringList found;
        for (T* widget : window.rootViewController()->findChildren<T*>())
            if (widget->isVisibleTo(window.rootViewController())) found << text(widget);
        return found;
    }

    std::unique_ptr<ServerAccountRequests> requests;
    // Declared after requests and so destroyed before it.
    Window window;
};

TEST_F(TeacherClasses, ShowsEachClassWithItsAssignmentsAndLearnersAndOpensAnAssignmentsLearners) {
    TeacherClassesViewController* section = open();
    ASSERT_TRUE(section);
    ASSERT_EQ(section->classButtons().size(), 2) << "an archived class is left out";
    EXPECT_EQ(section->classButtons()[0]->text(), "Coding Club");
    section->classButtons()[1]->click();
    EXPECT_EQ(section->classButtons()[1]->text(), "Robotics 5B");
    // The class list gives this class no students, so its three learners come from the assignment.
    EXPECT_EQ(section->classButtons()[1]->detail(), "1 assignment · 3 learners");
    EXPECT_TRUE(section->classButtons()[1]->isChecked());
    EXPECT_EQ(textsOf<ClassAssignmentRow>([](auto* row) { return row->text() + " / " + row->summary(); }),
              QStringList{"Maze Runner / 3 learners · 1 Ready For Review · 1 Approved"});
    EXPECT_EQ(textsOf<ClassLearnerChip>([](auto* chip) { return chip->name(); }), (QStringList{"ana", "ben", "cy"}));
    test::screenshot(window, "teacher-classes");

    // A class without assignments says so, and shows its learners all the same.
    section->classButtons()[0]->click();
    EXPECT_EQ(section->chosenIndex(), 0);
    // The reverse case: Dora is known only from the class list, as no assignment names class 6.
    EXPECT_EQ(section->classButtons()[0]->detail(), "0 assignments · 1 learner");
    EXPECT_TRUE(textsOf<ClassAssignmentRow>([](auto* row) { return row->text(); }).isEmpty());
    EXPECT_TRUE(textsOf<QLabel>([](auto* label) { return label->text(); })
                    .contains("Nothing is assigned to this class yet. Assign an activity from its details."));
    EXPECT_EQ(textsOf<ClassLearnerChip>([](auto* chip) { return chip->name(); }), QStringList{"Dora"});

    // An assignment opens its learners in the class in a drawer, on the very class record.
    section->classButtons()[1]->click();
    const TeacherClassesModel::ClassAssignment shown = section->entries()[1].assignments[0];
    // Hidden rows would be found as well, so exactly one row also shows that choosing the class a
    // second time left no earlier row behind.
    QList<ClassAssignmentRow*> rows = section->detailView()->findChildren<ClassAssignmentRow*>();
    ASSERT_EQ(rows.size(), 1);
    rows[0]->click();
    settleUntil([] { return true; });
    const QList<ViewController*> presented = window.presentations().presentedControllers();
    ASSERT_FALSE(presented.isEmpty());
    auto* drawer = qobject_cast<DrawerNavigationController*>(presented.last());
    ASSERT_TRUE(drawer);
    auto* learners = qobject_cast<ActivityClassDetailsViewController*>(drawer->topViewController());
    ASSERT_TRUE(learners);
    // The same pointer is expected, so the drawer and the section work on one record.
    EXPECT_EQ(learners->assignmentClass(), shown.inClass);
    EXPECT_EQ(learners->assignmentId(), "31");
    // The section must be the delegate to hear of a withdrawal. The next step calls that method
    // directly instead of going through the drawer.
    EXPECT_EQ(learners->delegate(), section);

    // Withdrawn there, the section loads again: the same classes, still the one chosen.
    section->assignmentCanceledForClass();
    settleLoads(section, 2);
    // Both lists are asked for again, not just the assignments. An index of 1 afterwards shows
    // that the choice was kept and did not fall back to the first class.
    EXPECT_EQ(service.count("GET", classesPath), 2);
    EXPECT_EQ(section->classButtons().size(), 2);
    EXPECT_EQ(section->chosenIndex(), 1);
}

// In the narrowest window beside the simulated robots the core area is 680 px: the chosen class's
// rows and learners stay inside the section, as they do when the window widens again.
TEST_F(TeacherClasses, TheChosenClassFitsTheNarrowestWindow) {
    TeacherClassesViewController* section = open();
    ASSERT_TRUE(section);
    section->classButtons()[1]->click();
    // The second 680 matters: the contents must also give back the width they took at 904.
    for (const int width : {680, 904, 680}) {
        window.resize(width, 700);
        settleUntil([] { return true; });
        QList<QWidget*> shown;
        for (auto* row : section->detailView()->findChildren<ClassAssignmentRow*>()) shown << row;
        for (auto* chip : section->detailView()->findChildren<ClassLearnerChip*>()) shown << chip;
        // One assignment row and three learner chips. Without this check the loop below would pass
        // on an empty list.
        ASSERT_EQ(shown.size(), 4);
        for (QWidget* widget : shown) {
            // QRect::right() is left + width - 1 on both sides, so equality still fits: in a
            // section 680 wide the edge is 679, which a widget at x 600 with a width of 80 just
            // reaches.
            const QRect inSection(widget->mapTo(section, QPoint(0, 0)), widget->size());
            EXPECT_LE(inSection.right(), section->rect().right()) << width << " wide: " << widget->metaObject()->className();
        }
        if (width == 680) test::screenshot(window, "teacher-classes-narrow");
    }
}

TEST_F(TeacherClasses, AFailedLoadSaysSoAndTriesAgain) {
    // Scripted before open(), because the first load starts there. The class list still answers,
    // so one failed request of the two is enough to fail the load.
    service.script("GET", assignmentsPath, FakeReply::serviceError(500, 7, "Broken"));
    TeacherClassesViewController* section = open();
    ASSERT_TRUE(section);
    // The classes that did arrive are not shown without their assignments.
    EXPECT_TRUE(section->classButtons().isEmpty());
    EXPECT_TRUE(section->messageLabel()->isVisibleTo(section));
    EXPECT_EQ(section->messageLabel()->text(), "Your classes could not be loaded.");

    // This drops the class list scripted in SetUp along with the failure, so a list is scripted
    // again, now with a single class.
    service.clearScripts();
    service.script("GET", classesPath, FakeReply::json(QJsonObject{{"next", QJsonValue()}, {"results", QJsonArray{QJsonObject{
                                                                                                            {"id", 5}, {"name", "Robotics 5B"}, {"active", true}}}}}));
    section->reload();
    // The failed request counts as the first, hence 2 for the second try.
    settleLoads(section, 2);
    EXPECT_EQ(section->classButtons().size(), 1);
    EXPECT_FALSE(section->messageLabel()->isVisibleTo(section));
}

}  // namespace
}  // namespace kuldar::test
