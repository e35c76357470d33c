// The checks before media goes up, as one table over the network the test plays.
#include "app/content/records/ContentModel.h"
#include "app/platform/PresentationStack.h"
#include "app/platform/ReachabilityMonitor.h"
#include "app/platform/UIAlertController.h"
#include "app/programs/form/UploadContentValidator.h"
#include "app/ui/alerts/GenericAlertViewController.h"
#include "app/ui/kit/views/Button.h"
#include "tests/app/programs/form/ProgramFormFixture.h"
#include "tests/support/Screenshot.h"

#include <QAbstractButton>

namespace kuldar::test {
namespace {

using Status = ReachabilityMonitor::Status;

// What the check is expected to put on screen; it picks the branch of the switch that inspects it.
enum class Shown { Nothing, OfflineError, WifiSheet };
// How the test answers the sheet. Rows that expect no sheet use None.
enum class Answer { None, Upload, Cancel };

// One row of the table. The valid flag is the one answer the completion must give, whether it
// comes at once or after the sheet.
struct Case {
    const char* what;
    Status network;
    std::shared_ptr<PHAssetInfo> asset;
    QString mediaType;
    Shown shown;
    Answer answer;
    bool valid;
};

// An asset known by its address alone; the one below is known by its identifier alone. The table
// needs both, as the validator treats them differently when offline.
std::shared_ptr<PHAssetInfo> file(const char* url, int type) { return std::make_shared<PHAssetInfo>(QUrl(url), QString(), type); }
std::shared_ptr<PHAssetInfo> identified(const char* id, int type) { return std::make_shared<PHAssetInfo>(QUrl(), id, type); }

class UploadChecks : public ProgramFormFixture {
protected:
    void SetUp() override {
        ProgramFormFixture::SetUp();
        // The validator keeps the monitor beyond this object, so the test's own one is set for the
        // length of a test.
        UploadContentValidator::setReachabilityMonitor(&network);
    }
    void TearDown() override {
        // Taken back before the network member is destroyed; otherwise the validator would be left
        // pointing at a dead monitor in the next test.
        UploadContentValidator::setReachabilityMonitor(nullptr);
        ProgramFormFixture::TearDown();
    }
    // value(0) gives null when nothing is presented, which is what the Nothing rows compare with.
    ViewController* top() const { return window->presentations().presentedControllers().value(0); }
    // Dismisses without animation and lets the queue run, so the next row starts with nothing
    // presented.
    void closeAll() {
        root->dismiss(false);
        settle();
    }

