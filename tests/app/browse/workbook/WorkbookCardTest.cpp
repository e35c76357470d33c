// The workbook's card of a started activity: its name, last change, progress and status, the
// default picture without one, a late picture of another address or of a deleted challenge
// dropped, and the sync icon only for a signed-in user's challenge waiting for upload.
#include "app/content/challenges/ChallengeModel.h"
#include "app/browse/progress/ActivityProgressView.h"
#include "app/browse/workbook/MyWorkbookCollectionViewCell.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/views/ImageColor.h"
#include "app/ui/kit/views/ImageView.h"
#include "app/ui/kit/views/ViewTint.h"
#include "tests/app/browse/lists/CardsFixture.h"
#include "tests/support/Screenshot.h"

#include <QLabel>

namespace kuldar::test {
namespace {

// Keeps one shown cell that the tests configure again and again, as a reused list cell would be.
// Whatever an earlier challenge left on the card is therefore still there when the next one is
// configured.
class WorkbookCards : public CardsFixture {
protected:
    void SetUp() override {
        CardsFixture::SetUp();
        // The check is set on the class, not on one cell, and it captures this fixture. It reads
        // signedIn at each call, so a test can change the answer after the cell is built.
        MyWorkbookCollectionViewCell::setLoginCheck([this] { return signedIn; });
        cell = std::make_unique<MyWorkbookCollectionViewCell>();
        cell->resize(267, 307);
        cell->show();
    }
    void TearDown() override {
        // The cell goes first, while the login check and the base fixture are still in place. The
        // check is then cleared because it holds a pointer to this fixture and would outlive it.
        cell.reset();
        MyWorkbookCollectionViewCell::setLoginCheck({});
        CardsFixture::TearDown();
    }
    // Builds a challenge and saves it in the store. Both ids are the lower-case name, so
    // challenges of one test need different names. An empty picture leaves the media unset, which
    // is the case for the default picture.
    std::shared_ptr<ChallengeModel> stored(const QString& name, qint64 progression, qint64 status = 0, const QString& picture = {}) {
        auto challenge = std::make_shared<ChallengeModel>();
        challenge->setIdentifier(name.toLower());
        challenge->setLocalId(name.toLower());
        challenge->setName(name);
        challenge->setProgression(progression);
        challenge->setDatabaseStatus(status);
        // Three days back from now, which the card shows as "3d".
        challenge->setModifiedDate(QDateTime::currentDateTime().addDays(-3));
        if (!picture.isEmpty()) challenge->setMedia(picture);
        store->write([&] { store->addOrUpdate(challenge); });
        return challenge;
    }
    ContentCardView& card() const { return *cell->cardView(); }
    QRgb shownColour() const { return card().mediaImage()->image().pixels().pixel(0, 0); }
    // Compares the pixels themselves, so it holds for any image object with the same content.
    bool showsDefault() const { return card().mediaImage()->image().pixels() == ImageColor::defaultProgram().pixels(); }

