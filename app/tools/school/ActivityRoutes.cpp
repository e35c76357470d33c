/*
 * Answers requests for the activity catalogue, which anyone may read, signed in or not. A list
 * request runs each stored activity through a chain of filters that must all pass, then drops the
 * steps, adds the caller's like, sorts and pages the result. Single activities and their steps
 * share one lookup that takes an id or an activity code. Fixed vocabularies such as the theme tags
 * come straight from "browsing" records, and worksheets are built on request from the step that
 * lists them. Access is open throughout, so code added here must cope with a call that has no
 * user.
 */
#include "app/tools/school/ActivityRoutes.h"

#include "app/tools/school/SchoolCall.h"
#include "app/tools/school/SchoolListFilters.h"
#include "app/tools/school/SchoolMedia.h"
#include "app/tools/school/SchoolPrograms.h"
#include "app/tools/school/SchoolReplies.h"
#include "app/tools/school/SchoolRouter.h"
#include "app/tools/school/SchoolWorksheet.h"

#include <QJsonArray>

#include <algorithm>

namespace kuldar {

namespace {

using Access = SchoolRouter::Access;
const QString activityKind = QStringLiteral("activity");

ServiceReply json(const QJsonValue& value) { return ServiceReply::json(value); }

// Works on its own copy, so the like never reaches the stored record. For a guest nothing is
// inserted, and "is_liked" is not set to false.
QJsonObject withLike(const SchoolCall& call, QJsonObject activity) {
    if (call.user)
        activity.insert(QStringLiteral("is_liked"), SchoolPrograms::isLikedBy(call.store(), activityKind,
                                                                              activity.value(QStringLiteral("id")).toString(), call.user->id));
    return activity;
}

bool inList(const QJsonObject& activity, const QString& list) {
    return activity.value(QStringLiteral("lists")).toArray().contains(list);
}

// The grades asked for ("minimum_grade", "maximum_grade", on the grade scale the activity options
// give) overlap the activity's range; either end may be left out.
bool forGrades(const SchoolCall& call, const QJsonObject& activity) {
    // Text that is not a number leaves its flag false and counts as an end left out.
    bool hasLow = false;
    bool hasHigh = false;
    const int low = call.text(QStringLiteral("minimum_grade")).toInt(&hasLow);
    const int high = call.text(QStringLiteral("maximum_grade")).toInt(&hasHigh);
    if (!hasLow && !hasHigh) return true;
    bool known = false;
    // The activity's grades are read as strings, so one stored as a JSON number would come out
    // empty and fail here. Both ends must be readable even when the caller gave only one,
    // otherwise the activity is dropped.
    const int from = activity.value(QStringLiteral("minimum_grade")).toString().toInt(&known);
    if (!known) return false;
    const int to = activity.value(QStringLiteral("maximum_grade")).toString().toInt(&known);
    if (!known) return false;
    // Ranges that merely touch overlap. For an activity of grades 3 to 5, asking 5 to 8 passes (5
    // >= 5 and 3 <= 8), while a minimum of 6 alone fails (5 >= 6 is false).
    return (!hasLow || to >= low) && (!hasHigh || from <= high);
}

// A jurisdiction by its id: the activity lists standards of that jurisdiction (a set of its
// abbreviation that holds at least one standard).
bool forJurisdiction(const SchoolCall& call, const QJsonObject& activity) {
    // Either parameter name is accepted, and the "quev" one wins when both are sent.
    QString asked = call.text(QStringLiteral("quev_standard_jurisdiction"));
    if (asked.isEmpty()) asked = call.text(QStringLiteral("edu_standard_jurisdiction"));
    if (asked.isEmpty()) return true;
    QString abbreviation;
    if (const std::optional<QJsonObject> entry = call.store().get(QStringLiteral("browsing"), QStringLiteral("jurisdictions")))
        for (const QJsonValue& jurisdiction : entry->value(QStringLiteral("value")).toArray())
            if (QString::number(jurisdiction.toObject().value(QStringLiteral("id")).toInt()) == asked)
                abbreviation = jurisdiction.toObject().value(QStringLiteral("abbreviation")).toString();
    const QJsonArray sets = activity.value(QStringLiteral("edu_standards")).toArray();
    // An id that matches no jurisdiction leaves the abbreviation empty. The check makes such a
    // request find nothing, rather than match sets that lack an abbreviation.
    return !abbreviation.isEmpty() && std::any_of(sets.begin(), sets.end(), [&](const QJsonValue& set) {
        const QJsonObject found = set.toObject();
        return found.value(QStringLiteral("abbreviation")).toString() == abbreviation && !found.value(QStringLiteral("standard_sets")).toArray().isEmpty();
    });
}

// A curriculum page's category or sub-category, or a theme tag, by slug.
bool forTag(const SchoolCall& call, const QJsonObject& activity) {
    const QString slug = call.text(QStringLiteral("tags"));
    // The whole parameter is compared as a single slug. Categories are plain strings in their
    // array, while tags are objects that carry a "slug".
    if (slug.isEmpty() || activity.value(QStringLiteral("category")).toArray().contains(slug)) return true;
    const QJsonArray tags = activity.value(QStringLiteral("tags")).toArray();
    return std::any_of(tags.begin(), tags.end(), [&](const QJsonValue& tag) { return tag.toObject().value(QStringLiteral("slug")).toString() == slug; });
}

// Whether an activity passes the list's switches and the filter's choices.
bool wanted(const SchoolCall& call, const QJsonObject& activity) {
    // Each switch only narrows the list, and one that is off has no effect. "community_content"
    // and "created_by_partner" are opposites here, so setting both leaves nothing.
    if (call.flag(QStringLiteral("featured")) && !inList(activity, QStringLiteral("featured"))) return false;
    if (call.flag(QStringLiteral("getting_started")) && !inList(activity, QStringLiteral("getting_started"))) return false;
    if (call.flag(QStringLiteral("community_content")) && !inList(activity, QStringLiteral("community"))) return false;
    if (call.flag(QStringLiteral("created_by_partner")) && inList(activity, QStringLiteral("community"))) return false;
    if (!forTag(call, activity) || !SchoolListFilters::forRobot(call, activity) || !forGrades(call, activity) || !forJurisdiction(call, activity))
        return false;
    return SchoolListFilters::forSearch(call, activity.value(QStringLiteral("name")).toString());
}

ServiceReply list(SchoolCall& call) {
    QList<QJsonObject> found;
    // Filtering comes before the like lookup, so likes are looked up only for activities that stay
    // in the list.
    for (const QJsonValue& entry : call.store().list(activityKind)) {
        QJsonObject activity = entry.toObject();
        if (!wanted(call, activity)) continue;
        activity.remove(QStringLiteral("steps"));  // lists carry no steps
        found.append(withLike(call, activity));
    }
    const QString order = call.text(QStringLiteral("order_by"));
    // Names are lowered so that case does not split the alphabet. Any other "order_by", or none,
    // falls back to the modification time, compared as text, so those values must keep one format
    // that sorts in date order.
    const auto key = [&](const QJsonObject& a) {
        return order == QLatin1String("alphabetize") ? a.value(QStringLiteral("name")).toString().toLower() : a.value(QStringLiteral("modified")).toString();
    };
    // Names run upwards and modification times downwards, newest first. The sort is stable, so
    // activities with equal keys keep the order the store gave them.
    std::stable_sort(found.begin(), found.end(), [&](const QJsonObject& a, const QJsonObject& b) {
        return order == QLatin1String("alphabetize") ? key(a) < key(b) : key(a) > key(b);
    });
    QJsonArray items;
    for (const QJsonObject& activity : found) items.append(activity);
    // Paging comes last because it has to cut the filtered and sorted list.
    return json(SchoolReplies::page(call, items));
}

// An activity by its id, or by the activity code a teacher hands out (as typed, case and all).
std::optional<QJsonObject> activityFor(SchoolStore& store, const QString& idOrCode) {
    // The id is tried first and wins if the same text is also some activity's code. Only a miss
    // costs the scan over all activities, where the first matching code is taken.
    if (auto found = store.get(activityKind, idOrCode)) return found;
    for (const QJsonValue& entry : store.list(activityKind))
        if (entry.toObject().value(QStringLiteral("activity_code")).toString() == idOrCode) return entry.toObject();
    return std::nullopt;
}

ServiceReply details(SchoolCall& call) {
    const std::optional<QJsonObject> activity = activityFor(call.store(), call.segment(QStringLiteral("id")));
    if (!activity) return SchoolReplies::error(404, 96, QStringLiteral("This activity has been deleted."));
    return json(withLike(call, *activity));
}

// The reply has the shape of a page, but all steps are in it: "count" is the full number and
// "next" is null.
ServiceReply steps(SchoolCall& call) {
    const std::optional<QJsonObject> activity = activityFor(call.store(), call.segment(QStringLiteral("id")));
    if (!activity) return SchoolReplies::notFound();
    const QJsonArray found = activity->value(QStringLiteral("steps")).toArray();
    return json(QJsonObject{{QStringLiteral("count"), found.size()}, {QStringLiteral("next"), QJsonValue::Null}, {QStringLiteral("results"), found}});
}

// The payload sits under "value" because a store record is an object, while a vocabulary may be an
// array, as the jurisdictions are. Only the payload is sent.
ServiceReply browsing(SchoolCall& call, const QString& name) {
    const std::optional<QJsonObject> entry = call.store().get(QStringLiteral("browsing"), name);
    if (!entry) return SchoolReplies::notFound();
    return json(entry->value(QStringLiteral("value")));
}

// A seeded picture or video, or a worksheet a seeded step lists among its files, made for its
// lesson; a name no step lists is not there.
ServiceReply seedMedia(SchoolCall& call) {
    if (std::optional<ServiceReply> file = SchoolMedia::seedFile(call.segment(QStringLiteral("name")))) return *file;
    // Steps hold their files with the {{base}} placeholder unexpanded, so the address is built in
    // the same form. For "maze.pdf" the text sought is "{{base}}media/seed/maze.pdf", and it must
    // equal an entry of "others" exactly.
    const QString address = QStringLiteral("{{base}}media/seed/") + call.segment(QStringLiteral("name"));
    for (const QJsonValue& entry : call.store().list(activityKind)) {
        const QJsonObject activity = entry.toObject();
        for (const QJsonValue& step : activity.value(QStringLiteral("steps")).toArray()) {
            if (!step.toObject().value(QStringLiteral("others")).toArray().contains(address) || !address.endsWith(QLatin1String(".pdf"))) continue;
            // The first step that lists the file supplies the title, so a name shared by several
            // steps gives the same worksheet each time.
            const QString name = activity.value(QStringLiteral("name")).toString();
            const QStringList lines{QStringLiteral("Worksheet: %1").arg(step.toObject().value(QStringLiteral("title")).toString()),
                                    QStringLiteral("Name: ______________________"),
                                    QStringLiteral("Draw the path your robot takes, then write the blocks you used.")};
            return ServiceReply::raw(200, "application/pdf", SchoolWorksheet::pdf(name, lines));
        }
    }
    return SchoolReplies::notFound();
}

}  // namespace

// Both list versions share one handler, and OPTIONS on the v2 path returns the filter choices.
// "theme_tags" would also fit the <id> pattern, so it is registered ahead of it; keep that order.
// The two standards prefixes lead to the same jurisdictions.
void ActivityRoutes::addTo(SchoolRouter& router) {
    router.add("GET", QStringLiteral("/api/v2/activities/"), Access::Open, list);
    router.add("GET", QStringLiteral("/api/v1/activities/"), Access::Open, list);
    router.add("OPTIONS", QStringLiteral("/api/v2/activities/"), Access::Open, [](SchoolCall& call) { return browsing(call, QStringLiteral("activity_options")); });
    router.add("GET", QStringLiteral("/api/v1/activities/theme_tags/"), Access::Open, [](SchoolCall& call) { return browsing(call, QStringLiteral("theme_tags")); });
    router.add("GET", QStringLiteral("/api/v1/activities/<id>/"), Access::Open, details);
    router.add("GET", QStringLiteral("/api/v1/activities/<id>/steps/"), Access::Open, steps);
    router.add("GET", QStringLiteral("/media/seed/<name>"), Access::Open, seedMedia);
    for (const QString& standards : {QStringLiteral("quev-standards"), QStringLiteral("edu-standards")})
        router.add("GET", QStringLiteral("/api/v1/%1/jurisdictions/").arg(standards), Access::Open,
                   [](SchoolCall& call) { return browsing(call, QStringLiteral("jurisdictions")); });
}

}  // namespace kuldar
