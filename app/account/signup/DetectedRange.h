#pragma once

#include <QUrl>

namespace kuldar {

// What a text detector found: where in the text (UTF-16 positions) and, for links, the address.
struct DetectedRange {
    int start = 0;
    int length = 0;
    QUrl url;
};

}  // namespace kuldar
