/*
 * Builds the rich text of the total distance from a localized pattern, putting the formatted
 * number in the pattern's placeholder and adding the unit in smaller type.
 */
#include "app/drive/charts/LivePositionStat.h"

#include "app/drive/charts/ChartColors.h"
#include "app/drive/sensors/SensorValueText.h"
#include "app/platform/StringTable.h"
#include "app/ui/kit/base/TrovFont.h"

#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

namespace kuldar {

namespace {

QTextCharFormat regular(double pointSize) {
    QTextCharFormat format;
    format.setFont(TrovFont::regularTrovFontOfSize(pointSize));
    format.setForeground(ChartColors::textColor());
    return format;
}

}  // namespace

std::unique_ptr<QTextDocument> LivePositionStat::currentValueForDataSet(const SensorChartDataSet&) const {
    static const QString placeholder = QStringLiteral("%.1f");
    QString figure = localized(QStringLiteral("Total Distance: %.1f"));
    // The number takes the place of the literal "%.1f", so a translation has to keep exactly that
    // text, or the pattern is shown without its figure.
    figure.replace(placeholder, SensorValueText::formatNumber(placeholder, value_));
    auto text = std::make_unique<QTextDocument>();
    QTextCursor cursor(text.get());
    cursor.insertText(figure, regular(17));
    cursor.insertText(QStringLiteral(" "), QTextCharFormat());
    cursor.insertText(localized(QStringLiteral("cm")), regular(15));
    return text;
}

}  // namespace kuldar
