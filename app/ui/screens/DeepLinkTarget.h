#pragma once

#include <QUrl>
#include <QVariant>

namespace kuldar {

// What a pending deep link resolved to: a program or an activity or challenge (the record, as the
// details screens take it), a web address, or nothing the main screens open.
struct DeepLinkTarget {
    enum class Kind { Program, Activity, Challenge, Url, Other };
    Kind kind = Kind::Other;
    QVariant model;
    QUrl url;
};

}  // namespace kuldar
