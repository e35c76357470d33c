#pragma once

#include "app/ui/screens/AppViewController.h"

#include "app/ui/kit/views/ImageView.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>

class QVBoxLayout;

namespace kuldar {

// How to connect a robot of one model: hold the computer close to it (top picture) and, if it
// does not show up, charge it over USB (bottom picture). Without a model the screen keeps its
// own general texts and pictures. "Learn More" opens the support site's connection article.
class ConnectRobotViewController : public AppViewController {
    Q_OBJECT
public:
    static inline const QString sceneIdentifier = QStringLiteral("ConnectRobot");
    // The chevron's grey.
    static constexpr int carrotGrey = 227;

    explicit ConnectRobotViewController(QWidget* parent = nullptr);

    std::optional<QString> analyticsScreenTitle() const override;

    int robotType() const { return robotType_; }
    // Types 3 to 10 are kept; 0, 1, 2 and 11 become 0 (no help of their own); others change nothing.
    void setupWithRobotType(int robotType);
    // The rule above, for a screen whose type is `current`.
    static int helpRobotType(int current, int requested);
    void learnMoreTapped();

    ImageView* carrotImage() const { return carrotImage_; }
    QLabel* topLabel() const { return topLabel_; }
    ImageView* topImage() const { return topImage_; }
    QLabel* bottomLabel() const { return bottomLabel_; }
    ImageView* bottomImage() const { return bottomImage_; }
    QPushButton* learnMoreButton() const { return learnMoreButton_; }
    // The names of the pictures shown, for checks.
    const QString& topImageName() const { return topImageName_; }
    const QString& bottomImageName() const { return bottomImageName_; }

protected:
    void viewDidLoad() override;
    void traitCollectionDidChange(const TraitCollection& previous) override;
    // The column that holds the texts and pictures; the rover's screen scrolls it.
    QWidget* scrollContentView() const { return scrollContentView_; }
    QVBoxLayout* contentColumn() const { return contentColumn_; }
    void setImageNames(const QString& top, const QString& bottom);

private:
    int robotType_ = 0;
    QWidget* scrollContentView_;
    QVBoxLayout* contentColumn_;
    QPointer<ImageView> carrotImage_;
    QPointer<QLabel> topLabel_;
    QPointer<ImageView> topImage_;
    QPointer<QLabel> bottomLabel_;
    QPointer<ImageView> bottomImage_;
    QPointer<QPushButton> learnMoreButton_;
    QString topImageName_;
    QString bottomImageName_;
};

}  // namespace kuldar
