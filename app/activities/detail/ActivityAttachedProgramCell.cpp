/*
 * Builds an activity's attached-program row and fills it for whichever program it is given. The
 * layout function creates the labels, the buttons and an empty card container, while the
 * constructor makes the card itself from the shared card layout and holds it hidden. The first
 * layout pass moves the card into the container; configureWithProgram also runs that step itself,
 * then asks for the card's image. Taps go to the delegate stored by the latest
 * configureWithProgram call and are dropped while there is none.
 */
#include "app/activities/detail/ActivityAttachedProgramCell.h"

#include "app/browse/details/DetailCellLook.h"
#include "app/browse/details/TapArea.h"
#include "app/browse/lists/ContentCardImageLoader.h"
#include "app/browse/lists/ContentCardNibs.h"
#include "app/browse/lists/ContentCardView.h"
#include "app/content/edits/ProgramIcons.h"
#include "app/content/records/ProgramModel.h"
#include "app/platform/StringTable.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/cells/ReusableCell.h"
#include "app/ui/kit/views/ImageView.h"
#include "app/ui/kit/views/Nib.h"
#include "app/ui/kit/views/SolidButton.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"

#include <QBoxLayout>

namespace kuldar {

namespace {

constexpr int buttonHeight = 40;
constexpr int standardSpacing = 8;
constexpr QSize cardSize(267, 307);

// Sets neither title nor rounding: the title depends on the program and comes from
// configureWithProgram, the rounding from layoutSubviews.
SolidButton* pillButton(QWidget* parent, const char* name) {
    auto* button = new SolidButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setFillColor(QColor(TrovColor::quevBlue()));
    button->setTitleColor(QColor(Qt::white));
    button->setTitleFont(TrovFont::boldTrovFontOfSize(16));
    button->setFixedHeight(buttonHeight);
    return button;
}

QLabel* textLabel(QWidget* parent, const char* name, const QFont& font) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(font);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    return label;
}

QList<QObject*> attachedProgramCell(QObject*) {
    auto* cell = new ActivityAttachedProgramCell;
    QWidget* card = DetailCellLook::addCard(cell);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(DetailCellLook::sideMargin, 12, DetailCellLook::sideMargin, 16);
    column->setSpacing(8);
    ActivityAttachedProgramCell::Outlets outlets;
    outlets.linkedProgram = textLabel(card, "linkedProgram", TrovFont::boldTitleTrovFontOfSize(18));
    column->addWidget(outlets.linkedProgram);
    outlets.cardContainer = new QWidget(card);
    outlets.cardContainer->setObjectName(QStringLiteral("cardContainer"));
    // Room for the card plus a margin of 8 on each side: 267 + 16 by 307 + 16 gives 283 by 323.
    // placeCard uses the same margin, which leaves cardSize for the card.
    outlets.cardContainer->setFixedSize(cardSize + QSize(2 * standardSpacing, 2 * standardSpacing));
    column->addWidget(outlets.cardContainer, 0, Qt::AlignHCenter);
    outlets.instructionsLabel = textLabel(card, "instructionsLabel", TrovFont::lightTrovFontOfSize(16));
    column->addWidget(outlets.instructionsLabel);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    outlets.viewButton = pillButton(card, "viewButton");
    outlets.restartButton = pillButton(card, "restartButton");
    outlets.replaceButton = pillButton(card, "replaceButton");
    buttons->addWidget(outlets.viewButton);
    buttons->addWidget(outlets.restartButton);
    buttons->addWidget(outlets.replaceButton);
    column->addLayout(buttons);
    // The outlets must be in place before awakeFromNib, which connects just the buttons it finds
    // there; in the other order clicks would reach nothing.
    cell->setOutlets(outlets);
    cell->awakeFromNib();
    return {cell};
}

}  // namespace

void ActivityAttachedProgramCell::registerNib() {
    Nib::registerNib(ReusableCell::identifierOf(staticMetaObject), attachedProgramCell);
}

