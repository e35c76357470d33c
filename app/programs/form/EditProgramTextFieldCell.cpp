/*
 * Edits a program's title in a one-line field and keeps it within the length limit. shownText_
 * mirrors the text in the field and is the "before" of each check: the validator compares a
 * proposed text with it and refuses the edit or lets it through. An accepted user edit then
 * reaches the content as a trimmed title, while text set by the code only updates the mirror.
 */
#include "app/programs/form/EditProgramTextFieldCell.h"

#include "app/content/records/ContentModel.h"
#include "app/programs/form/ProgramFormLook.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/cells/ReusableCell.h"
#include "app/ui/kit/inputs/TextField.h"
#include "app/ui/kit/inputs/TextFieldPaddingView.h"
#include "app/ui/kit/views/Nib.h"

#include <QEvent>
#include <QLabel>
#include <QValidator>

namespace kuldar {

namespace {

// Refuses an edit whole: the field puts back the text it had.
class TitleLengthValidator : public QValidator {
public:
    TitleLengthValidator(const QString& shown, QObject* parent) : QValidator(parent), shown_(shown) {}
    State validate(QString& input, int&) const override {
        return EditProgramTextFieldCell::acceptsTitleChange(shown_, input) ? Acceptable : Invalid;
    }

private:
    // A reference, so that each check reads the cell's current text. A copy would keep measuring
    // against the text from the time the validator was made.
    const QString& shown_;
};

// The field has to be an outlet before awakeFromNib, which attaches the padding, validator and
// signals to it.
QList<QObject*> textFieldCell(QObject*) {
    auto* cell = new EditProgramTextFieldCell;
    QWidget* card = ProgramFormLook::makeCard(cell->contentView());
    auto* field = new TextField(card);
    field->setObjectName(QStringLiteral("textField"));
    field->setFont(TrovFont::regularTrovFontOfSize(16));
    field->setFrame(false);
    cell->setBackgroundCardView(card);
    cell->setOutlets(ProgramFormLook::makeTitleLabel(card), field);
    cell->awakeFromNib();
    return {cell};
}

}  // namespace

void EditProgramTextFieldCell::registerNib() { Nib::registerNib(ReusableCell::identifierOf(staticMetaObject), textFieldCell); }

EditProgramTextFieldCell::EditProgramTextFieldCell(QWidget* parent) : ContentDetailBaseCollectionViewCell(parent) {}

void EditProgramTextFieldCell::setOutlets(QLabel* titleLabel, TextField* textField) {
    titleLabel_ = titleLabel;
    textField_ = textField;
}

void EditProgramTextFieldCell::awakeFromNib() {
    ContentDetailBaseCollectionViewCell::awakeFromNib();
    ProgramFormLook::follow(this, backgroundCardView(), titleLabel_, {textField_});
    if (!textField_) return;
    TextFieldPaddingView::addLeftPaddingViewWithWidth(textField_, leftPadding);
    textField_->setValidator(new TitleLengthValidator(shownText_, textField_));
    textField_->installEventFilter(this);
    // textChanged also fires for setText, which keeps the mirror right in both cases. textEdited
    // fires only for the user's edits, so showing a title does not write it back to the content.
    connect(textField_, &TextField::textChanged, this, [this](const QString& text) { shownText_ = text; });
    connect(textField_, &TextField::textEdited, this, [this] { textFieldTextDidChange(); });
    connect(textField_, &TextField::returnPressed, this, [this] { textField_->clearFocus(); });
}

void EditProgramTextFieldCell::configureForContent(const std::shared_ptr<ContentModel>& content, const QString& title,
                                                   EditProgramTextFieldCellDelegate* delegate) {
    delegate_.set(delegate);
    content_ = content;
    if (titleLabel_) titleLabel_->setText(title);
    // The shown title is the measure of the next edit, even one at or over the limit.
    shownText_ = content_ ? content_->title().value_or(QString()) : QString();
    // Needs shownText_ to be set already: a stored title of 250 characters is accepted against
    // itself, but against a previous row's 10 characters the validator would call it invalid.
    if (textField_) textField_->setText(shownText_);
}

// From 198 to 199 characters passes and from 199 to 200 is refused. For a title already at 250, a
// change to 240 or another 250 passes and 251 is refused, so it can be shortened step by step.
bool EditProgramTextFieldCell::acceptsTitleChange(const QString& before, const QString& after) {
    return after.size() < titleLengthLimit || after.size() <= before.size();
}

void EditProgramTextFieldCell::textFieldTextDidChange() {
    // Only the stored title is trimmed. The field keeps its spaces, so one typed before the next
    // word is not lost.
    if (content_ && textField_) content_->setTitle(textField_->text().trimmed());
}

bool EditProgramTextFieldCell::eventFilter(QObject* watched, QEvent* event) {
    // Focus is only observed here; the field still handles the event itself.
    if (watched == textField_ && event->type() == QEvent::FocusIn)
        if (EditProgramTextFieldCellDelegate* target = delegate_.get()) target->textFieldCellDidBeginEditing(this);
    return ContentDetailBaseCollectionViewCell::eventFilter(watched, event);
}

void EditProgramTextFieldCell::layoutSubviews() {
    const QRect bounds = contentView()->rect();
    if (QWidget* card = backgroundCardView()) card->setGeometry(bounds);
    const int width = std::max(0, bounds.width() - 2 * ProgramFormLook::sideMargin);
    if (titleLabel_) titleLabel_->setGeometry(ProgramFormLook::sideMargin, ProgramFormLook::topMargin, width, ProgramFormLook::titleHeight);
    const int fieldTop = ProgramFormLook::topMargin + ProgramFormLook::titleHeight + ProgramFormLook::titleSpacing;
    // The field has a fixed height, whatever the height of the cell.
    if (textField_) textField_->setGeometry(ProgramFormLook::sideMargin, fieldTop, width, fieldHeight);
}

}  // namespace kuldar
