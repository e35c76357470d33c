/*
 * Shows a chart view lent by the screen inside a card row, and passes the chart's taps on to the
 * row's delegate. Rows can be configured again and charts can move between them, so the row checks
 * that a chart is still its own before letting it go. The corner and margin settings make
 * neighbouring rows look like one card.
 */
#include "app/drive/screens/RobotSensorGraphTableViewCell.h"

#include "app/drive/charts/RobotChartView.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/drive/charts/ChartColors.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"

#include <QLabel>
#include <QVBoxLayout>

namespace kuldar {

RobotSensorGraphTableViewCell::RobotSensorGraphTableViewCell(QWidget* parent)
    : QWidget(parent), containerView_(new QWidget(this)), chartTitle_(new QLabel(containerView_)),
      chartViewContainer_(new QWidget(containerView_)), divider_(new QWidget(containerView_)),
      outerLayout_(new QVBoxLayout(this)) {
    setObjectName(QString::fromLatin1(reuseIdentifier));
    // No top or bottom margin, so the row joins its neighbours; the last row gets its bottom
    // margin later.
    outerLayout_->setContentsMargins(10, 0, 10, 0);
    outerLayout_->addWidget(containerView_);
    ViewQuadrilateral::setBackgroundColor(containerView_, ChartColors::cardColor());
    ChartColors::inkCard(*containerView_);
    ViewQuadrilateral::maskBottomLeftRightCorner(containerView_);
    ViewQuadrilateral::addDropShadow(containerView_, 0.2);
    chartTitle_->setFont(TrovFont::mediumTrovFontOfSize(17));
    chartViewContainer_->setFixedHeight(chartHeight);
    auto* chartLayout = new QVBoxLayout(chartViewContainer_);
    chartLayout->setContentsMargins(0, 0, 0, 0);
    divider_->setFixedHeight(1);
    ViewQuadrilateral::setBackgroundColor(divider_, TrovColor::quevLightGray().toQColor());
    auto* layout = new QVBoxLayout(containerView_);
    layout->setContentsMargins(20, 12, 20, 0);
    layout->addWidget(chartTitle_);
    layout->addWidget(chartViewContainer_);
    layout->addSpacing(8);
    layout->addWidget(divider_);
}

// The chart must leave before the base destructor runs, since Qt deletes a widget's remaining
// children with it.
RobotSensorGraphTableViewCell::~RobotSensorGraphTableViewCell() { detachChartView(); }

// Only a chart still inside this row leaves it: one that row reuse moved on stays where it is.
void RobotSensorGraphTableViewCell::detachChartView() {
    if (!chartView_ || chartView_->parentWidget() != chartViewContainer_) return;
    // Cleared so that a tap on the chart can no longer reach this row, which may be about to go.
    chartView_->setDelegate(nullptr);
    chartView_->hide();
    chartView_->setParent(nullptr);
}

void RobotSensorGraphTableViewCell::configureWithChartView(RobotChartView* chartView, const QString& title, bool isLastRow,
                                                           RobotSensorGraphCellDelegate* delegate, int index) {
    delegate_ = delegate;
    index_ = index;
    chartTitle_->setText(title);
    divider_->setVisible(!isLastRow);
    showShadowAndMarkBottomCornerAtLastRow(isLastRow);
    // The old chart is let go only when a different one comes. If that chart was already taken by
    // another row, detachChartView leaves it there.
    if (chartView_ != chartView) detachChartView();
    chartView_ = chartView;
    // With no chart the row keeps its title and divider over an empty container.
    if (!chartView) return;
    // Adding the chart to the layout also makes it a child of this container, which takes it out
    // of any row that showed it before.
    chartViewContainer_->layout()->addWidget(chartView);
    chartView->show();
    chartView->setDelegate(this);
}

// A middle row gets radius 0 and stays square against the next one; the last gets the default
// radius and 2 below it. The mask limits the rounding to the bottom corners, as the top edge meets
// the row above.
void RobotSensorGraphTableViewCell::showShadowAndMarkBottomCornerAtLastRow(bool isLastRow) {
    cornerRadius_ = isLastRow ? ViewQuadrilateral::defaultCornerRadius : 0;
    bottomConstant_ = isLastRow ? 2 : 0;
    ViewQuadrilateral::makeRounded(containerView_, cornerRadius_);
    ViewQuadrilateral::maskBottomLeftRightCorner(containerView_);
    outerLayout_->setContentsMargins(10, 0, 10, bottomConstant_);
}

// Called by the chart, whose delegate this row is; the row passes itself on, so the receiver can
// read its index and chart.
void RobotSensorGraphTableViewCell::chartViewWasTapped() {
    if (delegate_) delegate_->didTapRobotSensorGraphCell(this);
}

}  // namespace kuldar
