#pragma once

#include "app/browse/details/TextViewLinkDelegate.h"
#include "app/browse/lists/ContentDetailBaseCollectionViewCell.h"
#include "app/ui/kit/inputs/WeakDelegate.h"

#include <QList>
#include <QPointer>

#include <memory>

namespace kuldar {

class AttributedLabel;
class LearningStandardModel;
class StandardSetModel;

// One set of learning standards on an activity's details: the set's abbreviation, then each of
// its standards' notations as a link "learning-standard://<set>/<standard>" that goes to the
// text's delegate. Its layout is "ActivityLearningStandardsCell" (registerNib). Main thread only.
class ActivityLearningStandardsCell : public ContentDetailBaseCollectionViewCell {
    Q_OBJECT
public:
    static inline const QString linkScheme = QStringLiteral("learning-standard");
    static constexpr double titleFontSize = 16;
    static constexpr double standardFontSize = 15;

    static void registerNib();
    explicit ActivityLearningStandardsCell(QWidget* parent = nullptr);

    AttributedLabel* learningStandardsTextView() const { return learningStandardsTextView_; }
    QWidget* bottomDivider() const { return bottomDivider_; }
    void setOutlets(AttributedLabel* textView, QWidget* bottomDivider);
    void awakeFromNib() override;

    void configureWithLearningStandards(const std::shared_ptr<StandardSetModel>& standardSet, bool hideDivider,
                                        TextViewLinkDelegate* labelDelegate);
    // Ascending by notation, compared as plain text: "10" before "2", upper before lower case.
    static QList<std::shared_ptr<LearningStandardModel>> sortedLearningStandards(const StandardSetModel& standardSet);
    static QUrl linkFor(const StandardSetModel& standardSet, const LearningStandardModel& standard);

private:
    void linkTapped(const QUrl& url);

    AttributedLabel* learningStandardsTextView_ = nullptr;  // children of the cell
    QWidget* bottomDivider_ = nullptr;
    WeakDelegate<TextViewLinkDelegate> labelDelegate_;
};

}  // namespace kuldar
