/*
 * Builds and fills the row that shows a content item's creator, its activity code and the robots
 * it works with. The layout builder collects the widgets in an outlets structure, hands it to the
 * cell and then wakes the cell. configureForCreator() refills everything for each new creator, so
 * a reused row can take any item. Taps on the robot area and changes of interface style are passed
 * on to the delegate.
 */
#include "app/browse/details/ContentDetailsCreatorCell.h"

#include "app/browse/details/DetailCellLook.h"
#include "app/browse/details/TapArea.h"
#include "app/browse/lists/ContentCardImageLoader.h"
#include "app/browse/details/ActivityCodeView.h"
#include "app/content/records/ContentCreator.h"
#include "app/platform/StringTable.h"
#include "app/foundation/util/RelativeDate.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/cells/ReusableCell.h"
#include "app/ui/kit/views/ImageColor.h"
#include "app/ui/kit/views/ImageView.h"
#include "app/ui/kit/views/Nib.h"
#include "app/ui/kit/views/ViewLayer.h"
#include "app/ui/kit/views/ViewTraits.h"

#include <QBoxLayout>
#include <QTextEdit>

#include <algorithm>

namespace kuldar {

namespace {

QLabel* label(QWidget* parent, const char* name, const QFont& font) {
    auto* made = new QLabel(parent);
    made->setObjectName(QString::fromLatin1(name));
    made->setFont(font);
    return made;
}

// Owner picture and name with the date under it.
QLayout* ownerColumn(QWidget* card, ContentDetailsCreatorCell::Outlets& outlets) {
    // Made without a parent: the row that the caller adds it to takes it over.
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    outlets.ownerImageView = new ImageView({}, card);
    outlets.ownerImageView->setObjectName(QStringLiteral("ownerImageView"));
    outlets.ownerImageView->setFixedSize(ContentDetailsCreatorCell::ownerImageSide, ContentDetailsCreatorCell::ownerImageSide);
    outlets.ownerImageView->setContentMode(ImageView::ContentMode::ScaleToFill);
    row->addWidget(outlets.ownerImageView);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    outlets.ownerLabel = label(card, "ownerLabel", TrovFont::boldTitleTrovFontOfSize(16));
    outlets.createdByLabel = label(card, "createdByLabel", TrovFont::lightTrovFontOfSize(14));
    // With the matching stretch below, this keeps the two lines centred beside the picture.
    texts->addStretch();
    texts->addWidget(outlets.ownerLabel);
    texts->addWidget(outlets.createdByLabel);
    texts->addStretch();
    row->addLayout(texts, 1);
    return row;
}

// "Compatible Robots" over the pictures and the count of the others.
QWidget* robotArea(QWidget* card, ContentDetailsCreatorCell::Outlets& outlets) {
    auto* area = new QWidget(card);
    area->setObjectName(QStringLiteral("robotParentContainer"));
    auto* column = new QVBoxLayout(area);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    outlets.robotLabel = label(area, "robotLabel", TrovFont::lightTrovFontOfSize(12));
    outlets.robotLabel->setAlignment(Qt::AlignCenter);
    column->addWidget(outlets.robotLabel);
    outlets.robotsStackView = new QHBoxLayout;
    outlets.robotsStackView->setSpacing(4);
    outlets.robotImagesStackView = new QHBoxLayout;
    outlets.robotImagesStackView->setSpacing(4);
    // The pictures have a layout of their own, so clearRobotImages() can empty it without touching
    // the label for the remaining count.
    outlets.robotsStackView->addLayout(outlets.robotImagesStackView);
    outlets.extraRobotsLabel = label(area, "extraRobotsLabel", TrovFont::boldTrovFontOfSize(14));
    outlets.robotsStackView->addWidget(outlets.extraRobotsLabel);
    column->addLayout(outlets.robotsStackView);
    outlets.robotParentContainer = area;
    return area;
}

QList<QObject*> creatorCell(QObject*) {
    auto* cell = new ContentDetailsCreatorCell;
    QWidget* card = DetailCellLook::addCard(cell);
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(DetailCellLook::sideMargin, 10, DetailCellLook::sideMargin, 10);
    row->setSpacing(16);
    // The two helpers below fill this in as they build, so it can be handed to the cell only after
    // both have run.
    ContentDetailsCreatorCell::Outlets outlets;
    row->addLayout(ownerColumn(card, outlets), 1);
    outlets.activityCodeContainerView = BaseXibView::make<ActivityCodeView>(card);
    outlets.activityCodeContainerView->setObjectName(QStringLiteral("activityCodeContainerView"));
    row->addWidget(outlets.activityCodeContainerView, 0, Qt::AlignVCenter);
    row->addWidget(robotArea(card, outlets), 0, Qt::AlignVCenter);
    cell->setOutlets(outlets);
    cell->awakeFromNib();
    return {cell};
}

// Lets the callers below pass an outlet that was never set.
void setText(QLabel* label, const QString& text) {
    if (label) label->setText(text);
}

}  // namespace

void ContentDetailsCreatorCell::registerNib() { Nib::registerNib(ReusableCell::identifierOf(staticMetaObject), creatorCell); }

ContentDetailsCreatorCell::ContentDetailsCreatorCell(QWidget* parent) : ContentDetailBaseCollectionViewCell(parent) {}

void ContentDetailsCreatorCell::setOutlets(const Outlets& outlets) { outlets_ = outlets; }

void ContentDetailsCreatorCell::awakeFromNib() {
    ContentDetailBaseCollectionViewCell::awakeFromNib();
    setText(outlets_.robotLabel, localized(QStringLiteral("Compatible Robots")));
    // Every call adds another tap area, so this has to run just once for each cell.
    if (outlets_.robotParentContainer) new TapArea(outlets_.robotParentContainer, [this] { robotAreaTapped(); });
}

// The owner's picture is a circle.
void ContentDetailsCreatorCell::layoutSubviews() {
    ImageView* owner = outlets_.ownerImageView;
    // Layout can run many times. A radius above zero shows that the circle is already set, and the
    // picture's fixed size means it never needs another.
    if (!owner || ViewLayer::of(owner).cornerRadius() > 0) return;
    // Dividing by 2.0 keeps the half: a width of 45 gives 22.5.
    ViewLayer::of(owner).setCornerRadius(owner->width() / 2.0);
    ViewLayer::of(owner).setMasksToBounds(true);
}

bool ContentDetailsCreatorCell::event(QEvent* event) {
    const bool handled = ContentDetailBaseCollectionViewCell::event(event);
    // The cell does not change the robot pictures itself. They are chosen by style in
    // showRobots(), which runs only from configureForCreator(), so the old ones stay until the row
    // is configured again.
    if (ViewTraits::isTraitChange(event))
        if (ContentDetailsCreatorCellDelegate* delegate = delegate_.get()) delegate->contentDetailsCreatorInterfaceStyleDidChange(this);
    return handled;
}

void ContentDetailsCreatorCell::robotAreaTapped() {
    // Without a delegate the tap does nothing.
    if (ContentDetailsCreatorCellDelegate* delegate = delegate_.get()) delegate->robotAreaTapped();
}

void ContentDetailsCreatorCell::configureForCreator(const std::shared_ptr<ContentCreator>& creator,
                                                   ContentDetailsCreatorCellDelegate* delegate, bool isVirtual,
                                                   const std::optional<QString>& activityCode) {
    delegate_.set(delegate);
    creator_ = creator;
    // An absent code and an empty one are treated alike: both hide the box, and the old code's
    // text is overwritten.
    const QString code = activityCode.value_or(QString());
    if (ActivityCodeView* codeView = outlets_.activityCodeContainerView) {
        codeView->setHidden(code.isEmpty());
        if (codeView->codeTextView()) codeView->codeTextView()->setPlainText(code);
    }
    showOwner();
    if (outlets_.robotParentContainer) outlets_.robotParentContainer->setHidden(isVirtual);
    // Robot pictures from an earlier use stay in the hidden container. The next configuration that
    // is not virtual clears them.
    if (isVirtual) return;
    showRobots();
}

void ContentDetailsCreatorCell::showOwner() {
    // With no creator, the name, date and picture address are all empty, which also wipes what a
    // reused row showed before.
    const std::optional<QDateTime> modified = creator_ ? creator_->modifiedDate() : std::nullopt;
    setText(outlets_.ownerLabel, creator_ ? creator_->creatorName().value_or(QString()) : QString());
    setText(outlets_.createdByLabel, modified ? RelativeDate::relativeDateToNow(*modified) : QString());
    DetailCellLook::setTextColour(outlets_.ownerLabel);
    DetailCellLook::setTextColour(outlets_.createdByLabel);
    DetailCellLook::setTextColour(outlets_.robotLabel);
    DetailCellLook::setTextColour(outlets_.extraRobotsLabel);
    const QString address = creator_ ? creator_->creatorImageUrl().value_or(QString()) : QString();
    // A reused row never shows the picture of the creator it showed before.
    std::weak_ptr<ContentCreator> weakCreator(creator_);
    // Passed along with the request as the test of whether the picture is still wanted: it holds
    // while the creator exists and has the same address as now. The weak pointer keeps a pending
    // request from prolonging the creator's life.
    const auto stillWanted = [weakCreator, address] {
        const std::shared_ptr<ContentCreator> current = weakCreator.lock();
        return current && current->creatorImageUrl().value_or(QString()) == address;
    };
    ContentCardImageLoader::loadImage(outlets_.ownerImageView, address, ImageColor::bundledImageNamed(ownerPlaceholderImageName),
                                      stillWanted);
}

void ContentDetailsCreatorCell::clearRobotImages() {
    QBoxLayout* stack = outlets_.robotImagesStackView;
    if (!stack) return;
    // takeAt() hands the item over and gives null once the layout is empty, which ends the loop. A
    // layout does not own its widgets, so the widget and the item each need deleting, the widget
    // first because it is reached through the item.
    while (QLayoutItem* item = stack->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

void ContentDetailsCreatorCell::showRobots() {
    clearRobotImages();
    RobotModelList robots = creator_ ? creator_->compatibleRobots() : RobotModelList{};
    // Has to come before the sort, whose comparison follows both pointers unchecked.
    robots.removeAll(nullptr);
    // A robot without a display order counts as 0: orders 2, none and 1 come out as none, 1, 2.
    // The stable sort leaves robots of equal order as the creator listed them.
    std::stable_sort(robots.begin(), robots.end(), [](const auto& left, const auto& right) {
        return left->displayOrder().value_or(0) < right->displayOrder().value_or(0);
    });
    const InterfaceStyle style = ViewTraits::of(this).userInterfaceStyle;
    const qsizetype shown = std::min<qsizetype>(maximumRobotImages, robots.size());
    for (qsizetype index = 0; index < shown; ++index) {
        const std::optional<QImage> picture = robots[index]->toRobotModel().contentDetailsRobotImageForInterfaceStyle(style);
        // A robot without a picture still gets an empty view, so the views shown and the count
        // beside them always add up to the number of robots.
        auto* image = new ImageView(picture ? Image(*picture) : Image(), outlets_.robotParentContainer);
        image->setContentMode(ImageView::ContentMode::ScaleAspectFit);
        image->setFixedSize(robotImageSide, robotImageSide);
        if (outlets_.robotImagesStackView) outlets_.robotImagesStackView->addWidget(image);
    }
    if (QLabel* extra = outlets_.extraRobotsLabel) {
        // If the maximum were 3, five robots would give three pictures and " +2", while exactly
        // three would hide the label.
        extra->setHidden(robots.size() <= maximumRobotImages);
        extra->setText(robots.size() > maximumRobotImages ? QStringLiteral(" +%1").arg(robots.size() - maximumRobotImages) : QString());
    }
}

// Read from the layout each time instead of from a second list, so it cannot fall out of step with
// showRobots(). For a virtual item it may still return views from an earlier use, in their hidden
// container.
QList<ImageView*> ContentDetailsCreatorCell::robotImageViews() const {
    QList<ImageView*> views;
    QBoxLayout* stack = outlets_.robotImagesStackView;
    for (int index = 0; stack && index < stack->count(); ++index)
        if (auto* view = qobject_cast<ImageView*>(stack->itemAt(index)->widget())) views.append(view);
    return views;
}

}  // namespace kuldar
