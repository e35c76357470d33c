/*
 * Shows a centred busy bar while charts are built. The bar's range is the only state: the
 * constructor and prepareForReuse set it to 0 to 0, and isAnimating reads it back.
 */
#include "app/drive/screens/SensorDataRefreshTableViewCell.h"

#include <QHBoxLayout>
#include <QProgressBar>

namespace kuldar {

// A busy bar (no range) is the desktop's spinning indicator.
SensorDataRefreshTableViewCell::SensorDataRefreshTableViewCell(QWidget* parent)
    : QWidget(parent), activityIndicator_(new QProgressBar(this)) {
    setObjectName(QString::fromLatin1(reuseIdentifier));
    activityIndicator_->setTextVisible(false);
    activityIndicator_->setFixedWidth(120);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 20, 0, 20);
    layout->addStretch(1);
    layout->addWidget(activityIndicator_);
    layout->addStretch(1);
    prepareForReuse();
}

// Qt shows a progress bar as busy when minimum and maximum are both 0; giving it a real range
// stops that.
void SensorDataRefreshTableViewCell::prepareForReuse() { activityIndicator_->setRange(0, 0); }

bool SensorDataRefreshTableViewCell::isAnimating() const {
    return activityIndicator_->minimum() == 0 && activityIndicator_->maximum() == 0;
}

}  // namespace kuldar
