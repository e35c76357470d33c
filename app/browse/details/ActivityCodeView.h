#pragma once

#include "app/ui/kit/views/BaseXibView.h"

#include <QLabel>
#include <QPointer>
#include <QTextEdit>

namespace kuldar {

// An activity's code in a framed box on the activity details page: "Activity Code:" and the
// code, which the user can select and copy. Its layout is registered as "ActivityCodeView"
// (registerNib, at start-up) and connects the three outlets; the details rows set the code's
// text and hide the view for an activity without a code.
class ActivityCodeView : public BaseXibView {
    Q_OBJECT
public:
    static constexpr double cornerRadius = 8;
    static constexpr double borderWidth = 1;

    explicit ActivityCodeView(QWidget* parent = nullptr) : BaseXibView(parent) {}

    static void registerNib();

    QWidget* boxView() const { return boxView_; }
    QLabel* titleLabel() const { return titleLabel_; }
    QTextEdit* codeTextView() const { return codeTextView_; }
    void setOutlets(QWidget* box, QLabel* title, QTextEdit* code);

protected:
    void loadXib() override;

private:
    QPointer<QWidget> boxView_;
    QPointer<QLabel> titleLabel_;
    QPointer<QTextEdit> codeTextView_;
};

}  // namespace kuldar
