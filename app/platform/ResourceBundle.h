#pragma once

#include <QString>

#include <optional>

namespace kuldar {

// The application's one resource bundle: the folder "trov-resources.bundle" inside the resources
// folder. Screens find their string tables, colour table, fonts and data files in it. There is
// no other location and no fallback: without the bundle nothing is found in it.
class ResourceBundle {
public:
    static inline const QString folderName = QStringLiteral("trov-resources.bundle");

    // The bundle, or none when the resources folder lacks it. Nothing is cached: every call looks
    // again, and two calls give equal bundles.
    static std::optional<ResourceBundle> nativeResourceBundle();

    QString bundlePath() const { return path_; }
    // The full path of the bundle's file "<subdirectory>/<name>.<extension>" (no dot when the
    // extension is empty), or an empty text when the bundle has no such file.
    QString pathForResource(const QString& name, const QString& extension, const QString& subdirectory = {}) const;
    // The text to show for `key`, the English text: its entry in the bundle's default string
    // table (the one of the user's language, loaded at start-up), else the key itself with its
    // placeholders. Formats are looked up this way first and filled afterwards
    // (localizedFormat()).
    QString localizedString(const QString& key) const;

    friend bool operator==(const ResourceBundle&, const ResourceBundle&) = default;

private:
    explicit ResourceBundle(QString path) : path_(std::move(path)) {}

    QString path_;
};

}  // namespace kuldar
