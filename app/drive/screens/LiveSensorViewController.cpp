#include "app/drive/screens/LiveSensorViewController.h"

#include "app/drive/charts/HorizontalSizeClass.h"
#include "app/drive/charts/RobotOrientationLiveView.h"
#include "app/drive/charts/RobotSensorLineChartView.h"
#include "app/drive/charts/RobotSensorLocationGraphView.h"
#include "app/drive/screens/PageDotsView.h"
#include "app/drive/sensors/RobotSensorData.h"
#include "app/drive/charts/ChartColors.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"

#include <QLabel>
#include <QPainter>
#include <QPaintEvent>
#include <QPainterPath>

#include <cmath>

namespace kuldar {

namespace {
constexpr int shadowRoom = 5;  // the shadow's radius and its one-point spread
constexpr double cornerRadius = 5;
constexpr int titleTop = 8;
constexpr int titleHeight = 24;
constexpr int dotsHeight = 16;
constexpr int chartBottomMargin = 10;
}  // namespace

LiveSensorViewController::LiveSensorViewController(QWidget* parent)
    : ViewController(parent), titleLabel_(new QLabel(this)), pageControl_(new PageDotsView(this)),
      chartContainer_(new QWidget(this)) {
    titleLabel_->setAlignment(Qt::AlignCenter);
    titleLabel_->setFont(TrovFont::mediumTrovFontOfSize(17));
    recolourTitle();
}

// The title is written in the charts' text colour, on the card that follows the style with them.
void LiveSensorViewController::recolourTitle() {
    QPalette palette = titleLabel_->palette();
    palette.setColor(QPalette::WindowText, ChartColors::textColor());
    titleLabel_->setPalette(palette);
}

void LiveSensorViewController::traitCollectionDidChange(const TraitCollection& previous) {
    ViewController::traitCollectionDidChange(previous);
    recolourTitle();
    update();
}

LiveSensorViewController::~LiveSensorViewController() = default;

void LiveSensorViewController::configureForRobotData(const RobotSensorDataClass* data, SensorChartStyle chartStyle,
                                                     const QString& title, int index, int numberOfCards) {
    setTitle(title);
    numberOfCards_ = numberOfCards;
    index_ = index;
    data_ = data;
    chartStyle_ = chartStyle;
}

void LiveSensorViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    titleLabel_->setText(title());
    pageControl_->setNumberOfPages(numberOfCards_);
    pageControl_->setCurrentPage(index_);
    chartContainerLeading_ = chartSideMargin;
    chartContainerTrailing_ = chartSideMargin;
    layoutCard();
}

void LiveSensorViewController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    makeChartOnce();
}

// The chart is the container's only child; its kind follows the entry's style, and a style no
// live page knows (bar) falls to the location chart.
void LiveSensorViewController::makeChartOnce() {
    if (!chartContainer_->children().isEmpty()) return;
    RobotChartView* chart = nullptr;
    switch (chartStyle_) {
    case SensorChartStyle::Line: chart = new RobotSensorLineChartView; break;
    case SensorChartStyle::Orientation: chart = RobotOrientationLiveView::orientationLiveView(); break;
    default: chart = new RobotSensorLocationGraphView; break;
    }
    const double range = isRegularWidth(this) ? regularStartingRange : compactStartingRange;
    chart->configureWithChartableData(data_, true, RobotSensorData::lastRun() + 1, range, title());
    chart->setParent(chartContainer_);
    chart->setGeometry(chartContainer_->rect());
    chart->show();
    chartView_ = chart;
}

void LiveSensorViewController::resumeLiveData() {
    if (chartView_) chartView_->resumeLiveStreaming();
}

void LiveSensorViewController::pauseLiveData() {
    if (chartView_) chartView_->pauseLiveStreaming();
}

void LiveSensorViewController::resetLiveData() {
    if (chartView_) chartView_->clearData();
}

QRect LiveSensorViewController::cardRect() const { return rect().adjusted(shadowRoom, shadowRoom, -shadowRoom, -shadowRoom); }

void LiveSensorViewController::layoutCard() {
    const QRect card = cardRect();
    titleLabel_->setGeometry(card.left(), card.top() + titleTop, card.width(), titleHeight);
    pageControl_->setGeometry(card.left(), titleLabel_->geometry().bottom() + 1, card.width(), dotsHeight);
    const int top = pageControl_->geometry().bottom() + 1;
    chartContainer_->setGeometry(card.left() + chartContainerLeading_, top,
                                 std::max(0, card.width() - chartContainerLeading_ - chartContainerTrailing_),
                                 std::max(0, card.bottom() - chartBottomMargin - top));
    if (chartView_) chartView_->setGeometry(chartContainer_->rect());
}

void LiveSensorViewController::resizeEvent(QResizeEvent* event) {
    ViewController::resizeEvent(event);
    layoutCard();
}

// Whether `area` lies where the card is its plain colour: inside it, clear of its rounded
// corners and of the pixels along its edge.
bool LiveSensorViewController::isPlainCard(const QRect& area) const {
    const QRect card = cardRect();
    const int corner = int(std::ceil(cornerRadius)) + 1;
    return card.adjusted(1, corner, -1, -corner).contains(area) || card.adjusted(corner, 1, -corner, -1).contains(area);
}

// A card (white, dark grey in the dark style) with corners of 5 over a soft black shadow one
// point beyond it on every side.
void LiveSensorViewController::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // A live frame repaints the chart on the card, not the card's edge: the colour alone is the
    // same pixels as the whole card drawn there, for a fraction of the cost.
    if (isPlainCard(event->rect())) {
        painter.fillRect(event->rect(), ChartColors::cardColor());
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QRectF card = cardRect();
    QPainterPath face;
    face.addRoundedRect(card, cornerRadius, cornerRadius);
    // Each shadow ring is drawn around the face only: the face covers the rest, and blending
    // the rings over the whole card would cost every live frame that repaints the chart on it.
    for (int ring = 4; ring >= 1; --ring) {
        QPainterPath shadow = face;
        shadow.addRoundedRect(card.adjusted(-ring, -ring, ring, ring), cornerRadius + ring, cornerRadius + ring);
        painter.setBrush(QColor(0, 0, 0, int(0.4 * 255 / (ring * 3))));
        painter.drawPath(shadow);
    }
    painter.setBrush(ChartColors::cardColor());
    painter.drawPath(face);
}

}  // namespace kuldar
