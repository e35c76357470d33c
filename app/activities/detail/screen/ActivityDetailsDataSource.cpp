/*
 * Turns an activity, with the learner's challenge if there is one, into five fixed sections of
 * cards for a collection view. Row counts, cells and sizes are worked out on demand from the
 * current models, and textRowAt decides for both cells and sizes which rows are plain text cards.
 * Variable heights come from shared measuring cards that are filled by the same methods as the
 * visible cells, so the two have to be changed together. Updating swaps the model and reloads the
 * affected sections. Taps leave through the delegate, which is tested before each direct call.
 */
#include "app/activities/detail/screen/ActivityDetailsDataSource.h"

#include "app/activities/detail/ActivityAttachedProgramCell.h"
#include "app/activities/detail/ActivityLearningStandardsCell.h"
#include "app/activities/detail/ActivityMetaDataCell.h"
#include "app/browse/details/ContentDetailsCreatorCell.h"
#include "app/browse/details/ContentDetailsSocialCell.h"
#include "app/activities/detail/screen/ActivityDetailsDelegate.h"
#include "app/browse/details/strip/ContentDetailsMediaPreviewCell.h"
#include "app/content/challenges/ChallengeModel.h"
#include "app/browse/details/ContentDetailTextCell.h"
#include "app/browse/details/DetailCellFactory.h"
#include "app/browse/lists/ButtonFooterCollectionViewCell.h"
#include "app/browse/lists/ContentDetailsSpacerCell.h"
#include "app/content/ActivityModel.h"
#include "app/platform/StringTable.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/cells/CollectionView.h"
#include "app/ui/kit/views/SolidButton.h"

