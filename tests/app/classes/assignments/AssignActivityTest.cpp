// The class picker of an activity's details: classes toggled in the order chosen, "Assign" only
// with a choice (the card stays for its presenter to close), "Cancel", and the link to the page
// where classes are made, which forgets the teacher's classes first.
#include "app/account/AccountManager.h"
#include "app/account/InstructorModel.h"
#include "app/activities/detail/screen/AssignActivityDelegate.h"
#include "app/classes/assignments/AssignActivityViewController.h"
#include "app/classes/assignments/AssignToClassCell.h"
#include "app/classes/assignments/AssignmentScenes.h"
#include "app/platform/PresentationStack.h"
#include "app/platform/SceneRegistry.h"
#include "app/platform/Window.h"
#include "app/foundation/config/ConfigManager.h"
#include "app/ui/alerts/GenericAlertViewController.h"
#include "app/ui/kit/base/Storyboard.h"
#include "app/ui/kit/cells/CollectionView.h"
#include "app/ui/kit/views/SolidButton.h"
#include "tests/app/browse/lists/ActivityListsFixture.h"
#include "tests/support/RecordingUrlOpener.h"
#include "tests/support/Screenshot.h"

#include <QLabel>

namespace kuldar::test {
namespace {

// An unset name is a case of its own: the class is still chosen by its identifier, and the card
// titles it "None".
std::shared_ptr<ClassModel> schoolClass(const QString& identifier, const std::optional<QString>& name) {
    auto made = std::make_shared<ClassModel>();
    made->setIdentifier(identifier);
    made->setName(name);
    return made;
}

// Keeps each call as a separate entry, so a second call would show as a second list rather than
// overwrite the first. That lets a test count the calls as well as read the classes.
class RecordingAssignDelegate : public AssignActivityDelegate {
public:
    void classesSelected(const QStringList& classIdentifiers, ViewController* picker) override {
        chosen.append(classIdentifiers);
        from = picker;
    }
    QList<QStringList> chosen;
    ViewController* from = nullptr;
};

class AssignActivity : public ActivityListsFixture {
protected:
    // The scenes have to be registered before open() asks the shared registry for the picker. The
    // current user gets a class list of its own here, apart from the lists the tests hand to the
    // picker, so that a test can see whether it is cleared.
    void SetUp() override {
        ActivityListsFixture::SetUp();
        AssignmentScenes::registerScenes(SceneRegistry::shared());
        teacher = std::make_shared<InstructorModel>();
        auto classes = std::make_shared<ClassContainerModel>();
        classes->setResults({schoolClass("c-1", "Robotics 5B")});
        teacher->setClassList(classes);
        AccountManager::sharedInstance().setCurrentUser(teacher);
    }
    // The controllers leave the window first, while the user and the scenes they were opened with
    // are still in place. The current user and the registry are shared by the whole process, so
    // both are emptied before the next test.
    void TearDown() override {
        window.setRootViewController(nullptr);
        settleUntil([] { return true; });
        AccountManager::sharedInstance().setCurrentUser(nullptr);
        SceneRegistry::shared().clear();
        ActivityListsFixture::TearDown();
    }
    // Each call puts a new base controller in the window and presents a new picker over it, so a
    // test may call this repeatedly and start with nothing selected. It returns null when the
    // scene can't be made, which callers must check.
    AssignActivityViewController* open(const ClassList& classes) {
        base = new ViewController;
        window.setRootViewController(base);
        window.resize(600, 600);
        window.makeKeyAndVisible();
        auto* picker = SceneRegistry::shared().instantiateAs<AssignActivityViewController>(Storyboard::activitiesName,
                                                                                         AssignActivityViewController::sceneIdentifier);
        if (!picker) return nullptr;
        picker->setClassList(classes);
        picker->setDelegate(&delegate);
        picker->setPreferredContentSize(AssignActivityViewController::popupSize(window.size(), int(classes.size())));
        // The transition gets its size from the picker's preferred size, so the popup size must be
        // set on the line before. With a 600 by 600 window and two classes the card comes out at
        // 400 by 300.
        transition.targetSize = picker->preferredContentSize();
        picker->setModalPresentationStyle(PresentationStyle::Custom);
        picker->setTransitioningDelegate(&transition);
        base->present(picker, false);
        // Waits for the last row's cell, because the tests reach straight for cells. An empty list
        // passes at once, as its last row would be -1.
        settleUntil([&] { return classes.isEmpty() || picker->collectionView()->cellForItemAtIndexPath({0, int(classes.size()) - 1}); });
        return picker;
    }
    AssignToClassCell* cell(AssignActivityViewController* picker, int row) {
        return qobject_cast<AssignToClassCell*>(picker->collectionView()->cellForItemAtIndexPath({0, row}));
    }
    // Looks only at the controller presented last. While the picker is on top the cast gives null,
    // so waiting for null also means waiting for the warning to go.
    GenericAlertViewController* warning() {
        const QList<ViewController*> shown = window.presentations().presentedControllers();
        return shown.isEmpty() ? nullptr : qobject_cast<GenericAlertViewController*>(shown.last());
    }

