/*
 * Checks how a stored number is read as a deployment and how the picker changes that number. The
 * first tests look at the options alone: their numbers, titles and configuration names, and
 * whether those names occur in the shipped JSON list. The fixture tests share the user defaults
 * with the code under test: they put a value there, then either read it through
 * TargetPlatformHelper or open the picker, click a row and compare the store and the reported
 * title. The picker has its own row order, so a row number must not be mistaken for a raw value.
 */
#include "tests/app/shell/settings/SettingsFixture.h"

#include "app/platform/UserDefaults.h"
#include "app/foundation/core/UserDefaultHelper.h"
#include "app/ui/screens/OptionsPopover.h"
#include "app/shell/settings/TargetPlatformHelper.h"
#include "app/shell/settings/TargetPlatformOptionsViewController.h"
#include "app/ui/kit/cells/TableView.h"
#include "app/ui/kit/cells/TableViewCell.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>

namespace kuldar {
namespace {

TEST(TargetPlaformOptions, NumbersTitlesAndConfigurations) {
    struct Row {
        int raw;
        const char* title;
        const char* configuration;
    };
    // The raw value doubles as the index into all(), so the options have to stay in numeric order
    // without gaps. 0, 1 and 7 are real options that have neither a title nor a configuration.
    const Row rows[] = {{0, "", ""},
                        {1, "", ""},
                        {2, "Prod", "Production"},
                        {3, "Staging", "QCentral-Staging"},
                        {4, "Dev1", "QCentral-Dev1"},
                        {5, "Dev2", "QCentral-Dev2"},
                        {6, "Local", "QCentral-Local"},
                        {7, "", ""},
                        {8, "RC", "QCentral-RC"}};
    const QList<TargetPlaformOption> all = TargetPlaformOptions::all();
    ASSERT_EQ(all.size(), 9);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.raw);
        const std::optional<TargetPlaformOption> option = TargetPlaformOptions::fromRawValue(row.raw);
        ASSERT_TRUE(option);
        EXPECT_EQ(all.at(row.raw), *option);
        EXPECT_EQ(TargetPlaformOptions::title(*option), QString::fromLatin1(row.title));
        EXPECT_EQ(TargetPlaformOptions::configurationName(*option), QString::fromLatin1(row.configuration));
    }
    // The numbers just outside 0 to 8 give no option at all, unlike 0, 1 and 7, which give one
    // with empty names.
    EXPECT_FALSE(TargetPlaformOptions::fromRawValue(9));
    EXPECT_FALSE(TargetPlaformOptions::fromRawValue(-1));
}

