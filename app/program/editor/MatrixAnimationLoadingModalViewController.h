#pragma once

#include "app/program/editor/MatrixAnimationLoadingDelegate.h"
#include "app/ui/popups/presentation/ModalViewController.h"

#include <QString>

class QLabel;

namespace kuldar {

class Button;
class FirmwareFillView;
class MatrixAnimationLoadingModalDelegate;

// The small panel shown while a starting program saves its LED-matrix animations to the robot:
// "Loading Animations", the firmware screen's fill panel rising with the frames saved, the share
// as a percentage and
// "Frame 1 of 10" / "Frames 4 of 10". It closes itself when the saving ends either way. The
// editor screen presents it as a pop-out card (the scene "Program" / "loadingMatrixAnimations")
// and tells it the total before presenting it. Main thread only.
class MatrixAnimationLoadingModalViewController : public ModalViewController, public MatrixAnimationLoadingDelegate {
    Q_OBJECT
public:
    static inline const QString sceneIdentifier = QStringLiteral("loadingMatrixAnimations");
    static constexpr double cornerRadius = 4;
    static constexpr int fillSide = 96;

    explicit MatrixAnimationLoadingModalViewController(QWidget* parent = nullptr);
    ~MatrixAnimationLoadingModalViewController() override;

    std::uint64_t framesCount() const { return framesCount_; }
    std::uint64_t currentFrameIndex() const { return currentFrameIndex_; }
    // Not owned; none is ever set (cancelling is not offered).
    MatrixAnimationLoadingModalDelegate* delegate() const { return delegate_; }
    void setDelegate(MatrixAnimationLoadingModalDelegate* delegate) { delegate_ = delegate; }

    QLabel* titleLabel() const { return titleLabel_; }
    QLabel* progressPercentageLabel() const { return progressPercentageLabel_; }
    QLabel* framesLabel() const { return framesLabel_; }
    FirmwareFillView* fillView() const { return fillView_; }
    Button* cancelButton() const { return cancelButton_; }

    // MatrixAnimationLoadingDelegate
    void matrixAnimationLoadingDidStartWithFramesCount(std::uint64_t framesCount) override;
    void matrixAnimationLoadedFrameWithIndex(std::uint64_t frameIndex) override;
    void matrixAnimationLoadingSuccess() override;
    void matrixAnimationLoadingFailure() override;

    // The share of the frames saved; 0 while there are no frames to save.
    double fraction() const;
    // The percentage in the user's locale ("10%"), the fraction held to 0 to 1 and 0 when it is
    // not a number.
    static QString percentText(double fraction);
    // "Frame 1 of 10" for the first frame, "Frames 0 of 10", "Frames 4 of 10" otherwise.
    static QString framesText(std::uint64_t current, std::uint64_t total);

    void cancelPressed();

protected:
    void viewDidLoad() override;
    void paintEvent(QPaintEvent* event) override;

private:
    void updateProgress();
    void updateLoadingLabels(double fraction);

    std::uint64_t framesCount_ = 0;
    std::uint64_t currentFrameIndex_ = 0;
    MatrixAnimationLoadingModalDelegate* delegate_ = nullptr;
    QLabel* titleLabel_;
    FirmwareFillView* fillView_;
    QLabel* progressPercentageLabel_;
    QLabel* framesLabel_;
    Button* cancelButton_;
};

}  // namespace kuldar
