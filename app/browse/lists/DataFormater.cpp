/*
 * Shortens a count by its range, a negative one falling in the first and so written out in full.
 */
#include "app/browse/lists/DataFormater.h"

#include "app/platform/StringFormat.h"

namespace kuldar {

QString DataFormater::shorthandCount(qint64 count) {
    if (count <= 999) return localizedFormat(QStringLiteral("%zd"), {qlonglong(count)});
    if (count < 10000) {
        // One decimal only when it says something: 1,050 is "1K", 1,100 "1.1K".
        if (count % 1000 > 99) return localizedFormat(QStringLiteral("%.1fK"), {double(count) / 1000.0});
        return localizedFormat(QStringLiteral("%.fK"), {double(count / 1000)});
    }
    // Integer division cuts before formatting, so 25,999 gives 25K and 999,999 gives 999K rather
    // than 1000K.
    if (count < 1000000) return localizedFormat(QStringLiteral("%.fK"), {double(count / 1000)});
    return localizedFormat(QStringLiteral("%.fM"), {double(count / 1000000)});
}

}  // namespace kuldar
