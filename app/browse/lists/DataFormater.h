#pragma once

#include <QString>
#include <QtGlobal>

namespace kuldar {

// Large counts in the few characters a card has room for: 999, 1.1K, 25K, 2M.
class DataFormater {
public:
    static QString shorthandCount(qint64 count);
};

}  // namespace kuldar
