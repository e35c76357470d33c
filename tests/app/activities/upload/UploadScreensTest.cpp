// The work-upload screens over the real store: the upload-your-work choice, the my-programs popup
// in its container (selection, warnings, offline, completeness, the move to public) and the
// media sheet.
#include "app/activities/upload/UploadMyProgramsViewController.h"
#include "app/activities/upload/UploadStepMediaViewController.h"
#include "app/activities/upload/UploadYourWorkViewController.h"
#include "app/activities/steps/StepUploadButtonFooterCell.h"
#include "app/activities/steps/StepUploadLocalImageCell.h"
#include "app/browse/lists/UserProgramDataSource.h"
#include "app/content/records/PHAssetInfo.h"
#include "app/ui/alerts/GenericAlertViewController.h"
#include "app/ui/kit/base/Storyboard.h"
#include "app/ui/kit/cells/CollectionView.h"
#include "app/ui/kit/inputs/AdjustableFontLabel.h"
#include "app/ui/kit/views/SolidButton.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"
#include "app/ui/popups/base/PopupViewControllerContainer.h"
#include "app/ui/popups/factory/PopupFactory.h"
#include "tests/app/activities/upload/UploadFixture.h"
#include "tests/support/Screenshot.h"

#include <QLabel>

#include <cstdlib>
#include <initializer_list>

namespace kuldar::test {
namespace {

class RecordingUploadChoice : public UploadSelected, public UploadProgramViewControllerDelegate, public UploadStepMediaViewControllerDelegate {
public:
    void uploadSelected(QObject* sender, const QString& selected) override { choices.append({sender, selected}); }
    void uploadProgramControllerDidChooseProgram(const ProgramModelPtr& program, bool forReplacement) override {
        programs.append({program, forReplacement, program->isPublic()});
    }
    void uploadStepMediaViewControllerDidChooseMediaWithAsset(const std::shared_ptr<PHAssetInfo>& asset,
                                                              UploadStepMediaViewController* controller) override {
        media.append({asset, controller});
    }
    struct Chosen {
        ProgramModelPtr program;
        bool forReplacement;
        bool publicWhenTold;
    };
    QList<QPair<QObject*, QString>> choices;
    QList<Chosen> programs;
    QList<QPair<std::shared_ptr<PHAssetInfo>, UploadStepMediaViewController*>> media;
};

class UploadScreensTest : public UploadFixture {
protected:
    void TearDown() override {
        UploadMyProgramsViewController::setNetworkCheck({});
        if (popup) popup->dismissViewAnimated(false);
        // The content manager goes with the fixture: no load of the user's programs may be left
        // to finish after it.
        settleUntil([&] {
            return ContentManager::sharedInstance().contentOperationQueue().operationCount() == 0 &&
                   ContentManager::sharedInstance().downloadFileQueue().operationCount() == 0;
        });
        for (int turn = 0; turn < 5; ++turn) settleAll();
        UploadFixture::TearDown();
    }
    ViewController* root() {
        auto* screen = new ViewController;
        window.setRootViewController(screen);
        settleAll();
        return screen;
    }
    GenericAlertViewController* presentedAlert(ViewController& screen) {
        for (ViewController* at = screen.presentedViewController(); at; at = at->presentedViewController())
            if (auto* alert = qobject_cast<GenericAlertViewController*>(at)) return alert;
        return nullptr;
    }
    UploadMyProgramsViewController* showPicker(bool linked, bool selfAssigned) {
        auto* picker = SceneRegistry::shared().instantiateAs<UploadMyProgramsViewController>(Storyboard::activitiesName,
                                                                                            UploadMyProgramsViewController::sceneIdentifier);
        picker->setDelegate(&recorder);
        picker->setIsLinkedProgram(linked);
        picker->setIsSelfAssigned(selfAssigned);
        popup = PopupFactory::containerPopupWith(picker);
        popup->showFromWindowAnimated(false);
        settleAll();
        return picker;
    }
    static QStringList listed(const UploadMyProgramsViewController& picker) {
        QStringList identifiers;
        for (const ProgramModelPtr& program : picker.dataSource()->programs) identifiers << program->identifier().value_or("?");
        identifiers.sort();
        return identifiers;
    }
    void tap(UploadMyProgramsViewController& picker, const QString& identifier) {
        const QList<ProgramModelPtr>& programs = picker.dataSource()->programs;
        for (qsizetype at = 0; at < programs.size(); ++at)
            if (programs[at]->identifier() == identifier) picker.didSelectItemAtIndexPath(*picker.collectionView(), IndexPath{1, int(at)});
        settleAll();
    }