namespace kuldar {

namespace {

// The values are the section indexes that the collection view passes in, so their order is the
// order on screen. The upload code reloads the header section by its number 0, so moving it would
// affect that code too.
enum Section { header = 0, details = 1, standards = 2, programAndTexts = 3, footer = 4 };

// The cards that only measure rows: one of each kind for the whole process, made anew with
// every data source.
struct MeasuringCells {
    std::unique_ptr<ContentDetailTextCell> text;
    std::unique_ptr<ActivityMetaDataCell> metaData;
    std::unique_ptr<ActivityAttachedProgramCell> program;
    std::unique_ptr<ActivityLearningStandardsCell> standards;
};

// The static holds empty pointers until the constructor of the first data source fills them.
// Measuring only happens through a data source, so the cards exist by then.
MeasuringCells& measuringCells() {
    static MeasuringCells cells;
    return cells;
}

// Leaves the pointer non-null whatever the nib yields, which measuredSize relies on since it
// dereferences the cards untested. The reset destroys the previous card, so keep no reference to a
// card while another data source is created.
template <typename T>
void loadMeasuringCell(std::unique_ptr<T>& cell) {
    cell.reset(ReusableCell::instantiateFromNib<T>());
    if (!cell) cell = std::make_unique<T>();
}

// Folds a missing text and an empty one into the same result, so callers need a single isEmpty
// test.
QString nonEmpty(const std::optional<QString>& text) { return text.value_or(QString()); }

}  // namespace

// A null challenge means that the activity has not been started. The activity may be null as well,
// and the methods below test for both.
ActivityDetailsDataSource::ActivityDetailsDataSource(CollectionView* collectionView, std::shared_ptr<ActivityModel> activity,
                                                     std::shared_ptr<ChallengeModel> challenge, ActivityDetailsDelegate* delegate)
    : collectionView_(collectionView),
      activity_(std::move(activity)),
      challenge_(std::move(challenge)),
      self_(std::make_shared<ActivityDetailsDataSource*>(this)) {
    delegate_.set(delegate);
    MeasuringCells& cells = measuringCells();
    loadMeasuringCell(cells.text);
    loadMeasuringCell(cells.metaData);
    loadMeasuringCell(cells.program);
    loadMeasuringCell(cells.standards);
    registerCells();
    buildTextSections();
}

ActivityDetailsDataSource::~ActivityDetailsDataSource() = default;

std::unique_ptr<ActivityDetailsDataSource> ActivityDetailsDataSource::initWithCollectionView(CollectionView* collectionView,
                                                                                             const std::shared_ptr<ActivityModel>& activity,
                                                                                             ActivityDetailsDelegate* delegate) {
    return std::make_unique<ActivityDetailsDataSource>(collectionView, activity, nullptr, delegate);
}

// The activity is taken from the challenge itself, so the two cannot disagree at creation. A null
// challenge leaves both null.
std::unique_ptr<ActivityDetailsDataSource> ActivityDetailsDataSource::initWithCollectionView(CollectionView* collectionView,
                                                                                             const std::shared_ptr<ChallengeModel>& challenge,
                                                                                             ActivityDetailsDelegate* delegate) {
    return std::make_unique<ActivityDetailsDataSource>(collectionView, challenge ? challenge->activity() : nullptr, challenge, delegate);
}

// Each kind has to be registered under its identifier before it can be dequeued, so a new card
// needs an entry here as well as a branch in cellForItemAtIndexPath and in the sizes.
void ActivityDetailsDataSource::registerCells() {
    if (!collectionView_) return;
    collectionView_->registerClass(mediaPreviewCell, detailCellFromNib<ContentDetailsMediaPreviewCell>());
    collectionView_->registerClass(contentTextCell, detailCellFromNib<ContentDetailTextCell>());
    collectionView_->registerClass(contentCreatorCell, detailCellFromNib<ContentDetailsCreatorCell>());
    collectionView_->registerClass(contentSpacerCell, detailCellFromNib<ContentDetailsSpacerCell>());
    collectionView_->registerClass(activitySocialCell, detailCellFromNib<ContentDetailsSocialCell>(ContentDetailsSocialCell::nibName));
    collectionView_->registerClass(activityMetaDataCell, detailCellFromNib<ActivityMetaDataCell>());
    collectionView_->registerClass(attachedProgramCell, detailCellFromNib<ActivityAttachedProgramCell>());
    collectionView_->registerClass(removeActivityCell, detailCellFromNib<ButtonFooterCollectionViewCell>());
    collectionView_->registerClass(learningStandardsCell, detailCellFromNib<ActivityLearningStandardsCell>());
}

// Made once, from the activity given at creation.
void ActivityDetailsDataSource::buildTextSections() {
    if (!activity_) return;
    const QString description = nonEmpty(activity_->activityDescription());
    // An empty description leaves the optional unset, and its row then vanishes from the count,
    // the cells and the sizes alike. An empty supplies text likewise adds no entry.
    if (!description.isEmpty()) descriptionSection_.emplace(localized(QStringLiteral("Description")), std::nullopt, description);
    const QString supplies = nonEmpty(activity_->supplies());
    if (!supplies.isEmpty())
        textSections_.append({localized(QStringLiteral("Supplies")), localized(QStringLiteral("Do you have everything you need?")), supplies});
}

// The footer is reloaded too, because the challenge decides whether the cancel button is there.
// The activity is kept.
void ActivityDetailsDataSource::updateChallenge(const std::shared_ptr<ChallengeModel>& challenge) {
    challenge_ = challenge;
    reloadActivityDetailsAndFooter(true);
}

// Dropping the challenge takes the header from three rows back to two and makes program() fall
// back to the activity's default program.
void ActivityDetailsDataSource::updateActivity(const std::shared_ptr<ActivityModel>& activity) {
    challenge_.reset();
    activity_ = activity;
    reloadActivityDetailsAndFooter(false);
}

void ActivityDetailsDataSource::reloadActivityDetailsAndFooter(bool withFooter) {
    if (!collectionView_) return;
    QList<int> sections{header, details, standards, programAndTexts};
    if (withFooter) sections << footer;
    collectionView_->reloadSections(sections);
}

bool ActivityDetailsDataSource::isSectionFooterDisplayedAtIndexPath(const IndexPath& indexPath) {
    return indexPath.section == footer && indexPath.row == 0;
}

// A set without standards would show its heading over nothing.
QList<std::shared_ptr<StandardSetModel>> ActivityDetailsDataSource::shownStandardSets() const {
    // The list is a local copy, so filtering it does not touch the activity. Row numbers refer to
    // this filtered list: counting, configuring and sizing all have to go through it, or rows and
    // sets would drift apart.
    QList<std::shared_ptr<StandardSetModel>> sets = activity_ ? activity_->learningStandards() : QList<std::shared_ptr<StandardSetModel>>{};
    sets.removeIf([](const std::shared_ptr<StandardSetModel>& set) { return !set || set->standards().isEmpty(); });
    return sets;
}

bool ActivityDetailsDataSource::hasLearningStandards() const { return !shownStandardSets().isEmpty(); }

// The learner's own program hides the default one. The result is null when there is neither, and
// the program row is then left out, which moves the text rows up by one.
std::shared_ptr<ProgramModel> ActivityDetailsDataSource::program() const {
    if (challenge_)
        if (std::shared_ptr<ProgramModel> own = challenge_->challengeProgram()) return own;
    return activity_ ? activity_->defaultProgram() : nullptr;
}

int ActivityDetailsDataSource::numberOfTextSectionCells() const { return int(textSections_.size()) + (program() ? 1 : 0); }

// Decides the kind of footer card and its height together. Besides self-assigned challenges it
// admits one whose identifier is still the same as its local id.
bool ActivityDetailsDataSource::canBeCancelled() const {
    if (!challenge_) return false;
    return challenge_->selfAssignedChallenge() || challenge_->identifier() == challenge_->localId();
}

int ActivityDetailsDataSource::numberOfSectionsInCollectionView(CollectionView&) { return sectionCount; }

int ActivityDetailsDataSource::numberOfItemsInSection(CollectionView&, int section) {
    switch (section) {
    // The third row is the progress card, which needs a challenge to show.
    case header: return challenge_ ? 3 : 2;
    // Name and meta data are always there, and the description comes between them when there is
    // one.
    case details: return descriptionSection_ ? 3 : 2;
    case standards: {
        const int sets = int(shownStandardSets().size());
        // One heading row plus one row per set: two sets give 3 rows, and no sets give 0, so the
        // heading goes as well.
        return sets > 0 ? 1 + sets : 0;
    }
    case programAndTexts: return numberOfTextSectionCells();
    case footer: return 1;
    default: return 0;
    }
}

// The text card of a row, or none for a row of another kind.
std::optional<ActivityDetailsDataSource::TextRow> ActivityDetailsDataSource::textRowAt(const IndexPath& indexPath) const {
    const int row = indexPath.row;
    if (indexPath.section == details) {
        // The last two values are the spacing below and then above the text, here 10 and 20. The
        // row stays even without an activity, with an empty name, because the count for this
        // section always includes it.
        if (row == 0) return TextRow{activity_ ? nonEmpty(activity_->name()) : QString(), std::nullopt, std::nullopt, 10, 20};
        if (row == 1 && descriptionSection_) {
            // The meta-data row always follows the description, so it closes without a gap.
            return TextRow{nonEmpty(descriptionSection_->headerText), descriptionSection_->subHeaderText,
                           descriptionSection_->descriptionText, 0, 10};
        }
        // What remains in this section is the meta-data row, which has a card of its own.
        return std::nullopt;
    }
    if (indexPath.section == standards && row == 0)
        return TextRow{localized(QStringLiteral("Learning Standards")), std::nullopt, std::nullopt, 0, 20};
    if (indexPath.section != programAndTexts) return std::nullopt;
    // With a program, row 0 is the program card, so k is -1 there and row 1 becomes text 0.
    // Without one, row 0 is text 0 already. This has to match numberOfTextSectionCells.
    const int k = program() ? row - 1 : row;
    if (k < 0 || k >= textSections_.size()) return std::nullopt;
    const ActivityTextSectionModel& text = textSections_[k];
    // The first text gets 20 above instead of 10, and the last gets nothing below. A single text
    // is both first and last, so it gets 20 above and 0 below.
    return TextRow{nonEmpty(text.headerText), text.subHeaderText, text.descriptionText,
                   k == textSections_.size() - 1 ? 0.0 : 10.0, k == 0 ? 20.0 : 10.0};
}

void ActivityDetailsDataSource::configureMetaData(ActivityMetaDataCell& cell) const { cell.configureWithActivity(activity_); }

void ActivityDetailsDataSource::configureProgram(ActivityAttachedProgramCell& cell) const {
    const std::shared_ptr<ProgramModel> own = challenge_ ? challenge_->challengeProgram() : nullptr;
    const bool hasDefault = activity_ && activity_->defaultProgram();
    // The flags say in turn that the activity is not started, that the learner has a program of
    // their own, and that the activity brings a default one. A started activity that still uses
    // the default gives false, false, true.
    cell.configureWithProgram(program(), delegate_.get(), !challenge_, own != nullptr, hasDefault);
}

// With asShown false the card gets no link handler. The shared measuring card outlives this
// object, so it must not be handed a pointer to it.
void ActivityDetailsDataSource::configureStandards(ActivityLearningStandardsCell& cell, const IndexPath& indexPath, bool asShown) {
    const QList<std::shared_ptr<StandardSetModel>> sets = shownStandardSets();
    // Row 0 is the section's heading, so row 1 is set 0. An index outside the list leaves the card
    // as it was.
    const int index = indexPath.row - 1;
    if (index < 0 || index >= sets.size()) return;
    // True for every set but the last: with two sets, index 0 hides its divider and index 1 keeps
    // it.
    const bool hideDivider = index < sets.size() - 1;
    cell.configureWithLearningStandards(sets[index], hideDivider, asShown ? this : nullptr);
}

CollectionViewCell* ActivityDetailsDataSource::cellForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) {
    // Text rows are settled first. The switch relies on this: in the details, standards and
    // program sections it creates one kind of card each, so a name or heading row reaching it
    // would get the wrong card.
    if (const std::optional<TextRow> text = textRowAt(indexPath)) {
        auto* cell = qobject_cast<ContentDetailTextCell*>(collectionView.dequeueReusableCell(contentTextCell, indexPath));
        if (cell) cell->configureWithHeaderText(text->header, text->subHeader, text->description, text->bottomSpacing, text->topSpacing);
        return cell;
    }
    switch (indexPath.section) {
    case header: return headerCell(collectionView, indexPath);
    case details: {
        auto* cell = qobject_cast<ActivityMetaDataCell*>(collectionView.dequeueReusableCell(activityMetaDataCell, indexPath));
        if (cell) configureMetaData(*cell);
        return cell;
    }
    case standards: {
        auto* cell = qobject_cast<ActivityLearningStandardsCell*>(collectionView.dequeueReusableCell(learningStandardsCell, indexPath));
        if (cell) configureStandards(*cell, indexPath, true);
        return cell;
    }
    case programAndTexts: {
        auto* cell = qobject_cast<ActivityAttachedProgramCell*>(collectionView.dequeueReusableCell(attachedProgramCell, indexPath));
        if (cell) configureProgram(*cell);
        return cell;
    }
    case footer: return footerCell(collectionView, indexPath);
    default: return nullptr;
    }
}

