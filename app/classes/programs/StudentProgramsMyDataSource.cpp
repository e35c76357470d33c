/*
 * Puts the add card at row 0 of the content section and shifts the programs one row down. A tap on
 * a card's share button opens the options sheet, whose changes go through programShared to the
 * sharing object. A failed request comes back through shareFailed, which refreshes the open sheet
 * and shows the error on the presenting screen.
 */
#include "app/classes/programs/StudentProgramsMyDataSource.h"

#include "app/browse/lists/ContentCollectionViewCell.h"
#include "app/classes/programs/RurorivadShareOptionsViewController.h"
#include "app/platform/SceneRegistry.h"
#include "app/platform/Window.h"
#include "app/ui/alerts/ViewControllerHud.h"

namespace kuldar {

StudentProgramsMyDataSource::~StudentProgramsMyDataSource() = default;

// The add card first, then the programs; also while the list loads.
int StudentProgramsMyDataSource::numberOfItemsInSection(CollectionView&, int section) {
    switch (section) {
    // One more than the programs: 3 programs take 4 places, and an empty list still has 1 for the
    // add card.
    case contentSection: return numberOfItems() + 1;
    // This place exists even when no page is loading; cellForItemAtIndexPath then fills it with a
    // plain cell.
    case loadMoreSection: return 1;
    default: return 0;
    }
}

CollectionViewCell* StudentProgramsMyDataSource::cellForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) {
    // While the section loads, its places go to the base as well, the add card's included.
    const bool spinner = (indexPath.section == loadMoreSection && showLoadingMoreCells) ||
                         (indexPath.section == contentSection && showLoadingSection);
    if (spinner) return ProgramContentCollectionDataSource::cellForItemAtIndexPath(collectionView, indexPath);
    if (indexPath.section != contentSection) return new CollectionViewCell;
    return programCard(collectionView, indexPath);
}

CollectionViewCell* StudentProgramsMyDataSource::programCard(CollectionView& collectionView, const IndexPath& indexPath) {
    auto* card = qobject_cast<ContentCollectionViewCell*>(collectionView.dequeueReusableCell(ContentCollectionViewCell::reuseIdentifier, indexPath));
    if (!card) return new CollectionViewCell;
    if (indexPath.row == 0) {
        card->configureForAddProgram();
        return card;
    }
    // Row 1 shows program 0. Any code that turns a row into a program has to take off the same
    // one.
    const ProgramModelPtr program = programAtIndexPath({contentSection, indexPath.row - 1});
    if (!program) return card;
    // The card keeps this handler, so it holds the data source and the card weakly: either may be
    // gone by the time of a tap.
    QPointer<StudentProgramsMyDataSource> self(this);
    QPointer<ContentCollectionViewCell> shown(card);
    card->configureForStudentProgram(program, true, isSelectedProgram(program), program->favoriteCount() == 0,
                                     [self, shown, program](QObject* sender) {
                                         if (self) self->shareTapped(shown, program, qobject_cast<QWidget*>(sender));
                                     });
    return card;
}

void StudentProgramsMyDataSource::shareTapped(ContentCollectionViewCell* card, const ProgramModelPtr& program, QWidget* anchor) {
    auto* sheet = SceneRegistry::shared().instantiateAs<RurorivadShareOptionsViewController>(
        RurorivadShareOptionsViewController::storyboardName, RurorivadShareOptionsViewController::sceneIdentifier);
    if (!sheet) return;
    QWidget* source = anchor ? anchor : card;
    sheet->setPreferredContentWidth(card ? card->width() : 0);
    sheet->setModalPresentationStyle(PresentationStyle::Popover);
    if (source) sheet->setPopoverSource(source, source->rect());
    // Noted before the sheet is presented, as showing it may make another window key.
    keyWindow_ = Window::keyWindow();
    QPointer<StudentProgramsMyDataSource> self(this);
    sheet->dismissedBlock = [self] {
        if (self) self->presentationControllerDidDismiss();
    };
    sheet->program = program;
    sheet->sharedBlock = [self](const ProgramModelPtr& changed) {
        if (self) self->programShared(changed);
    };
    // With no screen to present it the sheet would have no owner, so it is deleted here, before
    // any choosing begins.
    if (!viewController_) {
        delete sheet;
        return;
    }
    // The sharing object outlives single sheets, so one failure handler, set at the first sheet,
    // serves them all.
    if (!sharingWired_) {
        sharingWired_ = true;
        sharing_.setFailureHandler([self](const ProgramModelPtr& failed, const Error& error) {
            if (self) self->shareFailed(failed, error);
        });
    }
    // Must come before the sheet is shown, so that the flags recorded are those from before the
    // learner's first change.
    sharing_.beginChoosing(program);
    shareSheet_ = sheet;
    viewController_->present(sheet, true);
}

void StudentProgramsMyDataSource::programShared(const ProgramModelPtr& program) {
    if (program && !program->isInvalidated()) sharing_.send(program);
}

// The flags are back as the service has them: an open sheet shows them, and the learner is told.
void StudentProgramsMyDataSource::shareFailed(const ProgramModelPtr& program, const Error& error) {
    // A late failure may concern a program whose sheet has since closed; a sheet open for another
    // program is left alone.
    if (shareSheet_ && shareSheet_->program == program) shareSheet_->reloadRows();
    if (viewController_) showError(*viewController_, error);
}

void StudentProgramsMyDataSource::presentationControllerDidDismiss() {
    Window* kept = keyWindow_;
    // Nothing to do if the window is still key or no longer exists.
    if (kept && Window::keyWindow() != kept) kept->makeKeyAndVisible();
    keyWindow_ = nullptr;
}

}  // namespace kuldar
