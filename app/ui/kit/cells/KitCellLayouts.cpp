/*
 * Builds the kit's cells and its bordered text field in code and registers each builder with Nib
 * under a name. A cell builder creates the cell, puts child widgets in its content view, hands the
 * ones the cell works with to its setters, connects button clicks to the cell, and calls
 * awakeFromNib last, so that the cell wakes with its parts in place. The text field builder
 * differs: it returns a plain content widget and gives the field to the owner that asked for it.
 * Builders keep no state between calls, so each call makes new widgets.
 */
#include "app/ui/kit/cells/KitCellLayouts.h"

#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/cells/BorderedTextFieldView.h"
#include "app/ui/kit/cells/ButtonCell.h"
#include "app/ui/kit/cells/ButtonTableViewCell.h"
#include "app/ui/kit/cells/CircleView.h"
#include "app/ui/kit/cells/SeparatorTableViewCell.h"
#include "app/ui/kit/cells/SecureFormTableViewCell.h"
#include "app/ui/kit/cells/SignatureTableViewCell.h"
#include "app/ui/kit/cells/TitleHeaderTableViewCell.h"
#include "app/ui/kit/inputs/Label.h"
#include "app/ui/kit/inputs/TextField.h"
#include "app/ui/kit/inputs/TextFieldPaddingView.h"
#include "app/ui/kit/views/Button.h"
#include "app/ui/kit/views/NamedColorRole.h"
#include "app/ui/kit/views/Nib.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"

#include <QBoxLayout>

