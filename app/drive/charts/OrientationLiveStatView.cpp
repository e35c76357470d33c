/*
 * Shows three angle values as rich text, each under its title, in one box layout that switches
 * between column and row. The constructor builds the labels, and setCurrentLiveStat fills them by
 * asking a sample for its value for each data set. The data sets must be in place before a value
 * is set, because replacing them does not refresh the labels.
 */
#include "app/drive/charts/OrientationLiveStatView.h"

#include "app/drive/charts/ChartColors.h"
#include "app/drive/sensors/LiveDisplayable.h"
#include "app/drive/sensors/SensorChartDataSet.h"
#include "app/platform/StringTable.h"
#include "app/ui/kit/base/TrovFont.h"

#include <QBoxLayout>
#include <QLabel>
#include <QTextDocument>

namespace kuldar {

namespace {

constexpr double titleSize = 15;
// The number of a value text is the largest type in it.
constexpr double valueSize = 17;
constexpr int angleSpacing = 12;

}  // namespace

OrientationLiveStatView* OrientationLiveStatView::orientationViewWithDataSets(
    std::vector<std::shared_ptr<SensorChartDataSet>> dataSets, QWidget* parent) {
    auto* view = new OrientationLiveStatView(parent);
    view->setDataSets(std::move(dataSets));
    return view;
}

OrientationLiveStatView::OrientationLiveStatView(QWidget* parent)
    : QWidget(parent), parentStackView_(new QBoxLayout(QBoxLayout::TopToBottom, this)) {
    parentStackView_->setContentsMargins(0, 0, 0, 0);
    parentStackView_->setSpacing(angleSpacing);
    pitchLabel_ = addAngle(localized(QStringLiteral("Pitch")), pitchTitleLabel_);
    rollAngle_ = addAngle(localized(QStringLiteral("Roll")), rollTitleLabel_);
    yawAngle_ = addAngle(localized(QStringLiteral("Yaw")), yawTitleLabel_);
    // The stretch must stay the last item, because setLayoutAxis takes the items before it for
    // angles.
    parentStackView_->addStretch();
    setLayoutAxis(Qt::Vertical);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
}

OrientationLiveStatView::~OrientationLiveStatView() = default;

// Returns the value label and hands the title back through titleLabel. Both belong to the angle
// widget, and that to this view, so Qt's parent ownership deletes them.
QLabel* OrientationLiveStatView::addAngle(const QString& title, QLabel*& titleLabel) {
    auto* angle = new QWidget(this);
    auto* column = new QVBoxLayout(angle);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    titleLabel = new QLabel(title, angle);
    titleLabel->setFont(TrovFont::mediumTrovFontOfSize(titleSize));
    titleLabel->setAlignment(Qt::AlignCenter);
    QPalette palette = titleLabel->palette();
    palette.setColor(QPalette::WindowText, ChartColors::textColor());
    titleLabel->setPalette(palette);
    auto* value = new QLabel(angle);
    value->setTextFormat(Qt::RichText);
    value->setAlignment(Qt::AlignCenter);
    // As high with or without a value, so the numbers keep their place.
    value->setFixedHeight(QFontMetrics(TrovFont::regularTrovFontOfSize(valueSize)).height() + 2);
    column->addWidget(titleLabel);
    column->addWidget(value);
    parentStackView_->addWidget(angle);
    return value;
}

void OrientationLiveStatView::setCurrentLiveStat(const std::shared_ptr<const LiveDisplayable>& value) {
    showValue(pitchLabel_, value.get(), 0);
    // The index is a place in dataSets_, not on screen: yaw is entry 1 but stands third.
    showValue(yawAngle_, value.get(), 1);
    showValue(rollAngle_, value.get(), 2);
}

void OrientationLiveStatView::showValue(QLabel* label, const LiveDisplayable* value, size_t dataSet) const {
    // A missing sample, data set or text empties the label. With two data sets, index 2 fails the
    // check and roll stays blank.
    const auto text = value && dataSet < dataSets_.size() ? value->currentValueForDataSet(*dataSets_[dataSet]) : nullptr;
    label->setText(text ? text->toHtml() : QString());
}

// A column keeps the numbers together at the top; a row spreads them over the width.
void OrientationLiveStatView::setLayoutAxis(Qt::Orientation axis) {
    const bool column = axis == Qt::Vertical;
    parentStackView_->setDirection(column ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    // Four items give three angles, and index 3 is the stretch. In a column the stretch takes the
    // spare height; in a row it gets 0 and the angles 1 each.
    const int angles = parentStackView_->count() - 1;
    for (int i = 0; i < angles; ++i) parentStackView_->setStretch(i, column ? 0 : 1);
    parentStackView_->setStretch(angles, column ? 1 : 0);
    parentStackView_->activate();
    // The size hint changes with the axis, so an enclosing layout has to ask for it again.
    updateGeometry();
}

Qt::Orientation OrientationLiveStatView::layoutAxis() const {
    return parentStackView_->direction() == QBoxLayout::TopToBottom ? Qt::Vertical : Qt::Horizontal;
}

}  // namespace kuldar
