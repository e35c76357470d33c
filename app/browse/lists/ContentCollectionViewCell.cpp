/*
 * Turns one reusable grid cell into the card a list asks for: a program in several variants, other
 * content, an add card or a see-more card. The configureFor methods start with setupWithNib, which
 * keeps or rebuilds the card view. Those that show content then fill the common fields and
 * afterwards override what their kind shows differently, so that order has to stay. The cell
 * itself remembers its content, whether it is selectable and whether it is syncing; a timer that
 * re-arms itself uses the last to animate the dots of the sync label while the cell is on screen.
 */
#include "app/browse/lists/ContentCollectionViewCell.h"

#include "app/account/AccountManager.h"
#include "app/browse/lists/ContentCardImageLoader.h"
#include "app/browse/lists/ContentCardNibs.h"
#include "app/browse/lists/ProgramCellBackgroundView.h"
#include "app/content/ContentManager.h"
#include "app/content/edits/ProgramIcons.h"
#include "app/platform/StringTable.h"
#include "app/foundation/util/ProgramDatabaseStatus.h"
#include "app/foundation/util/RelativeDate.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/views/Button.h"
#include "app/ui/kit/views/ImageColor.h"
#include "app/ui/kit/views/ImageView.h"
#include "app/ui/kit/views/Nib.h"
#include "app/ui/kit/views/ViewLayer.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"
#include "app/ui/kit/views/ViewTint.h"

#include <QLabel>

