#pragma once

#include "app/browse/lists/ContentDetailBaseCollectionViewCell.h"
#include "app/programs/form/EditProgramTextViewCellDelegate.h"
#include "app/ui/kit/inputs/WeakDelegate.h"

#include <QSizeF>
#include <QString>

#include <memory>

class QLabel;

namespace kuldar {

class ContentModel;
class TextEntryTextView;

// The description row of the program forms: a title over a text box whose every change sets the
// program's description, trimmed. A description is shorter than 10,000 characters: an edit that
// would make it longer is refused whole. The row grows with its text (preferredLayoutSizeFittingWidth).
// The look is the layout "EditProgramTextViewCell" (ProgramFormLayouts).
class EditProgramTextViewCell : public ContentDetailBaseCollectionViewCell {
    Q_OBJECT
public:
    static inline const QString reuseIdentifier = QStringLiteral("textViewCell");
    static constexpr int descriptionLengthLimit = 10000;
    static constexpr double minimumTextHeight = 125;
    static constexpr double bottomSpace = 15;
    static constexpr double lastCellCornerRadius = 4;
    static constexpr int lastCellBottomInset = 2;

    static void registerNib();
    explicit EditProgramTextViewCell(QWidget* parent = nullptr);

    void setOutlets(QLabel* titleLabel, TextEntryTextView* textView);
    void awakeFromNib() override;
    void configureForContent(const std::shared_ptr<ContentModel>& content, const QString& title,
                             EditProgramTextViewCellDelegate* delegate, bool isLastCell);
    // The row's size at `width`: the text box's top, its text's height (at least 125) and 15 below.
    QSizeF preferredLayoutSizeFittingWidth(double width);
    // Ends editing and shows the description as stored; the form then measures the row again.
    // The desktop has no Done bar over a keyboard: leaving the box is the Done.
    void doneButtonTapped();

    const std::shared_ptr<ContentModel>& content() const { return content_; }
    QLabel* titleLabel() const { return titleLabel_; }
    TextEntryTextView* textView() const { return textView_; }
    int backgroundCardViewBottomConstraint() const { return cardBottomInset_; }

protected:
    void layoutSubviews() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int textViewTop() const;
    double textContentHeight(double width) const;
    void textDidChange();

    std::shared_ptr<ContentModel> content_;
    WeakDelegate<EditProgramTextViewCellDelegate> delegate_;
    QLabel* titleLabel_ = nullptr;
    TextEntryTextView* textView_ = nullptr;
    int cardBottomInset_ = 0;
    bool configuring_ = false;
    bool finishing_ = false;
};

}  // namespace kuldar