CollectionViewCell* ActivityDetailsDataSource::headerCell(CollectionView& collectionView, const IndexPath& indexPath) {
    if (indexPath.row == 0) {
        auto* cell = qobject_cast<ContentDetailsMediaPreviewCell*>(collectionView.dequeueReusableCell(mediaPreviewCell, indexPath));
        if (cell) cell->configureForImages(activity_ ? activity_->mediaUrlsForDetailsCarousel() : QStringList{}, delegate_.get());
        return cell;
    }
    if (indexPath.row == 1) {
        auto* cell = qobject_cast<ContentDetailsCreatorCell*>(collectionView.dequeueReusableCell(contentCreatorCell, indexPath));
        // The code is shown only while the activity is not started; with a challenge, or without
        // an activity, it stays empty.
        const QString code = challenge_ || !activity_ ? QString() : activity_->activityCode();
        if (cell) cell->configureForCreator(activity_, delegate_.get(), false, code);
        return cell;
    }
    // Only row 2 gets here, and numberOfItemsInSection offers that row only with a challenge, so
    // challenge_ is set.
    auto* cell = qobject_cast<ContentDetailsSocialCell*>(collectionView.dequeueReusableCell(activitySocialCell, indexPath));
    if (cell) cell->configureForChallenge(challenge_);
    return cell;
}

