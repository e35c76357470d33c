// The acknowledgements name everything the application is made with: every shared library its
// binary asks for and every Qt module those bring along, the web packages the build copies into
// the editor page, and the fonts it ships. Each entry lists what it covers ("Libraries",
// "Packages", "Files"), keys the page itself does not show; a dependency added without its
// notice fails here.
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMultiMap>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

QString sourcePath(const QString& relative) { return QDir(QStringLiteral(KQ_SOURCE_TREE)).filePath(relative); }

QJsonObject jsonObjectAt(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(path);
    return QJsonDocument::fromJson(file.readAll()).object();
}

// The title of each shown entry (one with a title and a text) by what it says it covers under
// `key`.
QMultiMap<QString, QString> titlesByCovered(const QString& key) {
    QMultiMap<QString, QString> titles;
    const QJsonArray entries = jsonObjectAt(sourcePath(QStringLiteral("resources/Acknowledgements.json")))
                                   .value(QLatin1String("PreferenceSpecifiers"))
                                   .toArray();
    for (const QJsonValue& entry : entries) {
        const QJsonObject notice = entry.toObject();
        const QJsonValue title = notice.value(QLatin1String("Title"));
        if (!title.isString() || !notice.value(QLatin1String("FooterText")).isString()) continue;
        for (const QJsonValue& name : notice.value(key).toArray()) titles.insert(name.toString(), title.toString());
    }
    return titles;
}

QStringList covered(const QString& key) { return titlesByCovered(key).keys(); }

QString outputOf(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(60000)) << qPrintable(program) << " did not run";
    EXPECT_EQ(process.exitCode(), 0) << qPrintable(program) << ": " << process.readAllStandardError().toStdString();
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

// The library names ("Qt6Core" for libQt6Core.so.6) of the files the text mentions.
QStringList libraryNames(const QString& text, const QString& prefix = {}) {
    static const QRegularExpression file(QStringLiteral("\\blib([A-Za-z0-9_+.-]+?)\\.so\\b"));
    QStringList names;
    for (const QRegularExpressionMatch& match : file.globalMatch(text))
        if (match.captured(1).startsWith(prefix)) names.append(match.captured(1));
    names.removeDuplicates();
    return names;
}

// The system's C and C++ runtime, and the sanitizers' runtimes in their builds.
const QStringList platformRuntime{"c", "m", "stdc++", "gcc_s", "pthread", "dl", "rt", "asan", "ubsan", "lsan", "tsan"};

TEST(AcknowledgementsCoverTheBuild, EveryLibraryTheApplicationLinksHasItsNotice) {
    const QString binary = QStringLiteral(KQ_APPLICATION_BINARY);
    // What the binary asks for itself, and the Qt modules those bring along (shipped with it).
    const QString dynamicSection = outputOf(QStringLiteral("readelf"), {QStringLiteral("-d"), binary});
    QStringList linked;
    for (const QString& line : dynamicSection.split(QLatin1Char('\n')))
        if (line.contains(QLatin1String("(NEEDED)"))) linked += libraryNames(line);
    ASSERT_GE(linked.size(), 10) << "readelf listed the binary's libraries";
    linked += libraryNames(outputOf(QStringLiteral("ldd"), {binary}), QStringLiteral("Qt"));
    linked.removeDuplicates();

    const QStringList notices = covered(QStringLiteral("Libraries"));
    for (const QString& library : linked) {
        if (platformRuntime.contains(library)) continue;
        EXPECT_TRUE(notices.contains(library)) << "lib" << qPrintable(library) << " has no acknowledgement";
    }
}

// A web package's notice names the version the set-up pins: an update is a change of that
// version, and its notice must follow.
TEST(AcknowledgementsCoverTheBuild, EveryWebPackageAndShippedFontHasItsNotice) {
    const QMultiMap<QString, QString> packages = titlesByCovered(QStringLiteral("Packages"));
    const QJsonObject dependencies = jsonObjectAt(sourcePath(QStringLiteral("scripts/npm/package.json"))).value(QLatin1String("dependencies")).toObject();
    ASSERT_FALSE(dependencies.isEmpty());
    for (const QString& package : dependencies.keys()) {
        const QString pinned = dependencies.value(package).toString();
        EXPECT_TRUE(packages.contains(package)) << qPrintable(package) << " has no acknowledgement";
        for (const QString& title : packages.values(package))
            EXPECT_TRUE(title.endsWith(QLatin1Char(' ') + pinned)) << qPrintable(title) << " is not the pinned " << qPrintable(pinned);
    }

    QList<QRegularExpression> files;
    for (const QString& glob : covered(QStringLiteral("Files"))) files.append(QRegularExpression(QRegularExpression::wildcardToRegularExpression(glob)));
    const QDir fonts(sourcePath(QStringLiteral("resources/trov-resources.bundle/fonts")));
    const QStringList shipped = fonts.entryList(QDir::Files);
    ASSERT_FALSE(shipped.isEmpty());
    for (const QString& font : shipped) {
        const QString relative = QStringLiteral("fonts/") + font;
        const bool named = std::any_of(files.cbegin(), files.cend(), [&](const QRegularExpression& glob) { return glob.match(relative).hasMatch(); });
        EXPECT_TRUE(named) << qPrintable(relative) << " has no acknowledgement";
    }
}

}  // namespace
