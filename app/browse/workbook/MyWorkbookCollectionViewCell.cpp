/*
 * Fills one reusable workbook card from a challenge. The constructor builds the card from its nib,
 * and configureForChallenge then writes the title and date itself and hands picture, progress and
 * status to three helpers. Since a cell is used again for other challenges, missing values are
 * written as empty text and not skipped. The picture arrives later than the rest, so its load
 * carries a check that the challenge still wants that address.
 */
#include "app/browse/workbook/MyWorkbookCollectionViewCell.h"

#include "app/account/AccountManager.h"
#include "app/content/challenges/ChallengeModel.h"
#include "app/browse/progress/ActivityProgressView.h"
#include "app/browse/lists/ContentCardImageLoader.h"
#include "app/browse/lists/ContentCardNibs.h"
#include "app/platform/StringFormat.h"
#include "app/foundation/util/RelativeDate.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/views/ImageColor.h"
#include "app/ui/kit/views/ImageView.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"
#include "app/ui/kit/views/ViewTint.h"

#include <QLabel>

namespace kuldar {

namespace {

// One check shared by the cells of the whole process, created on first use; it stays empty until
// setLoginCheck fills it.
std::function<bool()>& loginCheck() {
    static std::function<bool()> check;
    return check;
}

// An empty check falls back to the account manager, so passing an empty function to setLoginCheck
// restores the normal answer.
bool isLoggedIn() { return loginCheck() ? loginCheck()() : AccountManager::sharedInstance().isLoggedIn(); }

void setTextColour(QLabel* label, const QColor& colour) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

}  // namespace

MyWorkbookCollectionViewCell::MyWorkbookCollectionViewCell(QWidget* parent) : CollectionViewCell(parent) {
    setObjectName(reuseIdentifier);
    contentView()->setContentsMargins(0, 0, 0, 0);
    cardView_ = ContentCardNibs::instantiateCard(ContentCardNibs::workbookCard, this, contentView());
    // Places the card at once instead of waiting for the first layout pass.
    layoutSubviews();
}

void MyWorkbookCollectionViewCell::setLoginCheck(std::function<bool()> isLoggedIn) { loginCheck() = std::move(isLoggedIn); }

void MyWorkbookCollectionViewCell::layoutSubviews() {
    // The margin comes off each side: a content view 200 wide gives a card 196 wide at x 2.
    if (cardView_) cardView_->setGeometry(contentView()->rect().adjusted(cardMargin, cardMargin, -cardMargin, -cardMargin));
}

void MyWorkbookCollectionViewCell::configureForChallenge(const std::shared_ptr<ChallengeModel>& challenge) {
    if (!challenge || challenge->isInvalidated()) return;
    // Kept even when the card is gone, so challenge() answers with the latest one given.
    challenge_ = challenge;
    ContentCardView* card = cardView_;
    if (!card) return;
    card->setTitle(challenge->name().value_or(QString()));
    if (QLabel* date = card->dateLabel()) {
        const std::optional<QDateTime> modified = challenge->modifiedDate();
        date->setText(modified ? RelativeDate::relativeDateToNow(*modified) : QString());
    }
    showPicture(challenge);
    showProgress(*challenge);
    showStatus(*challenge);
    if (ImageView* sync = card->syncIcon()) {
        // Clears animations before the visibility is decided, as the icon may have served another
        // challenge before.
        ViewQuadrilateral::clearAnimations(sync);
        sync->setVisible(isLoggedIn() && challenge->databaseStatus() == waitingForUpload);
    }
}

// A picture that comes back for another address, or for a challenge deleted meanwhile, gives the
// default picture.
void MyWorkbookCollectionViewCell::showPicture(const std::shared_ptr<ChallengeModel>& challenge) {
    const QString address = challenge->regularSizeUrl().value_or(QString());
    // Held weakly, so a slow load does not keep a deleted challenge alive. The address is copied,
    // which lets the check compare it with the challenge's address at the time the picture
    // arrives.
    std::weak_ptr<ChallengeModel> weakChallenge(challenge);
    ContentCardImageLoader::loadImage(cardView_->mediaImage(), address, ImageColor::contentPlaceHolderImage(), ImageColor::defaultProgram(),
                                      [weakChallenge, address] {
                                          const std::shared_ptr<ChallengeModel> current = weakChallenge.lock();
                                          return current && !current->isInvalidated() && current->regularSizeUrl().value_or(QString()) == address;
                                      });
}

void MyWorkbookCollectionViewCell::showProgress(const ChallengeModel& challenge) {
    ContentCardView* card = cardView_;
    if (QWidget* row = card->progressContainer()) row->show();
    if (ActivityProgressView* bar = card->progressView()) {
        // Progression is in percent and the bar takes a fraction: 45 becomes 0.45. A value over
        // 100 still fills the bar only to its end, while the label shows the number as it is.
        bar->setPercentComplete(double(challenge.progression()) / 100.0);
        bar->setBarCornerRadius(progressCornerRadius);
        bar->setFillColor(QColor(TrovColor::quevBlue()));
        bar->update();
    }
    if (QLabel* percent = card->progressLabel()) percent->setText(localizedFormat(QStringLiteral("%@%%"), {challenge.progression()}));
}

void MyWorkbookCollectionViewCell::showStatus(const ChallengeModel& challenge) {
    ContentCardView* card = cardView_;
    const QColor colour(challenge.statusColor());
    if (ImageView* status = card->statusImageView()) ViewTint::set(status, colour);
    if (QLabel* label = card->publicStatusLabel()) {
        label->setText(challenge.statusString());
        setTextColour(label, colour);
    }
    // Must come before the tick below, which has the last word on the image of completed work.
    card->updateStatusVisibility(false);
    // Accepted work is ticked, as the teacher's list ticks it; the clock is for work still to go.
    if (ImageView* status = card->statusImageView(); status && challenge.isComplete())
        status->setImage(ImageColor::templateImage(ImageColor::bundledImageNamed(QStringLiteral("check_white"))));
}

}  // namespace kuldar
