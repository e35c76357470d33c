#pragma once

#include <QWidget>

class QLabel;

namespace kuldar {

class Button;
class RobotSensorDataTableViewCell;

// Hears the run summary row's download button.
class RobotSensorDataCellDelegate {
public:
    virtual ~RobotSensorDataCellDelegate() = default;
    virtual void dataCellDidTapDownloadDataButton(QWidget* button) = 0;
};

// The run summary row: how long the program ran, and the button that downloads the run as CSV
// files. The card has rounded top corners; the chart rows below close it.
class RobotSensorDataTableViewCell : public QWidget {
    Q_OBJECT
public:
    static inline const char* reuseIdentifier = "downloadDataCellIdentifier";

    explicit RobotSensorDataTableViewCell(QWidget* parent = nullptr);

    // The run's length from its accelerometer samples, whole seconds rounded up (0 without any).
    void configureForRun(qint64 run, RobotSensorDataCellDelegate* delegate);
    // "45 seconds", "1m 1s", "1h 2m 5s" in the user's language and digits.
    static QString formattedDurationStringFromDuration(double seconds);
    static double durationOfRun(qint64 run);

    QLabel* descriptionLabel() const { return descriptionLabel_; }
    Button* downloadButton() const { return downloadButton_; }

private:
    void downloadButtonTapped();

    QWidget* containerView_;
    QLabel* descriptionLabel_;
    Button* downloadButton_;
    RobotSensorDataCellDelegate* delegate_ = nullptr;
};

}  // namespace kuldar
