#pragma once

#include <QColor>
#include <QString>

#include <memory>

class QTextDocument;

namespace kuldar {

// The value texts the live charts show beside their legends, as rich text.
class SensorValueText {
public:
    // The number in the regular font at 17 points, a plain space, then the unit word in the
    // regular font at 13 points; number and unit in the filter cells' title colour.
    static std::unique_ptr<QTextDocument> numberWithUnit(double value, const QString& format, const QString& unit);
    // The number alone, in the regular font at 17 points and `color`.
    static std::unique_ptr<QTextDocument> number(double value, const QString& format, const QColor& color);
    // `value` formatted with a format of the string table ("%.1f", "%.0f", "%i"; an integer
    // format truncates), with the user's decimal separator and no grouping.
    static QString formatNumber(const QString& format, double value);
};

}  // namespace kuldar