    Window window;
    ViewController* base = nullptr;
    ModalTransitioningDelegate transition;
    RecordingAssignDelegate delegate;
    std::shared_ptr<InstructorModel> teacher;
};

TEST_F(AssignActivity, ClassesToggleInTheOrderChosenAndAssignNeedsOne) {
    const ClassList classes{schoolClass("a", "Robotics 5B"), schoolClass("b", std::nullopt), schoolClass("c", "Coding Club")};
    // Taps are row numbers and the expected result is identifiers in order of choice. For {0, 1,
    // 0} the selection goes "a", then "a", "b", then "b"; for {2, 0} it is "c", "a", not the order
    // of the rows.
    const struct {
        QList<int> taps;
        QStringList chosen;
    } cases[] = {
        {{}, {}},
        {{0}, {"a"}},
        {{0, 0}, {}},
        {{0, 1, 0}, {"b"}},
        {{2, 0}, {"c", "a"}},
    };
    for (const auto& c : cases) {
        AssignActivityViewController* picker = open(classes);
        ASSERT_TRUE(picker);
        for (int row : c.taps) cell(picker, row)->classTapped();
        EXPECT_EQ(picker->selectedClasses(), c.chosen);
        EXPECT_EQ(picker->assignButton()->isEnabled(), !c.chosen.isEmpty());
        // The cells are looked up again after the taps instead of being kept from before, and the
        // last row is awaited because the loop below dereferences each cell without a check.
        settleUntil([&] { return cell(picker, 2) != nullptr; });
        for (int row = 0; row < classes.size(); ++row)
            EXPECT_EQ(cell(picker, row)->assignButton()->isSelected(), c.chosen.contains(classes[row]->identifier().value_or("")));
    }
}

TEST_F(AssignActivity, TheCardShowsTheClassesAndAssignLeavesItToThePresenter) {
    AssignActivityViewController* picker = open({schoolClass("a", "Robotics 5B"), schoolClass("b", std::nullopt)});
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->size(), QSize(400, 300));
    AssignToClassCell* first = cell(picker, 0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->assignButton()->currentTitle(), "Robotics 5B");
    EXPECT_EQ(cell(picker, 1)->assignButton()->currentTitle(), "None");
    // A cell spans the list less 30 in width and is 50 high.
    EXPECT_EQ(first->size(), QSize(picker->collectionView()->width() - 30, 50));
    first->classTapped();
    test::screenshot(window, "assign-activity");
    // Choosing reports to the delegate and does no more: the picker is still the base's presented
    // controller after settling, and only the cancel below takes it away.
    picker->applyTapped();
    EXPECT_EQ(delegate.chosen, QList<QStringList>{{"a"}});
    EXPECT_EQ(delegate.from, picker);
    settleUntil([] { return true; });
    EXPECT_EQ(base->presentedViewController(), picker);

    picker->cancelTapped();
    settleUntil([&] { return base->presentedViewController() == nullptr; });
    EXPECT_EQ(delegate.chosen.size(), 1) << "a cancel tells nobody";
}

// "Cancel" in the warning keeps the card; the classes are forgotten either way, so the next
// Assign loads them again.
TEST_F(AssignActivity, CreatingAClassForgetsTheClassesAndLeavesThroughTheWarning) {
    InstalledUrlOpener urls;
    urls.setsUnsetSites = true;
    AssignActivityViewController* picker = open({});
    ASSERT_TRUE(picker);
    EXPECT_FALSE(picker->assignButton()->isEnabled());
    EXPECT_EQ(picker->collectionView()->numberOfItemsInSection(0), 0);
    // The address is read from the same configuration before anything is tapped, and the assertion
    // guards the dereference at the end of the test.
    const std::optional<QString> page = ConfigManager::sharedInstance().createClassURLString();
    ASSERT_TRUE(page);

    picker->createClassTapped(picker->createClassButton());
    settleUntil([&] { return warning() != nullptr; });
    // The list is already gone when the warning appears, before either of its buttons is pressed.
    EXPECT_FALSE(teacher->classList());
    EXPECT_EQ(warning()->headerLabel()->text(), "Open Website?");
    warning()->cancelButton()->click();
    settleUntil([&] { return warning() == nullptr; });
    EXPECT_EQ(base->presentedViewController(), picker);
    EXPECT_TRUE(urls.opened.isEmpty());

    // The second pass starts with the teacher's classes already forgotten and must still reach the
    // warning.
    picker->createClassTapped(picker->createClassButton());
    settleUntil([&] { return warning() != nullptr; });
    warning()->primaryButton()->click();
    // Waits for the base to present nothing, which means that the picker has closed along with the
    // warning. The single recorded address then covers both passes, since the cancelled one opened
    // nothing.
    settleUntil([&] { return base->presentedViewController() == nullptr; });
    EXPECT_EQ(urls.opened, QList<QUrl>{QUrl(*page)});
}

}  // namespace
}  // namespace kuldar::test
