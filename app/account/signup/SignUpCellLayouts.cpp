/*
 * Builds the rows of the sign-up forms in code and files one builder for each under the row's
 * identifier. Once registerAll has run, instantiate finds a builder by identifier, runs it and
 * hands the cell it made to the caller. The builders share one course: make the cell, put its
 * widgets on the content view, hand them to the cell as outlets, and only then call awakeFromNib,
 * so that the outlets are in place when it runs. The helpers above the builders hold the common
 * look, so a change to one of them shows in several rows.
 */
#include "app/account/signup/SignUpCellLayouts.h"

#include "app/account/signup/CheckboxTableViewCell.h"
#include "app/account/signup/InfoFormTableViewCell.h"
#include "app/account/signup/SignUpFormButtonTableViewCell.h"
#include "app/account/signup/SignUpFormCheckboxTableViewCell.h"
#include "app/account/signup/SignUpFormHeaderTableViewCell.h"
#include "app/account/signup/SignUpFormLabelTableViewCell.h"
#include "app/account/signup/SignUpFormPasswordFieldTableViewCell.h"
#include "app/account/signup/SignUpFormTextFieldTableViewCell.h"
#include "app/platform/AttributedLabel.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/cells/BorderedTextFieldView.h"
#include "app/ui/kit/inputs/BorderedTextField.h"
#include "app/ui/kit/inputs/Label.h"
#include "app/ui/kit/views/Button.h"
#include "app/ui/kit/views/ImageColor.h"
#include "app/ui/kit/views/NamedColorRole.h"
#include "app/ui/kit/views/Nib.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"

#include <QBoxLayout>

