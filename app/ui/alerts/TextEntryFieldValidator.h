#pragma once

#include <QValidator>

namespace kuldar {

// Holds a one-line field to the dialog's length limit (TextEntryLengthRule::fieldDecision) for
// every way text gets in: typing, pasting, dropping and input methods. The field hands it each
// edited text; the edit is found against the text the field had before (acceptedText, which the
// dialog keeps up to date), so a paste that would pass the limit fills the field up to it.
class TextEntryFieldValidator : public QValidator {
    Q_OBJECT
public:
    TextEntryFieldValidator(qint64 limit, QObject* parent = nullptr) : QValidator(parent), limit_(limit) {}

    State validate(QString& input, int& position) const override;
    void setAcceptedText(const QString& text) { accepted_ = text; }
    const QString& acceptedText() const { return accepted_; }

private:
    qint64 limit_;
    QString accepted_;
};

}  // namespace kuldar
