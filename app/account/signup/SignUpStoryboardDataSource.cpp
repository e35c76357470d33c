#include "app/account/signup/SignUpStoryboardDataSource.h"

#include "app/account/signup/SignUpCellLayouts.h"
#include "app/account/signup/SignUpFormButtonTableViewCell.h"
#include "app/account/signup/SignUpFormCheckboxTableViewCell.h"
#include "app/account/signup/SignUpFormHeaderTableViewCell.h"
#include "app/account/signup/SignUpFormLabelTableViewCell.h"
#include "app/account/signup/SignUpFormPasswordFieldTableViewCell.h"
#include "app/account/signup/SignUpFormTextFieldTableViewCell.h"
#include "app/platform/StringTable.h"
#include "app/ui/kit/controller/LegalSmallPrint.h"
#include "app/ui/kit/cells/TableView.h"
#include "app/ui/kit/inputs/TextFieldPlaceholder.h"

namespace kuldar {

namespace {
enum Section { headerSection = 0, fieldsSection = 1, buttonSection = 2 };
// The placeholders stand at this strength of the form's text colour: white on a dark form, dark
// grey on the light one, where white would leave the fields blank.
constexpr double placeholderAlpha = 0.42;
}  // namespace

void SignUpStoryboardDataSource::registerCells(TableView& tableView) {
    for (const QString& identifier :
         {SignUpFormHeaderTableViewCell::reuseIdentifier, SignUpFormLabelTableViewCell::reuseIdentifier,
          SignUpFormTextFieldTableViewCell::reuseIdentifier, SignUpFormPasswordFieldTableViewCell::reuseIdentifier,
          SignUpFormCheckboxTableViewCell::reuseIdentifier, SignUpFormButtonTableViewCell::reuseIdentifier})
        tableView.registerClass(identifier, [identifier] { return SignUpCellLayouts::instantiate(identifier); });
}

int SignUpStoryboardDataSource::numberOfRowsInSection(TableView&, int section) {
    if (section == fieldsSection) return numberOfFieldRows();
    return section == headerSection || section == buttonSection ? 1 : 0;
}

TableViewCell* SignUpStoryboardDataSource::cellForRowAtIndexPath(TableView& tableView, const IndexPath& indexPath) {
    TableViewCell* cell = nullptr;
    if (indexPath.section == headerSection && indexPath.row == 0) cell = headerRow(tableView, indexPath);
    else if (indexPath.section == fieldsSection) cell = fieldRow(tableView, indexPath);
    else if (indexPath.section == buttonSection && indexPath.row == 0) cell = buttonRow(tableView, indexPath);
    if (cell) clearBackground(*cell);
    return cell;
}

TableViewCell* SignUpStoryboardDataSource::headerRow(TableView& tableView, const IndexPath& indexPath) {
    auto* cell = qobject_cast<SignUpFormHeaderTableViewCell*>(tableView.dequeueReusableCell(SignUpFormHeaderTableViewCell::reuseIdentifier, indexPath));
    if (cell) cell->headerLabel()->setText(headerText());
    return cell;
}

// A reused button loses its earlier targets first, so it never reports to two forms.
TableViewCell* SignUpStoryboardDataSource::buttonRow(TableView& tableView, const IndexPath& indexPath) {
    auto* cell = qobject_cast<SignUpFormButtonTableViewCell*>(tableView.dequeueReusableCell(SignUpFormButtonTableViewCell::reuseIdentifier, indexPath));
    if (!cell) return nullptr;
    LegalSmallPrint::configureSmallPrintLabelForFirstScreen(*cell->tosLabel(), false, isEducator());
    Button* button = cell->actionButton();
    button->setTitle(localized(QStringLiteral("Sign Up")));
    QObject::disconnect(button, &Button::clicked, nullptr, nullptr);
    connect(button, &Button::clicked, this, [this] { submitTapped(); });
    return cell;
}

SignUpFormTextFieldTableViewCell* SignUpStoryboardDataSource::textFieldRow(TableView& tableView, const IndexPath& indexPath,
                                                                           const QString& placeholder) {
    auto* cell = qobject_cast<SignUpFormTextFieldTableViewCell*>(
        tableView.dequeueReusableCell(SignUpFormTextFieldTableViewCell::reuseIdentifier, indexPath));
    if (!cell) return nullptr;
    TextField& field = *cell->textField();
    field.setInputMethodHints(Qt::ImhNone);
    field.setValidator(nullptr);
    setPlaceholder(field, placeholder);
    attachTextField(field, indexPath);
    return cell;
}

TableViewCell* SignUpStoryboardDataSource::passwordRow(TableView& tableView, const IndexPath& indexPath, const QString& placeholder) {
    auto* cell = qobject_cast<SignUpFormPasswordFieldTableViewCell*>(
        tableView.dequeueReusableCell(SignUpFormPasswordFieldTableViewCell::reuseIdentifier, indexPath));
    if (!cell) return nullptr;
    setPlaceholder(*cell->passwordField(), placeholder);
    attachTextField(*cell->passwordField(), indexPath);
    return cell;
}

TableViewCell* SignUpStoryboardDataSource::labelRow(TableView& tableView, const IndexPath& indexPath, const QString& text) {
    auto* cell = qobject_cast<SignUpFormLabelTableViewCell*>(tableView.dequeueReusableCell(SignUpFormLabelTableViewCell::reuseIdentifier, indexPath));
    if (cell) cell->labelField()->setText(text);
    return cell;
}

void SignUpStoryboardDataSource::setPlaceholder(TextField& field, const QString& placeholder) {
    QColor faded = field.palette().color(QPalette::Text);
    faded.setAlphaF(placeholderAlpha);
    TextFieldPlaceholder::setPlaceholder(field, localized(placeholder), faded);
}

void SignUpStoryboardDataSource::attachTextField(TextField& field, const IndexPath& indexPath) {
    QObject::disconnect(&field, &QLineEdit::textEdited, nullptr, nullptr);
    QObject::disconnect(&field, &QLineEdit::returnPressed, nullptr, nullptr);
    QPointer<TextField> live(&field);
    connect(&field, &QLineEdit::textEdited, this, [this, live] {
        if (live) textFieldDidChange(*live);
    });
    connect(&field, &QLineEdit::returnPressed, this, [this, live] {
        if (live) textFieldShouldReturn(*live);
    });
    textFieldMapTable.insert(indexPath, live);
}

void SignUpStoryboardDataSource::textFieldDidChange(TextField& field) {
    const std::optional<IndexPath> indexPath = indexPathForTextField(field);
    if (indexPath && indexPath->section == fieldsSection) fieldDidChange(indexPath->row, field.text());
}

bool SignUpStoryboardDataSource::textFieldShouldReturn(TextField& field) {
    field.clearFocus();
    const std::optional<IndexPath> indexPath = indexPathForTextField(field);
    const qsizetype position = indexPath ? textFieldIndexArray.indexOf(*indexPath) : -1;
    if (position < 0) return false;
    if (position + 1 < textFieldIndexArray.size()) {
        if (const QPointer<TextField> next = textFieldMapTable.value(textFieldIndexArray[position + 1])) next->setFocus();
    } else {
        submitTapped();
    }
    return false;
}

void SignUpStoryboardDataSource::submitTapped() {
    validateInputSuccess(submitToOwner(), reportToOwner());
}

}  // namespace kuldar
