#pragma once

#include "app/browse/details/ContentDetailsCreatorCellDelegate.h"
#include "app/browse/lists/ContentDetailBaseCollectionViewCell.h"
#include "app/ui/kit/inputs/WeakDelegate.h"

#include <QLabel>
#include <QPointer>

#include <memory>
#include <optional>

class QBoxLayout;

namespace kuldar {

class ActivityCodeView;
class ContentCreator;
class ImageView;
class TapArea;

// The creator row of a details page: the owner's round picture and name, when the item last
// changed, the robots it runs on (at most three pictures by display order, then "+n") and, for
// a class, the activity's code. Its layout is "ContentDetailsCreatorCell" (registerNib). Main
// thread only.
class ContentDetailsCreatorCell : public ContentDetailBaseCollectionViewCell {
    Q_OBJECT
public:
    static constexpr int maximumRobotImages = 3;
    static constexpr int ownerImageSide = 44;
    static constexpr int robotImageSide = 32;
    static inline const QString ownerPlaceholderImageName = QStringLiteral("user_with_background");

    struct Outlets {
        QLabel* ownerLabel = nullptr;
        ImageView* ownerImageView = nullptr;
        QLabel* createdByLabel = nullptr;
        QWidget* robotParentContainer = nullptr;
        QLabel* robotLabel = nullptr;
        QBoxLayout* robotsStackView = nullptr;
        QBoxLayout* robotImagesStackView = nullptr;
        QLabel* extraRobotsLabel = nullptr;
        ActivityCodeView* activityCodeContainerView = nullptr;
    };

    static void registerNib();
    explicit ContentDetailsCreatorCell(QWidget* parent = nullptr);

    void setOutlets(const Outlets& outlets);
    const Outlets& outlets() const { return outlets_; }
    void awakeFromNib() override;

    const std::shared_ptr<ContentCreator>& creator() const { return creator_; }
    // The pictures shown in the robot area, in order.
    QList<ImageView*> robotImageViews() const;

    void configureForCreator(const std::shared_ptr<ContentCreator>& creator, ContentDetailsCreatorCellDelegate* delegate,
                             bool isVirtual, const std::optional<QString>& activityCode);
    void robotAreaTapped();

protected:
    bool event(QEvent* event) override;
    void layoutSubviews() override;

private:
    void showOwner();
    void showRobots();
    void clearRobotImages();

    Outlets outlets_;
    std::shared_ptr<ContentCreator> creator_;
    WeakDelegate<ContentDetailsCreatorCellDelegate> delegate_;
};

}  // namespace kuldar