    bool signedIn = true;
    std::unique_ptr<MyWorkbookCollectionViewCell> cell;
};

TEST_F(WorkbookCards, NameDateProgressAndStatus) {
    ASSERT_TRUE(cell->cardView());
    // A progression of 40 appears twice on the card: as the fraction 0.4 in the bar and as the
    // text "40%".
    cell->configureForChallenge(stored("Maze Runner", 40, 0, url("/blue.png")));
    EXPECT_EQ(card().title(), "Maze Runner");
    EXPECT_EQ(card().dateLabel()->text(), "3d");
    EXPECT_TRUE(card().progressContainer()->isVisibleTo(cell.get()));
    const ActivityProgressView* bar = card().progressView();
    EXPECT_DOUBLE_EQ(bar->percentComplete(), 0.4);
    EXPECT_EQ(bar->barCornerRadius(), 3);
    EXPECT_EQ(bar->fillColor(), QColor(TrovColor::quevBlue()));
    EXPECT_EQ(bar->uncompletedColor(), QColor(TrovColor::quevLightGray()));
    EXPECT_EQ(card().progressLabel()->text(), "40%");
    EXPECT_EQ(card().publicStatusLabel()->text(), "In Progress");
    EXPECT_EQ(card().publicStatusLabel()->palette().color(QPalette::WindowText), QColor(TrovColor::quevBlue()));
    EXPECT_TRUE(card().statusAndDateContainer()->isVisibleTo(cell.get()));
    // The picture arrives after configureForChallenge has returned, so its colour can be read only
    // after this wait.
    waitFor(url("/blue.png"));
    EXPECT_EQ(shownColour(), QColor(Qt::blue).rgb());
    test::screenshot(*cell, "workbook-card");

    // The same cell showed the blue picture a moment ago; a challenge without one must replace it
    // with the default.
    cell->configureForChallenge(stored("Plain", 100));
    EXPECT_TRUE(showsDefault());
    EXPECT_EQ(card().progressLabel()->text(), "100%");
}

// The status icon is drawn in the status colour: a clock for work still to go, a tick for work
// the teacher approved (or the learner's own, finished).
TEST_F(WorkbookCards, TheStatusIconIsDrawnInTheStatusColour) {
    const Image clock = ImageColor::bundledImageNamed("pending_review_small");
    const Image tick = ImageColor::bundledImageNamed("check_white");
    // Progress alone does not complete a challenge here: at 100 without an approval date it is in
    // review, and with one it is complete. The icon is held by reference, so clock and tick have
    // to be declared before the table and outlive it.
    const struct {
        const char* name;
        qint64 progression;
        bool approved;
        QString status;
        QColor colour;
        const Image& icon;
    } cases[] = {{"Fresh", 0, false, "Not Started", TrovColor::quevBlue(), clock},
                 {"Waiting", 100, false, "In Review", TrovColor::quevYellow(), clock},
                 {"Approved", 100, true, "Complete", TrovColor::quevGreen(), tick},
                 {"Under way again", 60, false, "In Progress", TrovColor::quevBlue(), clock}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto challenge = stored(c.name, c.progression);
        // The approval is written before the cell is configured, so the card reads it from the
        // start.
        if (c.approved) store->write([&] { challenge->setApprovedDate(QDateTime::currentDateTime()); });
        cell->configureForChallenge(challenge);
        EXPECT_EQ(card().publicStatusLabel()->text(), c.status);
        const ImageView* icon = card().statusImageView();
        EXPECT_EQ(icon->image().pixels(), c.icon.pixels());
        // A template image takes its colour from the tint and keeps its own pixels, which is why
        // the shape and the colour are checked separately.
        EXPECT_EQ(icon->image().renderingMode(), Image::RenderingMode::AlwaysTemplate);
        EXPECT_EQ(ViewTint::of(icon), c.colour);
    }
}

TEST_F(WorkbookCards, LateOrFailedPicturesGiveTheDefaultOne) {
    const auto deleted = stored("Deleted", 10, 0, url("/red.png"));
    cell->configureForChallenge(deleted);
    // The deletion falls between the request for the red picture and its arrival, so the picture
    // comes back for a challenge that no longer exists.
    store->write([&] { store->deleteObject(deleted); });
    waitFor(url("/red.png"));
    EXPECT_TRUE(showsDefault());

    const auto changed = stored("Changed", 10, 0, url("/blue.png"));
    cell->configureForChallenge(changed);
    // The address changes while the blue picture is on its way. When blue arrives it no longer
    // matches the challenge's media, and the default stays.
    store->write([&] { changed->setMedia(url("/gone.png")); });
    waitFor(url("/blue.png"));
    EXPECT_TRUE(showsDefault());

    cell->configureForChallenge(stored("Failing", 10, 0, url("/gone.png")));
    waitFor(url("/gone.png"));
    EXPECT_TRUE(showsDefault());

    // A challenge deleted before it is shown leaves the card as it was.
    const auto gone = stored("Gone", 10);
    store->write([&] { store->deleteObject(gone); });
    cell->configureForChallenge(gone);
    // The title is that of the last challenge configured successfully, the one with the failing
    // picture.
    EXPECT_EQ(card().title(), "Failing");
}

TEST_F(WorkbookCards, TheSyncIconShowsOnlyForASignedInUsersChallengeWaitingForUpload) {
    const struct {
        bool signedIn;
        qint64 status;
        // Both conditions are needed: of the signed-in rows only status 1 shows the icon, and the
        // same status signed out does not.
        bool shown;
    } cases[] = {{true, 1, true}, {true, 0, false}, {true, 4, false}, {false, 1, false}};
    for (const auto& c : cases) {
        signedIn = c.signedIn;
        // The name joins the two values, giving S11, S10, S14 and S01, so each row stores a
        // challenge with its own id.
        cell->configureForChallenge(stored(QString("S%1%2").arg(c.signedIn).arg(c.status), 50, c.status));
        EXPECT_EQ(card().syncIcon()->isVisibleTo(cell.get()), c.shown) << c.signedIn << " " << c.status;
    }
}

}  // namespace
}  // namespace kuldar::test