    ReachabilityMonitor network;
};

TEST_F(UploadChecks, OneTableOverTheNetwork) {
    // Offline stops a media file with an error, and a video over cellular asks first; the other
    // rows pass silently. Two rows mark the edges: a library video offline passes, and b.mov has
    // the same type number as the picture a.png but asks, because its media type says video.
    const Case cases[] = {
        {"a media file offline", Status::NotReachable, file("file:///m/a.png", 1), "", Shown::OfflineError, Answer::None, false},
        {"nothing to upload, offline", Status::NotReachable, nullptr, "video/mp4", Shown::Nothing, Answer::None, true},
        {"an empty media record", Status::ReachableViaWWAN, std::make_shared<PHAssetInfo>(), "video/mp4", Shown::Nothing, Answer::None, true},
        {"a picture over cellular", Status::ReachableViaWWAN, file("file:///m/a.png", 1), "", Shown::Nothing, Answer::None, true},
        {"a library video over cellular, uploaded", Status::ReachableViaWWAN, identified("/m/clip.mp4", 2), "", Shown::WifiSheet,
         Answer::Upload, true},
        {"a library video over cellular, cancelled", Status::ReachableViaWWAN, identified("/m/clip.mp4", 2), "", Shown::WifiSheet,
         Answer::Cancel, false},
        {"a file the service calls a video, over cellular", Status::ReachableViaWWAN, file("file:///m/b.mov", 1), "video/quicktime",
         Shown::WifiSheet, Answer::Cancel, false},
        {"a library video offline", Status::NotReachable, identified("/m/clip.mp4", 2), "", Shown::Nothing, Answer::None, true},
        {"a video file over any other link", Status::ReachableViaWiFi, file("file:///m/c.mp4", 2), "", Shown::Nothing, Answer::None, true},
        {"a video file while the system cannot tell", Status::Unknown, file("file:///m/c.mp4", 2), "", Shown::Nothing, Answer::None, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        network.report(c.network);
        auto content = std::make_shared<ContentModel>();
        content->setAssetInfo(c.asset);
        // Left unset when the row gives none, so those rows rely on the asset alone.
        if (!c.mediaType.isEmpty()) content->setMediaType(c.mediaType);
        QList<bool> reported;
        // Answers are collected in a list, so a second call would show up as well as a missing
        // one. The list lives for one turn of the loop, so a sheet must be answered before the
        // turn ends.
        UploadContentValidator::validateContentModel(content, root, root, [&](bool valid) { reported.append(valid); });
        settle();
        ViewController* shown = top();
        switch (c.shown) {
        case Shown::Nothing: EXPECT_EQ(shown, nullptr); break;
        case Shown::OfflineError: {
            auto* alert = qobject_cast<GenericAlertViewController*>(shown);
            // Stops the whole test, as the lines below use the pointer.
            ASSERT_TRUE(alert);
            EXPECT_EQ(alert->headerText(), "No Internet Connection");
            EXPECT_EQ(alert->bodyText(), "You can't add media while offline. Check your connection and try again.");
            // The button is read but not pressed: the refusal has to be reported while the alert
            // is still up.
            EXPECT_EQ(alert->primaryButton()->titleForState(Button::Normal), "OK");
            break;
        }
        case Shown::WifiSheet: {
            auto* sheet = qobject_cast<UIAlertController*>(shown);
            ASSERT_TRUE(sheet);
            EXPECT_EQ(sheet->preferredStyle(), UIAlertController::Style::ActionSheet);
            EXPECT_TRUE(sheet->title().isEmpty());
            EXPECT_EQ(sheet->message(), "A wi-fi connection is recommended when uploading video. Do you want to continue?");
            ASSERT_EQ(sheet->actions().size(), 2);
            EXPECT_EQ(sheet->actions()[0]->title(), "Upload");
            EXPECT_EQ(sheet->actions()[0]->style(), UIAlertAction::Style::Destructive);
            EXPECT_EQ(sheet->actions()[1]->title(), "Cancel");
            EXPECT_EQ(sheet->actions()[1]->style(), UIAlertAction::Style::Cancel);
            EXPECT_TRUE(reported.isEmpty()) << "the answer waits for the user";
            // A click outside the sheet stands for Cancel, so it must report false; the Upload
            // button must report true.
            if (c.answer == Answer::Upload) sheet->buttonForAction(sheet->actions()[0].get())->click();
            else sheet->outsideClicked();
            // Lets the answer reach the completion before it is compared below.
            settle();
            break;
        }
        }
        // Exactly one answer is expected: an empty list or a repeated call fails just like a wrong
        // value.
        EXPECT_EQ(reported, QList<bool>{c.valid});
        closeAll();
    }
}

TEST_F(UploadChecks, TheWifiSheetStandsAtItsSender) {
    network.report(Status::ReachableViaWWAN);
    auto content = std::make_shared<ContentModel>();
    content->setAssetInfo(identified("/m/clip.mp4", 2));
    auto* sender = new QWidget(root);
    // Placed well inside the root view and much smaller than it, so a sheet anchored to the root
    // would give a different rectangle.
    sender->setGeometry(300, 400, 120, 40);
    sender->show();
    // The sender differs from the presenting controller here, while the table passes root for
    // both. The completion is left empty, so the click outside at the end also runs without one.
    UploadContentValidator::validateContentModel(content, root, sender, {});
    settle();
    auto* sheet = qobject_cast<UIAlertController*>(top());
    ASSERT_TRUE(sheet);
    // The sender is a direct child of root, so its geometry is in root's coordinates.
    EXPECT_EQ(sheet->popoverSourceRect(), sender->geometry());
    screenshot(*window, "upload-wifi-warning");
    // Closes the sheet before the fixture is taken down.
    sheet->outsideClicked();
    settle();
}

}  // namespace
}  // namespace kuldar::test