// The card layout has to be registered before a cell is made. Without it, or if its first object
// is not a ContentCardView, cardView_ stays null and the row goes on without a card, so code that
// uses the card must test for null.
ActivityAttachedProgramCell::ActivityAttachedProgramCell(QWidget* parent) : ContentDetailBaseCollectionViewCell(parent) {
    const std::optional<Nib> nib = Nib::nibWithNibName(ContentCardNibs::contentCard);
    const QList<QObject*> objects = nib ? nib->instantiateWithOwner(this) : QList<QObject*>{};
    cardView_ = objects.isEmpty() ? nullptr : qobject_cast<ContentCardView*>(objects.first());
    // The card alone is kept, so the other objects are deleted here. If the cast failed, cardView_
    // is null and the first object is deleted too.
    for (QObject* object : objects)
        if (object != cardView_) delete object;
    if (!cardView_) {
        qWarning("No card layout \"%s\"", qPrintable(ContentCardNibs::contentCard));
        return;
    }
    // Kept by the cell until its first layout places it.
    cardView_->setParent(this);
    // Qt shows a child along with its parent unless the child was hidden explicitly, so this keeps
    // the card from appearing in the cell before placeCard has put it in the container.
    cardView_->hide();
    new TapArea(cardView_, [this] { cardTapped(); });
}

void ActivityAttachedProgramCell::setOutlets(const Outlets& outlets) { outlets_ = outlets; }

// Meant to run once per cell: a second call would connect the buttons again, and one click would
// then reach the delegate twice. Buttons missing from the outlets are skipped.
void ActivityAttachedProgramCell::awakeFromNib() {
    ContentDetailBaseCollectionViewCell::awakeFromNib();
    const QList<std::pair<SolidButton*, void (ActivityAttachedProgramCell::*)(QObject*)>> actions = {
        {outlets_.viewButton, &ActivityAttachedProgramCell::viewButtonTapped},
        {outlets_.restartButton, &ActivityAttachedProgramCell::resetButtonTapped},
        {outlets_.replaceButton, &ActivityAttachedProgramCell::replaceButtonTapped}};
    for (const auto& [button, action] : actions) {
        if (!button) continue;
        connect(button, &SolidButton::clicked, this, [this, button, action] { (this->*action)(button); });
    }
}

// Runs on layout and from configureWithProgram, so it must stand being repeated; placeCard returns
// early once the card is in place.
void ActivityAttachedProgramCell::layoutSubviews() {
    placeCard();
    for (SolidButton* button : {outlets_.viewButton, outlets_.restartButton, outlets_.replaceButton})
        if (button) ViewQuadrilateral::makeRounded(button);
}

// The card goes into its container once, standard spacing all round, without its progress row.
void ActivityAttachedProgramCell::placeCard() {
    // The card's parent doubles as the "already placed" mark. Without this test a later pass would
    // try to give the container a second layout, which Qt refuses.
    if (!cardView_ || !outlets_.cardContainer || cardView_->parentWidget() == outlets_.cardContainer) return;
    contentView()->setContentsMargins(0, 0, 0, 0);
    auto* fill = new QVBoxLayout(outlets_.cardContainer);
    fill->setContentsMargins(standardSpacing, standardSpacing, standardSpacing, standardSpacing);
    cardView_->setParent(outlets_.cardContainer);
    fill->addWidget(cardView_);
    if (QWidget* progress = cardView_->progressContainer()) progress->hide();
    // Undoes the constructor's explicit hide; a change of parent does not make a widget visible
    // again.
    cardView_->show();
}

