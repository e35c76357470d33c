#include "app/ui/kit/base/TrovFont.h"

#include <QFontDatabase>

namespace kuldar {

namespace {

// A size of zero or less is no size to Qt: the font keeps its default size, as the platform's
// own fonts do for a zero size.
void applySize(QFont& font, double size) {
    if (size > 0) font.setPointSizeF(size);
}

}  // namespace

std::optional<QFont> TrovFont::fontWithName(const QString& postScriptName, double size) {
    const qsizetype dash = postScriptName.lastIndexOf(QLatin1Char('-'));
    if (dash <= 0) return std::nullopt;
    const QString family = postScriptName.left(dash);
    const QString style = postScriptName.mid(dash + 1);
    // Faces beyond regular and bold often name themselves in the older way, as a family of their
    // own with a regular style: Montserrat-Black is the family "Montserrat Black".
    const std::pair<QString, QString> faces[] = {{family, style}, {family + QLatin1Char(' ') + style, QStringLiteral("Regular")}};
    for (const auto& [faceFamily, faceStyle] : faces) {
        if (!QFontDatabase::styles(faceFamily).contains(faceStyle) || QFontDatabase::italic(faceFamily, faceStyle)) continue;
        QFont font(faceFamily);
        font.setWeight(static_cast<QFont::Weight>(QFontDatabase::weight(faceFamily, faceStyle)));
        applySize(font, size);
        return font;
    }
    return std::nullopt;
}

QFont TrovFont::systemFontOfSize(double size, QFont::Weight weight) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setWeight(weight);
    applySize(font, size);
    return font;
}

QFont TrovFont::faceOrSystem(const QString& postScriptName, double size, QFont::Weight fallbackWeight) {
    if (std::optional<QFont> face = fontWithName(postScriptName, size)) return *face;
    return systemFontOfSize(size, fallbackWeight);
}

QFont TrovFont::lightTrovFontOfSize(double size) { return faceOrSystem(QStringLiteral("Roboto-Light"), size, QFont::Light); }
QFont TrovFont::regularTrovFontOfSize(double size) {
    return faceOrSystem(QStringLiteral("Roboto-Regular"), size, QFont::Normal);
}
QFont TrovFont::mediumTrovFontOfSize(double size) { return faceOrSystem(QStringLiteral("Roboto-Medium"), size, QFont::Medium); }
QFont TrovFont::boldTrovFontOfSize(double size) { return faceOrSystem(QStringLiteral("Roboto-Bold"), size, QFont::Bold); }
QFont TrovFont::regularTitleTrovFontOfSize(double size) {
    return faceOrSystem(QStringLiteral("Montserrat-Regular"), size, QFont::Normal);
}
QFont TrovFont::boldTitleTrovFontOfSize(double size) {
    return faceOrSystem(QStringLiteral("Montserrat-Bold"), size, QFont::Bold);
}
QFont TrovFont::blackTitleTrovFontOfSize(double size) {
    return faceOrSystem(QStringLiteral("Montserrat-Black"), size, QFont::Black);
}

}  // namespace kuldar
