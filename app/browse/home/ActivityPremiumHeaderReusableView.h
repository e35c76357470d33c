#pragma once

#include "app/ui/kit/cells/ReusableCell.h"

#include <QLabel>
#include <QPointer>

namespace kuldar {

// The title of one sub-category above its row on a category page. Main thread only.
class ActivityPremiumHeaderReusableView : public ReusableCell {
    Q_OBJECT
public:
    static constexpr double titleFontSize = 16;
    static constexpr int sideMargin = 10;

    explicit ActivityPremiumHeaderReusableView(QWidget* parent = nullptr);

    QLabel* titleLabel() const { return titleLabel_; }

private:
    QPointer<QLabel> titleLabel_;
};

}  // namespace kuldar