CollectionViewCell* ActivityDetailsDataSource::footerCell(CollectionView& collectionView, const IndexPath& indexPath) {
    // Without a cancel button the section still has its one row, filled by a spacer card.
    if (!canBeCancelled()) return collectionView.dequeueReusableCell(contentSpacerCell, indexPath);
    auto* cell = qobject_cast<ButtonFooterCollectionViewCell*>(collectionView.dequeueReusableCell(removeActivityCell, indexPath));
    if (!cell) return cell;
    // The cell keeps the closure and may outlive this object. self_ is released with the data
    // source, so lock() then yields null and a late tap does nothing; capturing this would leave a
    // dangling pointer.
    const std::weak_ptr<ActivityDetailsDataSource*> weakSelf = self_;
    const QColor red = TrovColor::destructiveButtonBackgroundColor().value_or(TrovColor::quevRed()).toQColor();
    cell->configureWithButtonBackgroundColor(red, localized(QStringLiteral("Cancel Activity")), [weakSelf](QObject* sender) {
        const std::shared_ptr<ActivityDetailsDataSource*> self = weakSelf.lock();
        if (!self) return;
        // The delegate is looked up at the time of the tap, so the closure also copes with one
        // that has gone since the cell was configured.
        if (ActivityDetailsDelegate* delegate = (*self)->delegate_.get()) delegate->didTapDeleteChallengeButtonFromSender(sender);
    }, cancelButtonTopSpacing);
    return cell;
}