    RecordingUploadChoice recorder;
    QPointer<PopupViewControllerContainer> popup;
};

// Media always goes to the delegate; a program only when the learner has one of their own,
// otherwise "No Programs" says why.
TEST_F(UploadScreensTest, UploadYourWorkChoices) {
    ViewController* screen = root();
    auto* choice = SceneRegistry::shared().instantiateAs<UploadYourWorkViewController>(Storyboard::activitiesName,
                                                                                      UploadYourWorkViewController::sceneIdentifier);
    ASSERT_TRUE(choice);
    choice->setDelegate(&recorder);
    screen->present(choice, false);
    settleAll();
    EXPECT_EQ(choice->preferredContentSize(), QSize(300, 260));
    choice->uploadMediaTapped(choice->mediaButton());
    choice->uploadProgramTapped(choice->programButton());
    settleAll();
    ASSERT_EQ(recorder.choices.size(), 1);
    EXPECT_EQ(recorder.choices[0].second, "media");
    EXPECT_EQ(recorder.choices[0].first, choice->mediaButton());
    GenericAlertViewController* alert = presentedAlert(*screen);
    ASSERT_TRUE(alert) << "no program of one's own";
    EXPECT_EQ(alert->headerLabel()->text(), "No Programs");
    EXPECT_EQ(alert->bodyLabel()->text(), "You need at least one program to be able to share with the community!");
    alert->dismiss(false);
    settleAll();

    // A sample program is not the learner's own; a program of their own is.
    ProgramModelPtr sample = ownProgram("s-1");
    store().write([&] { sample->setContentType(ProgramModel::ContentTypeSample); });
    EXPECT_FALSE(UploadYourWorkViewController::hasOwnProgram());
    ownProgram("p-1");
    choice->uploadProgramTapped(choice->programButton());
    ASSERT_EQ(recorder.choices.size(), 2);
    EXPECT_EQ(recorder.choices[1].second, "program");
    choice->cancelTapped();
    settleAll();
    EXPECT_FALSE(screen->presentedViewController());
}

// In the dark style the choice is a dark card with a light title, as the other popups are.
TEST_F(UploadScreensTest, UploadYourWorkFollowsTheDarkStyle) {
    window.setOverrideUserInterfaceStyle(InterfaceStyle::Dark);
    ViewController* screen = root();
    auto* choice = SceneRegistry::shared().instantiateAs<UploadYourWorkViewController>(Storyboard::activitiesName,
                                                                                      UploadYourWorkViewController::sceneIdentifier);
    ASSERT_TRUE(choice);
    screen->present(choice, false);
    settleAll();
    const QImage card = choice->grab().toImage();
    EXPECT_EQ(card.pixelColor(12, card.height() / 2), QColor(0x2C, 0x2C, 0x2E));
    auto* title = choice->findChild<QLabel*>(QStringLiteral("titleLabel"));
    ASSERT_TRUE(title);
    EXPECT_EQ(title->palette().color(QPalette::WindowText), QColor(0xF5, 0xF5, 0xF5));
    choice->cancelTapped();
    settleAll();
}

// Without a program of one's own the list's state cell takes the whole list, and chooses nothing.
TEST_F(UploadScreensTest, NoProgramsFillsTheList) {
    noMorePages();
    UploadMyProgramsViewController* picker = showPicker(false, true);
    ASSERT_TRUE(picker->dataSource()->showEmptySection);
    CollectionView& list = *picker->collectionView();
    EXPECT_EQ(picker->sizeForItemAtIndexPath(list, {1, 0}), QSizeF(list.width(), list.height()));
    picker->didSelectItemAtIndexPath(list, {1, 0});
    EXPECT_FALSE(picker->selectedProgram());
    EXPECT_FALSE(picker->uploadButton()->isEnabled());
    test::screenshot(*popup, "upload-my-programs-empty");
}

// Deleted and refused programs are never listed; one program at a time is chosen, a second tap
// clears it; the button follows the choice and reads "Replace" for the linked program.
TEST_F(UploadScreensTest, SelectionAndListing) {
    noMorePages();
    ownProgram("p-1");
    ownProgram("p-2", QStringLiteral("approved"), true, 0, true);
    ownProgram("gone", QStringLiteral("private"), true, 2);
    ownProgram("refused", QStringLiteral("rejected"));
    ownProgram("waiting", QStringLiteral("private"), true, 1);
    for (const bool linked : {false, true}) {
        SCOPED_TRACE(linked);
        UploadMyProgramsViewController* picker = showPicker(linked, true);
        EXPECT_EQ(listed(*picker), QStringList({"p-1", "p-2", "waiting"}));
        EXPECT_EQ(picker->uploadButton()->currentTitle(), linked ? "Replace" : "Upload");
        EXPECT_FALSE(picker->uploadButton()->isEnabled());
        tap(*picker, "p-1");
        ASSERT_TRUE(picker->selectedProgram());
        EXPECT_EQ(picker->selectedProgram()->identifier(), "p-1");
        EXPECT_TRUE(picker->uploadButton()->isEnabled());
        tap(*picker, "p-2");
        EXPECT_EQ(picker->dataSource()->selectedPrograms().size(), 1);
        EXPECT_EQ(picker->selectedProgram()->identifier(), "p-2");
        tap(*picker, "p-2");
        EXPECT_FALSE(picker->selectedProgram());
        EXPECT_FALSE(picker->uploadButton()->isEnabled());
        popup->dismissViewAnimated(false);
        settleAll();
    }
}

// The warning under the list by who assigned the activity and what the choice is for; the popup
// grows with it and shrinks back when the choice is cleared.
TEST_F(UploadScreensTest, WarningsResizeThePopup) {
    noMorePages();
    ownProgram("p-1");
    UploadMyProgramsViewController* picker = showPicker(false, true);
    const int before = picker->fittingHeight();
    tap(*picker, "p-1");
    EXPECT_TRUE(picker->warningText()->text().startsWith("Programs need to be Public to be uploaded."));
    EXPECT_EQ(ViewQuadrilateral::alpha(picker->warningText()), 1.0);
    EXPECT_GT(picker->fittingHeight(), before);
    EXPECT_EQ(picker->height(), picker->fittingHeight());
    test::screenshot(*popup, "upload-my-programs-moderation");
    tap(*picker, "p-1");
    EXPECT_TRUE(picker->warningText()->text().isEmpty());
    EXPECT_EQ(ViewQuadrilateral::alpha(picker->warningText()), 0.0);
    EXPECT_EQ(picker->fittingHeight(), before);
    popup->dismissViewAnimated(false);
    settleAll();

    picker = showPicker(true, false);
    tap(*picker, "p-1");
    EXPECT_EQ(picker->warningText()->text(), "Your instructor will review this program as a part of your assignment.");
}

// Offline, nothing is handed in; an incomplete program is refused for work but may replace the
// linked program; a private program handed in to a self-assigned activity is public before the
// delegate hears of it.
TEST_F(UploadScreensTest, UploadChecksAndTheMoveToPublic) {
    noMorePages();
    ProgramModelPtr bare = ownProgram("bare", QStringLiteral("private"), false);
    ProgramModelPtr complete = ownProgram("full");
    bool online = false;
    UploadMyProgramsViewController::setNetworkCheck([&] { return online; });
    UploadMyProgramsViewController* picker = showPicker(false, true);
    tap(*picker, "full");
    picker->uploadTapped(picker->uploadButton());
    settleAll();
    EXPECT_TRUE(recorder.programs.isEmpty());
    GenericAlertViewController* alert = presentedAlert(*picker);
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->bodyLabel()->text(), "You can't add programs while offline. Check your connection and try again.");
    alert->dismiss(false);
    settleAll();
    EXPECT_TRUE(picker->selectedProgram()) << "the choice stays";

