#pragma once

#include "app/ui/screens/SettingOptionTableViewCellDelegate.h"
#include "app/ui/kit/cells/TableViewCell.h"
#include "app/ui/kit/inputs/WeakDelegate.h"

#include <QPointer>

class QLabel;

namespace kuldar {

// A settings row: the setting's title, and its current value in a bordered box; a click on the
// box (only there) tells the delegate. Made from its layout ("SettingOptionTableViewCell",
// registered by ScreenScenes::registerLayouts) with instantiateFromNib, which connects the
// outlets and calls awakeFromNib.
class SettingOptionTableViewCell : public TableViewCell {
    Q_OBJECT
public:
    explicit SettingOptionTableViewCell(QWidget* parent = nullptr) : TableViewCell(parent) {}

    static QString cellId() { return QStringLiteral("SettingOptionTableViewCell"); }
    static void registerNib();

    QLabel* titleLabel() const { return titleLabel_; }
    void setTitleLabel(QLabel* label) { titleLabel_ = label; }
    QLabel* optionLabel() const { return optionLabel_; }
    void setOptionLabel(QLabel* label) { optionLabel_ = label; }
    QWidget* optionContentView() const { return optionContentView_; }
    void setOptionContentView(QWidget* view) { optionContentView_ = view; }
    SettingOptionTableViewCellDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(SettingOptionTableViewCellDelegate* delegate) { delegate_.set(delegate); }

    // Borders the value box (1 point, lightBlueBordered, radius 4) and makes it take clicks.
    void awakeFromNib() override;
    void setTitle(const QString& title, const QString& content);
    // The value box's action: tells the delegate, if there is one.
    void optionContentViewTapped();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QLabel> titleLabel_;
    QPointer<QLabel> optionLabel_;
    QPointer<QWidget> optionContentView_;
    WeakDelegate<SettingOptionTableViewCellDelegate> delegate_;
    bool boxPressed_ = false;
};

}  // namespace kuldar
