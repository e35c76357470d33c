#pragma once

#include "app/browse/filters/FilterButtonDelegate.h"
#include "app/browse/filters/FilterDropdownDelegate.h"
#include "app/browse/filters/FilterDropdownViewControllerDelegate.h"
#include "app/browse/filters/FilterProgramTypeDelegate.h"
#include "app/browse/filters/FilterSelectedDelegate.h"
#include "app/browse/filters/RobotDelegate.h"
#include "app/content/filters/FilterModel.h"
#include "app/ui/kit/cells/ButtonCell.h"
#include "app/ui/kit/cells/ButtonCellDelegate.h"
#include "app/ui/kit/cells/CollectionViewDataSource.h"
#include "app/ui/kit/cells/CollectionViewDelegateFlowLayout.h"
#include "app/ui/kit/inputs/WeakDelegate.h"
#include "app/ui/popups/presentation/ModalViewController.h"

#include <QPointer>

#include <functional>

namespace kuldar {

class CollectionView;
class SolidButton;

// The filter screen of a content list: the program kind (program lists only) and the robot, the
// toggle chips, the dropdowns and "Clear All Filters". Every choice edits a working copy of the
// list's choice in force; Apply hands the copy to the list once the card has gone (online only),
// Cancel leaves the list as it was.
class FilterViewController : public ModalViewController,
                             public CollectionViewDataSource,
                             public CollectionViewDelegateFlowLayout,
                             public FilterProgramTypeDelegate,
                             public RobotDelegate,
                             public FilterButtonDelegate,
                             public FilterDropdownDelegate,
                             public FilterDropdownViewControllerDelegate,
                             public ButtonCellDelegate {
    Q_OBJECT
public:
    static inline const QString storyboardName = QStringLiteral("CollectionViews");
    static inline const QString sceneIdentifier = QStringLiteral("FilterViewController");
    static constexpr int rowHeight = 51;
    static constexpr int offlineErrorCode = -1005;

    explicit FilterViewController(QWidget* parent = nullptr);

    // The screen's preferred height for a list's options.
    static double heightForFilterModel(const FilterModel& model);

    // The list's options, with the choice in force as their selectedFilter; set before loading.
    void setFilterModel(const FilterModel& model) { filterModel_ = model; }
    const FilterModel& filterModel() const { return filterModel_; }
    const FilterModel& filter() const { return filter_; }
    void setDelegate(FilterSelectedDelegate* delegate) { delegate_.set(delegate); }
    // Whether the content service is reachable; the service client's unless a test says otherwise.
    void setNetworkCheck(std::function<bool()> isOnline) { isOnline_ = std::move(isOnline); }

    void applyTapped();
    void cancelTapped();

    CollectionView* filterCollectionView() const { return filterCollectionView_; }
    SolidButton* applyButton() const { return applyButton_; }
    SolidButton* cancelButton() const { return cancelButton_; }
    ButtonCell* clearAllFiltersButton() const { return clearAllFiltersButton_; }

    int numberOfSectionsInCollectionView(CollectionView& collectionView) override;
    int numberOfItemsInSection(CollectionView& collectionView, int section) override;
    CollectionViewCell* cellForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) override;
    std::optional<QSizeF> sizeForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) override;
    std::optional<EdgeInsets> insetForSectionAtIndex(CollectionView& collectionView, int section) override;

    void programTypeSelected(const std::optional<QString>& programType, bool virtualEnv) override;
    void robotSelected(std::optional<int> identifier) override;
    void filterItemSelected(const FilterByModel& filter) override;
    void filterDropdownSelected(Button* button, const QList<FilterByModel>& filters, const std::optional<FilterByModel>& selected) override;
    void filterDropdownWithSelected(const FilterByModel& selected, const QList<FilterByModel>& options) override;
    void filterDropdownSelectionClearedFromOptions(const QList<FilterByModel>& options) override;
    void buttonPressed(ButtonCell* cell) override;

protected:
    void viewDidLoad() override;
    void traitCollectionDidChange(const TraitCollection& previous) override;

private:
    bool isOnline() const;
    bool isChosen(const FilterByModel& value) const;
    void removeChosen(const QList<FilterByModel>& values);
    CollectionViewCell* kindOrRobotCell(CollectionView& collectionView, const IndexPath& indexPath);
    CollectionViewCell* dropdownOrClearCell(CollectionView& collectionView, const IndexPath& indexPath);

    FilterModel filterModel_;
    FilterModel filter_;
    WeakDelegate<FilterSelectedDelegate> delegate_;
    std::function<bool()> isOnline_;
    CollectionView* filterCollectionView_ = nullptr;
    SolidButton* cancelButton_ = nullptr;
    SolidButton* applyButton_ = nullptr;
    QPointer<ButtonCell> clearAllFiltersButton_;
};

}  // namespace kuldar
