/*
 * Reads the ribbon's keys from a JSON resource and checks them entry by entry. Loading passes the
 * file's bytes to the list parser, which runs each array element through the single-entry parser,
 * and that one calls itself for extra options. A file that cannot be found, read or parsed as an
 * array yields an empty list, while a bad entry costs only itself; both leave a line in the log.
 * Separately, flatRow takes parsed keys and spreads their options out as keys of their own.
 */
#include "app/program/editor/TextCanvasRibbonModel.h"

#include "app/platform/ResourceBundle.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QStringList>

#include <cmath>
#include <limits>

namespace kuldar {

namespace {

// A whole number within [low, high], or none.
std::optional<double> wholeNumber(const QJsonValue& value, double low, double high) {
    // Any JSON number passes this test, so 3.0 is accepted as 3, and 2.5 falls at the floor
    // comparison. The bounds are checked on the double, so the callers' casts to unsigned or int
    // cannot overflow.
    if (!value.isDouble()) return std::nullopt;
    const double number = value.toDouble();
    if (std::floor(number) != number || number < low || number > high) return std::nullopt;
    return number;
}

void logProblem(const QString& source, const QString& what) {
    qWarning().noquote() << QStringLiteral("Text canvas ribbon: %1: %2").arg(source, what);
}

}  // namespace

QList<TextCanvasRibbonModel> TextCanvasRibbonModel::canvasRibbonModel() {
    const std::optional<ResourceBundle> bundle = ResourceBundle::nativeResourceBundle();
    // An absent bundle and an absent file both end as an empty path and share one message.
    const QString path = bundle ? bundle->pathForResource(resourceName, QStringLiteral("json")) : QString();
    const QString source = resourceName + QStringLiteral(".json");
    if (path.isEmpty()) {
        logProblem(source, QStringLiteral("the resource bundle has no such file; the ribbon has no keys"));
        return {};
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        logProblem(source, QStringLiteral("cannot be read (%1); the ribbon has no keys").arg(file.errorString()));
        return {};
    }
    return listFromJson(file.readAll(), source);
}

QList<TextCanvasRibbonModel> TextCanvasRibbonModel::listFromJson(const QByteArray& json, const QString& source) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError) {
        logProblem(source, QStringLiteral("not JSON (%1 at offset %2); the ribbon has no keys")
                               .arg(error.errorString())
                               .arg(error.offset));
        return {};
    }
    if (!document.isArray()) {
        logProblem(source, QStringLiteral("not a JSON array; the ribbon has no keys"));
        return {};
    }
    QList<TextCanvasRibbonModel> models;
    const QJsonArray entries = document.array();
    for (qsizetype index = 0; index < entries.size(); ++index) {
        QString problem;
        QStringList dropped;
        const std::optional<TextCanvasRibbonModel> model = fromJson(entries.at(index), &problem, &dropped);
        // Positions in the log count from 1, so the element at index 0 is "key 1".
        const QString where = QStringLiteral("key %1").arg(index + 1);
        for (const QString& option : std::as_const(dropped)) logProblem(source, where + QStringLiteral(", ") + option);
        if (model)
            models.append(*model);
        else
            logProblem(source, where + QStringLiteral(" left out: ") + problem);
    }
    return models;
}

