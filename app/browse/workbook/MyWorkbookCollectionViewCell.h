#pragma once

#include "app/browse/lists/ContentCardView.h"
#include "app/ui/kit/cells/CollectionViewCell.h"

#include <QPointer>

#include <functional>
#include <memory>

namespace kuldar {

class ChallengeModel;

// The card of one started activity in the workbook: its name, when it last changed, its picture,
// how far along it is, its status and, for a signed-in user, whether it waits to be uploaded.
// Main thread only.
class MyWorkbookCollectionViewCell : public CollectionViewCell {
    Q_OBJECT
public:
    static inline const QString reuseIdentifier = QStringLiteral("WorkbookCollectionViewCell");
    static constexpr int cardMargin = 2;
    static constexpr double progressCornerRadius = 3;
    // The sync state of a challenge changed here and not sent yet.
    static constexpr qint64 waitingForUpload = 1;

    explicit MyWorkbookCollectionViewCell(QWidget* parent = nullptr);

    const std::shared_ptr<ChallengeModel>& challenge() const { return challenge_; }
    ContentCardView* cardView() const { return cardView_; }
    // A challenge deleted from the store leaves the card as it was.
    void configureForChallenge(const std::shared_ptr<ChallengeModel>& challenge);
    // Whether a user is signed in; the account manager's unless a test says otherwise.
    static void setLoginCheck(std::function<bool()> isLoggedIn);

protected:
    void layoutSubviews() override;

private:
    void showPicture(const std::shared_ptr<ChallengeModel>& challenge);
    void showProgress(const ChallengeModel& challenge);
    void showStatus(const ChallengeModel& challenge);

    std::shared_ptr<ChallengeModel> challenge_;
    QPointer<ContentCardView> cardView_;
};

}  // namespace kuldar