// Sets every text and button state afresh, so a reused cell keeps nothing from its former program.
// program_ has to be stored before configureCard, which reads it rather than taking a parameter.
void ActivityAttachedProgramCell::configureWithProgram(const std::shared_ptr<ProgramModel>& program,
                                                       AttachedProgramCellDelegate* delegate, bool disableButtons,
                                                       bool userProgram, bool activityHasDefaultProgram) {
    program_ = program;
    delegate_.set(delegate);
    configureCard();
    if (outlets_.viewButton) outlets_.viewButton->setTitle(localized(QStringLiteral("View")));
    // "Remove" appears just when the user's own program has no default behind it: userProgram true
    // with activityHasDefaultProgram false. With both true the title is "Reset", as there is a
    // default to return to.
    const QString restartTitle = userProgram && !activityHasDefaultProgram ? QStringLiteral("Remove") : QStringLiteral("Reset");
    DetailCellLook::setTextColour(outlets_.linkedProgram);
    DetailCellLook::setTextColour(outlets_.instructionsLabel);
    if (outlets_.linkedProgram)
        outlets_.linkedProgram->setText(localized(userProgram ? QStringLiteral("My Linked Program") : QStringLiteral("Linked Program")));
    if (outlets_.instructionsLabel)
        outlets_.instructionsLabel->setText(localized(userProgram ? QStringLiteral("You replaced the default program with this one.")
                                                                  : QStringLiteral("Provided by the author to get started.")));
    if (outlets_.restartButton) outlets_.restartButton->setTitle(localized(restartTitle));
    if (outlets_.replaceButton) outlets_.replaceButton->setTitle(localized(QStringLiteral("Replace")));
    enable(outlets_.restartButton, !disableButtons);
    enable(outlets_.replaceButton, !disableButtons);
    // The default program itself is shown: there is nothing to reset to.
    if (activityHasDefaultProgram && !userProgram) enable(outlets_.restartButton, false);
    // View stays usable even when disableButtons is true. Setting it here also restores full
    // opacity.
    if (outlets_.viewButton) enable(outlets_.viewButton, true);
    // Called directly so that the card is in its container before its image is requested, without
    // waiting for a layout pass.
    layoutSubviews();
    if (cardView_) ContentCardImageLoader::loadContentImage(cardView_->mediaImage(), program);
}

// The program's title and badge are read only while the record exists and is not invalidated.
// Otherwise the title becomes empty and the badge gets an empty image, which also clears what a
// reused card showed before.
void ActivityAttachedProgramCell::configureCard() {
    ContentCardView* card = cardView_;
    if (!card) return;
    card->hideStatusVisibility();
    const bool live = program_ && !program_->isInvalidated();
    if (ImageView* badge = card->canvasTypeIcon()) badge->setImage(live ? ProgramIcons::canvasBadgeIcon(*program_) : Image());
    card->setTitleLines(2);
    card->setTitle(live ? program_->title().value_or(QString()) : QString());
    if (ImageView* sync = card->syncIcon()) sync->hide();
}

// Changes opacity together with the enabled state, 1.0 or 0.3, so the two cannot drift apart. A
// null button is accepted, so callers need no test.
void ActivityAttachedProgramCell::enable(SolidButton* button, bool enabled) {
    if (!button) return;
    button->setEnabled(enabled);
    ViewQuadrilateral::setAlpha(button, enabled ? 1.0 : disabledAlpha);
}

// Hands over the program as well as the sender, unlike Reset and Replace, whose delegate calls
// carry the sender alone.
void ActivityAttachedProgramCell::viewButtonTapped(QObject* sender) {
    if (AttachedProgramCellDelegate* delegate = delegate_.get()) delegate->attachedProgramCellViewProgramButtonTapped(sender, program_);
}

void ActivityAttachedProgramCell::resetButtonTapped(QObject* sender) {
    if (AttachedProgramCellDelegate* delegate = delegate_.get()) delegate->attachedProgramCellResetProgramButtonTapped(sender);
}

void ActivityAttachedProgramCell::replaceButtonTapped(QObject* sender) {
    if (AttachedProgramCellDelegate* delegate = delegate_.get()) delegate->attachedProgramCellReplaceProgramButtonTapped(sender);
}

// Uses a delegate call of its own, separate from View, and reads program_ at the time of the tap,
// so a reused card reports its current program.
void ActivityAttachedProgramCell::cardTapped() {
    if (AttachedProgramCellDelegate* delegate = delegate_.get()) delegate->attachedProgramCellDidTapProgram(program_);
}

}  // namespace kuldar
