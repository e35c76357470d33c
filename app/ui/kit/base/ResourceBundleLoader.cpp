/*
 * Fills the application's global string table, colour table and font database from the native
 * resource bundle. A load first clears what an earlier one left, then finds the bundle, then
 * installs strings, colours and fonts independently, so that a failure in one does not stop the
 * others. The ids of registered fonts are kept between loads, because they are needed to take the
 * fonts out again.
 */
#include "app/ui/kit/base/ResourceBundleLoader.h"

#include "app/platform/Error.h"
#include "app/platform/Resources.h"
#include "app/platform/StringTable.h"
#include "app/ui/kit/base/ColorTable.h"
#include "app/platform/ResourceBundle.h"

#include <QDir>
#include <QFontDatabase>
#include <QLocale>

namespace kuldar {

namespace {

QList<int>& registeredFonts() {
    static QList<int> ids;
    return ids;
}

// "pt-BR" may have a table of its own ("pt_BR") or share the language's ("pt").
QStringList candidates(const QString& language) {
    // "pt-BR" gives "pt_BR" and then "pt", while "de" gives just "de". Only the full name and the
    // first part are tried: "zh-Hans-CN" gives "zh_Hans_CN" and "zh", not "zh_Hans".
    QString name = language;
    name.replace(QLatin1Char('-'), QLatin1Char('_'));
    QStringList names{name};
    const QString base = name.section(QLatin1Char('_'), 0, 0);
    if (base != name) names.append(base);
    return names;
}

}  // namespace

bool ResourceBundleLoader::loadNative() { return loadNative(QLocale().uiLanguages()); }

bool ResourceBundleLoader::loadNative(const QStringList& languages) {
    // Clearing comes before the search for the bundle, so that a load that finds none does not
    // leave the previous language, colours or fonts in place.
    unregisterFonts();
    Resources::setStrings({});
    ColorTable::install({});
    const std::optional<ResourceBundle> bundle = ResourceBundle::nativeResourceBundle();
    if (!bundle) {
        qWarning("The application's resource bundle is missing from %s: texts are shown in English, without the "
                 "application's colours and fonts. Reinstalling the application brings it back.",
                 qPrintable(QDir::toNativeSeparators(Resources::path(ResourceBundle::folderName))));
        return false;
    }
    loadStrings(*bundle, languages);
    loadColors(*bundle);
    registerFonts(*bundle);
    return true;
}

QString ResourceBundleLoader::stringTablePath(const ResourceBundle& bundle, const QStringList& languages) {
    // A language's own fallback goes before the next preference: for "de-AT", "fr" the order is
    // "de_AT", "de", "fr".
    for (const QString& language : languages)
        for (const QString& name : candidates(language))
            if (const QString path = bundle.pathForResource(name, QStringLiteral("json"), stringsFolder); !path.isEmpty())
                return path;
    // This can be empty as well, which loadTable takes as a missing table.
    return bundle.pathForResource(english, QStringLiteral("json"), stringsFolder);
}

void ResourceBundleLoader::loadStrings(const ResourceBundle& bundle, const QStringList& languages) {
    loadTable(bundle, stringTablePath(bundle, languages), "string table", "texts are shown in English",
              [](const QString& path) { Resources::setStrings(StringTable::fromFile(path)); });
}

void ResourceBundleLoader::loadColors(const ResourceBundle& bundle) {
    loadTable(bundle, bundle.pathForResource(ColorTable::fileName, {}), "colour table",
              "screens show without the application's named colours",
              [](const QString& path) { ColorTable::install(ColorTable::fromFile(path)); });
}

void ResourceBundleLoader::loadTable(const ResourceBundle& bundle, const QString& path, const char* table,
                                     const char* instead, const std::function<void(const QString&)>& install) {
    if (path.isEmpty()) {
        qWarning("The resource bundle %s has no %s: %s.", qPrintable(QDir::toNativeSeparators(bundle.bundlePath())), table,
                 instead);
        return;
    }
    try {
        // The callbacks parse the file before they install anything, so when parsing throws, the
        // empty table set at the start of the load stays. Only Error is caught; any other
        // exception leaves the load.
        install(path);
    } catch (const Error& error) {
        qWarning("%s; %s.", qPrintable(error.message()), instead);
    }
}

void ResourceBundleLoader::registerFonts(const ResourceBundle& bundle) {
    const QDir folder(bundle.bundlePath() + QLatin1Char('/') + fontsFolder);
    // A missing folder gives an empty list and no warning. Sorting by name keeps the order of
    // registration the same from run to run.
    const QStringList files = folder.entryList({QStringLiteral("*.ttf"), QStringLiteral("*.otf"), QStringLiteral("*.woff"),
                                                QStringLiteral("*.woff2")},
                                               QDir::Files, QDir::Name);
    for (const QString& file : files) {
        const int id = QFontDatabase::addApplicationFont(folder.filePath(file));
        // Qt answers -1 for a font it cannot load; such an id is not kept, as there is nothing to
        // remove later.
        if (id < 0)
            qWarning("The font file %s could not be loaded: its texts use the system font.",
                     qPrintable(QDir::toNativeSeparators(folder.filePath(file))));
        else
            registeredFonts().append(id);
    }
}

void ResourceBundleLoader::unregisterFonts() {
    // Iterating over a const view keeps the shared list from detaching, that is, from making a
    // needless copy.
    for (int id : std::as_const(registeredFonts())) QFontDatabase::removeApplicationFont(id);
    registeredFonts().clear();
}

}  // namespace kuldar
