/*
 * Compares the text's length with the limit; a text exactly at it passes.
 */
#include "app/account/signup/MaximumLengthValidator.h"

namespace kuldar {

QValidator::State MaximumLengthValidator::validate(QString& text, int&) const {
    return text.size() <= maximumLength_ ? Acceptable : Invalid;
}

}  // namespace kuldar
