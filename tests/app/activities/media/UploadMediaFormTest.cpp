// The media upload form: its size and footer fade, the checks before publishing, the upload to an
// activity's gallery or as a shared item over the fake content service, and leaving it.
#include "app/activities/media/UploadMediaViewController.h"
#include "app/content/ActivityModel.h"
#include "app/content/records/PHAssetInfo.h"
#include "app/programs/form/UploadMediaDataSource.h"
#include "app/ui/kit/views/SolidButton.h"
#include "app/ui/popups/presentation/ModalTransitioningDelegate.h"
#include "tests/app/platform/PhotoFolder.h"
#include "tests/app/programs/editing/EditorFixture.h"
#include "tests/support/Screenshot.h"

#include <QJsonObject>

namespace kuldar::test {
namespace {

// Puts the form over a 1200 by 900 screen as a card and drives it against the fake content
// service. A test may call open() again once the form before it has been closed.
class UploadMediaForm : public EditorFixture {
protected:
    void SetUp() override {
        EditorFixture::SetUp();
        // The names the form's events are reported under. They are set after the base SetUp(), so
        // these are the ones in force during a test.
        const QVariantMap pages{{"page", "Page"}, {"viewed", "Viewed"}, {"addMedia", "Add Media"}};
        const QVariantMap events{{"workUploaded", "Work Uploaded"}};
        Analytics::setShared(std::make_shared<const Analytics>(Analytics::fromDictionary(
            {{"pageName", pages}, {"eventName", events}, {"propertyKey", QVariantMap{{"type", "Type"}}},
             {"propertyValue", QVariantMap{{"media", "Media"}}}})));
        base = new ViewController;
        show(base, {1200, 900});
    }

    // The form over a new item with the picture (none: no media) and title, for the activity.
    UploadMediaViewController* open(const QString& picture, const QString& title, const QString& activityId = QStringLiteral("A1")) {
        ProgramModelPtr media = ProgramModel::initWithTitle(title, 2, false);
        // An empty path leaves the item without an asset, which the form takes as no media.
        if (!picture.isEmpty()) media->setAssetInfo(std::make_shared<PHAssetInfo>(QUrl::fromLocalFile(picture), picture, PHAssetInfo::Image));
        form = new UploadMediaViewController;
        form->setProgram(media);
        // Without an activity the upload goes to the shared items.
        if (!activityId.isEmpty()) form->setActivity(ActivityModel::fromJson(QJsonObject{{"id", activityId}, {"name", "Maze"}}));
        form->setIsSelfAssigned(true);
        form->setPreferredContentSize(UploadMediaViewController::preferredContentSizeFor(base->size()));
        form->setModalPresentationStyle(PresentationStyle::Custom);
        form->setTransitioningDelegate(&transitioning);
        // Ties the delegate's dismiss block to the form, which tapOutside() relies on.
        form->adoptPopoutDismissal(transitioning);
        base->present(form, false);
        settle();
        // Drops the events of opening, so that a test sees its own alone.
        takeEvents();
        return form;
    }
    UIAlertController* sheet() { return shownAs<UIAlertController>(); }
    // Calls the dismiss block directly, with no mouse event, so the form must have been opened
    // first.
    void tapOutside() {
        transitioning.dismissBlock();
        settle();
    }
    // A deleted form turns the guarded pointer null and counts as gone, so this can be polled
    // while the form closes.
    bool formShown() { return form && base->presentedViewController() == form; }

