/*
 * Checks which actions a share menu offers for its items, what each one hands on, and that the
 * file preview refuses addresses it cannot open. Recorders stand in for the export picker, the
 * clipboard and the URL opener. A test builds a menu from file and text items, performs an action
 * and reads what arrived at the matching recorder. The recorders are installed globally for the
 * length of a test, and they add up over its calls, so counts cover the whole test.
 */
#include "app/ui/popups/special/FilePreviewItem.h"
#include "app/ui/popups/special/ProgramFileItemProvider.h"
#include "app/ui/popups/special/ShareClipboard.h"
#include "app/ui/popups/special/ShareMenu.h"
#include "tests/app/ui/popups/special/CsvTestDoubles.h"
#include "tests/support/RecordingUrlOpener.h"

#include <QTemporaryDir>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace kuldar {
namespace {

using test::InstalledUrlOpener;
using test::RecordingExportPicker;
using Action = ShareMenu::Action;

// A text for every destination but mail, as a program's plain share text is.
class PlainText : public ShareItem {
public:
    explicit PlainText(QString text) : text_(std::move(text)) {}
    QVariant placeholder() const override { return text_; }
    // An invalid QVariant means the item has nothing for that destination. The first test still
    // expects this text as the body of the mail, so the menu cannot rely on the answer for Mail
    // alone.
    QVariant itemForActivity(ShareDestination destination) const override {
        return destination == ShareDestination::Mail ? QVariant() : QVariant(text_);
    }

private:
    QString text_;
};

// Installs itself for as long as it lives. As a member of the fixture it is new for each test, so
// the list of copied texts starts empty.
class RecordingClipboard : public ShareClipboard {
public:
    RecordingClipboard() { ShareClipboard::install(this); }
    ~RecordingClipboard() override { ShareClipboard::install(nullptr); }
    void setText(const QString& text) override { copied.append(text); }
    QStringList copied;
};

class ShareMenuTest : public ::testing::Test {
protected:
    void SetUp() override { DocumentExportPicker::install(&picker); }
    // Taken out before the fixture's members are destroyed, so the global pointer never outlives
    // the picker.
    void TearDown() override { DocumentExportPicker::install(nullptr); }

    // Only forms an address inside the temporary folder and writes nothing. That is enough here,
    // as the tests compare addresses and never read the files.
    std::shared_ptr<const ShareItem> file(const QString& name, bool image = false) const {
        const QUrl url = QUrl::fromLocalFile(folder.filePath(name));
        return std::make_shared<ProgramFileItemProvider>(image ? ProgramFileItemProvider::initWithImageURL(url)
                                                               : ProgramFileItemProvider::initWithFileURL(url));
    }

