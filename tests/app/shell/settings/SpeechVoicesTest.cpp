/*
 * Checks the list of speech voices and the picker that shows it. The plain tests build a
 * SpeechVoiceList from made-up voices and compare its sections, titles and row labels as text. The
 * fixture tests open the picker as a popover from a button, choose a row and look at what follows:
 * the keys written to the user defaults, the option handed to the callback, and whether the
 * popover is still presented. The fake voices must be in place before openPicker(), which also
 * empties the log of writes, so that the log holds only what happens afterwards.
 */
#include "tests/app/shell/settings/SettingsFixture.h"
#include "tests/support/Screenshot.h"

#include "app/foundation/core/SpeechVoiceHelper.h"
#include "app/foundation/core/UserDefaultHelper.h"
#include "app/ui/screens/OptionsPopover.h"
#include "app/shell/settings/SpeechVoiceList.h"
#include "app/shell/settings/SpeechVoicesViewController.h"
#include "app/ui/kit/cells/TableView.h"
#include "app/ui/kit/cells/TableViewCell.h"

#include <QLabel>
#include <QPushButton>

namespace kuldar {
namespace {

using test::FakeVoices;

// Flattens the list to one string for each section, such as "en-AU: Karen,Lee", so that a single
// comparison covers the order of the sections as well as the order of the voices in them.
QStringList namesIn(const SpeechVoiceList& list) {
    QStringList sections;
    for (const QString& tag : list.keys()) {
        QStringList names;
        for (const SpeechVoice& voice : list.voicesFor(tag)) names.append(voice.name);
        sections.append(tag + QStringLiteral(": ") + names.join(QLatin1Char(',')));
    }
    return sections;
}

TEST(SpeechVoiceList, OffersTheActivitiesLanguagesWithoutThePoorFamilies) {
    // The identifiers are split at colons as well as dots: Eddy goes because of the last part of
    // "speechd:de_DE:eloquence". Letter case counts, so Sam stays although his identifier has the
    // part "Synthesis". Lee comes after the en-US voices here but still joins Karen's section, and
    // the sections keep the order in which their first remaining voice appears.
    const SpeechVoiceList list({
        FakeVoices::voice("Karen", "en_AU"),
        FakeVoices::voice("Rocko", "en_US", "com.example.eloquence.en-US.Rocko"),
        FakeVoices::voice("Fred", "en_US", "com.example.speech.synthesis.voice.Fred"),
        FakeVoices::voice("Eddy", "de_DE", "speechd:de_DE:eloquence"),
        FakeVoices::voice("Shelley", "en_US", "com.example.eloquencevoice.Shelley"),
        FakeVoices::voice("Sam", "en_US", "com.example.Synthesis.Sam"),
        FakeVoices::voice("Rishi", "en_IN"),
        FakeVoices::voice("Luciana", "pt_BR"),
        FakeVoices::voice("Milena", "ru_RU"),
        FakeVoices::voice("kal", "en_US"),
        FakeVoices::voice("Lee", "en_AU"),
        FakeVoices::voice("Satu", "fi_FI"),
        FakeVoices::voice("Nora", "nb_NO"),
    });
    EXPECT_EQ(namesIn(list), (QStringList{"en-AU: Karen,Lee", "en-US: Shelley,Sam,kal", "en-IN: Rishi", "fi-FI: Satu",
                                          "nb-NO: Nora"}))
        << "a whole part \"eloquence\" or \"synthesis\" goes, whatever the language; a part merely containing it stays";
    // Luciana has an ordinary identifier and is left out for her language alone. Voices are given
    // with an underscore, "pt_BR", while the list is asked with a hyphen; a tag without a section
    // yields an empty list.
    EXPECT_TRUE(list.voicesFor("pt-BR").isEmpty());
}

TEST(SpeechVoiceList, SectionTitlesNameTheLanguageAndRegion) {
    // Only the first two non-empty parts of a tag count: "de-AT-1996" drops the 1996, and
    // "-en--GB-" comes down to en and GB. Codes without a known name appear as they are, as in "xx
    // (YY)", and a tag without any part, such as "--", gives an empty title instead of empty
    // brackets.
    const std::pair<const char*, const char*> cases[] = {
        {"en-AU", "English (Australia)"}, {"en", "English"},        {"de-AT-1996", "German (Austria)"},
        {"xx-YY", "xx (YY)"},             {"-en--GB-", "English (United Kingdom)"}, {"", ""}, {"--", ""},
    };
    for (const auto& [tag, title] : cases) EXPECT_EQ(SpeechVoiceList::sectionTitle(tag), QString::fromLatin1(title)) << tag;
}

TEST(SpeechVoiceList, RowsNameTheVoiceAndItsQuality) {
    EXPECT_EQ(SpeechVoiceList::rowLabel(FakeVoices::voice("Ava", "en_US", "com.example.voice.enhanced.Ava")), "Ava (Enhanced)");
    EXPECT_EQ(SpeechVoiceList::rowLabel(FakeVoices::voice("Zoe", "en_US", "com.example.voice.premium.Zoe")), "Zoe (Premium)");
    // With both words in the identifier, "enhanced" wins even though "premium" stands before it,
    // and the label carries one quality, not two.
    EXPECT_EQ(SpeechVoiceList::rowLabel(FakeVoices::voice("Evan", "en_US", "com.example.premium.enhanced.Evan")),
              "Evan (Enhanced)");
    EXPECT_EQ(SpeechVoiceList::rowLabel(FakeVoices::voice("kal", "en_US")), "kal");
    EXPECT_EQ(SpeechVoiceList::rowLabel(FakeVoices::voice("Max", "en_US", "com.example.Enhanced.Max")), "Max")
        << "the quality words are matched exactly";
}

class SpeechVoicesTest : public test::SettingsFixture {
protected:
    void SetUp() override {
        SettingsFixture::SetUp();
        // The order matters to the tests that click: section 0 is en-AU, section 1 holds Ava in
        // row 0 and kal in row 1, then come de-DE and en-IN. Milena is there to be left out, so
        // her language gets no section.
        voices = FakeVoices({FakeVoices::voice("Karen", "en_AU"),
                             FakeVoices::voice("Ava", "en_US", "com.example.voice.enhanced.Ava"),
                             FakeVoices::voice("kal", "en_US"), FakeVoices::voice("Anna", "de_DE"),
                             FakeVoices::voice("Milena", "ru_RU"), FakeVoices::voice("Rishi", "en_IN")});
        // The context object ties the connection to the fixture: destroying it disconnects the
        // lambda, which would otherwise keep using `this` after the test has ended.
        QObject::connect(&UserDefaults::standard(), &UserDefaults::changed, &writesContext,
                         [this](const QString& key) { writes.append(key); });
    }

