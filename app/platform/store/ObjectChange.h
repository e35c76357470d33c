#pragma once

#include <QStringList>

namespace kuldar {

// What a commit did to one observed record: deleted it, or changed these properties.
struct ObjectChange {
    bool deleted = false;
    QStringList properties;
};

}  // namespace kuldar
