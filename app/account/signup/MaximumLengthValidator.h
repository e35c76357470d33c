#pragma once

#include <QValidator>

namespace kuldar {

// Refuses any edit that would make the text longer than the maximum (UTF-16 code units): a
// keystroke past it, or a paste that would overflow it, is refused whole rather than cut.
class MaximumLengthValidator : public QValidator {
    Q_OBJECT
public:
    MaximumLengthValidator(int maximumLength, QObject* parent) : QValidator(parent), maximumLength_(maximumLength) {}

    State validate(QString& text, int& position) const override;

private:
    int maximumLength_;
};

}  // namespace kuldar
