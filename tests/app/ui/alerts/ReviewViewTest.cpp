// The review prompt's bar only tells its delegate the answer.
#include "app/ui/alerts/ReviewDelegate.h"
#include "app/ui/alerts/ReviewView.h"
#include "tests/app/ui/alerts/UiFixture.h"

namespace kuldar::test {
namespace {

// Keeps the answers as words in the order they arrive, so one comparison checks both their number
// and their order.
class RecordingReviewDelegate : public ReviewDelegate {
public:
    void reviewViewAcceptTapped() override { answers.append("accept"); }
    void reviewViewDeclineTapped() override { answers.append("decline"); }
    QStringList answers;
};

TEST_F(UiFixture, TheReviewBarAsksAndOnlyReportsTheAnswer) {
    std::unique_ptr<ReviewView> bar(ReviewView::loadFromNib());
    EXPECT_EQ(bar->titleLabel()->text(), "Enjoying Kuldar Quev?");
    EXPECT_EQ(bar->noButton()->text(), "No");
    EXPECT_EQ(bar->yesButton()->text(), "Yes!");
    bar->yesButton()->click();  // nobody listens: nothing happens
    bar->show();

    RecordingReviewDelegate delegate;
    bar->setDelegate(&delegate);
    bar->yesButton()->click();
    bar->noButton()->click();
    // Exactly two entries also show that the click made before the delegate was set was not kept
    // and delivered later.
    EXPECT_EQ(delegate.answers, QStringList({"accept", "decline"}));
    // Answering neither hides the bar nor logs an event; both are left to the delegate.
    EXPECT_TRUE(bar->isVisible());
    EXPECT_TRUE(takeEvents().empty());
}

}  // namespace
}  // namespace kuldar::test