// The configurations list ships an entry for every deployment a title names.
TEST(TargetPlaformOptions, EveryDeploymentIsAnEntryOfTheShippedList) {
    QFile file(QStringLiteral(KQ_SOURCE_RESOURCES "/trov-resources.bundle/Configurations.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // A file that is not valid JSON ends up as an empty object here, so the test then fails on the
    // first named deployment instead of passing unnoticed.
    const QJsonObject entries = QJsonDocument::fromJson(file.readAll()).object().value("Configurations").toObject();
    for (TargetPlaformOption option : TargetPlaformOptions::all()) {
        const QString name = TargetPlaformOptions::configurationName(option);
        // Options without a deployment have an empty name and no entry to look for.
        if (!name.isEmpty()) {
            EXPECT_TRUE(entries.contains(name)) << qPrintable(name);
        }
    }
}

class TargetPlatformTest : public test::SettingsFixture {
protected:
    // Takes any QVariant, so a test can store what the picker itself never offers, such as -4 or a
    // text.
    static void store(const QVariant& value) { UserDefaults::standard().setObject(rawValue(UserDefaultKey::targetPlatform), value); }
    // The fallback of -100 is not a raw value, so an empty store cannot be confused with a
    // deployment.
    static qint64 stored() { return UserDefaults::standard().integer(rawValue(UserDefaultKey::targetPlatform), -100); }

    // The picker shown from a button of a plain screen; what it reports goes to `reported`.
    TargetPlatformOptionsViewController* openPicker() {
        auto* opener = new test::PageScreen;
        auto* anchor = new QPushButton(QStringLiteral("Staging"), opener);
        anchor->setGeometry(500, 100, 150, 32);
        show(opener, {800, 600});
        TargetPlatformOptionsViewController* picker = TargetPlatformOptionsViewController::createWithAnchorLocation(anchor);
        if (!picker) return nullptr;
        picker->showBy(opener, [this](const QString& option) { reported.append(option); });
        settle();
        return picker;
    }
    // `row` is the position in the picker, not the raw value: row 1 is RC, whose raw value is 8.
    void pick(TargetPlatformOptionsViewController& picker, int row) {
        clickOn(picker.tableView()->cellForRowAtIndexPath({0, row}));
    }

    QStringList reported;
};

TEST_F(TargetPlatformTest, AStoredNumberWithoutADeploymentReadsAsStaging) {
    struct Case {
        std::optional<QVariant> stored;
        const char* title;
        const char* configuration;
    };
    // Different roads lead to Staging: nothing stored, the options without a deployment (0, 1, 7),
    // numbers without an option (9, -4), and a text. The text "RC" is not looked up as a title, so
    // it does not select number 8.
    const Case cases[] = {
        {std::nullopt, "Staging", "QCentral-Staging"}, {0, "Staging", "QCentral-Staging"},
        {1, "Staging", "QCentral-Staging"},            {7, "Staging", "QCentral-Staging"},
        {9, "Staging", "QCentral-Staging"},            {-4, "Staging", "QCentral-Staging"},
        {8, "RC", "QCentral-RC"},                      {2, "Prod", "Production"},
        {6, "Local", "QCentral-Local"},                {QStringLiteral("RC"), "Staging", "QCentral-Staging"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored->toString().toStdString() : "nothing");
        // The case without a value stores nothing, so it depends on this line to find the key
        // empty.
        UserDefaults::standard().remove(rawValue(UserDefaultKey::targetPlatform));
        if (c.stored) store(*c.stored);
        EXPECT_EQ(TargetPlatformHelper::currentTargetPlatformTitle(), QString::fromLatin1(c.title));
        EXPECT_EQ(TargetPlatformHelper::currentTargetPlatformConfig(), QString::fromLatin1(c.configuration));
    }
}

TEST_F(TargetPlatformTest, ThePickerOffersTheDeploymentsInItsOrder) {
    TargetPlatformOptionsViewController* picker = openPicker();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->preferredContentSize(), QSize(200, 350));
    QStringList rows;
    for (int row = 0; row < picker->tableView()->numberOfRowsInSection(0); ++row)
        rows.append(defaultCellText(*picker->tableView()->cellForRowAtIndexPath({0, row})));
    // As raw values these rows are 3, 8, 2, 4, 5, 6. The options 0, 1 and 7 get no row.
    EXPECT_EQ(rows, (QStringList{"Staging", "RC", "Prod", "Dev1", "Dev2", "Local"}));
}

TEST_F(TargetPlatformTest, ChoosingAnotherDeploymentStoresItAndLeavesTheNoUserDataMode) {
    UserDefaultHelper::setBool(true, UserDefaultKey::enableNoUserDataMode);
    UserDefaultHelper::setBool(true, UserDefaultKey::disableCommunityActivitiesTabInNoDataMode);
    TargetPlatformOptionsViewController* picker = openPicker();
    ASSERT_NE(picker, nullptr);
    pick(*picker, 2);  // Prod
    // Prod is both row 2 and raw value 2, so this check alone would not notice a picker that
    // stored the row number; the Staging test, with row 0 and raw value 3, would.
    EXPECT_EQ(stored(), 2);
    EXPECT_FALSE(UserDefaultHelper::boolValue(UserDefaultKey::enableNoUserDataMode));
    EXPECT_FALSE(UserDefaultHelper::boolValue(UserDefaultKey::disableCommunityActivitiesTabInNoDataMode));
    // Leaving the mode writes false and keeps the entry; it does not remove the key.
    EXPECT_TRUE(UserDefaults::standard().contains(rawValue(UserDefaultKey::enableNoUserDataMode)));
    EXPECT_EQ(reported, QStringList{"Prod"});
    EXPECT_EQ(window->rootViewController()->presentedViewController(), nullptr) << "the popover closed";
}

TEST_F(TargetPlatformTest, ChoosingTheStoredDeploymentChangesNothing) {
    store(8);
    UserDefaultHelper::setBool(true, UserDefaultKey::enableNoUserDataMode);
    TargetPlatformOptionsViewController* picker = openPicker();
    ASSERT_NE(picker, nullptr);
    pick(*picker, 1);  // RC
    EXPECT_EQ(stored(), 8);
    // Choosing another deployment clears this flag, so its survival shows that the whole change
    // was skipped, not just the write of the number.
    EXPECT_TRUE(UserDefaultHelper::boolValue(UserDefaultKey::enableNoUserDataMode)) << "left alone";
    EXPECT_EQ(reported, QStringList{""});
    EXPECT_EQ(window->rootViewController()->presentedViewController(), nullptr);
}

// Staging is what an empty store reads as, but the store holds no choice yet.
TEST_F(TargetPlatformTest, ChoosingStagingWithNothingStoredIsAChange) {
    TargetPlatformOptionsViewController* picker = openPicker();
    ASSERT_NE(picker, nullptr);
    pick(*picker, 0);
    // The choice is compared with what is stored, not with what the helper reads. Compared with
    // the helper's Staging it would count as no change: stored() would still be -100 and the
    // callback would get an empty string.
    EXPECT_EQ(stored(), 3);
    EXPECT_EQ(reported, QStringList{"Staging"});
}

}  // namespace
}  // namespace kuldar
