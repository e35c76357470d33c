/*
 * Edits a program's description in a multi-line view and works out how high the row must be for
 * it. Each change is stored trimmed while the user types; when the focus leaves or
 * doneButtonTapped is called, the view itself is brought to the trimmed text and the delegate is
 * told. Two flags keep this in order: configuring_ marks text set by the code, and finishing_
 * stops the end of editing from running inside itself.
 */
#include "app/programs/form/EditProgramTextViewCell.h"

#include "app/content/records/ContentModel.h"
#include "app/programs/form/ProgramFormLook.h"
#include "app/ui/alerts/TextEntryLengthRule.h"
#include "app/ui/alerts/TextEntryTextView.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/cells/ReusableCell.h"
#include "app/ui/kit/views/Nib.h"
#include "app/ui/kit/views/ViewLayer.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"

#include <QEvent>
#include <QLabel>
#include <QTextDocument>

namespace kuldar {

namespace {

// The text view must be an outlet before awakeFromNib, which installs the length check, event
// filter and change signal on it.
QList<QObject*> textViewCell(QObject*) {
    auto* cell = new EditProgramTextViewCell;
    QWidget* card = ProgramFormLook::makeCard(cell->contentView());
    auto* text = new TextEntryTextView(card);
    text->setObjectName(QStringLiteral("textView"));
    text->setFont(TrovFont::regularTrovFontOfSize(16));
    text->setFrameShape(QFrame::NoFrame);
    cell->setBackgroundCardView(card);
    cell->setOutlets(ProgramFormLook::makeTitleLabel(card), text);
    cell->awakeFromNib();
    return {cell};
}

QString trimmedText(const TextEntryTextView& view) { return view.toPlainText().trimmed(); }

}  // namespace

void EditProgramTextViewCell::registerNib() { Nib::registerNib(ReusableCell::identifierOf(staticMetaObject), textViewCell); }

EditProgramTextViewCell::EditProgramTextViewCell(QWidget* parent) : ContentDetailBaseCollectionViewCell(parent) {}

void EditProgramTextViewCell::setOutlets(QLabel* titleLabel, TextEntryTextView* textView) {
    titleLabel_ = titleLabel;
    textView_ = textView;
}

void EditProgramTextViewCell::awakeFromNib() {
    ContentDetailBaseCollectionViewCell::awakeFromNib();
    if (QWidget* card = backgroundCardView()) ViewQuadrilateral::maskBottomLeftRightDefaultCornerRadius(card);
    ProgramFormLook::follow(this, backgroundCardView(), titleLabel_, {textView_});
    if (!textView_) return;
    // Called with an edit before it happens, so the rule gets the present text together with the
    // range and its replacement.
    textView_->setShouldChange([this](qsizetype start, qsizetype length, const QString& replacement) {
        return TextEntryLengthRule::validateText(textView_->toPlainText(), start, length, replacement, descriptionLengthLimit - 1);
    });
    textView_->installEventFilter(this);
    // This signal fires for setPlainText as well as for typing, which is why textDidChange has to
    // look at configuring_.
    connect(textView_, &TextEntryTextView::textChanged, this, [this] { textDidChange(); });
}

void EditProgramTextViewCell::configureForContent(const std::shared_ptr<ContentModel>& content, const QString& title,
                                                  EditProgramTextViewCellDelegate* delegate, bool isLastCell) {
    content_ = content;
    delegate_.set(delegate);
    if (titleLabel_) titleLabel_->setText(title);
    if (textView_) {
        // Showing the stored text is no edit of it.
        configuring_ = true;
        textView_->setPlainText(content_ ? content_->contentDescription().value_or(QString()) : QString());
        configuring_ = false;
    }
    // The last row leaves a gap under its card and rounds it. Both values are also set back to 0
    // for other rows, since a reused cell may have been the last one before.
    cardBottomInset_ = isLastCell ? lastCellBottomInset : 0;
    if (QWidget* card = backgroundCardView()) ViewLayer::of(card).setCornerRadius(isLastCell ? lastCellCornerRadius : 0);
    // The new inset moves the card even when the cell keeps its size, so the layout is not left to
    // a resize.
    layoutSubviews();
}

void EditProgramTextViewCell::textDidChange() {
    if (!configuring_ && content_ && textView_) content_->setContentDescription(trimmedText(*textView_));
}

void EditProgramTextViewCell::doneButtonTapped() {
    if (!textView_ || finishing_) return;
    // clearFocus sends a FocusOut, which eventFilter turns into another call of this method. The
    // flag makes that inner call return at once; without it the delegate would be told twice.
    finishing_ = true;
    textView_->clearFocus();
    const QString stored = trimmedText(*textView_);
    if (content_) content_->setContentDescription(stored);
    // The text is replaced only when trimming changed it, as setPlainText also resets the cursor
    // and the undo history. For " Hi " the view becomes "Hi"; for "Hi" it is left alone.
    // configuring_ keeps the replacement from being stored a second time.
    if (textView_->toPlainText() != stored) {
        configuring_ = true;
        textView_->setPlainText(stored);
        configuring_ = false;
    }
    // Lowered before the delegate is told, so that a call it makes back into this method is not
    // ignored.
    finishing_ = false;
    if (EditProgramTextViewCellDelegate* target = delegate_.get()) target->textViewCellDidFinishEditing(this);
}

bool EditProgramTextViewCell::eventFilter(QObject* watched, QEvent* event) {
    if (watched == textView_ && event->type() == QEvent::FocusIn)
        if (EditProgramTextViewCellDelegate* target = delegate_.get()) target->textViewCellDidBeginEditing(this);
    // Losing the focus in whatever way ends the editing just as the button does.
    if (watched == textView_ && event->type() == QEvent::FocusOut) doneButtonTapped();
    return ContentDetailBaseCollectionViewCell::eventFilter(watched, event);
}

// Shared by the measuring and the layout, so that both place the text at the same height.
int EditProgramTextViewCell::textViewTop() const {
    return ProgramFormLook::topMargin + ProgramFormLook::titleHeight + ProgramFormLook::titleSpacing;
}

// Lays the text out in a separate document with the view's font and margin, so a width can be
// tried without disturbing the visible text. The side margins and the frame are taken off the
// width before wrapping, and the frame is added to the height again.
double EditProgramTextViewCell::textContentHeight(double width) const {
    if (!textView_) return 0;
    QTextDocument measured;
    measured.setDefaultFont(textView_->font());
    measured.setDocumentMargin(textView_->document()->documentMargin());
    measured.setPlainText(textView_->toPlainText());
    const int frame = 2 * textView_->frameWidth();
    measured.setTextWidth(std::max(0.0, width - 2 * ProgramFormLook::sideMargin - frame));
    return measured.size().height() + frame;
}

QSizeF EditProgramTextViewCell::preferredLayoutSizeFittingWidth(double width) {
    // A short or empty description still gets minimumTextHeight; a longer one makes the row grow
    // with its text.
    return {width, textViewTop() + std::max(textContentHeight(width), minimumTextHeight) + bottomSpace};
}

void EditProgramTextViewCell::layoutSubviews() {
    const QRect bounds = contentView()->rect();
    if (QWidget* card = backgroundCardView()) card->setGeometry(bounds.adjusted(0, 0, 0, -cardBottomInset_));
    const int width = std::max(0, bounds.width() - 2 * ProgramFormLook::sideMargin);
    if (titleLabel_) titleLabel_->setGeometry(ProgramFormLook::sideMargin, ProgramFormLook::topMargin, width, ProgramFormLook::titleHeight);
    // The text gets what remains after the title, the card's inset and the space below, and 0 when
    // the cell is too low for them.
    const int height = std::max(0, bounds.height() - cardBottomInset_ - textViewTop() - int(bottomSpace));
    if (textView_) textView_->setGeometry(ProgramFormLook::sideMargin, textViewTop(), width, height);
}

}  // namespace kuldar
