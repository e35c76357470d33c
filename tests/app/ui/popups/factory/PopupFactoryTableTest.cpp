/*
 * Checks the factory's popups against one table of expectations. rows() pairs a closure that makes
 * a popup with the configuration and the button effects it should have; one test compares the
 * recorded configuration, another presses each button on a popup of its own and compares the
 * effect log. The log and the last recorded configuration are shared state, so make() resets the
 * recording before it builds and the press test clears the log before it presses. A new popup
 * needs a row here, and both loops then cover it.
 */
#include "tests/app/ui/popups/factory/FactoryFixture.h"

#include "app/content/records/MessageModel.h"
#include "app/ui/kit/bars/NavSectionLoginType.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/popups/factory/PopupFactory.h"

#include <QTextDocument>

using namespace kuldar;
using test::effects;
using Form = test::RecordedConfiguration::Form;

namespace {

// What pressing a button does, in the order of its effects; `block` is the marker of the caller
// block it runs and `link` the address it opens (empty: none).
enum class Kind { Dismiss, RunThenDismiss, DismissThenRun, Run, Open, OpenThenDismiss };

// Expectation for one button. The defaults let a row name just what differs: {"OK", Kind::Dismiss}
// is a button in the usual colour that runs no block, opens nothing and closes the popup.
struct ButtonRow {
    QString title;
    Kind kind;
    // Has to differ from the word "dismiss" and from the "open " entries, because blocks,
    // dismissals and opened links all end up as plain strings in the same log.
    QString block = {};
    QString link = {};
    // Selects the red fill in the comparison instead of the light blue one; it has no influence on
    // the expected effects.
    bool destructive = false;
    // The button has no address to open and says so in a popup of its own.
    bool saysNoAddress = false;

