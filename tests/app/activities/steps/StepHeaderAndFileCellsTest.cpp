// The step header, text, file, check-box and photo cells.
#include "app/activities/steps/StepAnswerCheckBoxCell.h"
#include "app/activities/steps/StepAnswerImageUploadCell.h"
#include "app/activities/steps/StepAnswerImageUploadedCell.h"
#include "app/activities/steps/StepDetailTextCell.h"
#include "app/activities/steps/StepHeaderBar.h"
#include "app/activities/steps/StepHeaderCell.h"
#include "app/activities/steps/StepOtherFileCell.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/inputs/AdjustableFontAttributedLabel.h"
#include "app/ui/kit/inputs/AdjustableFontLabel.h"
#include "app/ui/kit/inputs/AdjustableFontSolidButton.h"
#include "app/ui/kit/views/Button.h"
#include "app/ui/kit/views/ImageView.h"
#include "app/ui/kit/views/ViewLayer.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"
#include "tests/app/activities/steps/StepCellsFixture.h"

#include <QTemporaryDir>
#include <QTextDocument>

namespace kuldar {
namespace {

// The empty subclass gives these tests a suite name of their own and keeps the shared fixture's
// set-up.
class StepCells : public test::StepCellsFixture {};

// The corner mask expected of an open step's header. The folded rows below expect AllCorners
// instead, since a folded header stands alone and nothing continues the card under it.
constexpr int top = ViewLayer::MinXMinYCorner | ViewLayer::MaxXMinYCorner;

// One cell goes through all the rows without being rebuilt, so each row also checks that the state
// of the row before it is fully replaced. The index counts from zero and the label from one: index
// 1233 reads "1234".
TEST_F(StepCells, HeaderShowsTheNumberItsStateAndItsCorners) {
    Window window;
    // The window is the cell's parent and deletes it, hence the bare new.
    auto* header = new StepHeaderCell(&window);
    header->resize(400, 60);
    window.show();
    struct Case {
        qint64 index;
        bool completed, collapsed;
        QString number;
        QColor circle;
        double arrow;
        int corners;
    };
    // The third row is open but folded. It keeps the two flags apart: the circle's colour follows
    // completed, while the arrow and the corners follow collapsed.
    const QList<Case> cases = {
        {0, false, false, "1", StepHeaderCell::openColor, 0, top},
        {9, true, true, "10", StepHeaderCell::completedColor, StepHeaderCell::collapsedArrowAngle, ViewLayer::AllCorners},
        {1233, false, true, "1234", StepHeaderCell::openColor, StepHeaderCell::collapsedArrowAngle, ViewLayer::AllCorners},
    };
    for (const Case& c : cases) {
        header->configureWithIndex(c.index, "Spin", c.completed, c.collapsed, CanvasActivityDisplayMode::Split);
        EXPECT_EQ(header->stepIndexLabel()->text(), c.number);
        EXPECT_EQ(ViewQuadrilateral::backgroundColor(header->stepIndexLabel()), c.circle) << c.number.toStdString();
        EXPECT_EQ(header->arrowRotation(), c.arrow);
        EXPECT_EQ(header->containerView()->roundedCorners(), c.corners);
    }
    const ViewLayer& circle = ViewLayer::of(header->stepIndexLabel());
    EXPECT_EQ(circle.borderWidth(), 1.5);
    EXPECT_EQ(circle.borderColor(), QColor(Qt::white));
    EXPECT_TRUE(header->stepIndexLabel()->markCircle());
    // The last row left the arrow at collapsedArrowAngle, so this call has to turn it back. The
    // identity transform on the arrow's layer shows that the picture itself is upright again, not
    // just the stored angle.
    header->updateArrowWithState(false);
    EXPECT_EQ(header->arrowRotation(), 0);
    EXPECT_TRUE(ViewLayer::of(header->arrowImageView()).transform().isIdentity());
}

// The gradient belongs to the light style only: it is made once, kept across redraws, dropped in
// dark style and made again on return. Its direction follows the cell's layout direction.
TEST_F(StepCells, HeaderGradientRunsAlongTheReadingDirectionAndComesBackAfterADarkSpell) {
    Window window;
    // The style is fixed before the cell exists, so the result does not depend on the style of the
    // machine that runs the test.
    window.setOverrideUserInterfaceStyle(InterfaceStyle::Light);
    auto* header = new StepHeaderCell(&window);
    header->resize(400, 60);
    header->configureWithIndex(0, "Spin", false, false, CanvasActivityDisplayMode::Split);
    window.show();
    settle();
    // An assertion that stops the test, because the lines below reach through the gradient
    // pointer.
    ASSERT_TRUE(header->hasGradientLayer());
    const StepHeaderBar* bar = header->containerView();
    EXPECT_EQ(bar->gradient()->stops.size(), 4);
    EXPECT_EQ(bar->gradient()->stops.at(1).first, 0.1076);
    EXPECT_EQ(bar->colorAt(0), QColor(0xF5, 0xFB, 0xFA));
    EXPECT_EQ(bar->colorAt(bar->width()), QColor(0x33, 0x9E, 0xD4));
    // The counter is read here so that later checks compare with it and need not assume how many
    // gradients the first showing took.
    const int made = header->gradientsMade();
    header->drawRect();
    EXPECT_EQ(header->gradientsMade(), made) << "kept while the style stays light";

    window.setOverrideUserInterfaceStyle(InterfaceStyle::Dark);
    settle();
    EXPECT_FALSE(header->hasGradientLayer());
    window.setOverrideUserInterfaceStyle(InterfaceStyle::Light);
    settle();
    EXPECT_TRUE(header->hasGradientLayer());
    // One more than before the dark spell: the return to light makes a single new gradient, and
    // the dark style made none.
    EXPECT_EQ(header->gradientsMade(), made + 1);

    // The direction is set before the cell is configured. The colour at x = 0 must then be the one
    // the first cell has at its far right edge.
    auto* mirrored = new StepHeaderCell(&window);
    mirrored->setLayoutDirection(Qt::RightToLeft);
    mirrored->resize(400, 60);
    mirrored->configureWithIndex(0, "Spin", false, false, CanvasActivityDisplayMode::Split);
    EXPECT_TRUE(mirrored->containerView()->gradient()->flipped);
    EXPECT_EQ(mirrored->containerView()->colorAt(0), QColor(0x33, 0x9E, 0xD4)) << "lightest on the right";
}

// The row's title is derived from the address, but a click reports the address exactly as it was
// given.
TEST_F(StepCells, FileRowIsTitledWithTheFileNameAndReportsItsAddress) {
    // The two lists grow together, so entry n of senders belongs to entry n of urls. The recorder
    // is declared before the cell and therefore outlives it.
    struct Recorder : StepFileCellDelegate {
        void stepFileCellDidSelectItem(const QString& url, QWidget* sender) override {
            urls.append(url);
            senders.append(sender);
        }
        QStringList urls;
        QList<QWidget*> senders;
    } recorder;
    StepOtherFileCell cell;
    // The title is the last part of the path with its percent codes decoded and its query left
    // out: "map.png?size=2" gives "map.png". A malformed or empty address gives an empty title and
    // no failure.
    const QList<std::pair<QString, QString>> titles = {
        {"https://files.invalid/guides/Robot%20Guide.pdf", "Robot Guide.pdf"},
        {"https://files.invalid/a/map.png?size=2", "map.png"},
        {"http://[bad", ""},
        {"", ""},
    };
    for (const auto& [url, title] : titles) {
        cell.configureWithFileUrl(url, &recorder, CanvasActivityDisplayMode::Split);
        EXPECT_EQ(cell.fileButton()->titleForState(Button::Normal), title) << url.toStdString();
    }
    // The loop ended on the empty address, so the first one is set again before the click.
    cell.configureWithFileUrl(titles.first().first, &recorder, CanvasActivityDisplayMode::Split);
    cell.fileButton()->click();
    // Comparing whole lists also shows that the five configure calls reported nothing and the
    // click reported once. The "%20" must still be in the reported address.
    EXPECT_EQ(recorder.urls, QStringList{titles.first().first});
    // The sender is the button that was clicked, not the cell around it.
    EXPECT_EQ(recorder.senders, QList<QWidget*>{cell.fileButton()});
}

// The stored text is compared exactly and with its case: "on" ticks the box, "On" and "ON" do not.
TEST_F(StepCells, CheckBoxIsTickedOnlyForOn) {
    StepAnswerCheckBoxCell cell;
    EXPECT_EQ(cell.checkboxButton()->accessibleName(), "Mark Step Complete Checkbox");
    // The ticked row comes first on purpose. The rows after it use the same cell, so they also
    // prove that a later answer takes the tick away.
    const QList<std::pair<std::optional<QString>, bool>> cases = {
        {QString("on"), true}, {QString("On"), false}, {QString("ON"), false}, {QString(""), false}, {std::nullopt, false}};
    for (const auto& [text, ticked] : cases) {
        cell.setStepAnswer(answerDefinition("C", {}, text));
        EXPECT_EQ(cell.checkboxButton()->isSelected(), ticked) << text.value_or("none").toStdString();
    }
    cell.setStepAnswer(answerDefinition("C", {}, std::nullopt, std::nullopt, false));
    EXPECT_FALSE(cell.checkboxButton()->isSelected());
    cell.setupWithLabel("Mark as Complete", CanvasActivityDisplayMode::Split);
    EXPECT_EQ(cell.checkboxLabel()->text(), "Mark as Complete");
}

// Records which cell asked for a photo to be uploaded or deleted. The finished-answer report is
// left empty because the photo test does not look at it.
class RecordingPhotos : public StepAnswerCellDelegate {
public:
    void stepAnswerCellDidFinishWithAnswer(const QString&, QWidget*) override {}
    void stepAnswerCellDidTapDeleteImage(StepBaseCollectionViewCell* cell) override { deleted.append(cell); }
    void stepAnswerCellDidTapUploadImage(StepBaseCollectionViewCell* cell) override { uploads.append(cell); }
    // Plain pointers that own nothing; they are only compared with the address of the cell under
    // test.
    QList<StepBaseCollectionViewCell*> deleted, uploads;
};

TEST_F(StepCells, PhotoCellsShowTheStoredPhotoAndReportTheirButtons) {
    // StepItemSizes builds on the upload cell's height, so a change to this number also moves the
    // layout of the card.
    EXPECT_EQ(StepAnswerImageUploadCell::cellHeight, 50);
    EXPECT_EQ(StepAnswerImageUploadedCell::cellHeight, 80);
    RecordingPhotos photos;
    StepAnswerImageUploadCell upload;
    upload.setDelegate(&photos);
    upload.imageUploadButton()->click();
    EXPECT_EQ(photos.uploads, QList<StepBaseCollectionViewCell*>{&upload});

    QTemporaryDir folder;
    // For a photo step the stored answer is the path of the picture. The folder removes itself at
    // the end of the test, after the cells declared later are gone.
    const QString path = folder.filePath("photo.png");
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::green);
    ASSERT_TRUE(picture.save(path));
    StepAnswerImageUploadedCell uploaded;
    uploaded.setDelegate(&photos);
    uploaded.setStepAnswer(answerDefinition("P", {}, path));
    // The size is checked without waiting, so a local photo has to be read within setStepAnswer().
    EXPECT_EQ(uploaded.imageView()->image().pixels().size(), QSize(40, 30));
    EXPECT_EQ(uploaded.deleteMediaButton()->tintColor(), QColor(TrovColor::quevRed()));
    EXPECT_FALSE(uploaded.deleteMediaButton()->isHidden());

