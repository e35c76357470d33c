#pragma once

#include "app/ui/kit/cells/TableViewCell.h"

#include <QPointer>

class QLabel;

namespace kuldar {

// A settings row that only names what a click on it opens. Made from its layout
// ("SettingsViewCell", registered by registerNib) with instantiateFromNib, which connects the
// title and calls awakeFromNib. The title dims while the row shows pressed.
class SettingsViewCell : public TableViewCell {
    Q_OBJECT
public:
    static constexpr int horizontalInset = 16;

    explicit SettingsViewCell(QWidget* parent = nullptr) : TableViewCell(parent) {}

    static QString cellId() { return QStringLiteral("SettingsViewCell"); }
    static void registerNib();

    QLabel* titleLabel() const { return titleLabel_; }
    void setTitleLabel(QLabel* label) { titleLabel_ = label; }

    // The layout's title is an English text: it shows translated.
    void awakeFromNib() override;
    void setHighlighted(bool highlighted) override;

    // The title label of the rows' layouts: wrapping, in the rows' font.
    static QLabel* makeTitleLabel(QWidget* parent);

protected:
    bool event(QEvent* event) override;

private:
    QPointer<QLabel> titleLabel_;
};

}  // namespace kuldar
