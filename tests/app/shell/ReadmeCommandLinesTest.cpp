// Every command line the README and the documents show starts the application as written: it
// parses, and the help lists each option it uses, so a renamed or removed option fails here
// before a newcomer meets it.
#include "app/shell/AppOptions.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

using kuldar::AppOptions;

namespace {

// The application's arguments of each "./scripts/run ..." line of a Markdown file: the text up to
// a comment or the closing code quote, split at blanks.
QList<QStringList> runLinesOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    static const QRegularExpression runLine(QStringLiteral("\\./scripts/run((?: +[^ #`]+)*)"));
    QList<QStringList> lines;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        for (const QRegularExpressionMatch& match : runLine.globalMatch(line)) {
            QString arguments = match.captured(1);
            arguments.replace(QStringLiteral("$HOME"), QDir::homePath());
            lines.append(arguments.split(QLatin1Char(' '), Qt::SkipEmptyParts));
        }
    }
    return lines;
}

TEST(ReadmeCommandLines, EveryShownLineParsesAndItsOptionsAreInTheHelp) {
    const QDir source(QStringLiteral(KQ_SOURCE_TREE));
    QStringList files{source.filePath(QStringLiteral("README.md"))};
    for (const QString& name : QDir(source.filePath(QStringLiteral("docs"))).entryList({QStringLiteral("*.md")}, QDir::Files))
        files.append(source.filePath(QStringLiteral("docs/") + name));
    const QString help = AppOptions::parse({QStringLiteral("kuldar-quev"), QStringLiteral("--help")}).helpText;
    int shown = 0;
    for (const QString& file : files) {
        for (const QStringList& arguments : runLinesOf(file)) {
            ++shown;
            const AppOptions options = AppOptions::parse(QStringList{QStringLiteral("kuldar-quev")} + arguments);
            EXPECT_TRUE(options.error.isEmpty()) << qPrintable(file) << ": " << qPrintable(arguments.join(' ')) << ": "
                                                 << qPrintable(options.error);
            for (const QString& argument : arguments) {
                if (!argument.startsWith(QStringLiteral("--"))) continue;
                const QString option = argument.section(QLatin1Char('='), 0, 0);
                // The option as a whole word of the help, not the start of a longer one.
                const QRegularExpression listed(QRegularExpression::escape(option) + QStringLiteral("(?![-\\w])"));
                EXPECT_TRUE(help.contains(listed))
                    << qPrintable(file) << ": " << qPrintable(option) << " is not in the help";
            }
        }
    }
    EXPECT_GE(shown, 8) << "the README's and the walk-through's lines were found";
}

}  // namespace
