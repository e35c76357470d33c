#pragma once

#include "app/browse/lists/ContentDetailBaseCollectionViewCell.h"
#include "app/programs/form/EditProgramTextFieldCellDelegate.h"
#include "app/ui/kit/inputs/WeakDelegate.h"

#include <QString>

#include <memory>

class QLabel;

namespace kuldar {

class ContentModel;
class TextField;

// The title row of the program forms: a title over a one-line field whose every edit sets the
// program's title, trimmed. A title is shorter than 200 characters: an edit that would make it
// longer (a typed character or a whole paste) is refused. The look is the layout
// "EditProgramTextFieldCell" (ProgramFormLayouts).
class EditProgramTextFieldCell : public ContentDetailBaseCollectionViewCell {
    Q_OBJECT
public:
    static inline const QString reuseIdentifier = QStringLiteral("textFieldCell");
    static constexpr int titleLengthLimit = 200;
    static constexpr int fieldHeight = 40;
    static constexpr double leftPadding = 6;

    static void registerNib();
    explicit EditProgramTextFieldCell(QWidget* parent = nullptr);

    void setOutlets(QLabel* titleLabel, TextField* textField);
    void awakeFromNib() override;
    void configureForContent(const std::shared_ptr<ContentModel>& content, const QString& title,
                             EditProgramTextFieldCellDelegate* delegate);

    // Whether an edit from `before` to `after` goes through: the result is under the limit, or
    // it makes a title that was already too long no longer.
    static bool acceptsTitleChange(const QString& before, const QString& after);
    void textFieldTextDidChange();

    const std::shared_ptr<ContentModel>& content() const { return content_; }
    QLabel* titleLabel() const { return titleLabel_; }
    TextField* textField() const { return textField_; }

protected:
    void layoutSubviews() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::shared_ptr<ContentModel> content_;
    WeakDelegate<EditProgramTextFieldCellDelegate> delegate_;
    QLabel* titleLabel_ = nullptr;
    TextField* textField_ = nullptr;
    QString shownText_;
};

}  // namespace kuldar
