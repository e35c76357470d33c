/*
 * Divides by 1000 before the locale formats it: 1260 reads "1.3" in English.
 */
#include "app/drive/charts/LineChartAxisFormatter.h"

namespace kuldar {

QString LineChartAxisFormatter::stringForValue(double milliseconds, int, const QLocale& locale) const {
    return locale.toString(milliseconds / millisecondsPerUnit, 'f', 1);
}

}  // namespace kuldar
