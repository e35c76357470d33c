/*
 * Supplies the table with the full sign-up form's sections, row counts and filled cells.
 * cellForRowAtIndexPath passes each position to the builder of its section, which dequeues a cell
 * and fills it for this form. Text fields are attached to the form on the way, so typing flows
 * into its state, while the boxes and the submit button are set from that state. Row counts, texts
 * and field setup come from virtual hooks, which lets a refined form change a row and keep the
 * dispatch.
 */
#include "app/account/signup/SignUpDataSource.h"

#include "app/account/signup/CheckboxTableViewCell.h"
#include "app/account/signup/InfoFormTableViewCell.h"
#include "app/platform/AttributedLabel.h"
#include "app/platform/StringFormat.h"
#include "app/platform/StringTable.h"
#include "app/foundation/config/ConfigManager.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/cells/ButtonTableViewCell.h"
#include "app/ui/kit/cells/SecureFormTableViewCell.h"
#include "app/ui/kit/cells/SeparatorTableViewCell.h"
#include "app/ui/kit/cells/SignatureTableViewCell.h"
#include "app/ui/kit/cells/TableView.h"
#include "app/ui/kit/cells/TitleHeaderTableViewCell.h"
#include "app/ui/kit/controller/LegalFooterText.h"
#include "app/ui/kit/views/Button.h"
#include "app/ui/kit/views/ViewTag.h"

#include <QTextCursor>
#include <QTextDocument>