    online = true;
    tap(*picker, "bare");
    picker->uploadTapped(picker->uploadButton());
    EXPECT_TRUE(recorder.programs.isEmpty());
    EXPECT_TRUE(ProgressHud::isVisible());
    EXPECT_TRUE(ProgressHud::status().startsWith("Please go to back to your program"));
    EXPECT_FALSE(bare->isPublic()) << "nothing changed";
    ProgressHud::dismiss();

    tap(*picker, "full");
    picker->uploadTapped(picker->uploadButton());
    ASSERT_EQ(recorder.programs.size(), 1);
    EXPECT_TRUE(recorder.programs[0].publicWhenTold);
    EXPECT_FALSE(recorder.programs[0].forReplacement);
    EXPECT_TRUE(store().objectForPrimaryKey<ProgramModel>(*complete->localId())->isPublic());
    EXPECT_TRUE(popup) << "the delegate closes the popup";
    popup->dismissViewAnimated(false);
    settleAll();

    // The linked program: no completeness test, no move to public.
    picker = showPicker(true, true);
    tap(*picker, "bare");
    picker->uploadTapped(picker->uploadButton());
    ASSERT_EQ(recorder.programs.size(), 2);
    EXPECT_TRUE(recorder.programs[1].forReplacement);
    EXPECT_FALSE(recorder.programs[1].publicWhenTold);
}

// Shown to its last item while the service has more of the learner's programs, the list shows
// its load-more cell and asks for the next page; with one program it does not page.
TEST_F(UploadScreensTest, PagesWhileTheServiceHasMore) {
    ownProgram("p-1");
    UploadMyProgramsViewController* picker = showPicker(false, true);
    EXPECT_EQ(service.count("GET", "/api/v1/programs/"), 0) << "one program";
    popup->dismissViewAnimated(false);
    settleAll();
    ownProgram("p-2");
    picker = showPicker(false, true);
    EXPECT_TRUE(picker->dataSource()->showLoadingMoreCells);
    settleUntil([&] { return !picker->dataSource()->showLoadingMoreCells; });
    EXPECT_TRUE(listed(*picker).contains("201")) << listed(*picker).join(",").toStdString();
    // The pages go on while the learner scrolls to the last item; the test ends after the last page.
    settleUntil([&] {
        CollectionView& list = *picker->collectionView();
        const int shown = picker->dataSource()->numberOfItems();
        if (shown > 0)
            list.scrollToItemAtIndexPath({ContentCollectionDataSource::contentSection, shown - 1}, CollectionView::ScrollPosition::Right, false);
        return !ContentManager::sharedInstance().hasMoreUserPrograms() && !picker->dataSource()->showLoadingMoreCells;
    });
    EXPECT_TRUE(listed(*picker).contains("203")) << listed(*picker).join(",").toStdString();
    popup->dismissViewAnimated(false);
    settleAll();
}

// The media sheet: the titled or the plain cell, the footer, their sizes; Upload hands the
// medium over and stays, Cancel closes, the medium opens full screen.
TEST_F(UploadScreensTest, MediaSheet) {
    ViewController* screen = root();
    for (const bool titled : {false, true}) {
        SCOPED_TRACE(titled);
        auto* sheet = SceneRegistry::shared().instantiateAs<UploadStepMediaViewController>(Storyboard::activitiesName,
                                                                                          UploadStepMediaViewController::sceneIdentifier);
        ASSERT_TRUE(sheet);
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        sheet->setImage(picture);
        sheet->setAssetInfo(std::make_shared<PHAssetInfo>(QUrl(), QStringLiteral("photo-1"), 1));
        if (titled) sheet->setHeaderTitle(QStringLiteral("Upload To Program"));
        sheet->setDelegate(&recorder);
        screen->present(sheet, false);
        sheet->resize(400, 350);
        settleAll();
        CollectionView& list = *sheet->collectionView();
        EXPECT_EQ(sheet->sizeForItemAtIndexPath(list, {0, 0}), QSizeF(list.width() - 20, titled ? 270 : 220));
        EXPECT_EQ(sheet->sizeForItemAtIndexPath(list, {0, 1}), QSizeF(list.width() - 20, 76));
        auto* media = qobject_cast<StepUploadLocalImageCell*>(list.cellForItemAtIndexPath({0, 0}));
        ASSERT_TRUE(media);
        EXPECT_EQ(media->titleLabel()->isVisible(), titled);
        EXPECT_FALSE(media->videoContainer()->isVisible()) << "a photo has no video mark";
        auto* footer = qobject_cast<StepUploadButtonFooterCell*>(list.cellForItemAtIndexPath({0, 1}));
        ASSERT_TRUE(footer);
        // Each item is a card of its own, with all its edges; the room the two leave goes above,
        // between and below them, so that no band stays empty under the buttons.
        for (StepBaseCollectionViewCell* card : std::initializer_list<StepBaseCollectionViewCell*>{media, footer}) {
            EXPECT_GT(card->backgroundCardViewTop(), 0);
            EXPECT_GT(card->backgroundCardViewBottom(), 0);
        }
        const int above = media->geometry().top();
        const int between = footer->geometry().top() - media->geometry().bottom() - 1;
        const int below = list.viewport()->height() - footer->geometry().bottom() - 1;
        EXPECT_GE(above, titled ? 1 : 10);
        EXPECT_EQ(between, above);
        EXPECT_LE(std::abs(below - above), 2) << "above " << above << ", below " << below;
        test::screenshot(*sheet, titled ? "upload-step-media-titled" : "upload-step-media");
        // The whole sheet is its card, not only its cells: the room beside and between them too.
        const QImage drawn = sheet->grab().toImage();
        for (const QPoint at : {QPoint(2, 175), QPoint(200, media->geometry().bottom() + 4), QPoint(397, 345)})
            EXPECT_EQ(drawn.pixelColor(at), QColor(Qt::white)) << at.x() << "," << at.y();
        sheet->didSelectItemAtIndexPath(list, {0, 0});
        EXPECT_TRUE(sheet->mediaPresenter());
        footer->uploadButton()->click();
        ASSERT_EQ(recorder.media.size(), titled ? 2 : 1);
        EXPECT_EQ(recorder.media.last().first->localAssetId(), "photo-1");
        EXPECT_EQ(screen->presentedViewController(), sheet) << "the sheet stays";
        for (ViewController* up = sheet->presentedViewController(); up; up = sheet->presentedViewController()) {
            up->dismiss(false);
            settleAll();
        }
        footer->cancelButton()->click();
        settleAll();
        EXPECT_FALSE(screen->presentedViewController());
    }
}

// In the dark style the media sheet's ground is dark too, as its cards and the other popups are:
// a white ground showed round the dark cards.
TEST_F(UploadScreensTest, MediaSheetFollowsTheDarkStyle) {
    window.setOverrideUserInterfaceStyle(InterfaceStyle::Dark);
    ViewController* screen = root();
    auto* sheet = SceneRegistry::shared().instantiateAs<UploadStepMediaViewController>(Storyboard::activitiesName,
                                                                                      UploadStepMediaViewController::sceneIdentifier);
    ASSERT_TRUE(sheet);
    sheet->setAssetInfo(std::make_shared<PHAssetInfo>(QUrl(), QStringLiteral("photo-1"), 1));
    screen->present(sheet, false);
    sheet->resize(400, 350);
    settleAll();
    const QImage drawn = sheet->grab().toImage();
    for (const QPoint at : {QPoint(2, 175), QPoint(397, 3), QPoint(200, 347)})
        EXPECT_EQ(drawn.pixelColor(at), QColor(0x2C, 0x2C, 0x2E)) << at.x() << "," << at.y();
    test::screenshot(*sheet, "upload-step-media-dark");
    sheet->dismiss(false);
    settleAll();
}

// The video mark goes by the medium's kind: a photo picked for a step answer carries its file as
// its address as well, and is no video; the recorder's recording is.
TEST_F(UploadScreensTest, MediaSheetMarksOnlyVideos) {
    ViewController* screen = root();
    const QUrl file = QUrl::fromLocalFile(QStringLiteral("/tmp/work.png"));
    const struct {
        const char* name;
        QUrl url;
        int type;
        bool marked;
    } cases[] = {
        {"photo without address", QUrl(), PHAssetInfo::Image, false},
        {"photo picked for an answer", file, PHAssetInfo::Image, false},
        {"recorded video", QUrl::fromLocalFile(QStringLiteral("/tmp/take.mov")), PHAssetInfo::Video, true},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        auto* sheet = SceneRegistry::shared().instantiateAs<UploadStepMediaViewController>(Storyboard::activitiesName,
                                                                                          UploadStepMediaViewController::sceneIdentifier);
        ASSERT_TRUE(sheet);
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        sheet->setImage(picture);
        sheet->setAssetInfo(std::make_shared<PHAssetInfo>(row.url, row.url.toLocalFile(), row.type));
        screen->present(sheet, false);
        sheet->resize(400, 350);
        settleAll();
        auto* media = qobject_cast<StepUploadLocalImageCell*>(sheet->collectionView()->cellForItemAtIndexPath({0, 0}));
        ASSERT_TRUE(media);
        EXPECT_EQ(media->videoContainer()->isVisible(), row.marked);
        sheet->dismiss(false);
        settleAll();
    }
}

}  // namespace
}  // namespace kuldar::test