    // Turns the row into the exact log one press should leave. An empty block or link drops its
    // own entry and keeps the rest: RunThenDismiss with block "go" gives {"go", "dismiss"},
    // without a block just {"dismiss"}. In the tests a plain effects() is the fixture's log, while
    // this member is the expectation it is compared with.
    QStringList effects() const {
        const QString opened = QStringLiteral("open ") + link;
        switch (kind) {
        case Kind::Dismiss: return {"dismiss"};
        case Kind::RunThenDismiss: return block.isEmpty() ? QStringList{"dismiss"} : QStringList{block, "dismiss"};
        case Kind::DismissThenRun: return block.isEmpty() ? QStringList{"dismiss"} : QStringList{"dismiss", block};
        // With no block the list is empty, which also says that the popup stays up: the press test
        // reads "closes the popup" from the presence of "dismiss" in this list.
        case Kind::Run: return block.isEmpty() ? QStringList{} : QStringList{block};
        case Kind::Open: return link.isEmpty() ? QStringList{} : QStringList{opened};
        // The link comes before the dismissal. For the link education + "/family" the list is the
        // "open" entry for that page, then "dismiss"; without a link the popup still closes.
        case Kind::OpenThenDismiss: return link.isEmpty() ? QStringList{"dismiss"} : QStringList{opened, "dismiss"};
        }
        return {};
    }
};

// One popup of the table. Rows are written as positional initialisers, so the order of the fields
// matters: a new field belongs at the end with a default, or every row has to change.
struct Row {
    const char* name;
    // A closure instead of a ready popup, because the popup has to be made inside the running
    // test, after the recording was reset, and once more for each further button that is pressed.
    std::function<PopupViewControllerAnimation*()> make;
    Form form;
    QString title;
    QString detail;
    // No value means that the factory is expected to pass no alignment at all, which is different
    // from passing left. The configuration test compares the optional itself and looks at the text
    // document only when a value is there.
    std::optional<Qt::Alignment> alignment;
    QString animation;
    bool loop;
    QList<ButtonRow> buttons;
    // Text and address of the link are checked apart. The row "message without link" expects the
    // text "Learn More" together with an empty address, so the text alone doesn't prove that there
    // is a link.
    QString linkText = {};
    QString link = {};
};

// The expected hosts, written out here instead of being read from the configuration, so that a
// wrong host in the popup can't also turn up in the expectation.
const QString support = QStringLiteral("https://support.kuldar.invalid");
const QString education = QStringLiteral("https://edu.kuldar.invalid");
// Built from support, which therefore has to be defined above it: constants at namespace scope in
// one file are initialised from top to bottom.
const QString deletionArticle = support + "/article/56haa9hn6s-kuldar-quev-account-deletion";
const QString noUserDataTitle = QStringLiteral("\"No User Data\" Mode");

// Lets the closures in rows(), which stand outside the fixture class, make recording blocks. The
// marker is the string that the log holds once the block has run.
ButtonInfo::Action block(const QString& marker) { return test::FactoryFixture::block(marker); }

// Makes the model for the two announcement rows, with or without a link. Those rows dereference
// the returned pointer within the call and keep no copy of it, so this file's hold on the model
// ends when messagePopupWith has returned, before anything is checked.
std::shared_ptr<MessageModel> announcement(const std::optional<QUrl>& url) {
    auto message = std::make_shared<MessageModel>();
    message->setTitle(QStringLiteral("New sensors"));
    message->setBody(QStringLiteral("Record the colour sensor in programs."));
    message->setUrl(url);
    return message;
}

// Every animation popup of the factory, as made with recording caller blocks.
QList<Row> rows() {
    // The long texts are compared character by character with the recorded detail, so a change in
    // the popup's wording has to be made here as well.
    const QString existingUserText =
        "A user with this name and initial is already part of this class. If that's you, go back and choose your name "
        "from the class list. If you share the same name and initial with someone else in your class, you can choose "
        "to create a new user. Ask your teacher for help if you are unsure of what to do.";
    // The blank lines between the paragraphs belong to the comparison too. Adjacent literals are
    // joined without a separator, so each piece carries its own trailing space.
    const QString instruction =
        "\"No User Data\" mode will disable the ability to create or sign in with accounts and will set the application "
        "in an accountless state. This mode ensures that no user data is shared from this device or stored on "
        "servers.\n\nProgramming and activity data will be stored locally on this device instead of on the Kuldar "
        "platform. If you enable \"No User Data\" mode, you will be unable to create accounts or use account dependent "
        "features unless you manually delete and reinstall the app.\n\nConsider using this mode if your school has "
        "restrictive rules regarding accounts or the transfer of user data.\n\nPlease review additional information at "
        "the \"Learn More\" link below before you proceed with \"No User Data\" Mode.";
    // Shared by the three expired-session rows, which differ in the blocks passed: with both, the
    // button runs "action"; with the cancel block alone it runs "cancel"; with none it just
    // dismisses. In the first two the dismissal is logged before the block.
    const QString expired =
        "Authentication for your session has expired. Please sign back into your account to sync your data and use "
        "account services. Without signing back in, your data will not syncronize and some features will not work.";
    // In this table the rows of the form WithoutAnimation name an alignment, and those
    // WithAnimation leave it empty.
    const Qt::Alignment left = Qt::AlignLeft;
    const Qt::Alignment centred = Qt::AlignHCenter;
    // Some rows exist for the branch they take. The profile actions get the sign-in channel as a
    // number: 0, 2 and the unknown 42 give Cancel and an OK that runs the caller's block and
    // leaves the popup up, while 3 gives a single OK that dismisses, so its block "ok" is passed
    // but must not run. The deletion popup is made with a web link, with none and with a file
    // link; only the first is expected to open something. The optional firmware row without a
    // block expects its OK to do no more than dismiss.
    return {
        {"generic", [] { return PopupFactory::genericPopupWithTitle("T", "D", "Sure", block("A")); },
         Form::WithAnimation, "T", "D", {}, {}, false, {{"Sure", Kind::RunThenDismiss, "A"}}},
        {"generic without block", [] { return PopupFactory::genericPopupWithTitle({}, {}, "Close it"); },
         Form::WithAnimation, {}, {}, {}, {}, false, {{"Close it", Kind::Dismiss}}},
        {"battery", [] { return PopupFactory::batteryCriticalPopup(); }, Form::WithAnimation, "Low Battery",
         "Your robot has been disconnected because its battery is critically low. Charge your robot before attempting "
         "to connect again.",
         {}, "animation_connection_failed", false, {{"Close", Kind::Dismiss}}, "Need Help?",
         support + "/article/rj0woa4aa2-connection"},
        {"message", [] { return PopupFactory::messagePopupWith(*announcement(QUrl("https://news.example.org/1"))); },
         Form::WithAnimation, "New sensors", "Record the colour sensor in programs.", {}, "animation_message", false,
         {{"Got It!", Kind::Dismiss}}, "Learn More", "https://news.example.org/1"},
        {"message without link", [] { return PopupFactory::messagePopupWith(*announcement(std::nullopt)); },
         Form::WithAnimation, "New sensors", "Record the colour sensor in programs.", {}, "animation_message", false,
         {{"Got It!", Kind::Dismiss}}, "Learn More", {}},
        {"existing user",
         [] { return PopupFactory::rurorivadExistingUserPopupWithUserName("Ada L.", block("create")); },
         Form::WithAnimation, "Error", existingUserText, {}, {}, false,
         {{"Go Back", Kind::Dismiss}, {"Create a New User", Kind::RunThenDismiss, "create"}}},
        {"archived class", [] { return PopupFactory::rurorivadArchivedClassPopup(); }, Form::WithAnimation, {},
         "This class has been archived by your teacher. Check with your teacher to see if this class is supposed to be "
         "archived.",
         {}, {}, false, {{"OK", Kind::Dismiss}}},
        {"leave class", [] { return PopupFactory::rurorivadLeavePopupWithGoBlock(block("go")); }, Form::WithAnimation,
         "Leave Your Class", "Would you like to leave your class and return to the landing page?", {}, {}, false,
         {{"Cancel", Kind::Dismiss}, {"Go!", Kind::RunThenDismiss, "go"}}},
        {"sign-in help", [] { return PopupFactory::onboardingHelpPopupWithTitle("Help", "Ask"); }, Form::WithAnimation,
         "Help", "Ask", {}, {}, false, {{"OK", Kind::Dismiss}}, "Learn More",
         support + "/article/kd6n4g9hkt-kuldar-quev-account-setup"},
        {"profile actions, password",
         [] { return PopupFactory::profileActionsPopupWithTitle("Delete Account", "Sure?", 0, block("ok")); },
         Form::WithoutAnimation, "Delete Account", "Sure?", left, {}, false,
         {{"Cancel", Kind::Dismiss}, {"OK", Kind::Run, "ok"}}, "Learn More", deletionArticle},
        {"profile actions, Apple, no action",
         [] { return PopupFactory::profileActionsPopupWithTitle("Delete Account", "Sure?", 2); },
         Form::WithoutAnimation, "Delete Account", "Sure?", left, {}, false,
         {{"Cancel", Kind::Dismiss}, {"OK", Kind::Run}}, "Learn More", deletionArticle},
        {"profile actions, Clever",
         [] { return PopupFactory::profileActionsPopupWithTitle("Delete Account", "Not here", 3, block("ok")); },
         Form::WithoutAnimation, "Delete Account", "Not here", left, {}, false, {{"OK", Kind::Dismiss}}, "Learn More",
         deletionArticle},
        {"profile actions, unknown channel",
         [] { return PopupFactory::profileActionsPopupWithTitle("Delete Account", "Sure?", 42, block("ok")); },
         Form::WithoutAnimation, "Delete Account", "Sure?", left, {}, false,
         {{"Cancel", Kind::Dismiss}, {"OK", Kind::Run, "ok"}}, "Learn More", deletionArticle},
        {"delete profile",
         [] { return PopupFactory::deleteProfilePopupWithTitle("Delete", "Go on", QUrl("https://edu.example.org/me")); },
         Form::WithAnimation, "Delete", "Go on", {}, {}, false,
         {{"Cancel", Kind::Dismiss}, {"OK", Kind::Open, {}, "https://edu.example.org/me"}}, "Learn More",
         deletionArticle},
        {"delete profile without link", [] { return PopupFactory::deleteProfilePopupWithTitle("Delete", "Go on"); },
         Form::WithAnimation, "Delete", "Go on", {}, {}, false,
         {{"Cancel", Kind::Dismiss}, {"OK", Kind::Open, {}, {}, false, true}}, "Learn More", deletionArticle},
        {"delete profile with a file link",
         [] { return PopupFactory::deleteProfilePopupWithTitle("Delete", "Go on", QUrl("file:///etc/passwd")); },
         Form::WithAnimation, "Delete", "Go on", {}, {}, false, {{"Cancel", Kind::Dismiss}, {"OK", Kind::Open}},
         "Learn More", deletionArticle},
        {"web site, older service",
         [] { return PopupFactory::websiteRedirectPopup("Classes", "On the web", NavSectionLoginType::Teacher); },
         Form::WithAnimation, "Classes", "On the web", {}, {}, false,
         {{"Cancel", Kind::Dismiss}, {"Go!", Kind::OpenThenDismiss, {}, education + "/family"}}, "Learn More",
         education + "/about"},
        {"final confirmation", [] { return PopupFactory::finalConfirmationPopupWithTitle("Gone", "For good", block("delete")); },
         Form::WithoutAnimation, "Gone", "For good", left, {}, false,
         {{"Cancel", Kind::Dismiss}, {"Delete", Kind::Run, "delete", {}, true}}},
        {"update confirmation",
         [] { return PopupFactory::updateConfirmationPopupWithTitle("Update", "Now", block("update")); },
         Form::WithoutAnimation, "Update", "Now", left, {}, false,
         {{"Cancel", Kind::Dismiss}, {"Update Firmware", Kind::Run, "update", {}, true}}},
        {"shared final confirmation",
         [] { return PopupFactory::finalConfirmationPopupWithTitle("T", "D", Qt::AlignRight, "Wipe", {}); },
         Form::WithoutAnimation, "T", "D", Qt::AlignRight, {}, false,
         {{"Cancel", Kind::Dismiss}, {"Wipe", Kind::Run, {}, {}, true}}},
        {"optional firmware update",
         [] { return PopupFactory::optionalFirmwareUpdatePopupWithTitle("New firmware", "Update?", block("ok")); },
         Form::WithoutAnimation, "New firmware", "Update?", left, {}, false,
         {{"Cancel", Kind::Dismiss}, {"OK", Kind::DismissThenRun, "ok"}}, "Learn More",
         support + "/article/ko7rh536qa-kuldar-quev-firmware-updates"},
        {"optional firmware update, no action",
         [] { return PopupFactory::optionalFirmwareUpdatePopupWithTitle("New firmware", {}); }, Form::WithoutAnimation,
         "New firmware", {}, left, {}, false, {{"Cancel", Kind::Dismiss}, {"OK", Kind::Dismiss}}, "Learn More",
         support + "/article/ko7rh536qa-kuldar-quev-firmware-updates"},
        {"volume", [] { return PopupFactory::warningAudioVolumePopup(); }, Form::WithoutAnimation, "Turn Up The Volume",
         "Your device volume is low or off. Please adjust your volume to hear this feature.", centred, {}, false,
         {{"OK", Kind::Dismiss}}},
        {"managed feature", [] { return PopupFactory::managedFeatureWarningPopup(); }, Form::WithoutAnimation,
         "This Feature is Managed",
         "Your administrator is controlling this feature with a custom management configuration.\n\nPlease contact your "
         "administrator for assistance if you believe that this configuration setting is incorrect.",
         left, {}, false, {{"OK", Kind::Dismiss}}},
        {"no-data instruction", [] { return PopupFactory::noDataModeInstructionPopupWithOkAction(block("ok")); },
         Form::WithAnimation, noUserDataTitle, instruction, {}, {}, false,
         {{"Cancel", Kind::Dismiss}, {"Continue", Kind::DismissThenRun, "ok"}}, "Learn More",
         support + "/en-US/262954-fa276d30889f49bf9f41b52009188cbd"},
        {"no-data final", [] { return PopupFactory::noDataFinalConfirmationPopup(block("enable")); },
         Form::WithoutAnimation, noUserDataTitle,
         "Are you SURE you want to proceed with enabling \"No User Data\" mode? If you need to use account dependent "
         "features, you will need to manually delete and reinstall the app.",
         centred, {}, false, {{"Cancel", Kind::Dismiss}, {"ENABLE", Kind::Run, "enable", {}, true}}},
        {"expired session, both blocks",
         [] { return PopupFactory::expiredAuthentication("Sign In", block("action"), block("cancel")); },
         Form::WithoutAnimation, "Your Session Has Expired", expired, centred, {}, false,
         {{"Sign In", Kind::DismissThenRun, "action"}}},
        {"expired session, cancel only",
         [] { return PopupFactory::expiredAuthentication("Later", {}, block("cancel")); }, Form::WithoutAnimation,
         "Your Session Has Expired", expired, centred, {}, false, {{"Later", Kind::DismissThenRun, "cancel"}}},
        {"expired session, no block", [] { return PopupFactory::expiredAuthentication("Close"); },
         Form::WithoutAnimation, "Your Session Has Expired", expired, centred, {}, false, {{"Close", Kind::Dismiss}}},
        {"tour offer", [] { return PopupFactory::letsGetStartedPopupWithCancelAction(block("cancel"), block("ok")); },
         Form::WithoutAnimation, "Let's Get Started!", "Want to take a quick interactive tour of the Block Canvas?",
         centred, {}, false,
         {{"No, Thanks", Kind::DismissThenRun, "cancel"}, {"OK", Kind::DismissThenRun, "ok"}}},
        {"quiz result", [] { return PopupFactory::yourResultAnswerPopupWith("3 of 4", block("ok")); },
         Form::WithoutAnimation, "Your Result", "3 of 4", centred, {}, false, {{"OK", Kind::RunThenDismiss, "ok"}}},
        {"legal acceptance", [] { return PopupFactory::legalAcceptancePopup(); }, Form::WithAnimation, "Welcome!",
         "Before you learn to code with Kuldar Quev, please review our Terms of Use and Privacy Policies.", {},
         "animation_legal", true, {{"Agree & Submit", Kind::Dismiss}}},
        {"password check", [] { return PopupFactory::profileVerifyPopupWithTitle("Verify", "Your password", block("ok")); },
         Form::WithAnimation, "Verify", "Your password", {}, {}, false, {{"Cancel", Kind::Dismiss}, {"OK", Kind::Run, "ok"}}},
        {"no-data preferences", [] { return PopupFactory::noDataPreferencePopupWithOkAction(block("ok")); },
         Form::WithAnimation, noUserDataTitle, {}, {}, {}, false, {{"Cancel", Kind::Dismiss}, {"Continue", Kind::Run, "ok"}}},
    };
}

class PopupFactoryTableTest : public test::FactoryFixture {
protected:
    // Builds the popup of a row with a fresh recording. The reset comes first so that the call
    // count afterwards belongs to this popup alone; without it the expected count of 1 would hold
    // for the first row at best. The popup joins the fixture's list, and a null result is handed
    // back for the caller to report.
    PopupViewControllerAnimation* make(const Row& row) {
        test::RecordedConfiguration::reset();
        PopupViewControllerAnimation* popup = row.make();
        if (popup) popups.append(popup);
        return popup;
    }
};

// Looks at each popup without showing it and without pressing anything. A failed ASSERT ends the
// whole test, so the rows after it go unchecked; the trace names the row it stopped at.
TEST_F(PopupFactoryTableTest, EveryPopupIsConfiguredOnceAsItsTableSays) {
    for (const Row& row : rows()) {
        SCOPED_TRACE(row.name);
        PopupViewControllerAnimation* popup = make(row);
        ASSERT_TRUE(popup);
        EXPECT_FALSE(popup->isVisible()) << "returned unshown";
        // A reference is enough here, since nothing configures another popup before the next turn
        // of the loop.
        const test::RecordedConfiguration& configured = test::RecordedConfiguration::last();
        EXPECT_EQ(configured.calls, 1);
        EXPECT_EQ(configured.form, row.form);
        EXPECT_EQ(configured.title, row.title);
        EXPECT_EQ(configured.detail, row.detail);
        EXPECT_EQ(configured.alignment, row.alignment);
        // Checks that the alignment reached the text document as well as the recorded call. Rows
        // without one skip this, as they have no value to compare with.
        if (row.alignment) {
            EXPECT_EQ(popup->animationDetailTextView()->document()->defaultTextOption().alignment(), *row.alignment);
        }
        EXPECT_EQ(configured.animationName, row.animation);
        EXPECT_EQ(configured.loop, row.loop);
        EXPECT_FALSE(configured.startImmediately);
        EXPECT_FALSE(configured.completion || configured.dismiss);
        EXPECT_EQ(configured.urlString, row.linkText);
        EXPECT_EQ(configured.url, QUrl(row.link));
        // Fatal on purpose: the loop below indexes both lists by the row's count, and a popup with
        // fewer buttons would be read past its end.
        ASSERT_EQ(popup->buttons().size(), row.buttons.size());
        for (int i = 0; i < row.buttons.size(); ++i) {
            const ButtonInfo& button = *popup->buttons().at(i);
            EXPECT_EQ(button.title(), row.buttons.at(i).title) << i;
            EXPECT_EQ(button.fillColor(), row.buttons.at(i).destructive ? QColor(TrovColor::quevRed())
                                                                         : QColor(TrovColor::quevStudentLightBlue()))
                << i;
        }
        // The log is not cleared between rows, so an entry left by an earlier row's popup would
        // show up here too.
        EXPECT_TRUE(effects().isEmpty()) << "no block runs before a press";
    }
}

// Each button on a fresh popup shown over the window: the effects of one press, in order.
TEST_F(PopupFactoryTableTest, EachButtonRunsItsEffectsInOrder) {
    for (const Row& row : rows()) {
        for (int i = 0; i < row.buttons.size(); ++i) {
            SCOPED_TRACE(QStringLiteral("%1, button %2").arg(row.name).arg(i).toStdString());
            // Made anew for each button, since a press may close the popup or change its state.
            // The "leave class" row, for example, is made twice: once for Cancel and once for
            // "Go!".
            PopupViewControllerAnimation* popup = keepShown(make(row));
            ASSERT_TRUE(popup);
            // Drops what the previous round wrote to the log, its clean-up included, so that the
            // comparison sees this press alone.
            effects().clear();
            popup->buttons().at(i)->buttonPressed();
            // Compared before settle(), so the effects have to happen within the press itself, in
            // this order; one that arrived later would be missed here.
            EXPECT_EQ(effects(), row.buttons.at(i).effects());
            settle();
            // The visible result follows from the same expectation: {"go", "dismiss"} means gone
            // after settling, {"delete"} or an empty list means still up.
            const bool dismisses = row.buttons.at(i).effects().contains("dismiss");
            EXPECT_EQ(popup->isVisible(), !dismisses);
            bool said = false;
            // Looks for the extra popup that reports a missing address. It is expected for the
            // deletion popup without a link, but not for the one with a file link, where the press
            // has no result at all. findChildren returns a list of its own, so dismissing a popup
            // inside the loop doesn't disturb the iteration.
            for (auto* shown : window.findChildren<PopupViewControllerAnimation*>()) {
                if (shown == popup || shown->animationTitleLabel()->text() != "Link Not Available") continue;
                said = true;
                // Has to go before the dimming is checked, or its own dimming view would be taken
                // for that of the popup under test.
                shown->dismissViewAnimated(false);
            }
            EXPECT_EQ(said, row.buttons.at(i).saysNoAddress);
            settle();
            // With the notice out of the way, dimming that remains belongs to the tested popup:
            // none after a dismissing button, some after one that leaves the popup up.
            EXPECT_EQ(dimmingViews().isEmpty(), dismisses);
            // Takes down a popup that its button left open. All rounds share one window, and a
            // leftover would spoil the next round's search and its dimming check.
            popup->dismissViewAnimated(false);
            settle();
        }
    }
}

TEST_F(PopupFactoryTableTest, ADestructiveButtonPressedTwiceRunsTwiceAndThePopupStaysUp) {
    PopupViewControllerAnimation* popup =
        keepShown(PopupFactory::finalConfirmationPopupWithTitle("Gone", "For good", block("delete")));
    ASSERT_TRUE(popup);
    // Index 1 is "Delete", since "Cancel" comes first in the row. The log ends as {"delete",
    // "delete"}: the button has no guard against a second press, and the absence of "dismiss"
    // shows that closing the popup is left to the caller's block.
    popup->buttons().at(1)->buttonPressed();
    settle();
    popup->buttons().at(1)->buttonPressed();
    settle();
    EXPECT_EQ(effects(), QStringList({"delete", "delete"}));
    EXPECT_TRUE(popup->isVisible());
}

}  // namespace
