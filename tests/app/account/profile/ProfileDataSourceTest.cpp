/*
 * Checks the list of announcements behind the profile screen: what it loads, which messages count
 * as new, what its cells pass on and what its delegate hears. A source is built over a real
 * CollectionView, the fake service answers, and the tests then read the delegate's calls and the
 * requests sent. makeSource starts the load and waits for it, so a sign-in or marks on the device
 * have to be in place before it is called. A later reload goes through the same delegate calls,
 * which are therefore cleared between loads.
 */
#include "app/account/profile/ProfileDataSource.h"
#include "app/account/profile/ProfileDataSourceDelegate.h"
#include "app/ui/kit/cells/CollectionView.h"
#include "app/ui/popups/special/ShareMenu.h"
#include "tests/app/account/profile/ProfileFixture.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace kuldar {
namespace {

using test::FakeAccounts;
using test::FakeReply;

// What the list tells its screen, in order.
class RecordingDelegate : public ProfileDataSourceDelegate {
public:
    void shouldReloadMessages() override { calls.append("reload"); }
    void didFinishLoadingMessages() override { calls.append("finished"); }
    void didFailLoadingMessages() override { calls.append("failed"); }
    // The menu is kept as well as the call, so a test can look into what would be shared.
    void showShareController(const std::shared_ptr<const ShareMenu>& menu) override {
        calls.append("share");
        shared = menu;
    }
    // The id goes into the entry to show which message was handed over; "-" marks a message
    // without one.
    void deleteMessage(const std::shared_ptr<MessageModel>& message) override {
        calls.append("delete " + message->id().value_or("-"));
    }

    QStringList calls;
    std::shared_ptr<const ShareMenu> shared;
};

// Holds the list and the delegate that the sources are built on, so both outlive a source kept in
// a test's local variable.
class ProfileDataSourceTest : public test::ProfileFixture {
protected:
    void SetUp() override {
        ProfileFixture::SetUp();
        // The width matters: cells are expected to be as wide as the list, 420.
        list.resize(420, 500);
    }
    std::unique_ptr<ProfileDataSource> makeSource(bool showMessages = true) {
        auto source = std::make_unique<ProfileDataSource>(&list, &delegate, showMessages, services());
        // The list gets a bare pointer while the caller owns the source, so the returned pointer
        // has to be kept for as long as the list is used.
        list.setDataSource(source.get());
        settleMessages();
        return source;
    }
    // Ids come in the order of the list, so comparing them checks the order along with the marks.
    static QStringList newIds(const MessageList& messages) {
        QStringList ids;
        for (const auto& message : messages)
            if (message->isNew()) ids.append(message->id().value_or("-"));
        return ids;
    }
    // Writes the marks in the form they are stored in, a JSON array as text: ids 7 and 9 become
    // ["7","9"].
    void markViewedOnDevice(const QStringList& ids) {
        defaults.setString(MessageManager::viewedMessagesKey,
                           QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(ids)).toJson(QJsonDocument::Compact)));
    }

    CollectionView list;
    RecordingDelegate delegate;
};

// The workbook's use: the cell is known to the list, nothing is loaded or shown.
TEST_F(ProfileDataSourceTest, WithoutMessagesThereIsNoSectionAndNoLoad) {
    const auto source = makeSource(false);
    EXPECT_EQ(source->numberOfSectionsInCollectionView(list), 0);
    EXPECT_TRUE(delegate.calls.isEmpty());
    EXPECT_TRUE(service.requests().isEmpty());
    // The cell can be dequeued although there is no section, so its registration does not depend
    // on messages being shown.
    EXPECT_TRUE(list.dequeueReusableCell(ProfileMessageCollectionViewCell::identifier(), {0, 0}));
}

// A guest's marks are the device's (ids 7 and 9 seen), whatever the service said; a signed-in
// user's are the service's, even for ids the device recorded.
TEST_F(ProfileDataSourceTest, NewFollowsTheDeviceForAGuestAndTheServiceForAUser) {
    markViewedOnDevice({"7", "9"});
    // Five announcements arrive. The guest has four new ones, so just one of the two marked ids is
    // in the list. The user has three: 12 is new by the device's marks but seen by the service's.
    const struct {
        const char* who;
        std::optional<QString> signIn;
        QStringList fresh;
    } rows[] = {
        {"guest", std::nullopt, {"21", "spring-2022", "12", "15"}},
        {"user", FakeAccounts::teacherEmail, {"21", "spring-2022", "15"}},
    };
    for (const auto& row : rows) {
        // The guest's row has to come first, because a sign-in lasts for the rest of the loop.
        if (row.signIn) signInAs(*row.signIn);
        delegate.calls.clear();
        const auto source = makeSource();
        EXPECT_EQ(delegate.calls, (QStringList{"reload", "finished"})) << row.who;
        ASSERT_EQ(source->messages().size(), 5) << row.who;
        EXPECT_EQ(newIds(source->messages()), row.fresh) << row.who;
        EXPECT_EQ(newIds(messages->messages()), row.fresh) << row.who << ": the manager's records are the same";
        EXPECT_TRUE(sent().contains("GET /api/v2/announcements/?new=false")) << row.who;
    }
}

TEST_F(ProfileDataSourceTest, CellsAreFullWidthAndHandShareAndDeleteToTheScreen) {
    const auto source = makeSource();
    list.reloadData();
    EXPECT_EQ(source->sizeForMessageItemAtRow(list, 3), QSizeF(420, 65));
    // Row 1 is the second announcement, spring-2022, as in the order of ids above.
    auto* cell = qobject_cast<ProfileMessageCollectionViewCell*>(source->cellForItemAtIndexPath(list, {0, 1}));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->textLabel()->text(), "Spring lessons");
    cell->onDelete()(cell->message());
    cell->pressedShare();
    // The first two calls, "reload" and "finished", belong to the load in makeSource and are
    // skipped.
    EXPECT_EQ(delegate.calls.mid(2), (QStringList{"delete spring-2022", "share"}));
    // Text to pass on: e-mail and copy, no file, with the announcement's subject and text.
    ASSERT_TRUE(delegate.shared);
    EXPECT_EQ(delegate.shared->actions(), (QList<ShareMenu::Action>{ShareMenu::Action::Copy, ShareMenu::Action::Email}));
    EXPECT_EQ(delegate.shared->subject(), "Spring lessons");
    EXPECT_TRUE(delegate.shared->text().startsWith("Spring lessons\n\nTwelve new lessons for the spring term."));
    EXPECT_TRUE(delegate.shared->files().isEmpty());
}

TEST_F(ProfileDataSourceTest, AFailedLoadKeepsTheListAndTellsTheScreen) {
    const auto source = makeSource();
    // The copy is taken before the reload, so the last comparison shows that a failure neither
    // empties nor replaces the messages.
    const MessageList shown = source->messages();
    service.script("GET", "/api/v2/announcements/", FakeReply::serviceError(500, 7, "Broken"));
    delegate.calls.clear();
    // The failing answer is scripted after the first load has succeeded, so there is a list to
    // lose.
    source->reloadMessages();
    settleMessages();
    EXPECT_EQ(delegate.calls, (QStringList{"reload", "failed"}));
    EXPECT_TRUE(source->messages() == shown);
}

}  // namespace
}  // namespace kuldar
