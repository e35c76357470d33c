#pragma once

#include "app/ui/kit/views/ActivityIndicatorView.h"
#include "app/ui/kit/views/ImageView.h"
#include "app/ui/kit/cells/CollectionViewCell.h"

#include <QPointer>

namespace kuldar {


// The spinner a content list shows while it loads (in place of its items, or below them while
// the next page comes). The look is the layout "LoadingCollectionViewCell" (registerNib).
class LoadingCollectionViewCell : public CollectionViewCell {
    Q_OBJECT
public:
    static inline const QString reuseIdentifier = QStringLiteral("loadingCell");

    static void registerNib();
    explicit LoadingCollectionViewCell(QWidget* parent = nullptr);

    ActivityIndicatorView* activitySpinner() const { return activitySpinner_; }
    ImageView* cardBackground() const { return cardBackground_; }
    void setOutlets(ActivityIndicatorView* spinner, ImageView* background);

protected:
    void layoutSubviews() override;

private:
    QPointer<ActivityIndicatorView> activitySpinner_;
    QPointer<ImageView> cardBackground_;
};

}  // namespace kuldar
