/*
 * Builds the run summary card and fills its text from the run's accelerometer samples.
 * configureForRun measures the run, formats the length and stores the delegate that later receives
 * the button's taps. The formatting works on plain seconds and needs no row.
 */
#include "app/drive/screens/RobotSensorDataTableViewCell.h"

#include "app/drive/sensors/RobotAccelerometerData.h"
#include "app/platform/StringFormat.h"
#include "app/platform/StringTable.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/views/Button.h"
#include "app/ui/kit/views/ImageColor.h"
#include "app/drive/charts/ChartColors.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>

#include <cmath>

namespace kuldar {

namespace {

// One "%0.f" unit of the duration, with the locale's digits.
QString unit(const char* format, double value) {
    // The number is put in after the lookup, so the translation must keep "%0.f" exactly as
    // written or the number goes missing.
    return localized(QString::fromLatin1(format)).replace(QStringLiteral("%0.f"), QLocale().toString(value, 'f', 0));
}

}  // namespace

RobotSensorDataTableViewCell::RobotSensorDataTableViewCell(QWidget* parent)
    : QWidget(parent), containerView_(new QWidget(this)), descriptionLabel_(new QLabel(containerView_)),
      downloadButton_(new Button(containerView_)) {
    setObjectName(QString::fromLatin1(reuseIdentifier));
    auto* outer = new QVBoxLayout(this);
    // No bottom margin: the card must meet the chart row below it without a gap.
    outer->setContentsMargins(10, 10, 10, 0);
    outer->addWidget(containerView_);
    ViewQuadrilateral::setBackgroundColor(containerView_, ChartColors::cardColor());
    ChartColors::inkCard(*containerView_);
    ViewQuadrilateral::maskTopLeftRightDefaultCornerRadius(containerView_);
    ViewQuadrilateral::addDropShadow(containerView_, 0.2);
    descriptionLabel_->setFont(TrovFont::regularTrovFontOfSize(17));
    downloadButton_->setImage(ImageColor::bundledImageNamed(QStringLiteral("download")));
    downloadButton_->setTitle(localized(QStringLiteral("Download")));
    downloadButton_->setTitleColor(TrovColor::quevBlue());
    downloadButton_->setTitleFont(TrovFont::mediumTrovFontOfSize(15));
    downloadButton_->setAccessibleName(localized(QStringLiteral("Download")));
    downloadButton_->setMinimumSize(120, 36);
    auto* layout = new QHBoxLayout(containerView_);
    layout->setContentsMargins(20, 12, 12, 12);
    layout->addWidget(descriptionLabel_, 1);
    layout->addWidget(downloadButton_);
    // The row is the connection's context, so the connection ends with the row.
    connect(downloadButton_, &Button::clicked, this, [this] { downloadButtonTapped(); });
}

// Takes only the first and last samples, so it relies on samplesForRun giving them in time order.
// Time stamps are in milliseconds: samples from 1500 to 46200 give 45 seconds, and a single sample
// gives 0.
double RobotSensorDataTableViewCell::durationOfRun(qint64 run) {
    const auto samples = RobotAccelerometerData::dataClass().samplesForRun(run);
    if (samples.empty()) return 0;
    return std::ceil(samples.back()->timeStamp / 1000 - samples.front()->timeStamp / 1000);
}

void RobotSensorDataTableViewCell::configureForRun(qint64 run, RobotSensorDataCellDelegate* delegate) {
    // The delegate is kept as a plain pointer and not owned: it must outlive the row or be
    // replaced by another call.
    delegate_ = delegate;
    descriptionLabel_->setText(
        formatString(localized(QStringLiteral("Program ran for %@.")), {formattedDurationStringFromDuration(durationOfRun(run))}));
}

// Takes off hours, then minutes, and leaves the seconds. 7325 gives "2h" with 125 left, then "2m"
// with 5 left, then "5s". A part that is not needed is left out, so 3630 reads "1h 30s"; with
// neither hours nor minutes the long form "seconds" is used.
QString RobotSensorDataTableViewCell::formattedDurationStringFromDuration(double seconds) {
    QString text;
    double rest = seconds;
    if (rest > 3600) {
        text = unit("%0.fh", std::floor(rest / 3600));
        rest = double(qint64(rest) % 3600);
    }
    if (rest > 60) {
        if (!text.isEmpty()) text += QLatin1Char(' ');
        text += unit("%0.fm", std::floor(rest / 60));
        rest = double(qint64(rest) % 60);
    }
    if (!text.isEmpty()) return text + QLatin1Char(' ') + unit("%0.fs", rest);
    return unit("%0.f seconds", rest);
}

void RobotSensorDataTableViewCell::downloadButtonTapped() {
    // Without a delegate the tap does nothing.
    if (delegate_) delegate_->dataCellDidTapDownloadDataButton(downloadButton_);
}

}  // namespace kuldar