    SpeechVoicesViewController* openPicker(InterfaceStyle style = InterfaceStyle::Light) {
        auto* opener = new test::PageScreen;
        auto* anchor = new QPushButton(QStringLiteral("Voice"), opener);
        anchor->setGeometry(500, 60, 150, 32);
        show(opener, {800, 620}, style);
        SpeechVoicesViewController* picker = SpeechVoicesViewController::createWithAnchorLocation(anchor);
        // Null is passed on to the caller, so each test asserts the pointer before using it.
        if (!picker) return nullptr;
        picker->showBy(opener, [this](const QString& option) { reported.append(option); });
        settle();
        // Drops the keys that a test stored as its starting state, so that they are not taken for
        // writes of the pick.
        writes.clear();
        return picker;
    }
    // Section by section, its title then its rows.
    static QStringList shown(SpeechVoicesViewController& picker) {
        QStringList lines;
        TableView& table = *picker.tableView();
        for (int section = 0; section < table.numberOfSections(); ++section) {
            lines.append(QStringLiteral("# ") + picker.titleForHeaderInSection(section));
            for (int row = 0; row < table.numberOfRowsInSection(section); ++row)
                lines.append(defaultCellText(*table.cellForRowAtIndexPath({section, row})));
        }
        return lines;
    }

