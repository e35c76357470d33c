#pragma once

#include "app/ui/screens/AppViewController.h"

#include <QPointer>

#include <optional>
#include <vector>

class QStackedWidget;

namespace kuldar {

class BarButtonItem;
class FullScreenSensorControllerDelegate;
class SensorGraphViewController;

// The charts of one recorded run full screen, one per page, opened at the tapped chart, in an
// overlay window over everything. Close, share, next and previous sit in the bar; pages change
// only through the buttons. Share writes the page's chart as a PNG in the temporary folder and
// hands it to the export picker (on the desktop a folder dialog that copies it there).
class FullScreenSensorPageViewController : public AppViewController {
    Q_OBJECT
public:
    static inline const QString sceneIdentifier = QStringLiteral("sensorPageController");
    enum Direction { Forward = 0, Reverse = 1 };

    explicit FullScreenSensorPageViewController(QWidget* parent = nullptr);
    ~FullScreenSensorPageViewController() override;

    void presentInWindowFromView(QWidget* view, qint64 runIndex, qint64 startingChart,
                                 FullScreenSensorControllerDelegate* delegate);

    void dismissTapped();
    // Answers the file written, or none when it could not be (the error was shown).
    std::optional<QString> shareButtonTapped();
    void previousGraphTapped();
    void nextGraphTapped();
    void updateViewControllerDirection(Direction direction);

    // "[name_]MMMdd-yyyy-at-hh-mmaa_title.png", "/" read as " per ", blanks as "_", and nothing
    // in it that could leave the folder.
    static QString shareFileName(const std::optional<QString>& displayName, double firstTimeStamp, const QString& title);
    // Where shared images are written: the temporary folder, unless a test says otherwise.
    static QString shareDirectory();
    static void setShareDirectory(const std::optional<QString>& directory);

    bool shouldAutorotate() const override;
    InterfaceOrientationMask supportedInterfaceOrientations() const override { return InterfaceOrientationMaskLandscape; }
    StatusBarStyle preferredStatusBarStyle() const { return StatusBarStyle::LightContent; }

    const std::vector<SensorGraphViewController*>& sensorViewControllers() const { return sensorViewControllers_; }
    qint64 currentIndex() const { return currentIndex_; }
    qint64 startingIndex() const { return startingIndex_; }
    qint64 runIndex() const { return runIndex_; }
    BarButtonItem* previousChartButton() const { return previousChartButton_; }
    BarButtonItem* nextChartButton() const { return nextChartButton_; }
    BarButtonItem* shareButton() const { return shareButton_; }
    BarButtonItem* closeButton() const { return closeButton_; }
    SensorGraphViewController* currentPage() const;

protected:
    void viewDidLoad() override;
    void viewDidDisappear(bool animated) override;

private:
    void setupNavBarItems();

    std::vector<SensorGraphViewController*> sensorViewControllers_;
    qint64 startingIndex_ = 0;
    qint64 currentIndex_ = 0;
    qint64 runIndex_ = 0;
    FullScreenSensorControllerDelegate* sensorDelegate_ = nullptr;
    BarButtonItem* closeButton_ = nullptr;
    BarButtonItem* shareButton_ = nullptr;
    BarButtonItem* previousChartButton_ = nullptr;
    BarButtonItem* nextChartButton_ = nullptr;
    QStackedWidget* pages_ = nullptr;
};

}  // namespace kuldar
