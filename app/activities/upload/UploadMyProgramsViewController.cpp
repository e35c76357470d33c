/*
 * Lists the learner's programs in a horizontal row and hands the selected one to the delegate. The
 * constructor builds the widgets, while viewDidLoad adds the data source, so methods that may run
 * earlier test dataSource_ first. A tap changes the selection held by the data source, redraws the
 * affected cells, then updates the Upload button, the warning and the popup's height. Displaying
 * the last card asks for the next page. Upload goes through its checks in order and stops at the
 * first that fails.
 */
#include "app/activities/upload/UploadMyProgramsViewController.h"

#include "app/activities/upload/UploadMyProgramsRules.h"
#include "app/browse/lists/ContentCollectionViewCell.h"
#include "app/browse/lists/UserProgramDataSource.h"
#include "app/content/ActivityModel.h"
#include "app/content/ContentManager.h"
#include "app/content/service/ServerManager.h"
#include "app/platform/Animator.h"
#include "app/platform/StringTable.h"
#include "app/platform/store/ObjectStore.h"
#include "app/foundation/core/Macros.h"
#include "app/ui/alerts/ViewControllerAlerts.h"
#include "app/ui/alerts/ViewControllerHud.h"
#include "app/foundation/util/ProgramDatabaseStatus.h"
#include "app/platform/Window.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/cells/CollectionView.h"
#include "app/ui/kit/views/SolidButton.h"
#include "app/ui/kit/views/ViewLayer.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"
#include "link/platform/MainQueue.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPointer>