namespace kuldar {

namespace {

// The whole text is passed to localized, so an edit here also changes what is looked up for
// translation.
const QString dataStorageNotice = QStringLiteral(
    "Kuldar Quev stores and processes data in the United States. If you create an account, you consent to this "
    "storage and processing of data. If you do not consent, you can use much of the app's functionality without "
    "creating an account by choosing \"Quick Start\" from the sign in screens.");

// The message in the agreement rows' body face, in the form's text colour for the style it is
// shown in; its links are styled by the label.
void setMessage(AttributedLabel& label, const QString& text) {
    // A reused label still holds the message of its last row, and the text below is inserted, not
    // replaced.
    label.clear();
    QTextCharFormat body;
    body.setFont(TrovFont::regularTrovFontOfSize(14));
    // The colour is read at this moment and fixed in the text, so the message keeps it until the
    // row is configured again. Dark grey stands in when there is no popup title colour.
    body.setForeground(QColor(TrovColor::popupTitleColor().value_or(TrovColor::quevDarkGray())));
    QTextCursor(label.document()).insertText(text, body);
}

// Call it after setMessage, since it searches the text the label already shows. If the phrase does
// not occur, or no page address results, the message simply stays without that link.
void linkFirst(AttributedLabel& label, const QString& text, Qt::CaseSensitivity sensitivity, const QString& host,
               const QString& path) {
    const qsizetype at = label.text().indexOf(text, 0, sensitivity);
    const std::optional<QUrl> page = LegalFooterText::webPage(host, path);
    if (at >= 0 && page) label.addLink(*page, int(at), int(text.size()));
}

}  // namespace

// Matches the Section values 0 to 4; a new section needs its place in the enum, the row counts and
// the dispatch below.
int SignUpDataSource::numberOfSectionsInTableView(TableView&) { return 5; }

int SignUpDataSource::numberOfRowsInSection(TableView&, int section) {
    switch (section) {
    case fieldsSection: return numberOfFormCells();
    case agreementsSection: return numberOfAgreementCells();
    case headerSection:
    case separatorSection:
    case submitSection: return 1;
    default: return 0;
    }
}

TableViewCell* SignUpDataSource::cellForRowAtIndexPath(TableView& tableView, const IndexPath& indexPath) {
    TableViewCell* cell = nullptr;
    switch (indexPath.section) {
    case headerSection: cell = headerCell(tableView, indexPath); break;
    case fieldsSection: cell = fieldCell(tableView, indexPath); break;
    case separatorSection: cell = tableView.dequeueReusableCell(SeparatorTableViewCell::identifier(), indexPath); break;
    case agreementsSection: cell = agreementCell(tableView, indexPath); break;
    case submitSection: cell = submitCell(tableView, indexPath); break;
    default: break;
    }
    // Cells of all sections pass through here, so none of the builders clears the background. A
    // null cell, from an unknown section or a dequeued cell of another type, is returned as it is.
    if (cell) clearBackground(*cell);
    return cell;
}

// The full form's rows start at the top.
QWidget* SignUpDataSource::viewForHeaderInSection(TableView&, int) { return nullptr; }

TableViewCell* SignUpDataSource::headerCell(TableView& tableView, const IndexPath& indexPath) {
    auto* cell = qobject_cast<TitleHeaderTableViewCell*>(tableView.dequeueReusableCell(TitleHeaderTableViewCell::identifier(), indexPath));
    if (!cell) return nullptr;
    cell->titleLabel()->setText(titleForHeaderCell());
    cell->messageLabel()->setText(localized(dataStorageNotice));
    cell->setDelegate(this);
    return cell;
}

// A reused row first gets the configuration of a fresh one (three name fields, an e-mail row):
// it may have served another form's school or learner row.
TableViewCell* SignUpDataSource::fieldCell(TableView& tableView, const IndexPath& indexPath) {
    // The password row has to stay at row 1, because textFieldDidChange looks for the strength
    // display there. Row 0 holds the names and later rows the additional fields, which come up
    // only when a refined form raises the count above the full form's 2.
    if (indexPath.row == 1) {
        auto* secure = qobject_cast<SecureFormTableViewCell*>(tableView.dequeueReusableCell(SecureFormTableViewCell::identifier(), indexPath));
        if (!secure) return nullptr;
        // Shown before the hook runs, because configSecureFormCell passes over a hidden e-mail
        // field; one left hidden by an earlier use would otherwise not be attached.
        secure->emailView()->show();
        configSecureFormCell(*secure);
        return secure;
    }
    auto* info = qobject_cast<InfoFormTableViewCell*>(tableView.dequeueReusableCell(InfoFormTableViewCell::identifier(), indexPath));
    if (!info) return nullptr;
    // The reset comes before the hooks so that a refined form's own changes to the row are applied
    // last.
    info->updateConfigForTextFieldsForTypeAccount(false);
    if (indexPath.row == 0) configInfoFormCell(*info);
    else configAdditionalInfoFormCell(*info);
    return info;
}

// No tags are set here, unlike in the signature row: the fields are attached under the tags they
// already carry.
void SignUpDataSource::configInfoFormCell(InfoFormTableViewCell& cell) { removeAndAddNewTargetForTextFieldIn(cell.containerStackView()); }

void SignUpDataSource::configSecureFormCell(SecureFormTableViewCell& cell) {
    // isHidden tells whether the view was hidden on purpose. isVisible would also be false for a
    // cell not yet on screen, and the e-mail field of a fresh row would be left out.
    if (!cell.emailView()->isHidden()) removeAndAddNewTargetForTextField(cell.emailView()->textField());
    removeAndAddNewTargetForTextField(cell.passwordView()->textField());
    removeAndAddNewTargetForTextField(cell.confirmPasswordView()->textField());
}

// Attaches the first field only. Its text reaches setAdditionalInfo if its tag lies outside the
// seven of the form; under firstNameTag it would be stored as the first name.
void SignUpDataSource::configAdditionalInfoFormCell(InfoFormTableViewCell& cell) {
    removeAndAddNewTargetForTextField(cell.firstNameView()->textField());
}

TableViewCell* SignUpDataSource::agreementCell(TableView& tableView, const IndexPath& indexPath) {
    if (indexPath.row == 3) {
        auto* signature = qobject_cast<SignatureTableViewCell*>(tableView.dequeueReusableCell(SignatureTableViewCell::identifier(), indexPath));
        if (!signature) return nullptr;
        signature->lblMessage()->setText(messageForSignature());
        // The tag is set before attaching, which uses it as the key for the live field.
        ViewTag::set(signature->textFieldView()->textField(), signatureTag);
        removeAndAddNewTargetForTextField(signature->textFieldView()->textField());
        return signature;
    }
    auto* cell = qobject_cast<CheckboxTableViewCell*>(tableView.dequeueReusableCell(CheckboxTableViewCell::identifier(), indexPath));
    if (cell) configureCheckbox(*cell, indexPath.row);
    return cell;
}

// A reused box shows the agreement as it stands, not as its last row left it.
void SignUpDataSource::configureCheckbox(CheckboxTableViewCell& cell, int row) {
    const WebSites& sites = ConfigManager::sharedInstance().webSites();
    AttributedLabel& message = *cell.messageLabel();
    QString title;
    switch (row) {
    case 0: {
        title = localized(QStringLiteral("Terms of Use"));
        setMessage(message, localizedFormat(QStringLiteral("I have reviewed and agreed to the %1$@"), {title}));
        // Case is ignored so that the link is still found where a translated sentence writes the
        // title with other capitals. In English the phrase starts at 34 and is 12 characters long.
        linkFirst(message, title, Qt::CaseInsensitive, sites.productHost, QStringLiteral("/terms"));
        cell.checkBoxButton()->setSelected(isAgreeWithTermOfUse_);
        break;
    }
    case 1: {
        title = localized(QStringLiteral("Privacy Policy and Quev Privacy Policy"));
        const QString privacy = localized(QStringLiteral("Privacy Policy"));
        const QString quevPrivacy = localized(QStringLiteral("Quev Privacy Policy"));
        setMessage(message, 
            localizedFormat(QStringLiteral("I have reviewed and agreed to Kuldar's %1$@ and %2$@."), {privacy, quevPrivacy}));
        // In the English sentence the plain name is found at 39 with length 14, and the Quev name
        // at 58 with length 19. The longer name contains the shorter, so this search for the first
        // match relies on the plain name coming first.
        linkFirst(message, privacy, Qt::CaseSensitive, sites.productHost, QStringLiteral("/privacy"));
        linkFirst(message, quevPrivacy, Qt::CaseSensitive, sites.educationHost, QStringLiteral("/child-policy"));
        cell.checkBoxButton()->setSelected(isAgreeWithPrivacyPolicy_);
        break;
    }
    case 2:
        title = localized(QStringLiteral("Kuldar Software Consent"));
        setMessage(message, messageForSoftwareConsent());
        // Asked through the virtual method, as the submit check does, so a form with implied
        // consent shows the box ticked. The message comes from a hook and gets no link here.
        cell.checkBoxButton()->setSelected(isAgreeWithKuldarConsent());
        break;
    default: break;
    }
    // A row outside 0 to 2 matches no case above, so it gets an empty title here and keeps its old
    // message.
    cell.titleLabel()->setText(title);
    cell.setDelegate(this);
}

TableViewCell* SignUpDataSource::submitCell(TableView& tableView, const IndexPath& indexPath) {
    auto* cell = qobject_cast<ButtonTableViewCell*>(tableView.dequeueReusableCell(ButtonTableViewCell::identifier(), indexPath));
    if (!cell) return nullptr;
    cell->setDelegate(this);
    cell->submitButton()->setTitle(localized(QStringLiteral("Agree & Submit")), Button::Normal);
    // Enabling the button and updating its container are separate calls; both take the same stored
    // value, as in willEnableSubmitButton, so that look and behaviour agree.
    cell->submitButton()->setEnabled(isEnableSubmitButton_);
    cell->updateButtonContainerView(isEnableSubmitButton_);
    return cell;
}

QString SignUpDataSource::analyticsScreenTitle() const { return QString(); }

}  // namespace kuldar
