/*
 * Puts a live sign-up form in a shown window so that tests can drive it with key presses and
 * clicks. SetUp loads strings, analytics words, configuration and cell layouts before the first
 * form is installed, since the form fills its rows as it is installed. Each form becomes both data
 * source and delegate of the one table, and reports to the shared owner, where tests read the
 * results. TearDown detaches the table before it destroys the forms.
 */
#include "tests/app/account/signup/SignUpFormFixture.h"

#include "app/account/signup/CheckboxTableViewCell.h"
#include "app/account/signup/SignUpCellLayouts.h"
#include "app/analytics/Analytics.h"
#include "app/analytics/AnalyticsResource.h"
#include "app/foundation/config/BundleInfo.h"
#include "app/foundation/config/ConfigManager.h"
#include "app/ui/kit/base/ResourceBundleLoader.h"
#include "app/ui/kit/cells/KitCellLayouts.h"
#include "app/ui/kit/inputs/TextField.h"
#include "app/ui/kit/views/Button.h"

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>

namespace kuldar::test {

void SignUpFormFixture::SetUp() {
    ViewsFixture::SetUp();
    ResourceBundleLoader::loadNative({QStringLiteral("en")});
    // The shipped words and web sites, read here: a suite before this one in the process may have
    // put words of its own in place, or made the configuration from a folder of its own.
    vocabularyBefore = Analytics::shared();
    // If the resource can't be loaded, an empty map stands in, so set-up still completes with a
    // vocabulary built from nothing.
    Analytics::setShared(std::make_shared<const Analytics>(
        Analytics::fromDictionary(AnalyticsResource::load(AnalyticsResource::path()).value_or(QVariantMap()))));
    ConfigManager::sharedInstance().updateWithActiveConfig(BundleInfo::value(BundleInfo::configurationKey));
    KitCellLayouts::registerAll();
    SignUpCellLayouts::registerAll();
    window.resize(520, 1400);
    window.setOverrideUserInterfaceStyle(InterfaceStyle::Light);
    table = new TableView(&window);
    table->setRowHeight(TableView::automaticDimension);
    table->setSeparatorStyle(TableView::SeparatorStyle::None);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(table);
    owner.table = table;
    window.show();
    window.activateWindow();
    QApplication::processEvents();
    install(new SignUpDataSource(false));
}

void SignUpFormFixture::TearDown() {
    // The table holds plain pointers to the current form, so both are cleared before the forms are
    // destroyed.
    table->setDataSource(nullptr);
    table->setDelegate(nullptr);
    forms.clear();
    Analytics::setShared(vocabularyBefore);
    ViewsFixture::TearDown();
}

void SignUpFormFixture::install(SignUpDataSource* next) {
    form = next;
    form->setDelegate(&owner);
    form->initWithTableView(table);
    table->setDataSource(form);
    table->setDelegate(form);
    table->reloadData();
    // Earlier forms stay in the list until TearDown, so a test may install several in turn without
    // the table or a test being left with a destroyed one.
    forms.emplace_back(next);
}

TextField* SignUpFormFixture::field(int tag) const { return form->textFields().value(tag); }

void SignUpFormFixture::type(int tag, const QString& text) {
    TextField* target = field(tag);
    if (!target) return ADD_FAILURE() << "no field with tag " << tag;
    typeInto(*target, text);
}

void SignUpFormFixture::typeInto(TextField& field, const QString& text) {
    // With everything selected, the first key replaces the old text. An empty string has no keys
    // to send, hence the Delete key.
    field.selectAll();
    if (text.isEmpty()) QTest::keyClick(&field, Qt::Key_Delete);
    else QTest::keyClicks(&field, text);
}

// Covers the seven tags used here and no others: a form with a further field still lacks it, and
// the check boxes stay as they were.
void SignUpFormFixture::fillEveryField() {
    type(SignUpDataSource::firstNameTag, QStringLiteral("Ada"));
    type(SignUpDataSource::lastNameTag, QStringLiteral("Lovelace"));
    type(SignUpDataSource::usernameTag, QStringLiteral("ada1815"));
    type(SignUpDataSource::emailTag, QStringLiteral("ada@school.example"));
    type(SignUpDataSource::passwordTag, QStringLiteral("engine42!"));
    type(SignUpDataSource::confirmPasswordTag, QStringLiteral("engine42!"));
    type(SignUpDataSource::signatureTag, QStringLiteral("Ada Lovelace"));
}

void SignUpFormFixture::tick(int agreementRow) {
    auto* cell = qobject_cast<CheckboxTableViewCell*>(cellAt(SignUpDataSource::agreementsSection, agreementRow));
    if (!cell) return ADD_FAILURE() << "no check box in row " << agreementRow;
    cell->checkBoxButton()->click();
}

}  // namespace kuldar::test