namespace kuldar {

namespace {

constexpr int maximumEllipsisDots = 3;
constexpr qint64 statusChanged = qint64(ProgramDatabaseStatus::Changed);
constexpr qint64 statusSyncing = qint64(ProgramDatabaseStatus::Uploading);

// Serves both as the first text and as the base of each later one. updateLabelEllipsis counts the
// dots in the label, so a translation with a full stop of its own would upset the count.
QString syncingText() { return localized(QStringLiteral("Syncing")); }

bool isTutorial(const ProgramModel& program) {
    return program.identifier().value_or(QString()) == ContentManager::tutorialProgramIdentifier;
}

// Card layouts need not have every view, so a missing label is skipped here and not at each call.
void setText(QLabel* label, const QString& text) {
    if (label) label->setText(text);
}

void hideView(QWidget* view, bool hidden) {
    if (view) view->setHidden(hidden);
}

}  // namespace

ContentCollectionViewCell::ContentCollectionViewCell(QWidget* parent) : CollectionViewCell(parent) {
    setObjectName(reuseIdentifier);
    // No margins here, as layoutSubviews insets the card by cardMargin itself.
    contentView()->setContentsMargins(0, 0, 0, 0);
}

// The timer's callback uses this cell, so it must not fire once destruction has begun.
ContentCollectionViewCell::~ContentCollectionViewCell() { ellipsisTimer_.stop(); }

// Makes sure the cell carries the card of the given layout. The same layout keeps its view and
// clears the state of the last item; another one drops the old card and builds a new one. The card
// may be null afterwards, so callers have to test it.
void ContentCollectionViewCell::setupWithNib(const QString& nibName) {
    if (cardView_ && nibName == cardNib_) {
        forgetItem();
        cardView_->prepareForReuse();
        return;
    }
    dropCard();
    const std::optional<Nib> nib = Nib::nibWithNibName(nibName);
    // The old card is already dropped and its name cleared, so the next configuration tries to
    // load the layout again.
    if (!nib) {
        qWarning("No card layout \"%s\"", qPrintable(nibName));
        return;
    }
    const QList<QObject*> objects = nib->instantiateWithOwner(this);
    // The card has to be the first top-level object of the layout. The rest are deleted, and so is
    // the first one if it is of another type, since the card is then null and matches none.
    cardView_ = objects.isEmpty() ? nullptr : qobject_cast<ContentCardView*>(objects.first());
    for (QObject* object : objects)
        if (object != cardView_) delete object;
    // The name is kept for a card that exists; otherwise the shortcut at the top must not apply.
    if (cardView_) cardNib_ = nibName;
    const bool carriesBackground = nibName == ContentCardNibs::contentCard || nibName == ContentCardNibs::programCard;
    // Created once, on first need, and then shown or hidden as the layouts change.
    if (carriesBackground && !programBackground_) programBackground_ = new ProgramCellBackgroundView(contentView());
    if (programBackground_) programBackground_->setVisible(carriesBackground);
    layoutSubviews();
}

ProgramCellBackgroundView* ContentCollectionViewCell::programBackground() const {
    // isHidden() asks for the view's own flag, while isVisible() would also be false whenever the
    // cell itself is off screen.
    return programBackground_ && !programBackground_->isHidden() ? programBackground_ : nullptr;
}

// The card is dropped with everything it still waits for (its picture, its animations); it goes
// on a later turn, as a configuration may come from one of its own buttons.
void ContentCollectionViewCell::dropCard() {
    forgetItem();
    if (ContentCardView* card = cardView_) {
        // deleteLater() leaves the card in place until the event loop runs, so it is hidden now to
        // keep it from showing beside its successor.
        card->hide();
        card->deleteLater();
    }
    cardView_ = nullptr;
    cardNib_.clear();
}

// Leaves content_ alone: the configureFor methods set or clear it right after setupWithNib.
void ContentCollectionViewCell::forgetItem() {
    ellipsisTimer_.stop();
    syncing_ = false;
    selectable_ = false;
}

void ContentCollectionViewCell::layoutSubviews() {
    if (programBackground_) {
        programBackground_->setGeometry(contentView()->rect());
        // Keeps the background beneath the card, whichever of the two was added last.
        programBackground_->lower();
    }
    ContentCardView* card = cardView_;
    if (!card) return;
    // A card fresh from its layout has no parent yet and is attached on its first pass; later
    // passes just set its geometry.
    if (!card->parentWidget()) {
        card->setParent(contentView());
        if (QWidget* progress = card->progressContainer()) progress->hide();
        card->show();
    }
    card->setGeometry(contentView()->rect().adjusted(cardMargin, cardMargin, -cardMargin, -cardMargin));
}

void ContentCollectionViewCell::hideEvent(QHideEvent* event) {
    // syncing_ stays set, so that showEvent can take the animation up again.
    ellipsisTimer_.stop();
    CollectionViewCell::hideEvent(event);
}

void ContentCollectionViewCell::showEvent(QShowEvent* event) {
    CollectionViewCell::showEvent(event);
    // The waiting test leaves a timer that is already running undisturbed.
    if (syncing_ && !ellipsisTimer_.isWaiting()) scheduleEllipsis();
}

// Fills the fields that content cards have in common and puts the sharing views back to a known
// start, since a reused card may still show those of its last item. The configureFor methods
// change them afterwards.
void ContentCollectionViewCell::defaultConfigurationForContent(const ContentModelPtr& content) {
    // Set before the card is tested, so the cell knows its content even when the layout failed to
    // load.
    content_ = content;
    ContentCardView* card = cardView_;
    if (!card || !content) return;
    const ProgramModelPtr asProgram = program();
    // An invalidated program must not be read for its badge, so the icon is left as it is.
    if (asProgram && !asProgram->isInvalidated() && card->canvasTypeIcon())
        card->canvasTypeIcon()->setImage(ProgramIcons::canvasBadgeIcon(*asProgram));
    card->setTitle(content->title().value_or(QString()));
    const std::optional<QDateTime> modified = content->modifiedDate();
    setText(card->dateLabel(), modified ? RelativeDate::relativeDateToNow(*modified) : QString());
    card->updateShareButton(true);
    hideSharing();
    ContentCardImageLoader::loadContentImage(card->mediaImage(), content);
}

void ContentCollectionViewCell::hideSharing() {
    hideView(cardView_ ? cardView_->sharedWithTeacherImageView() : nullptr, true);
    hideView(cardView_ ? cardView_->sharedWithClassmatesImageView() : nullptr, true);
}

void ContentCollectionViewCell::configureForMyProgram(const ProgramModelPtr& program, bool selectable, bool selectedProgram) {
    setupWithNib(ContentCardNibs::contentCard);
    defaultConfigurationForContent(program);
    setSelectable(selectable, selectedProgram);
    if (program) showSyncState(*program);
}

// Shows one of three states: syncing with moving dots and a turning icon, pending, or none. The
// title gets a single line beside a status and two lines without one.
void ContentCollectionViewCell::showSyncState(const ProgramModel& program) {
    ContentCardView* card = cardView_;
    if (!card) return;
    ImageView* icon = card->syncIcon();
    // A kept card may still have its icon turning from the previous item.
    if (icon) ViewQuadrilateral::clearAnimations(icon);
    // An invalidated program is not asked for its status; reading it could fail.
    const qint64 status = program.isInvalidated() ? 0 : program.databaseStatus();
    if (status == statusSyncing) {
        setText(card->pendingSyncLabel(), syncingText());
        // Comes after the text is set, because each tick works from what the label holds.
        startEllipsis();
        card->updateStatusVisibility(true);
        hideView(icon, false);
        if (icon) ViewQuadrilateral::easingRotateWithDuration(icon, syncRotationSeconds);
        card->setTitleLines(1);
    } else if (status == statusChanged && AccountManager::sharedInstance().currentUser()) {
        setText(card->pendingSyncLabel(), localized(QStringLiteral("Pending Sync")));
        card->updateStatusVisibility(true);
        hideView(icon, false);
        card->setTitleLines(1);
    } else {
        card->hideStatusVisibility();
        hideView(icon, true);
        card->setTitleLines(2);
    }
}

void ContentCollectionViewCell::startEllipsis() {
    // Remembered apart from the timer, which stops whenever the cell is hidden.
    syncing_ = true;
    scheduleEllipsis();
}

// Each tick arms the next one, so the dots go on until something stops the timer: hiding, reuse, a
// dropped card or the destructor.
void ContentCollectionViewCell::scheduleEllipsis() {
    ellipsisTimer_.start(ellipsisInterval, [this] {
        updateLabelEllipsis();
        scheduleEllipsis();
    });
}

void ContentCollectionViewCell::updateLabelEllipsis() {
    QLabel* label = cardView_ ? cardView_->pendingSyncLabel() : nullptr;
    if (!label) return;
    // The label is the counter: no dots give 1, then 2, then 3, and the next count of 4 exceeds
    // the maximum and starts again at 1.
    const int dots = int(label->text().count(QLatin1Char('.'))) + 1;
    label->setText(syncingText() + QString(dots <= maximumEllipsisDots ? dots : 1, QLatin1Char('.')));
}

void ContentCollectionViewCell::configureForSampleProgram(const ProgramModelPtr& program, bool /*hideLikeRibbon*/) {
    setupWithNib(ContentCardNibs::programCard);
    defaultConfigurationForContent(program);
    ContentCardView* card = cardView_;
    // The settings below override the common ones, such as the date just written, and so have to
    // follow them.
    if (!card) return;
    if (program && isTutorial(*program) && card->mediaImage())
        card->mediaImage()->setImage(ImageColor::bundledImageNamed(QStringLiteral("tutorial_card")));
    if (card->statusImageView()) card->statusImageView()->setImage(Image());
    setText(card->publicStatusLabel(), QString());
    hideView(card->statusAndDateContainer(), true);
    setText(card->dateLabel(), QString());
    card->setTitleLines(2);
    hideView(card->syncIcon(), true);
}

void ContentCollectionViewCell::configureForStudentProgram(const ProgramModelPtr& program, bool selectable, bool selectedProgram,
                                                           bool /*hideLikeRibbon*/,
                                                           ContentCardView::ShareTappedBlock shareTappedBlock) {
    setupWithNib(ContentCardNibs::programCard);
    defaultConfigurationForContent(program);
    setSelectable(selectable, selectedProgram);
    ContentCardView* card = cardView_;
    if (!card) return;
    if (program && isTutorial(*program) && card->mediaImage())
        card->mediaImage()->setImage(ImageColor::bundledImageNamed(QStringLiteral("tutorial_card")));
    setText(card->dateLabel(), QString());
    // Reverses the value the common configuration has just set.
    card->updateShareButton(false);
    // Each mark shows when the program is shared that way; without a program both stay hidden.
    hideView(card->sharedWithTeacherImageView(), !(program && program->sharedWithTeacher()));
    hideView(card->sharedWithClassmatesImageView(), !(program && program->sharedWithClassmates()));
    card->setShareTappedBlock(std::move(shareTappedBlock));
    // A class-code learner's own work that has not reached the service says so, as the account's
    // program list does ("Pending Sync", "Syncing").
    if (program) showSyncState(*program);
    else {
        // With no program there is no state to read, so the title and icon get the values of the
        // case without a status.
        card->setTitleLines(2);
        hideView(card->syncIcon(), true);
    }
}

void ContentCollectionViewCell::configureForExploreMedia(const ContentModelPtr& content) {
    setupWithNib(ContentCardNibs::programCard);
    defaultConfigurationForContent(content);
    if (cardView_) hideView(cardView_->syncIcon(), true);
    updateStatusView(true);
}

void ContentCollectionViewCell::configureForAddProgram() {
    setupWithNib(ContentCardNibs::addProgramCard);
    // A reused cell would otherwise still hold the content of its last item.
    content_ = nullptr;
    if (cardView_) cardView_->setTitle(localized(QStringLiteral("Create Program")));
}

void ContentCollectionViewCell::configureForSeeMore() {
    setupWithNib(ContentCardNibs::seeMoreCard);
    content_ = nullptr;
}

// Meant to follow a configureFor method, as it writes the owner over the date. With no owner, or
// an empty name, the date and the title's lines stay as they were.
void ContentCollectionViewCell::configureToDisplayOwnerName() {
    const std::optional<QString> owner = content_ ? content_->ownerName() : std::nullopt;
    if (!cardView_ || !owner || owner->isEmpty()) return;
    setText(cardView_->dateLabel(), *owner);
    cardView_->setTitleLines(1);
}

// Fills the status from the content first and clears it again when hiding, so a hidden status
// leaves no old text or picture on a reused card.
void ContentCollectionViewCell::updateStatusView(bool hide) {
    ContentCardView* card = cardView_;
    if (!card) return;
    const std::optional<TrovColor> colour = content_ ? content_->statusColor() : std::nullopt;
    if (ImageView* status = card->statusImageView()) {
        status->setHidden(hide);
        if (colour) ViewTint::set(status, QColor(*colour));
    }
    if (QLabel* label = card->publicStatusLabel()) {
        label->setText(content_ ? content_->statusString() : QString());
        QPalette palette = label->palette();
        // Content without a status colour keeps the colour the label already has.
        if (colour) palette.setColor(QPalette::WindowText, QColor(*colour));
        label->setPalette(palette);
    }
    if (hide) {
        setText(card->publicStatusLabel(), QString());
        if (card->statusImageView()) card->statusImageView()->setImage(Image());
    }
    card->updateStatusVisibility(hide);
}

// The flag is set first, because updateUIForSelectedState reads it.
void ContentCollectionViewCell::setSelectable(bool selectable, bool selected) {
    selectable_ = selectable;
    if (!selectable) return;
    setBoarderColor();
    updateUIForSelectedState(selected);
}

// Styles the border without showing it; updateUIForSelectedState decides whether it is seen.
void ContentCollectionViewCell::setBoarderColor() {
    QWidget* border = cardView_ ? cardView_->boarderView() : nullptr;
    if (!border) return;
    ViewLayer& layer = ViewLayer::of(border);
    layer.setBorderColor(QColor(0, 133, 202));
    layer.setBorderWidth(2);
    layer.setCornerRadius(4);
}

void ContentCollectionViewCell::updateUIForSelectedState(bool selected) {
    if (!cardView_) return;
    // Both are needed, so a cell that is not selectable stays unmarked even when told it is
    // selected.
    const bool shown = selectable_ && selected;
    hideView(cardView_->selectedView(), !shown);
    hideView(cardView_->boarderView(), !shown);
}

}  // namespace kuldar
