#pragma once

#include <QString>

namespace kuldar {

// Orders texts the way version numbers are ordered: runs of digits compare as numbers ("10.1"
// after "2.0.0"), everything else character by character, and a text that is the beginning of
// another comes first ("2.0" before "2.0.0"). Negative, zero or positive like strcmp.
int compareVersions(const QString& a, const QString& b);

}  // namespace kuldar