namespace kuldar {

namespace {

// The forms' rows keep their content this far from the list's sides.
constexpr int formSideMargin = 24;

// Creating the box with the view as its parent installs it as that view's layout. A widget can
// have one layout, so call this once for each view; widgets added to the box become children of
// the view.
template <typename Box>
Box* boxIn(QWidget* view, int left, int top, int right, int bottom, int spacing = 0) {
    auto* box = new Box(view);
    box->setContentsMargins(left, top, right, bottom);
    box->setSpacing(spacing);
    return box;
}

// The forms' texts: dark grey on a light form, light on a dark one.
Label* label(QWidget* parent, const QFont& font) {
    auto* label = new Label(parent);
    label->setFont(font);
    NamedColorRole::follow(label, QPalette::WindowText, QStringLiteral("popupTitleColor"));
    return label;
}

QList<QObject*> buttonCell(QObject*) {
    auto* cell = new ButtonCell;
    auto* button = new Button(cell->contentView());
    button->setTitleFont(TrovFont::regularTrovFontOfSize(15));
    button->setTitleColor(QColor(Qt::white));
    button->setContentEdgeInsets({0, 16, 0, 16});
    // Together with the zero margins below, this lets the button fill the cell, so a click
    // anywhere in the content view lands on it.
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    ViewQuadrilateral::setBackgroundColor(button, QColor(TrovColor::quevStudentLightBlue()));
    boxIn<QHBoxLayout>(cell->contentView(), 0, 0, 0, 0)->addWidget(button);
    cell->setButton(button);
    QObject::connect(button, &Button::clicked, cell, &ButtonCell::buttonPressed);
    cell->awakeFromNib();
    // The cell was made without a parent, so whoever receives the list has to take it over; the
    // children go with the cell.
    return {cell};
}

QList<QObject*> buttonTableViewCell(QObject*) {
    auto* cell = new ButtonTableViewCell;
    auto* container = new CircleView(cell->contentView());
    // With the margins of 12 above and below, the row comes to 74 high.
    container->setFixedHeight(50);
    ViewQuadrilateral::setBackgroundColor(container, QColor(TrovColor::quevGray()));
    auto* submit = new Button(container);
    submit->setTitleFont(TrovFont::boldTitleTrovFontOfSize(18));
    submit->setTitleColor(QColor(Qt::white));
    submit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The button covers the whole container, which carries the background colour; the button gets
    // none here.
    boxIn<QHBoxLayout>(container, 0, 0, 0, 0)->addWidget(submit);
    // In a content view 320 wide the container is 272 wide, 24 in from each side.
    boxIn<QVBoxLayout>(cell->contentView(), formSideMargin, 12, formSideMargin, 12)->addWidget(container);
    cell->setButtonContainerView(container);
    cell->setSubmitButton(submit);
    QObject::connect(submit, &Button::clicked, cell, &ButtonTableViewCell::tappedAtSubmitButton);
    cell->awakeFromNib();
    return {cell};
}

QList<QObject*> signatureTableViewCell(QObject*) {
    auto* cell = new SignatureTableViewCell;
    auto* field = BaseXibView::make<BorderedTextFieldView>(cell->contentView());
    field->setFixedHeight(50);
    auto* message = label(cell->contentView(), TrovFont::regularTrovFontOfSize(13));
    // Long messages grow downwards instead of asking for a wider row.
    message->setWordWrap(true);
    auto* box = boxIn<QVBoxLayout>(cell->contentView(), formSideMargin, 8, formSideMargin, 8, 6);
    box->addWidget(field);
    box->addWidget(message);
    cell->setTextFieldView(field);
    cell->setLblMessage(message);
    cell->awakeFromNib();
    return {cell};
}

// E-mail, password and confirmation, with four strength bars and the message under the password.
QList<QObject*> secureFormTableViewCell(QObject*) {
    auto* cell = new SecureFormTableViewCell;
    auto* box = boxIn<QVBoxLayout>(cell->contentView(), formSideMargin, 8, formSideMargin, 8, 8);
    QList<BorderedTextFieldView*> fields;
    // The fields are made here but placed further down, because the bars and the message go
    // between the second and the third.
    for (int index = 0; index < 3; ++index) {
        auto* field = BaseXibView::make<BorderedTextFieldView>(cell->contentView());
        field->setFixedHeight(50);
        fields << field;
    }
    auto* bars = new QWidget(cell->contentView());
    // The bars have no stretch factors and the same size policy, so they share the row equally. In
    // a content view 320 wide the row is 272; less three gaps of 4, each bar is 65 wide.
    auto* barRow = new QHBoxLayout(bars);
    barRow->setContentsMargins(0, 0, 0, 0);
    barRow->setSpacing(4);
    for (int index = 0; index < 4; ++index) {
        auto* bar = new QWidget(bars);
        bar->setFixedHeight(6);
        barRow->addWidget(bar);
    }
    auto* message = label(cell->contentView(), TrovFont::regularTrovFontOfSize(13));
    message->setWordWrap(true);
    // The order of these calls is the order on screen, whatever the order in which the widgets
    // were created.
    box->addWidget(fields[0]);
    box->addWidget(fields[1]);
    box->addWidget(bars);
    box->addWidget(message);
    box->addWidget(fields[2]);
    // The cell is given the row that holds the bars and not each bar, so the bars have to be
    // reached as children of that row. They have no colour yet at this point.
    cell->setOutlets(fields[0], fields[1], fields[2], bars, message);
    cell->awakeFromNib();
    return {cell};
}

QList<QObject*> separatorTableViewCell(QObject*) {
    auto* cell = new SeparatorTableViewCell;
    // The line is not handed to the cell; it belongs to the content view and is deleted with it.
    // With margins of 10 above and below, the row is 21 high.
    auto* line = new QWidget(cell->contentView());
    line->setFixedHeight(1);
    ViewQuadrilateral::setBackgroundColor(line, QColor(TrovColor::quevLightGray()));
    boxIn<QVBoxLayout>(cell->contentView(), formSideMargin, 10, formSideMargin, 10)->addWidget(line);
    cell->awakeFromNib();
    return {cell};
}

QList<QObject*> titleHeaderTableViewCell(QObject*) {
    auto* cell = new TitleHeaderTableViewCell;
    auto* back = new Button(cell->contentView());
    back->setFixedSize(44, 44);
    back->setTintColor(QColor(TrovColor::quevBlue()));
    auto* title = label(cell->contentView(), TrovFont::boldTitleTrovFontOfSize(28));
    title->setWordWrap(true);
    auto* message = label(cell->contentView(), TrovFont::regularTrovFontOfSize(17));
    message->setWordWrap(true);
    // The arrow sits inside its button, so the button stands out past the texts' edge.
    auto* box = boxIn<QVBoxLayout>(cell->contentView(), formSideMargin - 12, 12, formSideMargin, 12, 8);
    box->addWidget(back);
    box->addWidget(title);
    box->addWidget(message);
    // The box starts 12 from the side and the texts add 12 of their own, which puts them at 24,
    // level with the other forms' rows. Changing the 12 in one place without the other would shift
    // the texts out of line.
    title->setContentsMargins(12, 0, 0, 0);
    message->setContentsMargins(12, 0, 0, 0);
    cell->setBackButton(back);
    cell->setTitleLabel(title);
    cell->setMessageLabel(message);
    QObject::connect(back, &Button::clicked, cell, &TitleHeaderTableViewCell::tappedAtBackButton);
    cell->awakeFromNib();
    return {cell};
}

// The field's own frame and background give way to the view's border.
QList<QObject*> borderedTextFieldView(QObject* owner) {
    // Made without a parent, since it is returned for the caller to place; the field is its child
    // and moves with it.
    auto* content = new QWidget;
    auto* field = new TextField(content);
    field->setFrame(false);
    field->setFont(TrovFont::regularTrovFontOfSize(17));
    // Works on a copy so that just the Base colour changes and the palette's other colours stay as
    // they were.
    QPalette colours = field->palette();
    colours.setColor(QPalette::Base, Qt::transparent);
    field->setPalette(colours);
    NamedColorRole::follow(field, QPalette::Text, QStringLiteral("popupTitleColor"));
    field->setClearButtonMode(TextField::ViewMode::WhileEditing);
    TextFieldPaddingView::addLeftRightPaddingView(field);
    boxIn<QHBoxLayout>(content, 0, 0, 0, 0)->addWidget(field);
    // The cast gives null when there is no owner or it is of another class; the content is then
    // still returned, with its field attached to no view.
    if (auto* view = qobject_cast<BorderedTextFieldView*>(owner)) view->setTextField(field);
    return {content};
}

}  // namespace

// Passes the builder functions themselves, so no widget is created by the calls here. It has to
// run before anything asks Nib for one of these names. A name used when loading must match the one
// given here, which is why most come from the cell class's own identifier().
void KitCellLayouts::registerAll() {
    Nib::registerNib(QStringLiteral("ButtonCell"), buttonCell);
    Nib::registerNib(ButtonTableViewCell::identifier(), buttonTableViewCell);
    Nib::registerNib(SignatureTableViewCell::identifier(), signatureTableViewCell);
    Nib::registerNib(SecureFormTableViewCell::identifier(), secureFormTableViewCell);
    Nib::registerNib(SeparatorTableViewCell::identifier(), separatorTableViewCell);
    Nib::registerNib(TitleHeaderTableViewCell::identifier(), titleHeaderTableViewCell);
    Nib::registerNib(QStringLiteral("BorderedTextFieldView"), borderedTextFieldView);
}

}  // namespace kuldar
