#pragma once

#include <QString>

#include <cstdint>

namespace kuldar {

// The whole number a text begins with (after blanks, with its sign), 0 when it begins with none:
// "12", " 12 beeps" and "+12" are 12. Beyond 64 bits it is held at the ends. Robot sounds and
// animations named by programs and pages are numbers written as text, read this way.
std::int64_t leadingInteger(const QString& text);

}  // namespace kuldar
