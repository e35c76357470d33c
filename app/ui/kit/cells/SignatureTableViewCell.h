#pragma once

#include "app/ui/kit/cells/BorderedTextFieldView.h"
#include "app/ui/kit/cells/TableViewCell.h"

#include <QLabel>
#include <QPointer>

namespace kuldar {

// The signature row of the sign-up forms: a bordered field for the signature and a message below
// it, which the owner fills.
class SignatureTableViewCell : public TableViewCell {
    Q_OBJECT
public:
    explicit SignatureTableViewCell(QWidget* parent = nullptr) : TableViewCell(parent) {}

    static QString identifier() { return identifierOf(staticMetaObject); }
    static std::optional<Nib> nib() { return nibOf(staticMetaObject); }

    BorderedTextFieldView* textFieldView() const { return textFieldView_; }
    void setTextFieldView(BorderedTextFieldView* view) { textFieldView_ = view; }
    QLabel* lblMessage() const { return lblMessage_; }
    void setLblMessage(QLabel* label) { lblMessage_ = label; }

    // The field's placeholder: "Your Signature*" of the string table, in quevPlaceholderText.
    void awakeFromNib() override;

private:
    QPointer<BorderedTextFieldView> textFieldView_;
    QPointer<QLabel> lblMessage_;
};

}  // namespace kuldar