namespace kuldar {

namespace {

// The forms' rows keep their content this far from the list's sides.
constexpr int sideMargin = 24;
// Used for the bordered fields, the framed bare fields and the submit button, whose corner radius
// is derived from it.
constexpr int fieldHeight = 50;
constexpr int checkBoxSide = 28;

// Constructing the box on the view makes it that view's own layout, owned by the view. A widget
// can have only one layout, so a cell calls this once for its content view. `vertical` is used
// above and below: a value of 8 gives margins of 24, 8, 24, 8 for left, top, right and bottom.
QBoxLayout* boxIn(QWidget* view, QBoxLayout::Direction direction, int vertical, int spacing) {
    auto* box = new QBoxLayout(direction, view);
    box->setContentsMargins(sideMargin, vertical, sideMargin, vertical);
    box->setSpacing(spacing);
    return box;
}

// The form's texts are dark grey on the light form and light on the dark one.
Label* label(QWidget* parent, const QFont& font, bool wraps) {
    auto* label = new Label(parent);
    label->setFont(font);
    label->setWordWrap(wraps);
    NamedColorRole::follow(label, QPalette::WindowText, QStringLiteral("popupTitleColor"));
    return label;
}

BorderedTextFieldView* borderedField(QWidget* parent) {
    auto* view = BaseXibView::make<BorderedTextFieldView>(parent);
    view->setFixedHeight(fieldHeight);
    return view;
}

// The picture follows the button's selected state, which is also what the full form reads as the
// user's answer.
Button* checkBox(QWidget* parent) {
    auto* box = new Button(parent);
    box->setFixedSize(checkBoxSide, checkBoxSide);
    box->setImage(ImageColor::bundledImageNamed(QStringLiteral("answer_unchecked")), Button::Normal);
    box->setImage(ImageColor::bundledImageNamed(QStringLiteral("answer_checked")), Button::Selected);
    return box;
}

// A bare field in a frame of the bordered fields' look.
BorderedTextField* framedField(QWidget* parent, QBoxLayout& box) {
    auto* frame = new QWidget(parent);
    frame->setFixedHeight(fieldHeight);
    ViewQuadrilateral::makeBordered(frame, BorderedTextFieldView::borderWidth, QColor(TrovColor::quevAzure()));
    ViewQuadrilateral::makeRounded(frame, BorderedTextFieldView::cornerRadius);
    auto* field = new BorderedTextField(frame);
    // The outline belongs to the surrounding frame, so the field's own is switched off; otherwise
    // two would show.
    field->setFrame(false);
    field->setFont(TrovFont::regularTrovFontOfSize(17));
    // The palette is changed as a copy and set back. This comes before the text role is followed,
    // so the copy cannot put an older text colour over the role's.
    QPalette colours = field->palette();
    colours.setColor(QPalette::Base, Qt::transparent);
    field->setPalette(colours);
    NamedColorRole::follow(field, QPalette::Text, QStringLiteral("popupTitleColor"));
    auto* inside = new QHBoxLayout(frame);
    // Without this the layout's default margins would shrink the field inside its frame of fixed
    // height.
    inside->setContentsMargins(0, 0, 0, 0);
    inside->addWidget(field);
    box.addWidget(frame);
    return field;
}

// The form later searches for these fields among the direct children of the cell's container view,
// so they are parented to the stack itself and not to the content view.
QList<QObject*> infoFormCell(QObject*) {
    auto* cell = new InfoFormTableViewCell;
    auto* stack = new QWidget(cell->contentView());
    auto* column = new QVBoxLayout(stack);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    QList<BorderedTextFieldView*> fields;
    // emplace_back returns the new element, so each view joins the layout and the list in the same
    // order. Three fields and two gaps ask for 3 * 50 + 2 * 12 = 174 in height, and the margins of
    // 8 bring the row to 190.
    for (int index = 0; index < 3; ++index) column->addWidget(fields.emplace_back(borderedField(stack)));
    // Centred, the stack keeps its preferred width where there is room instead of being stretched
    // over the row.
    boxIn(cell->contentView(), QBoxLayout::TopToBottom, 8, 0)->addWidget(stack, 0, Qt::AlignHCenter);
    cell->setOutlets(fields[0], fields[1], fields[2], stack);
    cell->awakeFromNib();
    return {cell};
}

QList<QObject*> checkboxCell(QObject*) {
    auto* cell = new CheckboxTableViewCell;
    auto* box = checkBox(cell->contentView());
    // This layout has no parent until addLayout hands it to the row. It cannot give its widgets a
    // parent before then, so both texts name the content view themselves.
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    auto* title = label(cell->contentView(), TrovFont::boldTrovFontOfSize(16), true);
    auto* message = new AttributedLabel(cell->contentView());
    // Only the font is set here; the form brings the text colour and the links when it fills the
    // message.
    message->setFont(TrovFont::regularTrovFontOfSize(14));
    texts->addWidget(title);
    texts->addWidget(message);
    auto* row = boxIn(cell->contentView(), QBoxLayout::LeftToRight, 8, 12);
    // Top alignment keeps the box beside the title when the message wraps over several lines, and
    // the stretch of 1 gives the texts the width the box leaves.
    row->addWidget(box, 0, Qt::AlignTop);
    row->addLayout(texts, 1);
    cell->setOutlets(box, title, message);
    // The click goes to the cell, which reports to its delegate. A reused row therefore needs its
    // delegate set again but no new connection.
    QObject::connect(box, &Button::clicked, cell, &CheckboxTableViewCell::tappedAtCheckBoxButton);
    cell->awakeFromNib();
    return {cell};
}

QList<QObject*> headerCell(QObject*) {
    auto* cell = new SignUpFormHeaderTableViewCell;
    auto* heading = label(cell->contentView(), TrovFont::boldTitleTrovFontOfSize(24), true);
    boxIn(cell->contentView(), QBoxLayout::TopToBottom, 12, 0)->addWidget(heading);
    cell->setHeaderLabel(heading);
    cell->awakeFromNib();
    return {cell};
}

QList<QObject*> labelFieldCell(QObject*) {
    auto* cell = new SignUpFormLabelTableViewCell;
    auto* text = label(cell->contentView(), TrovFont::regularTrovFontOfSize(15), true);
    boxIn(cell->contentView(), QBoxLayout::TopToBottom, 8, 0)->addWidget(text);
    cell->setLabelField(text);
    cell->awakeFromNib();
    return {cell};
}

QList<QObject*> textFieldCell(QObject*) {
    auto* cell = new SignUpFormTextFieldTableViewCell;
    cell->setTextField(framedField(cell->contentView(), *boxIn(cell->contentView(), QBoxLayout::TopToBottom, 8, 0)));
    cell->awakeFromNib();
    return {cell};
}

QList<QObject*> passwordFieldCell(QObject*) {
    auto* cell = new SignUpFormPasswordFieldTableViewCell;
    BorderedTextField* field = framedField(cell->contentView(), *boxIn(cell->contentView(), QBoxLayout::TopToBottom, 8, 0));
    // Set before the field is handed over, so the cell receives it already hiding its text.
    field->setSecureTextEntry(true);
    cell->setPasswordField(field);
    cell->awakeFromNib();
    return {cell};
}

// Arranged like checkboxCell, but with one text in place of title and message.
QList<QObject*> shortCheckboxCell(QObject*) {
    auto* cell = new SignUpFormCheckboxTableViewCell;
    auto* box = checkBox(cell->contentView());
    auto* text = label(cell->contentView(), TrovFont::regularTrovFontOfSize(15), true);
    auto* row = boxIn(cell->contentView(), QBoxLayout::LeftToRight, 8, 12);
    row->addWidget(box, 0, Qt::AlignTop);
    row->addWidget(text, 1);
    cell->setCheckbox(box);
    cell->setCheckboxLabel(text);
    cell->awakeFromNib();
    return {cell};
}

QList<QObject*> buttonCell(QObject*) {
    auto* cell = new SignUpFormButtonTableViewCell;
    auto* smallPrint = new AttributedLabel(cell->contentView());
    smallPrint->setFont(TrovFont::regularTrovFontOfSize(13));
    auto* action = new Button(cell->contentView());
    action->setFixedHeight(fieldHeight);
    action->setTitleFont(TrovFont::boldTitleTrovFontOfSize(18));
    action->setTitleColor(QColor(Qt::white));
    ViewQuadrilateral::setBackgroundColor(action, QColor(TrovColor::quevStudentLightBlue()));
    // Half the height rounds the ends into half circles: 50 / 2.0 = 25. Dividing by 2.0 keeps the
    // fraction should the height become odd, as 45 would give 22.5 and not 22.
    ViewQuadrilateral::makeRounded(action, fieldHeight / 2.0);
    auto* column = boxIn(cell->contentView(), QBoxLayout::TopToBottom, 12, 12);
    column->addWidget(smallPrint);
    column->addWidget(action);
    cell->setTosLabel(smallPrint);
    cell->setActionButton(action);
    cell->awakeFromNib();
    return {cell};
}

}  // namespace

// The keys must be the strings the forms ask for, since instantiate finds a builder by nothing
// else. The builders ignore the owner they are passed.
void SignUpCellLayouts::registerAll() {
    Nib::registerNib(InfoFormTableViewCell::identifier(), infoFormCell);
    Nib::registerNib(CheckboxTableViewCell::identifier(), checkboxCell);
    Nib::registerNib(SignUpFormHeaderTableViewCell::reuseIdentifier, headerCell);
    Nib::registerNib(SignUpFormLabelTableViewCell::reuseIdentifier, labelFieldCell);
    Nib::registerNib(SignUpFormTextFieldTableViewCell::reuseIdentifier, textFieldCell);
    Nib::registerNib(SignUpFormPasswordFieldTableViewCell::reuseIdentifier, passwordFieldCell);
    Nib::registerNib(SignUpFormCheckboxTableViewCell::reuseIdentifier, shortCheckboxCell);
    Nib::registerNib(SignUpFormButtonTableViewCell::reuseIdentifier, buttonCell);
}

// Not limited to the rows above: the full form also asks here for its title, button and separator
// rows, and gets a cell for whatever identifier Nib knows.
TableViewCell* SignUpCellLayouts::instantiate(const QString& identifier) {
    const std::optional<Nib> nib = Nib::nibWithNibName(identifier);
    if (!nib) return nullptr;
    const QList<QObject*> objects = nib->instantiateWithOwner(nullptr);
    // first() must not be called on an empty list, hence the check before the cast.
    auto* cell = objects.isEmpty() ? nullptr : qobject_cast<TableViewCell*>(objects.first());
    // When the first object is no table row the caller gets null and could not free anything, so
    // all the objects made are deleted here.
    if (!cell) qDeleteAll(objects);
    return cell;
}

}  // namespace kuldar