    QTemporaryDir folder;
    RecordingExportPicker picker;
    RecordingClipboard clipboard;
    InstalledUrlOpener opener;
};

// Each action hands on what its destination takes: files to the picker, the text to the
// clipboard, and a mail link whose subject and body survive any character in them.
TEST_F(ShareMenuTest, EachActionHandsOnWhatItsDestinationTakes) {
    // These characters have a meaning in a mail link: "&" and "=" divide the query and "%" begins
    // an escape. Left unescaped, "&cc=x@y" would become a field of its own and add a recipient.
    const QString text = "Drive & \"spin\"? 100% yes\n\nhttps://example.org/d/?a=1&cc=x@y";
    const ShareMenu menu({file("Speed.csv"), std::make_shared<PlainText>(text)});
    ASSERT_EQ(menu.actions(), (QList<Action>{Action::SaveAs, Action::Copy, Action::Email}));

    EXPECT_TRUE(menu.perform(Action::SaveAs, nullptr));
    EXPECT_EQ(picker.offered, (QList<QList<QUrl>>{{QUrl::fromLocalFile(folder.filePath("Speed.csv"))}}));
    EXPECT_TRUE(menu.perform(Action::Copy, nullptr));
    EXPECT_EQ(clipboard.copied, QStringList{text});

    EXPECT_TRUE(menu.perform(Action::Email, nullptr));
    ASSERT_EQ(opener.opened.size(), 1);
    const QUrl mail = opener.opened.first();
    EXPECT_EQ(mail.scheme(), "mailto");
    EXPECT_TRUE(mail.path().isEmpty()) << "no recipient is made up from the text";
    const QUrlQuery query(mail);
    // Just the subject and the body; a third item would mean that part of the text leaked into the
    // query.
    EXPECT_EQ(query.queryItems().size(), 2);
    EXPECT_EQ(query.queryItemValue("subject", QUrl::FullyDecoded), "Kuldar Quev: Sensor data was shared with you");
    EXPECT_EQ(query.queryItemValue("body", QUrl::FullyDecoded), text);

    // From here on the opener reports failure, and perform must pass that on as its own result.
    opener.opens = false;
    EXPECT_FALSE(menu.perform(Action::Email, nullptr)) << "no mail program is not a share";
}

TEST_F(ShareMenuTest, AnExcludedDestinationTakesItsActionAway) {
    // Each row pairs the excluded destinations with the actions left over. Mail takes away Email,
    // Messaging takes away Copy and NearbyTransfer takes away SaveAs, while Posting has no action
    // and changes nothing.
    const struct {
        QList<ShareDestination> excluded;
        QList<Action> offered;
    } cases[] = {
        {{}, {Action::SaveAs, Action::Copy, Action::Email}},
        {{ShareDestination::Mail}, {Action::SaveAs, Action::Copy}},
        {{ShareDestination::Messaging}, {Action::SaveAs, Action::Email}},
        {{ShareDestination::NearbyTransfer}, {Action::Copy, Action::Email}},
        {{ShareDestination::Posting}, {Action::SaveAs, Action::Copy, Action::Email}},
        {{ShareDestination::Mail, ShareDestination::Messaging, ShareDestination::NearbyTransfer}, {}},
    };
    for (const auto& c : cases) {
        const ShareMenu menu({file("a.lab"), std::make_shared<PlainText>("t")}, c.excluded);
        EXPECT_EQ(menu.actions(), c.offered);
        for (Action action : {Action::SaveAs, Action::Copy, Action::Email}) {
            // An action that is not offered must also refuse when it is performed directly.
            if (!c.offered.contains(action)) {
                EXPECT_FALSE(menu.perform(action, nullptr));
            }
        }
    }
    // Checked after the loop, so one stray call in any of the cases would show.
    EXPECT_TRUE(picker.offered.isEmpty());
    EXPECT_TRUE(clipboard.copied.isEmpty());
    EXPECT_TRUE(opener.opened.isEmpty());
}

// A chart or CSV files offer only saving: no menu for one choice, the picker at once. Files go
// to no message, and nothing at all offers nothing.
TEST_F(ShareMenuTest, FilesAloneAreSavedAtOnce) {
    auto menu = std::make_shared<const ShareMenu>(QList<std::shared_ptr<const ShareItem>>{file("Speed.csv"), file("Heading.csv")});
    EXPECT_EQ(menu->actions(), QList<Action>{Action::SaveAs});
    EXPECT_TRUE(ShareMenu::present(menu, nullptr));
    ASSERT_EQ(picker.offered.size(), 1);
    // Both files go to the picker in a single offer, not one offer each.
    EXPECT_EQ(picker.offered.first().size(), 2);

    const auto chart = file("chart.png", true);
    // An image answers differently by destination: nothing for a message, but its file address for
    // mail.
    EXPECT_FALSE(chart->itemForActivity(ShareDestination::Messaging).isValid());
    EXPECT_EQ(chart->itemForActivity(ShareDestination::Mail).toUrl(), QUrl::fromLocalFile(folder.filePath("chart.png")));
    EXPECT_EQ(chart->subjectForActivity(ShareDestination::Mail), "Kuldar Quev: A sensor graph was shared with you");

    EXPECT_FALSE(ShareMenu::present(std::make_shared<const ShareMenu>(QList<std::shared_ptr<const ShareItem>>{}), nullptr));
    // Still the one offer from before, so the empty menu did not open the picker.
    EXPECT_EQ(picker.offered.size(), 1);
}

// The preview opens only a file the application has on disk.
TEST(FilePreviewItem, OpensOnlyAnExistingLocalFile) {
    QTemporaryDir folder;
    // One item serves all the addresses, so each new address has to replace the last.
    FilePreviewItem item;
    // Each address fails in its own way: empty, remote, a local file that does not exist, a folder
    // instead of a file, and the application's own scheme.
    for (const QUrl& url : {QUrl(), QUrl("https://example.org/step.png"), QUrl::fromLocalFile(folder.filePath("gone.png")),
                            QUrl::fromLocalFile(folder.path()), QUrl("kuldar-quev://h/remixes/1")}) {
        item.setPreviewItemURL(url);
        EXPECT_FALSE(item.open()) << url.toString().toStdString();
    }
}

}  // namespace
}  // namespace kuldar