    QObject writesContext;
    QStringList writes;
    QStringList reported;
};

TEST_F(SpeechVoicesTest, ThePickerListsTheVoicesBySectionAndSpeaksNothing) {
    SpeechVoicesViewController* picker = openPicker();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->preferredContentSize(), QSize(200, 500));
    EXPECT_EQ(shown(*picker), (QStringList{"# English (Australia)", "Karen", "# English (United States)", "Ava (Enhanced)",
                                           "kal", "# German (Germany)", "Anna", "# English (India)", "Rishi"}));
    // shown() asks the controller for its titles, which says nothing about what is drawn. A
    // visible label inside the table shows that the header really appears.
    const auto headers = picker->tableView()->findChildren<QLabel*>();
    EXPECT_TRUE(std::any_of(headers.cbegin(), headers.cend(), [](const QLabel* label) {
        return label->isVisible() && label->text() == QStringLiteral("German (Germany)");
    }));
    test::screenshot(*window, QStringLiteral("speech-voices-popover"));
}

TEST_F(SpeechVoicesTest, PickingAnotherVoiceStoresItsIdentifierThenItsName) {
    // With kal stored, choosing Ava is a real change. The log keeps its order, so writing the name
    // before the identifier would fail the comparison below.
    UserDefaultHelper::setString(QStringLiteral("flite:en_US:kal"), UserDefaultKey::speechVoiceID);
    UserDefaultHelper::setString(QStringLiteral("kal"), UserDefaultKey::speechVoiceName);
    SpeechVoicesViewController* picker = openPicker();
    ASSERT_NE(picker, nullptr);
    clickOn(picker->tableView()->cellForRowAtIndexPath({1, 0}));  // Ava (Enhanced)
    EXPECT_EQ(writes, (QStringList{"KeySpeechVoiceIdentifier", "KeySpeechVoiceName"}));
    EXPECT_EQ(SpeechVoiceHelper::currentSpeechVoiceIdentifier(), "com.example.voice.enhanced.Ava");
    EXPECT_EQ(SpeechVoiceHelper::currentSpeechVoiceName(), "Ava") << "the quality belongs to the picker's row only";
    EXPECT_EQ(reported, QStringList{"Ava"});
    EXPECT_EQ(window->rootViewController()->presentedViewController(), nullptr);
}

TEST_F(SpeechVoicesTest, PickingTheStoredVoiceWritesNothing) {
    UserDefaultHelper::setString(QStringLiteral("flite:en_US:kal"), UserDefaultKey::speechVoiceID);
    UserDefaultHelper::setString(QStringLiteral("kal"), UserDefaultKey::speechVoiceName);
    SpeechVoicesViewController* picker = openPicker();
    ASSERT_NE(picker, nullptr);
    clickOn(picker->tableView()->cellForRowAtIndexPath({1, 1}));  // kal
    EXPECT_TRUE(writes.isEmpty()) << writes.join(", ").toStdString();
    // One empty string, not an empty list: the callback still runs once, but names no new voice.
    EXPECT_EQ(reported, QStringList{""});
    EXPECT_EQ(window->rootViewController()->presentedViewController(), nullptr);
}

TEST_F(SpeechVoicesTest, WithoutVoicesThePickerIsEmpty) {
    // Replaces the voices from SetUp(), which works because the picker has not been created yet.
    voices = FakeVoices();
    SpeechVoicesViewController* picker = openPicker(InterfaceStyle::Dark);
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->tableView()->numberOfSections(), 0);
    // There is no cell to click, so the selection is handed to the picker directly, with a section
    // and row that do not exist.
    picker->didSelectRowAtIndexPath(*picker->tableView(), {0, 0});
    settle();
    EXPECT_EQ(window->rootViewController()->presentedViewController(), picker) << "a row the list lacks does nothing";
    EXPECT_TRUE(writes.isEmpty());
}

}  // namespace
}  // namespace kuldar
