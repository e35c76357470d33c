#pragma once

#include <QWidget>

class QProgressBar;

namespace kuldar {

// The one row of the chart section while its charts are being built: a spinning indicator.
class SensorDataRefreshTableViewCell : public QWidget {
    Q_OBJECT
public:
    static inline const char* reuseIdentifier = "refreshDataCellIdentifier";

    explicit SensorDataRefreshTableViewCell(QWidget* parent = nullptr);
    // A reused row spins again.
    void prepareForReuse();

    QProgressBar* activityIndicator() const { return activityIndicator_; }
    bool isAnimating() const;

private:
    QProgressBar* activityIndicator_;
};

}  // namespace kuldar