    PhotoFolder photos;
    ModalTransitioningDelegate transitioning;
    QPointer<UploadMediaViewController> form;
};

TEST(UploadMediaFormSizes, CardSizeFollowsThePresentingView) {
    // The card is 90% of the width and 95% of the height, cut down to whole points and capped at
    // 400 by 550. So 300 by 500 gives 270 by 475, and 333 by 333 gives 299.7 and 316.35, which
    // become 299 and 316. At 445 by 579 both caps are just reached.
    const QList<std::pair<QSize, QSize>> cases{{{1200, 900}, {400, 550}}, {{300, 500}, {270, 475}}, {{445, 579}, {400, 550}}, {{333, 333}, {299, 316}}};
    for (const auto& [presenting, card] : cases) EXPECT_EQ(UploadMediaViewController::preferredContentSizeFor(presenting), card) << presenting.width();
}

TEST(UploadMediaFormSizes, FooterFadesOutOverTheLastFifteenPoints) {
    using Look = UploadMediaViewController::FooterLook;
    struct Case {
        double distance, contentHeight;
        Look look;
    };
    // Opacity is the distance divided by 15, at most 1: 7.5 gives 0.5. At 2 the footer still shows
    // faintly, while at 1 and below it is invisible and the spacing is 3 minus the distance, so 1
    // gives 2 and -4 gives 7. A content height of 0 keeps the footer solid even at -4.
    const QList<Case> cases{
        {100, 600, {1, 0}},     {15, 600, {1, 0}},  {7.5, 600, {0.5, 0}}, {2, 600, {2.0 / 15, 0}},
        {1, 600, {0, 2}},       {0, 600, {0, 3}},   {-4, 600, {0, 7}},    {-4, 0, {1, 0}},
    };
    for (const Case& each : cases) {
        const Look look = UploadMediaViewController::footerLookFor(each.distance, each.contentHeight);
        EXPECT_DOUBLE_EQ(look.alpha, each.look.alpha) << each.distance;
        EXPECT_DOUBLE_EQ(look.bottomSpacing, each.look.bottomSpacing) << each.distance;
    }
}

TEST_F(UploadMediaForm, OpensAsACardWithTheFormAndItsFooter) {
    open(photos.addPicture("robot.png", Qt::darkCyan), "Line follower");
    // 90% of 1200 is 1080 and 95% of 900 is 855, so both caps apply.
    EXPECT_EQ(form->size(), QSize(400, 550));
    ASSERT_TRUE(form->uploadDataSource());
    EXPECT_EQ(form->uploadDataSource()->footerHeight(), 65);
    EXPECT_TRUE(form->uploadDataSource()->isSelfAssigned());
    EXPECT_EQ(form->footerContainer()->geometry(), QRect(0, 550 - 65, 400, 65));
    EXPECT_EQ(form->analyticsScreenTitle(), "Add Media");
    screenshot(*window, "upload-media-form");
}

// Media first, then a title; each missing one is told alone and nothing goes up.
TEST_F(UploadMediaForm, PublishingNeedsMediaThenATitle) {
    struct Case {
        const char* name;
        bool picture;
        QString title;
        QString sheetTitle, message;
    };
    // The first row lacks both and is told about the media alone, which fixes the order of the
    // checks.
    const QList<Case> cases{
        {"nothing", false, "", "No Media", "You haven't attached any media."},
        {"no media", false, "Named", "No Media", "You haven't attached any media."},
        {"no title", true, "", "No Media Title", "You haven't added a media title."},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        open(each.picture ? photos.addPicture("p.png", Qt::red) : QString(), each.title);
        form->publishPressed(form->publishButton());
        settle();
        UIAlertController* shown = sheet();
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->title(), each.sheetTitle);
        EXPECT_EQ(shown->message(), each.message);
        ASSERT_EQ(shown->actions().size(), 1);
        EXPECT_EQ(shown->actions().first()->title(), "Cancel");
        choose("Cancel");
        // Cancel closes the sheet and not the form, so the form has to be dismissed before the
        // next round.
        EXPECT_TRUE(formShown());
        base->dismiss(false);
        settle();
    }
    EXPECT_EQ(service.count("POST", "/api/v1/remixes/gallery/A1/"), 0);
}

TEST_F(UploadMediaForm, UploadGoesToTheActivityGalleryOrAsASharedItem) {
    const QString picture = photos.addPicture("robot.png", Qt::darkCyan);
    service.script("POST", "/api/v1/remixes/gallery/A1/", FakeReply::json(QJsonObject{{"id", "m1"}}));
    service.script("POST", "/api/v1/remixes/", FakeReply::json(QJsonObject{{"id", "m2"}}));
    for (const QString& activity : {QStringLiteral("A1"), QString()}) {
        SCOPED_TRACE(activity.toStdString());
        open(picture, "Line follower", activity);
        // Drops the requests of the round before and of opening, so the count of 1 below stands
        // for the upload alone.
        service.clearRequests();
        form->publishPressed(form->publishButton());
        // No events are run between the press and this line, so the message has to be set within
        // publishPressed().
        EXPECT_EQ(ProgressHud::status(), "Saving Media...");
        runUntil([&] { return !formShown(); });
        ASSERT_EQ(service.requests().size(), 1);
        const RecordedRequest& sent = service.requests().first();
        EXPECT_EQ(sent.path, activity.isEmpty() ? "/api/v1/remixes/" : "/api/v1/remixes/gallery/A1/");
        QStringList parts;
        for (const RecordedPart& part : sent.parts) parts << part.name;
        EXPECT_TRUE(parts.contains("media")) << parts.join(",").toStdString();
        EXPECT_EQ(takeEvents(), QStringList{"work uploaded {type: media}"});
        EXPECT_FALSE(ProgressHud::isVisible());
    }
}

TEST_F(UploadMediaForm, AFailedUploadKeepsTheFormAsItWas) {
    service.script("POST", "/api/v1/remixes/gallery/A1/", FakeReply::serviceError(500, 1, "Gallery closed"));
    open(photos.addPicture("robot.png", Qt::darkCyan), "Line follower");
    form->publishPressed(form->publishButton());
    // The error message marks the end of the attempt; checked sooner, the form would still be
    // there in any case.
    runUntil([&] { return ProgressHud::display() == HudDisplay::Error; });
    EXPECT_TRUE(formShown());
    EXPECT_EQ(form->program()->title(), "Line follower");
    EXPECT_TRUE(form->program()->assetInfo());
    // The event is reported for a finished upload, not for an attempt.
    EXPECT_TRUE(takeEvents().isEmpty());
}

// Cancel and a tap beside the card ask first; the sheet's own Cancel leaves the form as it was.
TEST_F(UploadMediaForm, LeavingAsksFirst) {
    for (const bool outside : {false, true}) {
        SCOPED_TRACE(outside ? "outside" : "cancel");
        open(photos.addPicture("robot.png", Qt::darkCyan), "Line follower");
        if (outside) tapOutside();
        else form->cancelButton()->click();
        settle();
        UIAlertController* shown = sheet();
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->message(), "Are you sure you want to discard your media?");
        // Cancelling must not use up the question: the same exit is tried again and has to ask a
        // second time before the form goes.
        choose("Cancel");
        EXPECT_TRUE(formShown());
        EXPECT_EQ(form->program()->title(), "Line follower");
        if (outside) tapOutside();
        else form->cancelButton()->click();
        settle();
        choose("Discard Media");
        EXPECT_FALSE(formShown());
    }
}

}  // namespace
}  // namespace kuldar::test
