#pragma once

#include "app/browse/lists/ContentCardView.h"
#include "app/ui/kit/cells/CollectionViewCell.h"

#include <QPointer>

#include <memory>

namespace kuldar {

class ActivityModel;

// The cell of an activity card: one card, made with the cell and kept 2 points inside it, shows the activity's name (two
// lines at most) and thumbnail; the date and the status row stay hidden. Main thread only.
class ActivityFeedCollectionViewCell : public CollectionViewCell {
    Q_OBJECT
public:
    static inline const QString reuseIdentifier = QStringLiteral("ActivityCollectionViewCell");
    static constexpr int cardMargin = 2;

    explicit ActivityFeedCollectionViewCell(QWidget* parent = nullptr);

    const std::shared_ptr<ActivityModel>& activity() const { return activity_; }
    ContentCardView* cardView() const { return cardView_; }
    void configureForActivity(const std::shared_ptr<ActivityModel>& activity);

protected:
    void layoutSubviews() override;

private:
    std::shared_ptr<ActivityModel> activity_;
    QPointer<ContentCardView> cardView_;
};

}  // namespace kuldar