namespace kuldar {

namespace {

constexpr int buttonHeight = 44;
constexpr int margin = 16;
constexpr int spacing = 10;

// One check serves all instances and lasts until the process ends. Setting an empty function
// brings back the service client's own answer.
std::function<bool()>& networkCheck() {
    static std::function<bool()> check;
    return check;
}

// The title is localized here, so callers pass the untranslated text.
SolidButton* footerButton(const QString& name, const QString& title, const QColor& fill, const QColor& text, QWidget* parent) {
    auto* button = new SolidButton(parent);
    button->setObjectName(name);
    button->setTitle(localized(title));
    button->setTitleFont(TrovFont::boldTrovFontOfSize(17));
    button->setTitleColor(text);
    button->setFillColor(fill);
    button->setFixedHeight(buttonHeight);
    return button;
}

// The learner's own programs, neither waiting to be deleted nor refused by moderation.
ProgramContentCollectionDataSource::Selection listedPrograms() {
    // The values fill the placeholders in order, so the predicate and the list must be changed
    // together.
    return {QStringLiteral("databaseStatus != %@ && status != %@ && contentType == %@"),
            {int(ProgramDatabaseStatus::Deleted), QStringLiteral("rejected"), int(ProgramModel::ContentTypeUser)}};
}

}  // namespace

// The widgets are made here rather than in viewDidLoad, so their accessors return real objects as
// soon as the controller exists.
UploadMyProgramsViewController::UploadMyProgramsViewController(QWidget* parent) : ModalViewController(parent) {
    setObjectName(sceneIdentifier);
    buildViews();
}

// dataSource_ is a member and is destroyed right after this body, while the list is a child widget
// and lives until the QWidget base is destroyed. Cutting the link here covers the time between.
UploadMyProgramsViewController::~UploadMyProgramsViewController() {
    // The list must not ask a data source that is going.
    if (collectionView_) collectionView_->setDataSource(nullptr);
}

void UploadMyProgramsViewController::buildViews() {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(margin, margin, margin, margin);
    column->setSpacing(spacing);
    collectionView_ = new CollectionView(this);
    collectionView_->setObjectName(QStringLiteral("collectionView"));
    collectionView_->setFixedHeight(collectionViewHeight);
    collectionView_->collectionViewLayout().setScrollDirection(CollectionViewFlowLayout::ScrollDirection::Horizontal);
    column->addWidget(collectionView_);
    warningText_ = new QLabel(this);
    warningText_->setObjectName(QStringLiteral("warningText"));
    warningText_->setWordWrap(true);
    warningText_->setAlignment(Qt::AlignCenter);
    warningText_->setFont(TrovFont::regularTrovFontOfSize(14));
    warningText_->hide();
    column->addWidget(warningText_);
    auto* row = new QHBoxLayout;
    row->setSpacing(spacing);
    cancelButton_ = footerButton(QStringLiteral("cancelButton"), QStringLiteral("Cancel"), QColor(TrovColor::quevLightGray()),
                                 QColor(TrovColor::quevBlack()), this);
    uploadButton_ = footerButton(QStringLiteral("uploadButton"), QStringLiteral("Upload"), QColor(TrovColor::quevBlue()),
                                 QColor(Qt::white), this);
    row->addWidget(cancelButton_, 1);
    row->addWidget(uploadButton_, 1);
    column->addLayout(row);
    connect(cancelButton_, &SolidButton::clicked, this, [this] { cancelTapped(); });
    connect(uploadButton_, &SolidButton::clicked, this, [this] { uploadTapped(uploadButton_); });
}

void UploadMyProgramsViewController::viewDidLoad() {
    ModalViewController::viewDidLoad();
    ViewLayer::of(this).setCornerRadius(cornerRadius);
    ViewLayer::of(this).setMasksToBounds(true);
    collectionView_->setDelegate(this);
    collectionView_->registerClass<ContentCollectionViewCell>(ContentCollectionViewCell::reuseIdentifier);
    dataSource_ = std::make_unique<UserProgramDataSource>(collectionView_);
    dataSource_->initWithPredicate(listedPrograms());
    collectionView_->setDataSource(dataSource_.get());
    // Nothing is selected yet; selectionChanged enables the button later.
    uploadButton_->setEnabled(false);
    // setIsLinkedProgram leaves the title alone until the view is loaded, so a value set before
    // that takes effect here.
    if (isLinkedProgram_) uploadButton_->setTitle(localized(QStringLiteral("Replace")));
    const Window* key = Macros::keyWindow();
    // Without a key window the width passed is 0, and so is the preferred width.
    setPreferredContentSize(UploadMyProgramsRules::preferredContentSize(key ? key->width() : 0, fittingHeight()));
    collectionView_->reloadData();
}

void UploadMyProgramsViewController::setIsLinkedProgram(bool linked) {
    isLinkedProgram_ = linked;
    if (isViewLoaded()) uploadButton_->setTitle(localized(linked ? QStringLiteral("Replace") : QStringLiteral("Upload")));
}

void UploadMyProgramsViewController::setNetworkCheck(std::function<bool()> isOnline) { networkCheck() = std::move(isOnline); }

bool UploadMyProgramsViewController::isOnline() const {
    return networkCheck() ? networkCheck()() : ServerManager::sharedInstance().isOnline();
}

void UploadMyProgramsViewController::resizeEvent(QResizeEvent* event) {
    ModalViewController::resizeEvent(event);
    ViewQuadrilateral::makeRounded(cancelButton_);
    ViewQuadrilateral::makeRounded(uploadButton_);
}

// Adds up the column that buildViews lays out: without a warning 16 + 200 + 10 + 44 + 16 = 286,
// and a warning 34 high adds 34 + 10 for 330. It goes by the label's text, not its visibility, so
// the text must be set before this is called. The width is kept at 1 or more for a popup narrower
// than its margins.
int UploadMyProgramsViewController::fittingHeight() const {
    const int warning = warningText_->text().isEmpty() ? 0 : warningText_->heightForWidth(std::max(1, width() - 2 * margin)) + spacing;
    return margin + collectionViewHeight + spacing + warning + buttonHeight + margin;
}

// Null before the view is loaded and while nothing is selected.
std::shared_ptr<ProgramModel> UploadMyProgramsViewController::selectedProgram() const {
    return dataSource_ && !dataSource_->selectedPrograms().isEmpty() ? dataSource_->selectedPrograms().first() : nullptr;
}

void UploadMyProgramsViewController::didSelectItemAtIndexPath(CollectionView&, const IndexPath& indexPath) {
    if (!dataSource_ || indexPath.section != ContentCollectionDataSource::contentSection) return;
    const ProgramModelPtr tapped = dataSource_->programAtIndexPath(indexPath);
    // The loading and empty cells stand for no program.
    if (!tapped || dataSource_->showLoadingSection || dataSource_->showEmptySection) return;
    // The old selection is copied before it is replaced, because its cell has to lose its mark
    // too.
    const QList<ProgramModelPtr> before = dataSource_->selectedPrograms();
    // With A selected, a tap on B turns {A} into {B} and both cells are redrawn; a second tap on B
    // leaves {} and redraws B alone.
    dataSource_->setSelectedPrograms(before.contains(tapped) ? QList<ProgramModelPtr>{} : QList<ProgramModelPtr>{tapped});
    selectionChanged(before);
}

// The cells show the selection: those of the old and the new selection are drawn again.
void UploadMyProgramsViewController::selectionChanged(const QList<ProgramModelPtr>& before) {
    QList<IndexPath> changed;
    for (const ProgramModelPtr& program : before + dataSource_->selectedPrograms()) {
        // A selected program that is no longer in the list gives -1 and has no cell to redraw.
        const qsizetype at = dataSource_->programs.indexOf(program);
        if (at >= 0) changed.append(IndexPath{ContentCollectionDataSource::contentSection, int(at)});
    }
    collectionView_->reloadItemsAtIndexPaths(changed);
    uploadButton_->setEnabled(selectedProgram() != nullptr);
    updateWarning();
}

void UploadMyProgramsViewController::updateWarning() {
    const ProgramModelPtr selected = selectedProgram();
    const QString text = UploadMyProgramsRules::warningText(selected != nullptr, isSelfAssigned_, isLinkedProgram_,
                                                            selected && selected->isPublic());
    // The text goes in before fittingHeight is called, since the height is computed from it.
    warningText_->setText(text);
    warningText_->setVisible(!text.isEmpty());
    const int height = fittingHeight();
    const double startAlpha = ViewQuadrilateral::alpha(warningText_);
    const double endAlpha = text.isEmpty() ? 0 : 1;
    // The starting height is read before resizeClosure_ runs, because the closure may resize the
    // popup and the animation would then start from the wrong place.
    const int startHeight = this->height();
    if (resizeClosure_) resizeClosure_(height);
    // The popup may be destroyed while the animation is running; the guarded pointer then turns
    // null and the remaining steps do nothing.
    QPointer<UploadMyProgramsViewController> self(this);
    AnimationOptions options;
    options.duration = resizeSeconds;
    Animator::animate(options, [self, startAlpha, endAlpha, startHeight, height](double progress) {
        if (!self) return;
        // Going from 286 to 330, the height is 308 at half progress. The width is read anew at
        // each step, so a change made meanwhile is kept.
        self->resize(self->width(), int(startHeight + (height - startHeight) * progress));
        ViewQuadrilateral::setAlpha(self->warningText_, startAlpha + (endAlpha - startAlpha) * progress);
    });
}

void UploadMyProgramsViewController::willDisplayCell(CollectionView&, CollectionViewCell&, const IndexPath& indexPath) {
    loadMoreIfNeeded(indexPath);
}

void UploadMyProgramsViewController::loadMoreIfNeeded(const IndexPath& indexPath) {
    if (!dataSource_ || indexPath.section != ContentCollectionDataSource::contentSection) return;
    const int count = dataSource_->numberOfItems();
    // With 20 programs only row 19 gets past this line. The flag stops further requests while a
    // page is already marked as loading.
    if (indexPath.row != count - 1 || count <= 1 || dataSource_->showLoadingMoreCells) return;
    if (!ContentManager::sharedInstance().hasMoreUserPrograms()) return;
    // Set before the reload and the request, so that cells displayed in the meantime do not ask
    // for the same page again.
    dataSource_->showLoadingMoreCells = true;
    QPointer<CollectionView> list(collectionView_);
    // This runs while the list is displaying a cell, so the reload is queued rather than started
    // inside that call. The list may be gone by the time it runs, hence the guarded pointer.
    MainQueue::shared().post([list] {
        if (list) list->reloadData();
    });
    dataSource_->loadNextPageWithOrder(FilterModel());
}

// A state cell (loading, no programs) takes the whole list; a program is a card.
std::optional<QSizeF> UploadMyProgramsViewController::sizeForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) {
    const bool stateCell = dataSource_ && indexPath.section == ContentCollectionDataSource::contentSection &&
                           (dataSource_->showLoadingSection || dataSource_->showEmptySection);
    if (stateCell) return QSizeF(collectionView.width(), collectionView.height());
    // At the list's fixed height of 200 a card is 120 wide and 160 high.
    return UploadMyProgramsRules::itemSize(collectionView.height());
}

