#pragma once

#include "app/browse/filters/Filterable.h"
#include "app/ui/kit/cells/CollectionViewCell.h"
#include "app/ui/kit/inputs/TextField.h"
#include "app/ui/kit/inputs/WeakDelegate.h"
#include "app/ui/kit/views/ActivityIndicatorView.h"  // RefreshButton's spinner, complete for its QPointer
#include "app/ui/kit/views/Button.h"
#include "app/ui/kit/views/RefreshButton.h"
#include "app/ui/kit/views/SolidButton.h"

#include <QColor>
#include <QLabel>
#include <QPointer>
#include <QString>

#include <memory>

namespace kuldar {

class AnimationRun;

// The filter bar, the first cell of every content list: the sort button and the filter button
// with its count badge (together the filter container), and the activity-code, QR, refresh and
// search buttons. The search button opens a search field over the container; the field's state
// is 0 closed, 1 editing, 2 committed (the button then clears the search). Every press goes to
// the owner (filterDelegateId); a bar without an owner forwards nothing. The look is the layout
// "FilterView" (registerNib, at start-up), which connects the outlets and calls awakeFromNib.
class FilterReusableView : public CollectionViewCell {
    Q_OBJECT
public:
    static inline const QString nibName = QStringLiteral("FilterView");
    static inline const QString searchImageName = QStringLiteral("White_Search");
    static inline const QString clearImageName = QStringLiteral("close");
    // The fade of the filter container as the field opens or closes.
    static constexpr double searchAnimationDuration = 0.2;
    // The sort button's room on its leading side and, for its caret, on its trailing side.
    static constexpr double sortLeadingInset = 10;
    static constexpr double sortTrailingInset = 31;
    static constexpr int preferredHeight = 60;

    static void registerNib();
    explicit FilterReusableView(QWidget* parent = nullptr);
    ~FilterReusableView() override;

    Filterable* filterDelegateId() const { return filterDelegate_.get(); }
    void setFilterDelegateId(Filterable* owner) { filterDelegate_.set(owner); }

    quint64 searchState() const { return searchState_; }
    void setSearchState(quint64 state);
    QString searchTerm() const { return searchTerm_; }
    void setSearchTerm(const QString& term);
    // State 2 while a search is in force, else 0.
    void resetSearchBar(bool searching) { setSearchState(searching ? 2 : 0); }
    // Tells the owner to search for the text, lets the field go and moves to state 2.
    void performSearchWithText(const QString& text);
    void willPerformSearch();
    // Whether the point (in the search button's parent's coordinates) lies on the search button.
    bool isTouchUpInsideSearchButton(const QPoint& point) const;
    // A click (in the field's parent's coordinates) on the open search field: the field keeps the search
    // open and takes the cursor there, as a click into a field does. False elsewhere.
    bool clickInSearchField(const QPoint& point);
    void hideActivityCodeButton(bool hidden);
    void hideRefreshButton(bool hidden);
    void finishedRefreshing();
    // The QR button shows only where a camera can read codes.
    void applyCameraAvailability(bool available);
    // Whether the search field is laid over the filter container (states 1 and 2).
    bool searchFieldLeadingConstraintActive() const { return searchFieldLeading_; }

    void searchButtonPressed();
    void sortButtonPressed();
    void filterButtonPressed();
    void refreshButtonPressed();
    void qrButtonPressed();
    void activityCodeButtonPressed();

    // Outlets, set by the layout.
    Button* sortButton() const { return sortButton_; }
    Button* filterButton() const { return filterButton_; }
    Button* qrButton() const { return qrButton_; }
    SolidButton* searchButton() const { return searchButton_; }
    SolidButton* activityCodeButton() const { return activityCodeButton_; }
    RefreshButton* refreshButton() const { return refreshButton_; }
    QWidget* filterCountView() const { return filterCountView_; }
    QLabel* filterCount() const { return filterCount_; }
    QWidget* filterContainer() const { return filterContainer_; }
    TextField* searchTextField() const { return searchTextField_; }
    void setOutlets(Button* sort, Button* filter, Button* qr, SolidButton* search, SolidButton* activityCode, RefreshButton* refresh,
                    QWidget* countView, QLabel* count, QWidget* container, TextField* field);

    void awakeFromNib() override;
    // The colours of the table for the window's style.
    QColor searchFieldBackgroundColor() const;
    QColor searchFieldTextColor() const;
    QColor searchFieldBorderColor() const;
    QColor searchButtonIdleFill() const;

protected:
    bool event(QEvent* event) override;
    void layoutSubviews() override;

private:
    void applyAppearance();
    void alignSortButton();
    bool isDark() const;
    void animateSearchState(quint64 state);

    QPointer<Button> sortButton_;
    QPointer<Button> filterButton_;
    QPointer<Button> qrButton_;
    QPointer<SolidButton> searchButton_;
    QPointer<SolidButton> activityCodeButton_;
    QPointer<RefreshButton> refreshButton_;
    QPointer<QWidget> filterCountView_;
    QPointer<QLabel> filterCount_;
    QPointer<QWidget> filterContainer_;
    QPointer<TextField> searchTextField_;
    WeakDelegate<Filterable> filterDelegate_;
    std::shared_ptr<AnimationRun> fading_;
    quint64 searchState_ = 0;
    QString searchTerm_;
    bool searchFieldLeading_ = false;
};

}  // namespace kuldar
