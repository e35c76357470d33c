/*
 * Shows the current statistic as one line of text in a label that fills the view. Each new value
 * formats its own text, and the view only passes it on to the label.
 */
#include "app/drive/charts/LocationLiveStatView.h"

#include "app/drive/charts/FittedTextLabel.h"
#include "app/drive/sensors/LiveDisplayable.h"
#include "app/drive/sensors/SensorChartDataSet.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"

#include <QTextDocument>
#include <QVBoxLayout>

namespace kuldar {

LocationLiveStatView::LocationLiveStatView(std::vector<std::shared_ptr<SensorChartDataSet>> dataSets, QWidget* parent)
    : QWidget(parent), dataSets_(std::move(dataSets)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    statLabel_ = new FittedTextLabel(this);
    statLabel_->setTextColor(TrovColor::quevBlack().toQColor());
    statLabel_->setFont(TrovFont::regularTrovFontOfSize(16));
    statLabel_->setMinimumScaleFactor(0.5);
    // The label's own text width is ignored in the layout, so a long figure cannot force the view
    // wider and is scaled down instead.
    statLabel_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    layout->addWidget(statLabel_);
}

LocationLiveStatView::~LocationLiveStatView() = default;

void LocationLiveStatView::setCurrentLiveStat(const std::shared_ptr<const LiveDisplayable>& value) {
    if (!value) return statLabel_->setAttributedText(nullptr);
    // The location kind has no legend entries; its figure reads none of the entry anyway.
    static const SensorChartDataSet noEntry(QString(), QColor(), 0);
    // The formatter takes a reference, so a blank entry stands in when the list is empty. A list
    // that is not empty must not begin with a null pointer.
    const SensorChartDataSet& first = dataSets_.empty() ? noEntry : *dataSets_.front();
    statLabel_->setAttributedText(value->currentValueForDataSet(first));
}

}  // namespace kuldar
