#pragma once

#include "app/ui/popups/special/PopupTableView.h"
#include "app/ui/popups/base/PopupViewControllerAnimation.h"
#include "app/ui/popups/special/PopupPreferenceTableViewCellDelegate.h"
#include "app/ui/popups/special/PopupTableViewDataSource.h"
#include "app/ui/popups/special/PreferenceModel.h"

#include <QList>
#include <QPointer>

namespace kuldar {


// The second step of switching the "No User Data" mode on: an animation popup with two switch
// rows, the mode itself and the community activities tab. Both start off, and the second can be
// used only while the first is on; turning the first off turns the second off too. Each change
// the user makes is reported to analytics. The popup stores nothing: whoever continues reads
// preferenceStates. Scene "popupPreference" of the storyboard "Popups".
class PopupViewControllerPreference : public PopupViewControllerAnimation,
                                      public PopupTableViewDataSource,
                                      public PopupPreferenceTableViewCellDelegate {
    Q_OBJECT
public:
    static inline const QString sceneIdentifier = QStringLiteral("popupPreference");

    explicit PopupViewControllerPreference(QWidget* parent = nullptr);

    PopupTableView* tableView() const { return tableView_; }
    void setTableView(PopupTableView* tableView);
    const QList<PreferenceModel>& preferences() const { return preferences_; }
    // Every row's state, in row order: the entry at a PreferenceType's raw value is its switch.
    QList<bool> preferenceStates() const;

    int numberOfRowsInSection(PopupTableView& tableView, int section) override;
    TableViewCell* cellForRowAt(PopupTableView& tableView, const IndexPath& indexPath) override;
    void didPreferenceValueChange(bool isOn, PopupPreferenceTableViewCell* cell) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void willDisappear() override;
    void styleDidChange() override;

private:
    void sizeTable();

    QPointer<PopupTableView> tableView_;
    QPointer<LayoutConstraint> tableViewHeightConstraint_;
    QList<PreferenceModel> preferences_;
};

}  // namespace kuldar
