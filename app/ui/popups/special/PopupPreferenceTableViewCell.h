#pragma once

#include "app/ui/kit/inputs/Switch.h"
#include "app/ui/kit/cells/TableViewCell.h"
#include "app/ui/kit/inputs/WeakDelegate.h"
#include "app/ui/popups/special/PopupPreferenceTableViewCellDelegate.h"

#include <QLabel>
#include <QPointer>

namespace kuldar {

struct PreferenceModel;

// A row of the preference popup: its title and, under it, its explanation at the leading side,
// and its switch at the trailing side. It keeps no state of its own: the popup fills it from its
// model and hears the switch through the delegate.
class PopupPreferenceTableViewCell : public TableViewCell {
    Q_OBJECT
public:
    static inline const QString reuseIdentifier = QStringLiteral("preferenceCell");
    static constexpr int horizontalInset = 24;
    static constexpr int verticalInset = 12;
    static constexpr int spacing = 16;

    explicit PopupPreferenceTableViewCell(QWidget* parent = nullptr);

    QLabel* titleLabel() const { return titleLabel_; }
    QLabel* detailLabel() const { return detailLabel_; }
    Switch* preferenceSwitch() const { return preferenceSwitch_; }
    PopupPreferenceTableViewCellDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(PopupPreferenceTableViewCellDelegate* delegate) { delegate_.set(delegate); }

    // Texts, the switch's state (at once) and whether it can be used.
    void configureWithPreference(const PreferenceModel& preference);
    // The switch's action.
    void switchPreferenceValueChanged();
    void preferenceSwitchChanged();
    // Takes the colours of the interface style now in force.
    void applyTextColor(const QColor& color);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

private:
    QPointer<QLabel> titleLabel_;
    QPointer<QLabel> detailLabel_;
    QPointer<Switch> preferenceSwitch_;
    WeakDelegate<PopupPreferenceTableViewCellDelegate> delegate_;
};

}  // namespace kuldar