std::optional<QSizeF> ActivityDetailsDataSource::sizeForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) {
    // The inset comes off before measuring, because the width decides how texts wrap and so how
    // high a row becomes.
    const double width = collectionView.width() - widthInset;
    switch (indexPath.section) {
    // Header rows have fixed heights and need no measuring card.
    case header: return QSizeF(width, indexPath.row == 0 ? mediaHeight : indexPath.row == 1 ? creatorHeight : progressHeight);
    case details:
    case standards:
    case programAndTexts: return measuredSize(indexPath, int(width));
    // Asks the same question as footerCell, so the extra height is there exactly when the button
    // is. footerHeight_ is counted in both cases.
    case footer: return QSizeF(width, footerHeight_ + (canBeCancelled() ? cancelButtonHeight : 0));
    default: return QSizeF(0, 0);
    }
}

// Each row is configured on its kind's measuring card exactly as it is shown.
std::optional<QSizeF> ActivityDetailsDataSource::measuredSize(const IndexPath& indexPath, int width) {
    // The cards are shared and keep whatever they were last given, so each branch configures its
    // card right before asking for the size.
    MeasuringCells& cells = measuringCells();
    // Asks for text rows first, as cellForItemAtIndexPath does, so a row is measured on the kind
    // of card that will show it.
    if (const std::optional<TextRow> text = textRowAt(indexPath)) {
        cells.text->configureWithHeaderText(text->header, text->subHeader, text->description, text->bottomSpacing, text->topSpacing);
        return QSizeF(cells.text->preferredLayoutSizeFittingWidth(width));
    }
    if (indexPath.section == details) {
        configureMetaData(*cells.metaData);
        return QSizeF(cells.metaData->preferredLayoutSizeFittingWidth(width));
    }
    if (indexPath.section == standards) {
        configureStandards(*cells.standards, indexPath, false);
        return QSizeF(cells.standards->preferredLayoutSizeFittingWidth(width));
    }
    // Only the program row is left here: sizeForItemAtIndexPath sends nothing but the three middle
    // sections, and the other rows have returned above.
    configureProgram(*cells.program);
    return QSizeF(cells.program->preferredLayoutSizeFittingWidth(width));
}

// Only the standards' own links are answered, and the system never opens any.
bool ActivityDetailsDataSource::textViewShouldInteractWithURL(const QUrl& url) {
    // Each path through this method returns false, so the text view does not follow the link
    // itself; a match is reported through the delegate instead.
    if (!url.scheme().startsWith(ActivityLearningStandardsCell::linkScheme) || !activity_) return false;
    const QString setIdentifier = url.host();
    // The link carries the set as its host and the standard as its path. The path begins with a
    // slash, so "/ab1" becomes "ab1".
    const QString standardIdentifier = url.path().mid(1);
    for (const std::shared_ptr<StandardSetModel>& set : activity_->learningStandards()) {
        // Hosts come back lower-cased from a URL.
        if (!set || nonEmpty(set->identifier()).compare(setIdentifier, Qt::CaseInsensitive) != 0) continue;
        // Compared with exact case, unlike the set, since a URL's path keeps its case.
        for (const std::shared_ptr<LearningStandardModel>& standard : set->standards())
            if (standard && nonEmpty(standard->identifier()) == standardIdentifier) {
                if (ActivityDetailsDelegate* delegate = delegate_.get()) delegate->showLearningStandardDetails(standard);
                return false;
            }
        // The first set with a matching identifier settles the matter: if it lacks the standard,
        // later sets are not searched.
        return false;
    }
    return false;
}

}  // namespace kuldar
