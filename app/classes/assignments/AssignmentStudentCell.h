#pragma once

#include "app/ui/kit/cells/CollectionViewCell.h"

#include <memory>
#include <optional>

class QLabel;

namespace kuldar {

class ActivityProgressView;
class ClassStudentModel;
class ImageView;

// One learner of a class's student list: picture in a circle, name, and either the progress bar
// with its percentage or the status ("Ready For Review", "Approved" with the mark). A row of a
// stack shows the stack's background piece, a row alone the card of its own. Main thread only.
class AssignmentStudentCell : public CollectionViewCell {
    Q_OBJECT
public:
    static inline const QString reuseIdentifier = QStringLiteral("AssignmentStudentCell");
    static inline const QString photoPlaceholder = QStringLiteral("user_with_background");
    // The circle the picture shows through sits this far inside the picture's edge.
    static constexpr int photoMaskInset = 5;

    explicit AssignmentStudentCell(QWidget* parent = nullptr);

    void configureForStudent(const std::shared_ptr<ClassStudentModel>& student, const std::optional<QString>& background);
    void setProfileWithURL(const QString& address);

    ImageView* cardBG() const { return cardBG_; }
    QWidget* singleCardBGView() const { return singleCardBGView_; }
    ImageView* profilePhoto() const { return profilePhoto_; }
    QLabel* studentName() const { return studentName_; }
    QWidget* statusView() const { return statusView_; }
    ImageView* statusImage() const { return statusImage_; }
    QLabel* statusLabel() const { return statusLabel_; }
    QWidget* progressView() const { return progressView_; }
    ActivityProgressView* progressBar() const { return progressBar_; }
    QLabel* progressLabel() const { return progressLabel_; }
    ImageView* approvedImaged() const { return approvedImaged_; }
    // The background piece shown, none for the single card.
    const std::optional<QString>& backgroundName() const { return backgroundName_; }

protected:
    void layoutSubviews() override;
    bool event(QEvent* event) override;

private:
    void showCard();
    void buildProgress();
    void buildStatus();
    void showProgress(qint64 progress);
    void showStatus(bool approved);

    // Children of the cell's content view.
    ImageView* cardBG_ = nullptr;
    QWidget* singleCardBGView_ = nullptr;
    ImageView* profilePhoto_ = nullptr;
    QLabel* studentName_ = nullptr;
    QWidget* statusView_ = nullptr;
    ImageView* statusImage_ = nullptr;
    QLabel* statusLabel_ = nullptr;
    QWidget* progressView_ = nullptr;
    ActivityProgressView* progressBar_ = nullptr;
    QLabel* progressLabel_ = nullptr;
    ImageView* approvedImaged_ = nullptr;
    std::optional<QString> backgroundName_;
};

}  // namespace kuldar