    // The same cell had a picture a moment ago, so an empty image here proves that the old photo
    // was cleared.
    uploaded.setStepAnswer(answerDefinition("P", {}, std::nullopt));
    EXPECT_TRUE(uploaded.imageView()->image().isNull()) << "no answer: no picture";
    EXPECT_FALSE(uploaded.deleteMediaButton()->isHidden()) << "the delete button still shows";
    uploaded.setStepAnswer(answerDefinition("P", {}, folder.filePath("gone.png")));
    EXPECT_TRUE(uploaded.imageView()->image().isNull()) << "a picture that cannot be read";
    // The click comes while the stored picture is unreadable: such an answer must still be
    // removable.
    uploaded.deleteMediaButton()->click();
    EXPECT_EQ(photos.deleted, QList<StepBaseCollectionViewCell*>{&uploaded});
}

// Links are found in the rich text and kept as ranges of the label's plain text; the title takes
// up height only while it has text.
TEST_F(StepCells, TextBlockMarksTheLinksOfItsTextAndFitsItsTitle) {
    Window window;
    auto* cell = new StepDetailTextCell(&window);
    cell->resize(400, 120);
    window.show();
    QTextDocument text;
    text.setHtml(R"HTML(Open <a href="https://kuldar.invalid/remixes/7">the program</a> or <a href="javascript:run()">this</a>.)HTML");
    cell->setBodyText(&text);
    const QList<AttributedLabel::Link>& links = cell->bodyLabel()->links();
    // Both anchors are listed, the one with the javascript scheme too: the list is not filtered by
    // scheme.
    ASSERT_EQ(links.size(), 2);
    EXPECT_EQ(links[0].url, QUrl("https://kuldar.invalid/remixes/7"));
    // In "Open the program or this." the first link starts at 5 and is 11 characters long.
    EXPECT_EQ(cell->bodyLabel()->text().mid(links[0].start, links[0].length), "the program");
    EXPECT_EQ(cell->titleHeight(), 0);
    cell->setTitleText("Educator Tip:");
    EXPECT_GT(cell->titleHeight(), 0);
    cell->setTitleText("");
    EXPECT_EQ(cell->titleHeight(), 0);
    // A null document is accepted and empties the label.
    cell->setBodyText(nullptr);
    EXPECT_TRUE(cell->bodyLabel()->text().isEmpty());
}

}  // namespace
}  // namespace kuldar
