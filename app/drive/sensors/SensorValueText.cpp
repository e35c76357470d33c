/*
 * Turns a sensor value into display text. formatNumber produces the digits, and the two document
 * builders insert them with a font and colour into a new QTextDocument, which the caller owns.
 */
#include "app/drive/sensors/SensorValueText.h"

#include "app/drive/sensors/SensorNumber.h"
#include "app/platform/StringFormat.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"

#include <QLocale>
#include <QRegularExpression>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

namespace kuldar {

namespace {

QTextCharFormat textFormat(double pointSize, const std::optional<QColor>& color) {
    QTextCharFormat format;
    format.setFont(TrovFont::regularTrovFontOfSize(pointSize));
    // Without a colour the foreground stays unset, and the text takes the default of whatever
    // draws it.
    if (color) format.setForeground(*color);
    return format;
}

std::optional<QColor> titleColor() {
    if (const auto color = TrovColor::filterCellTitleColor()) return color->toQColor();
    return std::nullopt;
}

}  // namespace

std::unique_ptr<QTextDocument> SensorValueText::numberWithUnit(double value, const QString& format, const QString& unit) {
    auto text = std::make_unique<QTextDocument>();
    QTextCursor cursor(text.get());
    cursor.insertText(formatNumber(format, value), textFormat(17, titleColor()));
    // The explicit empty format keeps the space from taking over the number's 17 point font and
    // colour.
    cursor.insertText(QStringLiteral(" "), QTextCharFormat());
    cursor.insertText(unit, textFormat(13, titleColor()));
    return text;
}

std::unique_ptr<QTextDocument> SensorValueText::number(double value, const QString& format, const QColor& color) {
    auto text = std::make_unique<QTextDocument>();
    QTextCursor(text.get()).insertText(formatNumber(format, value), textFormat(17, color));
    return text;
}

QString SensorValueText::formatNumber(const QString& format, double value) {
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    // Only a bare precision matches: "%.2f" captures 2, so 1234.5 becomes "1234.50", or "1234,50"
    // where the locale uses a comma. A format with a width, such as "%5.1f", falls through to the
    // last line.
    static const QRegularExpression decimals(QStringLiteral("^%\\.(\\d+)f$"));
    if (const auto match = decimals.match(format); match.hasMatch())
        return locale.toString(value, 'f', match.captured(1).toInt());
    if (format == QLatin1String("%i") || format == QLatin1String("%d")) return locale.toString(wholeNumber(value));
    // A translated format of another shape still shows its number, with a full stop.
    return formatString(format, {value});
}

}  // namespace kuldar