std::optional<EdgeInsets> UploadMyProgramsViewController::insetForSectionAtIndex(CollectionView&, int) { return EdgeInsets{}; }

void UploadMyProgramsViewController::cancelTapped() {
    if (dismissClosure_) dismissClosure_();
}

// The checks come before the one change made to the program, so a refused upload leaves it as it
// was. The sender is used only for the offline alert.
void UploadMyProgramsViewController::uploadTapped(QObject* sender) {
    const ProgramModelPtr program = selectedProgram();
    if (!program) return;
    if (!isOnline()) {
        showNoInternetConnectionWithMessage(*this, UploadMyProgramsRules::offlineMessage(), sender);
        return;
    }
    // Replacing a linked program skips the completeness check.
    if (!isLinkedProgram_ && !UploadMyProgramsRules::isComplete(*program)) {
        showError(*this, std::nullopt, UploadMyProgramsRules::incompleteMessage());
        return;
    }
    // A private program handed in to an activity the learner chose goes to moderation.
    if (!program->isPublic() && isSelfAssigned_ && !isLinkedProgram_) {
        // A program that belongs to a store is changed inside that store's write; one without a
        // store is set directly. Either way this comes before the delegate call, so the delegate
        // receives a program already marked public.
        if (ObjectStore* store = program->store()) store->write([&] { program->setIsPublic(true); });
        else program->setIsPublic(true);
    }
    // The flag tells the delegate whether the choice replaces the linked program or is handed in
    // as work.
    if (UploadProgramViewControllerDelegate* target = delegate_.get()) target->uploadProgramControllerDidChooseProgram(program, isLinkedProgram_);
}

}  // namespace kuldar
