#pragma once

#include "app/browse/lists/UserProgramDataSource.h"
#include "app/classes/programs/RurorivadShareOptionsViewController.h"
#include "app/classes/programs/StudentProgramSharing.h"
#include "app/platform/Window.h"

#include <QPointer>

namespace kuldar {

class ContentCollectionViewCell;

// A class-code learner's own programs: the stored programs behind an add-program card, without
// the filter bar and never with the empty cell (the add card is always there). Each card's share
// button opens the share-options sheet from `viewController`; every change of a choice is sent to
// the service, and a refused one is undone and shown to the learner. Main thread only.
class StudentProgramsMyDataSource : public UserProgramDataSource {
    Q_OBJECT
public:
    using UserProgramDataSource::UserProgramDataSource;
    ~StudentProgramsMyDataSource() override;

    // The screen that presents the sheet and shows a refused choice; not owned.
    ViewController* viewController() const { return viewController_; }
    void setViewController(ViewController* controller) { viewController_ = controller; }
    StudentProgramSharing& sharing() { return sharing_; }
    RurorivadShareOptionsViewController* shareSheet() const { return shareSheet_; }

    bool alwaysHidesEmptySection() const override { return true; }
    int numberOfItemsInSection(CollectionView& collectionView, int section) override;
    CollectionViewCell* cellForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) override;

    // The card's share button (or the card, without one) was tapped.
    void shareTapped(ContentCollectionViewCell* card, const ProgramModelPtr& program, QWidget* anchor);
    // The sheet's report of a changed choice.
    void programShared(const ProgramModelPtr& program);
    // The sheet is gone: the window that was key when it opened is key again.
    void presentationControllerDidDismiss();

private:
    void shareFailed(const ProgramModelPtr& program, const Error& error);
    CollectionViewCell* programCard(CollectionView& collectionView, const IndexPath& indexPath);

    QPointer<ViewController> viewController_;
    QPointer<Window> keyWindow_;
    QPointer<RurorivadShareOptionsViewController> shareSheet_;
    StudentProgramSharing sharing_;
    bool sharingWired_ = false;
};

}  // namespace kuldar