// Returns none at the first field that fails and puts the reason in problem. Options left out do
// not fail the entry: their reasons are appended to dropped. Either pointer may be null, and that
// report is then skipped.
std::optional<TextCanvasRibbonModel> TextCanvasRibbonModel::fromJson(const QJsonValue& value, QString* problem,
                                                                     QStringList* dropped) {
    const auto fail = [problem](const QString& why) -> std::optional<TextCanvasRibbonModel> {
        if (problem) *problem = why;
        return std::nullopt;
    };
    if (!value.isObject()) return fail(QStringLiteral("not an object"));
    const QJsonObject object = value.toObject();
    TextCanvasRibbonModel model;

    const QJsonValue display = object.value(QStringLiteral("displayString"));
    if (!display.isString()) return fail(QStringLiteral("no text \"displayString\""));
    model.displayString = display.toString();
    QString actionProblem;
    // A missing action arrives here as an undefined value, and RibbonActionModel decides whether
    // that is accepted.
    const std::optional<RibbonActionModel> action = RibbonActionModel::fromJson(object.value(QStringLiteral("action")), &actionProblem);
    if (!action) return fail(actionProblem);
    model.action = *action;

    // The optional keys: absent or null leaves the zero value.
    const auto optional = [&object](const QString& key) {
        const QJsonValue found = object.value(key);
        return found.isUndefined() || found.isNull() ? std::optional<QJsonValue>() : std::optional<QJsonValue>(found);
    };
    if (const auto offset = optional(QStringLiteral("fontOffset"))) {
        const auto number = wholeNumber(*offset, 0, std::numeric_limits<unsigned>::max());
        if (!number) return fail(QStringLiteral("\"fontOffset\" is not a whole number of 0 or more"));
        model.fontOffset = static_cast<unsigned>(*number);
    }
    if (const auto transform = optional(QStringLiteral("transform"))) {
        const auto number = wholeNumber(*transform, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        if (!number) return fail(QStringLiteral("\"transform\" is not a whole number"));
        model.transform = static_cast<int>(*number);
    }
    if (const auto grouped = optional(QStringLiteral("onlyGrouped"))) {
        if (!grouped->isBool()) return fail(QStringLiteral("\"onlyGrouped\" is not true or false"));
        model.onlyGrouped = grouped->toBool();
    }
    // Read last, so once the options have been parsed nothing can refuse the key, and the reasons
    // in dropped belong to a key that is kept.
    if (const auto options = optional(QStringLiteral("extraOptions"))) {
        if (!options->isArray()) return fail(QStringLiteral("\"extraOptions\" is not an array"));
        const QJsonArray entries = options->toArray();
        // An empty array still gives a list, one without entries, which differs from the absent or
        // null case; operator== tells the two apart.
        model.extraOptions.emplace();
        for (qsizetype index = 0; index < entries.size(); ++index) {
            QString optionProblem;
            QStringList nested;
            const std::optional<TextCanvasRibbonModel> option = fromJson(entries.at(index), &optionProblem, &nested);
            if (option) model.extraOptions->append(*option);
            if (!dropped) continue;
            if (!option) dropped->append(QStringLiteral("extra option %1 left out: %2").arg(index + 1).arg(optionProblem));
            // Each level puts its own position in front, so a bad option two levels down reads
            // "extra option 2, extra option 1 left out: not an object".
            for (const QString& line : std::as_const(nested))
                dropped->append(QStringLiteral("extra option %1, %2").arg(index + 1).arg(line));
        }
    }
    return model;
}

bool operator==(const TextCanvasRibbonModel& a, const TextCanvasRibbonModel& b) {
    return a.displayString == b.displayString && a.action == b.action && a.fontOffset == b.fontOffset &&
           a.transform == b.transform && a.onlyGrouped == b.onlyGrouped && a.extraOptions == b.extraOptions;
}

// Order is kept, and each key is followed by those of its options not marked onlyGrouped. Key A
// with options B and C, C being onlyGrouped, and then key D give A, B, D. Only one level is spread
// out: options of B go in the reset below. The models passed in keep theirs, since row holds
// copies.
QList<TextCanvasRibbonModel> TextCanvasRibbonModel::flatRow(const QList<TextCanvasRibbonModel>& models) {
    QList<TextCanvasRibbonModel> row;
    for (const TextCanvasRibbonModel& model : models) {
        row.append(model);
        for (const TextCanvasRibbonModel& option : model.extraOptions.value_or(QList<TextCanvasRibbonModel>()))
            if (!option.onlyGrouped) row.append(option);
    }
    // An option's own options would otherwise open a row of their own on a long press.
    for (TextCanvasRibbonModel& key : row) key.extraOptions.reset();
    return row;
}

}  // namespace kuldar
