#pragma once

#include "app/browse/filters/MultiSelectHeaderView.h"
#include "app/browse/filters/MultiSelectHeaderViewDelegate.h"
#include "app/browse/lists/ProgramContentCollectionViewController.h"
#include "app/content/records/ProgramModel.h"
#include "app/platform/GestureRecognizerGroup.h"
#include "app/platform/LongPressGestureRecognizer.h"
#include "app/programs/editing/EditProgramDelegate.h"
#include "app/programs/screens/ProgramPagingGuard.h"
#include "app/ui/screens/MyProgramsScreen.h"
#include "app/ui/kit/views/SolidButton.h"
#include "app/ui/popups/base/PopupViewController.h"

#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>

namespace kuldar {

class AccountManager;
class ProgramImporter;
class UserProgramDataSource;

// The user's own programs: the stored programs under the filter bar, kept in step with the store
// and refreshed from the content service. A card opens the program's details; its context menu
// edits (signed in) or renames (signed out), copies, views and deletes it; a long press starts
// picking several programs to delete together, keyed by their local identity so that a sync that
// reorders the list never changes what is picked. The add button makes a program, or the first
// program of the program tutorial. Appearing, it imports a program file that waits, tells an
// offline user once that changes sync later and opens a pending deep link. The classes' own-programs
// screen derives from it through the virtual hooks. Main thread only.
class MyProgramsViewController : public ProgramContentCollectionViewController,
                                 public MyProgramsScreen,
                                 public EditProgramDelegate,
                                 public MultiSelectHeaderViewDelegate {
    Q_OBJECT
public:
    struct MenuEntry {
        QString title;
        std::function<void()> action;
    };

    static inline const QString sceneIdentifier = QStringLiteral("MyPrograms");
    static inline const QString myProgramDetailSegue = QStringLiteral("MyProgramDetail");
    static inline const QString editProgramSegue = QStringLiteral("editProgram");
    static inline const QString noConnectionMessage = QStringLiteral(
        "You can still create and edit programs, and drive your robot. Program changes will be synced to your account when a "
        "connection is restored.");
    static inline const QString noProgramsTitle = QStringLiteral("You have no programs!");
    static inline const QString noProgramsMessage = QStringLiteral(
        "Create your own program by selecting the + icon, or browse the \"Kuldar Programs\" tab to experiment with an existing "
        "Kuldar program.");
    // The robot type of a first program made while no robot is connected.
    static constexpr int defaultRobotType = 1;
    static constexpr int blockProgramType = 0;
    static constexpr int textProgramType = 2;

    explicit MyProgramsViewController(QWidget* parent = nullptr);
    ~MyProgramsViewController() override;

    // What the screen asks of the account, the robot and the importer; the shared ones unless a
    // test hands its own (not owned).
    void setAccountManager(AccountManager* accounts) { accounts_ = accounts; }
    AccountManager& accountManager() const;
    void setRobotType(std::function<int()> robotType) { robotType_ = std::move(robotType); }
    void setProgramScreenCheck(std::function<bool()> hasProgramScreen) { hasProgramScreen_ = std::move(hasProgramScreen); }
    void setImporter(ProgramImporter* importer) { importer_ = importer; }

    UserProgramDataSource* userDataSource() const;
    SolidButton* addNewButton() const { return addNewButton_; }
    bool multiSelectActive() const { return multiSelectActive_; }
    const QList<ProgramModelPtr>& selectedItems() const { return selectedItems_; }
    MultiSelectHeaderView* multiSelectHeaderView() const { return multiSelectHeaderView_; }
    PopupViewController* popup() const { return popup_; }

    // The list hooks.
    ContentCollectionDataSource* setupDataSources() override;
    void setupFilter() override;
    bool shouldLoadMoreItems() override;
    void loadNextPage() override;
    void refreshDataWithLoadingSection(bool showLoadingSection) override;
    void didSelectItemAtIndexPath(const IndexPath& indexPath) override;
    // Where a card of the grid sits in the list; the same here.
    virtual IndexPath modifiedIndexPath(const IndexPath& indexPath) { return indexPath; }
    void prepareForSegue(Segue& segue, const QVariant& sender) override;
    std::optional<QString> analyticsScreenTitle() const override;
    void willDisplayCell(CollectionView& collectionView, CollectionViewCell& cell, const IndexPath& indexPath) override;
    void filterTappedDelegate(Button* sender) override;
    void sortTappedDelegate(Button* sender) override;
    void searchTappedWithState(quint64 state) override;

    // Appearing: the notice, the review request, a waiting file, a pending deep link.
    void performViewDidAppear() override;
    // Offline, not yet told, and signed in (asked in this order; the account records the notice
    // as seen once asked while offline).
    bool noConnectionNoticeDue();
    void importWaitingPrograms();
    // A new user: the filter again, the list refreshed in place, and the program tutorial or its end.
    void loginChangedPrograms() override;

    // Opening and managing a program.
    void showMyProgramDetails(const ProgramModelPtr& program);
    void shouldLoadProgram(const ProgramModelPtr& program);
    QList<MenuEntry> menuForProgram(const ProgramModelPtr& program, QObject* sender);
    void renameProgram(const ProgramModelPtr& program);
    void confirmDeleteProgram(const ProgramModelPtr& program, QObject* sender);
    void deleteProgram(const ProgramModelPtr& program);
    void editProgram(const ProgramModelPtr& program);
    void editProgramControllerDidUpdateProgram(EditProgramViewController* controller, const ProgramModelPtr& program) override;

    // Picking several programs.
    void longPressBeganAtIndexPath(const IndexPath& indexPath);
    void toggleSelectionAtIndexPath(const IndexPath& indexPath);
    bool isSelected(const ProgramModelPtr& program) const;
    void endMultiSelect();
    void multiSelectViewDidCancel() override { endMultiSelect(); }
    void multiSelectViewDidDelete(Button* sender) override;
    void deleteSelectedPrograms();

    // Making a program, and the first-program tutorial: the tour of the Block Canvas is offered
    // once the sheet has made a Blocks program, for that program (the tour takes its name).
    void addTapped(QObject* sender);
    void showNewProgramSheet();
    void newProgramCreated(const ProgramModelPtr& program);
    void beginOnboarding(const ProgramModelPtr& program);
    // The tour: the tutorial program in place of the blank one the sheet made.
    void takeTour(const ProgramModelPtr& blank);
    void createFirstProgram(const QString& name);
    void endOnboarding();
    void setNoProgramsHint();

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ProgramModelPtr programAt(const IndexPath& indexPath) const;
    QList<IndexPath> selectedIndexPaths() const;
    void selectProgram(const ProgramModelPtr& program, bool selected);
    void showMultiSelectHeader();
    void finishMultiSelect(bool removeCards);
    void handleLongPress(GestureRecognizer& recognizer);
    bool cellEvent(CollectionViewCell* cell, QEvent* event);
    void showContextMenu(CollectionViewCell* cell, const QPoint& globalPosition);
    void placeAddButton();
    void openDeepLink();
    int connectedRobotType() const;
    bool hasProgramScreen() const;
    bool isLoggedIn() const;

    AccountManager* accounts_ = nullptr;
    ProgramImporter* importer_ = nullptr;
    std::function<int()> robotType_;
    std::function<bool()> hasProgramScreen_;
    QPointer<SolidButton> addNewButton_;
    QPointer<MultiSelectHeaderView> multiSelectHeaderView_;
    // Set by a click on "+" while the tour is due: the sheet's Blocks program offers it.
    bool tourOfferPending_ = false;
    QPointer<PopupViewController> popup_;
    bool multiSelectActive_ = false;
    QList<ProgramModelPtr> selectedItems_;
    // The local identities of selectedItems_, in the same order.
    QStringList selectedLocalIds_;
    GestureRecognizerGroup gestures_;
    std::unique_ptr<LongPressGestureRecognizer> longPress_;
    std::optional<IndexPath> pressedIndexPath_;
    bool swallowRelease_ = false;
    ProgramPagingGuard paging_;
    NotificationCenter::Token loginToken_ = 0;
};

}  // namespace kuldar
