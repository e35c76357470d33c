#pragma once

#include "app/browse/lists/ContentDetailBaseCollectionViewCell.h"

#include <QLabel>
#include <QPointer>

#include <memory>

namespace kuldar {

class ActivityCodeView;
class ActivityModel;
class ActivityProgressView;
class ChallengeModel;
class ClassStudentModel;
class ContentModel;
class ImageView;

// The progress row of a started activity: a bar with "n% Done" while it is under way, its status
// with a coloured check once it is complete, and the code of its public activity. Its layout is
// "ActivityDetailsSocialCell" (registerNib). Main thread only.
class ContentDetailsSocialCell : public ContentDetailBaseCollectionViewCell {
    Q_OBJECT
public:
    static inline const QString nibName = QStringLiteral("ActivityDetailsSocialCell");
    static constexpr qint64 complete = 100;
    static constexpr double barCornerRadius = 2;

    struct Outlets {
        ActivityProgressView* activityProgressView = nullptr;
        QLabel* progressLabel = nullptr;
        QWidget* progressContainer = nullptr;
        QWidget* statusContainer = nullptr;
        QLabel* statusLabel = nullptr;
        ImageView* statusImageView = nullptr;
        ActivityCodeView* activityCodeContainer = nullptr;
    };

    static void registerNib();
    // A new cell of the layout; none while it is not registered.
    static ContentDetailsSocialCell* instantiateFromNib();
    explicit ContentDetailsSocialCell(QWidget* parent = nullptr);

    void setOutlets(const Outlets& outlets);
    const Outlets& outlets() const { return outlets_; }

    const std::shared_ptr<ChallengeModel>& challenge() const { return challenge_; }
    const std::shared_ptr<ActivityModel>& activity() const { return activity_; }

    void configureForChallenge(const std::shared_ptr<ChallengeModel>& challenge);
    // One learner's progress on an assignment, for the teacher: no activity code.
    void configureForContent(const std::shared_ptr<ContentModel>& content, const std::shared_ptr<ClassStudentModel>& student);

private:
    void showProgress(qint64 progression);
    void showStatus(const QString& text, const QColor& colour);
    void showActivityCode(const QString& code);

    Outlets outlets_;
    std::shared_ptr<ChallengeModel> challenge_;
    std::shared_ptr<ActivityModel> activity_;
    std::shared_ptr<ContentModel> content_;
    std::shared_ptr<ClassStudentModel> student_;
};

}  // namespace kuldar
