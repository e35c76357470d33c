/*
 * Builds the program lists a caller sees and keeps uploaded media. Filtering and sorting work on
 * the stored records; only the programs that remain are then completed with the caller's like and
 * the owner's name, which cost lookups in the store. Likes are separate records, so the same
 * program can be listed differently for two users.
 */
#include "app/tools/school/SchoolPrograms.h"

#include "app/tools/school/SchoolListFilters.h"
#include "app/tools/school/SchoolPeople.h"
#include "app/tools/school/SimulatedSchool.h"

#include <algorithm>

namespace kuldar::SchoolPrograms {

// Qt gives three fractional digits, and the quoted zeros pad them to five: 123 ms becomes
// ".12300Z".
QString dateText(const QDateTime& when) { return when.toUTC().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz'00Z'")); }

// A like exists as a record whose id joins the three parts, such as "program:12:7" for user 7 and
// program 12; its content is not read.
bool isLikedBy(SchoolStore& store, const QString& kind, const QString& id, const QString& userId) {
    return store.get(QStringLiteral("like"), kind + QLatin1Char(':') + id + QLatin1Char(':') + userId).has_value();
}

// A program names its owner as the service does ("kid_or_parent"), unless the record names one.
QJsonObject listed(const SchoolCall& call, QJsonObject program) {
    const QString id = program.value(QStringLiteral("id")).toString();
    // Without a signed-in user the field is not set here.
    if (call.user) program.insert(QStringLiteral("is_liked"), isLikedBy(call.store(), kind, id, call.user->id));
    // The name is added only if both the owner and the owner's account are found; otherwise the
    // field stays absent.
    if (!program.contains(QStringLiteral("kid_or_parent")))
        if (const std::optional<QString> owner = call.store().ownerOf(kind, id))
            if (const std::optional<SchoolAccount> account = call.store().account(*owner))
                program.insert(QStringLiteral("kid_or_parent"), SchoolPeople::displayName(*account));
    return program;
}

namespace {

QString canvasOf(const QString& number) {
    if (number == QLatin1String("0")) return QStringLiteral("block");
    if (number == QLatin1String("1")) return QStringLiteral("text");
    if (number == QLatin1String("2")) return QStringLiteral("draw");
    // Anything else passes unchanged, so "block" works as well as "0".
    return number;
}

}  // namespace

QJsonArray filtered(const SchoolCall& call, QJsonArray programs) {
    QList<QJsonObject> kept;
    const QStringList canvases = call.text(QStringLiteral("program_type")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    const QString virtualEnv = call.text(QStringLiteral("virtual_env"));
    for (const QJsonValue& entry : programs) {
        const QJsonObject program = entry.toObject();
        // Several canvases may be asked for: "0,2" keeps block and draw programs. An empty list
        // keeps all of them.
        if (!canvases.isEmpty() && std::none_of(canvases.begin(), canvases.end(), [&](const QString& canvas) {
                return canvasOf(canvas.trimmed()) == program.value(QStringLiteral("program_type")).toString();
            }))
            continue;
        // Only "false" filters, dropping the programs marked virtual; with "true" or no value both
        // sorts stay.
        if (virtualEnv == QLatin1String("false") && program.value(QStringLiteral("virtual_env")).toBool()) continue;
        if (!SchoolListFilters::forRobot(call, program) || !SchoolListFilters::forSearch(call, program.value(QStringLiteral("title")).toString())) continue;
        kept.append(program);
    }
    const QString order = call.text(QStringLiteral("order_by"));
    const auto textOf = [](const QJsonObject& program, const char* key) { return program.value(QLatin1String(key)).toString(); };
    // Each order uses a stable sort, so programs with equal keys keep the order they came in.
    if (order == QLatin1String("alphabetize") || order == QLatin1String("title"))
        std::stable_sort(kept.begin(), kept.end(), [&](const QJsonObject& a, const QJsonObject& b) {
            return textOf(a, "title").compare(textOf(b, "title"), Qt::CaseInsensitive) < 0;
        });
    else if (order == QLatin1String("featured"))
        std::stable_sort(kept.begin(), kept.end(), [](const QJsonObject& a, const QJsonObject& b) {
            // A record without a rank counts as 0 and so comes before rank 1.
            return a.value(QStringLiteral("rank")).toInt() < b.value(QStringLiteral("rank")).toInt();
        });
    else
        std::stable_sort(kept.begin(), kept.end(),
                         [&](const QJsonObject& a, const QJsonObject& b) { return textOf(a, "modified_date") > textOf(b, "modified_date"); });
    QJsonArray result;
    for (const QJsonObject& program : kept) result.append(listed(call, program));
    return result;
}

std::optional<QString> keepMedia(SchoolCall& call) {
    const ServicePart* media = call.part(QStringLiteral("media"));
    if (!media || media->data.isEmpty()) return std::nullopt;
    const QString id = call.store().nextId(QStringLiteral("m"));
    // The bytes are kept as base64 because a JSON record cannot hold raw ones. An upload without a
    // user is stored with an empty owner.
    call.store().put(mediaKind, id, call.user ? call.user->id : QString(), {},
                     {{QStringLiteral("type"), QString::fromLatin1(media->contentType)},
                      {QStringLiteral("data"), QString::fromLatin1(media->data.toBase64())}});
    return QStringLiteral("{{base}}media/") + id;
}

}  // namespace kuldar::SchoolPrograms
