/*
 * Keeps learners' programs and serves them as lists, single records and downloadable files, along
 * with gallery works and likes. A program is two records under one id: what is said about it
 * (kind) and the file itself (fileKind), so uploading, updating and removing have to treat them as
 * a pair. Requests that change a program pass through ownProgram() first, and lists are filtered
 * before they are cut into pages. Some routes are open to guests; their handlers have to test
 * call.user before using it, while the signed-in ones rely on it being set.
 */
#include "app/tools/school/ProgramRoutes.h"

#include "app/tools/school/SchoolCall.h"
#include "app/tools/school/SchoolPeople.h"
#include "app/tools/school/SchoolPrograms.h"
#include "app/tools/school/SchoolReplies.h"
#include "app/tools/school/SchoolRouter.h"
#include "app/tools/school/SimulatedSchool.h"

#include <QJsonDocument>

#include <variant>

namespace kuldar {

namespace {

using Access = SchoolRouter::Access;
using namespace SchoolPrograms;

ServiceReply json(const QJsonValue& value, int status = 200) { return ServiceReply::json(value, status); }

// The program file of an upload's "program" part: its JSON, or what is wrong with it.
std::variant<QJsonObject, ServiceReply> programFileOf(const SchoolCall& call, bool required) {
    // A missing part is an error for upload() but not for update(), which gets an empty object and
    // reads it as "no new file".
    const ServicePart* part = call.part(QStringLiteral("program"));
    if (!part) {
        if (required) return SchoolReplies::missingField(QStringLiteral("program"));
        return QJsonObject{};
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(part->data, &error);
    // Valid JSON isn't enough: a list or a bare value is refused as well, because the callers
    // insert keys into the object.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return SchoolReplies::badRequest(QStringLiteral("The program file is not a program."));
    return document.object();
}

// Collects the robot ids, which arrive as repeated parts named "robot[]". toInt() gives 0 for text
// that is no number, so such parts drop out: "4", "x" and "9" give the ids 4 and 9.
QJsonArray robotsOf(const SchoolCall& call) {
    QJsonArray robots;
    for (const ServicePart& part : call.request.parts) {
        if (part.name != QLatin1String("robot[]")) continue;
        const int id = part.data.toInt();
        if (id != 0) robots.append(QJsonObject{{QStringLiteral("id"), id}});
    }
    return robots;
}

// What an upload or an update says of the program, taken into its record.
void takeFields(SchoolCall& call, QJsonObject& program, const QJsonObject& file) {
    // Only fields that were sent are taken, so an update leaves the others as they are.
    for (const QString& key : {QStringLiteral("title"), QStringLiteral("description")})
        if (call.fields.contains(key)) program.insert(key, call.text(key));
    for (const QString& key : {QStringLiteral("public"), QStringLiteral("virtual_env"), QStringLiteral("shared_with_teacher"), QStringLiteral("shared_with_classmates")})
        if (call.fields.contains(key)) program.insert(key, call.flag(key));
    // The type follows the file, so it changes only when a file came; a file that names none
    // counts as "block".
    if (!file.isEmpty()) program.insert(QStringLiteral("program_type"), file.value(QStringLiteral("program_type")).toString(QStringLiteral("block")));
    // Has to come after the title was taken from the request: the file's own name fills in only
    // where the title is still empty.
    if (program.value(QStringLiteral("title")).toString().isEmpty()) program.insert(QStringLiteral("title"), file.value(QStringLiteral("name")).toString());
    const QJsonArray robots = robotsOf(call);
    // An update without robots keeps the stored ones, while a new program gets an empty list so
    // that the key is there.
    if (!robots.isEmpty() || !program.contains(QStringLiteral("robots"))) program.insert(QStringLiteral("robots"), robots);
    // Without kept media the earlier picture stays. One reference serves as both thumbnail and
    // media, and the content type is read from the "media" part of the same request.
    if (const std::optional<QString> media = keepMedia(call)) {
        program.insert(QStringLiteral("thumbnail"), *media);
        program.insert(QStringLiteral("media"), *media);
        program.insert(QStringLiteral("media_content_type"), QString::fromLatin1(call.part(QStringLiteral("media"))->contentType));
    }
    program.insert(QStringLiteral("modified_date"), dateText(call.school.now()));
}

// Creates a program from a file and the form fields. The file is checked before an id is taken, so
// a refused upload stores nothing.
ServiceReply upload(SchoolCall& call) {
    auto file = programFileOf(call, true);
    if (auto* problem = std::get_if<ServiceReply>(&file)) return *problem;
    const QString id = call.store().nextId({});
    // The defaults go in first, so that takeFields() can override "public". The link points at the
    // /files/programs/ route: id 12 gives "{{base}}files/programs/12/", as arg() replaces only the
    // %1.
    QJsonObject program{{QStringLiteral("public"), false}, {QStringLiteral("like_count"), 0},
                        {QStringLiteral("created_date"), dateText(call.school.now())},
                        {QStringLiteral("owner_name"), call.user->username},
                        {QStringLiteral("program"), QStringLiteral("{{base}}files/programs/%1/").arg(id)}};
    QJsonObject& content = std::get<QJsonObject>(file);
    takeFields(call, program, content);
    // Taken at upload only; takeFields() doesn't read it, so an update leaves the family
    // unchanged.
    if (call.fields.contains(QStringLiteral("family"))) program.insert(QStringLiteral("family"), call.text(QStringLiteral("family")));
    // Any identifier the client wrote into the file is replaced by the id given here, so the
    // downloaded file and its record agree.
    content.insert(QStringLiteral("identifier"), id);
    call.store().put(fileKind, id, call.user->id, {}, content);
    return json(listed(call, call.store().put(kind, id, call.user->id, {}, program)), 201);
}

// The program of the path when the caller may change it: else why not.
std::variant<QJsonObject, ServiceReply> ownProgram(SchoolCall& call) {
    const QString id = call.segment(QStringLiteral("id"));
    const std::optional<QJsonObject> program = call.store().get(kind, id);
    if (!program) return SchoolReplies::notFound();
    // 404 for a program that doesn't exist, 403 for one that belongs to someone else.
    if (call.store().ownerOf(kind, id) != call.user->id) return SchoolReplies::forbidden();
    return *program;
}

// Serves PATCH and PUT alike, so a PUT also keeps what it doesn't mention. Ownership and the file
// are both checked before takeFields(), which may already store media.
ServiceReply update(SchoolCall& call) {
    auto found = ownProgram(call);
    if (auto* problem = std::get_if<ServiceReply>(&found)) return *problem;
    auto file = programFileOf(call, false);
    if (auto* problem = std::get_if<ServiceReply>(&file)) return *problem;
    QJsonObject& program = std::get<QJsonObject>(found);
    QJsonObject& content = std::get<QJsonObject>(file);
    takeFields(call, program, content);
    const QString id = call.segment(QStringLiteral("id"));
    // Without a new file the stored one stays untouched. An uploaded "{}" counts as no file here
    // too.
    if (!content.isEmpty()) {
        content.insert(QStringLiteral("identifier"), id);
        call.store().put(fileKind, id, call.user->id, {}, content);
    }
    return json(listed(call, call.store().put(kind, id, call.user->id, {}, program)));
}

// Removes the record and its file together; a file left behind would still be served by its open
// route.
ServiceReply remove(SchoolCall& call) {
    auto found = ownProgram(call);
    if (auto* problem = std::get_if<ServiceReply>(&found)) return *problem;
    call.store().remove(kind, call.segment(QStringLiteral("id")));
    call.store().remove(fileKind, call.segment(QStringLiteral("id")));
    return ServiceReply::raw(204, {}, {});
}

ServiceReply details(SchoolCall& call) {
    const QString id = call.segment(QStringLiteral("id"));
    const std::optional<QJsonObject> program = call.store().get(kind, id);
    if (!program) return SchoolReplies::notFound();
    // The owner is kept by the store beside the record, not in it. Without one the text is empty.
    const QString owner = call.store().ownerOf(kind, id).value_or(QString());
    // Public programs are anyone's to see, a learner's also their teacher's.
    const bool mayRead = program->value(QStringLiteral("public")).toBool() || owner == call.user->id ||
                         SchoolPeople::teaches(call.store(), call.user->id, owner);
    // Says openly that the program exists but isn't the caller's to read; remix() answers 404 in
    // the same case.
    if (!mayRead) return SchoolReplies::forbidden();
    return json(listed(call, *program));
}

// Filters first and pages second, so a page is cut from the matches and not from all the caller's
// programs.
ServiceReply ownList(SchoolCall& call) {
    return json(SchoolReplies::page(call, filtered(call, call.store().list(kind, call.user->id))));
}

// The programs a class shares: the teacher's with the class, or the learners' they shared with
// their classmates (never the caller's own).
QJsonArray classPrograms(SchoolCall& call, const QJsonObject& schoolClass) {
    QJsonArray shared;
    // Teachers and learners share by the same mark, "shared_with_classmates"; a program without it
    // stays out of the class's list.
    const auto addShared = [&](const QString& owner) {
        for (const QJsonValue& program : call.store().list(kind, owner))
            if (program.toObject().value(QStringLiteral("shared_with_classmates")).toBool()) shared.append(program);
    };
    // The request's flag chooses the side: without it come the teacher's programs, with it those
    // of the learners.
    if (!call.flag(QStringLiteral("shared_with_classmates"))) {
        addShared(schoolClass.value(QStringLiteral("teacher")).toString());
        return shared;
    }
    for (const QJsonValue& learner : schoolClass.value(QStringLiteral("students")).toArray())
        if (learner.toString() != call.user->id) addShared(learner.toString());
    return shared;
}

// For a teacher the programs their learners shared with them; for anyone else their own.
QJsonArray learnersPrograms(SchoolCall& call) {
    QJsonArray shared;
    const QJsonArray classes = SchoolPeople::classesOf(call.store(), call.user->id);
    // Having classes is what counts as being a teacher here. Without any, the caller gets all
    // their own programs, whatever their sharing marks say.
    if (classes.isEmpty()) return call.store().list(kind, call.user->id);
    for (const QJsonValue& schoolClass : classes)
        for (const QJsonValue& learner : schoolClass.toObject().value(QStringLiteral("students")).toArray())
            for (const QJsonValue& program : call.store().list(kind, learner.toString()))
                if (program.toObject().value(QStringLiteral("shared_with_teacher")).toBool()) shared.append(program);
    return shared;
}

// A guest sees the samples and what is public; the lists of someone's own need their sign-in.
ServiceReply remixes(SchoolCall& call) {
    // The selectors are tried in a fixed order, and the first that applies decides: samples, own
    // programs, learners' programs, a class's programs, then everything public. A request with
    // both "is_my" and "class_code" therefore lists the caller's own.
    if (call.flag(QStringLiteral("by_partner"))) return json(SchoolReplies::page(call, filtered(call, call.store().list(sampleKind))));
    const bool someonesOwn = call.flag(QStringLiteral("is_my")) || call.flag(QStringLiteral("learners")) ||
                             !call.field(QStringLiteral("class_code")).isUndefined();
    // Has to stand before the branches below, which read call.user->id; on this open route there
    // may be no user.
    if (someonesOwn && !call.user) return SchoolReplies::signInNeeded();
    if (call.flag(QStringLiteral("is_my"))) return ownList(call);
    if (call.flag(QStringLiteral("learners"))) return json(SchoolReplies::page(call, filtered(call, learnersPrograms(call))));
    if (!call.field(QStringLiteral("class_code")).isUndefined()) {
        const std::optional<QJsonObject> schoolClass = SchoolPeople::classWithCode(call.store(), call.text(QStringLiteral("class_code")));
        if (!schoolClass) return SchoolReplies::error(404, 37, QStringLiteral("Class not found."));
        // A class code alone doesn't open the list: the caller has to be one of the class's
        // students or its teacher.
        if (!schoolClass->value(QStringLiteral("students")).toArray().contains(call.user->id) &&
            schoolClass->value(QStringLiteral("teacher")).toString() != call.user->id)
            return SchoolReplies::forbidden();
        return json(SchoolReplies::page(call, filtered(call, classPrograms(call, *schoolClass))));
    }
    QJsonArray published;
    // Without an owner the store lists everybody's programs, so the "public" test is what keeps
    // the private ones out.
    for (const QJsonValue& program : call.store().list(kind))
        if (program.toObject().value(QStringLiteral("public")).toBool()) published.append(program);
    return json(SchoolReplies::page(call, filtered(call, published)));
}

ServiceReply remix(SchoolCall& call) {
    const QString id = call.segment(QStringLiteral("id"));
    // Samples are looked up first, so a sample wins over a program with the same id, and no
    // reading right is asked for it.
    if (const auto sample = call.store().get(sampleKind, id)) return json(listed(call, *sample));
    const std::optional<QJsonObject> program = call.store().get(kind, id);
    if (!program) return SchoolReplies::notFound();
    // A learner's own program is also theirs and their teacher's to open (the teacher reviews the
    // program attached to an assignment); to anyone else it is not there.
    const QString owner = call.store().ownerOf(kind, id).value_or(QString());
    // call.user is tested first because a guest has none; a guest can open public programs only.
    const bool mayRead = program->value(QStringLiteral("public")).toBool() ||
                         (call.user && (owner == call.user->id || SchoolPeople::teaches(call.store(), call.user->id, owner)));
    if (!mayRead) return SchoolReplies::notFound();
    return json(listed(call, *program));
}

// A learner's work for an activity's gallery, as a program or a picture.
ServiceReply shareWork(SchoolCall& call, const QString& activity) {
    // An empty activity means a work that belongs to none and skips the check. A named one has to
    // exist, and this is checked before keepMedia() so that a refused request keeps no media.
    if (!activity.isEmpty() && !call.store().get(QStringLiteral("activity"), activity)) return SchoolReplies::notFound();
    const std::optional<QString> media = keepMedia(call);
    if (!media) return SchoolReplies::missingField(QStringLiteral("media"));
    const QString id = call.store().nextId(QStringLiteral("work"));
    const QJsonObject work{{QStringLiteral("activity_id"), activity}, {QStringLiteral("media"), *media},
                           {QStringLiteral("thumbnail"), *media}, {QStringLiteral("robots"), robotsOf(call)},
                           {QStringLiteral("created_date"), dateText(call.school.now())}};
    // A work is a record of its own kind, so it doesn't show up in the program lists above.
    return json(call.store().put(QStringLiteral("work"), id, call.user->id, activity, work), 201);
}

// Ties the caller's own program to an existing activity. The id goes into the record and is also
// handed to the store beside it; a later call replaces the earlier activity.
ServiceReply assignToActivity(SchoolCall& call) {
    auto found = ownProgram(call);
    if (auto* problem = std::get_if<ServiceReply>(&found)) return *problem;
    const QString activity = call.text(QStringLiteral("activity_id"));
    if (activity.isEmpty()) return SchoolReplies::missingField(QStringLiteral("activity_id"));
    if (!call.store().get(QStringLiteral("activity"), activity)) return SchoolReplies::notFound();
    QJsonObject& program = std::get<QJsonObject>(found);
    program.insert(QStringLiteral("activity_id"), activity);
    return json(listed(call, call.store().put(kind, call.segment(QStringLiteral("id")), call.user->id, activity, program)));
}

// Sets or takes back the caller's like and keeps the count on the liked record in step. The like
// is a record of its own, so repeating a request changes nothing: from 3, liking gives 4, liking
// again still 4, and taking it back 3.
ServiceReply like(SchoolCall& call, const QString& likedKind, bool liked) {
    const QString id = call.segment(QStringLiteral("id"));
    // Samples and programs share one route, so the id is tried as a sample first, in the same
    // order as in remix().
    const QString recordKind = likedKind == QLatin1String("activity") ? likedKind : (call.store().get(sampleKind, id) ? sampleKind : kind);
    std::optional<QJsonObject> record = call.store().get(recordKind, id);
    if (!record) return SchoolReplies::notFound();
    // Thing and account together form the id, for example "activity:12:u7", which allows one like
    // per account. The kind is part of it because an activity and a program could have the same
    // id.
    const QString likeId = likedKind + QLatin1Char(':') + id + QLatin1Char(':') + call.user->id;
    const bool was = call.store().get(QStringLiteral("like"), likeId).has_value();
    if (liked && !was) call.store().put(QStringLiteral("like"), likeId, call.user->id, id, {});
    if (!liked && was) call.store().remove(QStringLiteral("like"), likeId);
    if (liked != was) {
        // The count stops at 0, even if the record's number was lower than the likes stored for
        // it.
        record->insert(QStringLiteral("like_count"), std::max(0, record->value(QStringLiteral("like_count")).toInt() + (liked ? 1 : -1)));
        // Written back under its present owner; with the caller's id, liking a program would hand
        // it over to whoever liked it.
        call.store().put(recordKind, id, call.store().ownerOf(recordKind, id).value_or(QString()), {}, *record);
    }
    return json(QJsonObject{{QStringLiteral("like_count"), record->value(QStringLiteral("like_count"))}, {QStringLiteral("is_liked"), liked}});
}

// Serves both programs and samples, whose files differ only in the store kind.
ServiceReply programFile(SchoolCall& call, const QString& fileKindName) {
    std::optional<QJsonObject> file = call.store().get(fileKindName, call.segment(QStringLiteral("id")));
    if (!file) return SchoolReplies::notFound();
    // The record's "id" is not part of the program file, so it is taken out of this copy before
    // sending; the stored record keeps it.
    file->remove(QStringLiteral("id"));
    return json(*file);
}

ServiceReply mediaFile(SchoolCall& call) {
    const std::optional<QJsonObject> media = call.store().get(mediaKind, call.segment(QStringLiteral("id")));
    if (!media) return SchoolReplies::notFound();
    // Media is stored as base64 text, since JSON can't hold raw bytes. It is decoded here and sent
    // with the type kept beside it.
    return ServiceReply::raw(200, media->value(QStringLiteral("type")).toString().toLatin1(),
                             QByteArray::fromBase64(media->value(QStringLiteral("data")).toString().toLatin1()));
}

}  // namespace

// Only the reading routes are open to guests; those that change something need a sign-in, as their
// handlers use call.user unchecked.
void ProgramRoutes::addTo(SchoolRouter& router) {
    router.add("GET", SchoolRouter::v1(QStringLiteral("programs/")), Access::SignedIn, ownList);
    router.add("POST", SchoolRouter::v1(QStringLiteral("programs/")), Access::SignedIn, upload);
    router.add("GET", SchoolRouter::v1(QStringLiteral("programs/<id>/")), Access::SignedIn, details);
    router.add("PATCH", SchoolRouter::v1(QStringLiteral("programs/<id>/")), Access::SignedIn, update);
    router.add("PUT", SchoolRouter::v1(QStringLiteral("programs/<id>/")), Access::SignedIn, update);
    router.add("DELETE", SchoolRouter::v1(QStringLiteral("programs/<id>/")), Access::SignedIn, remove);
    router.add("GET", SchoolRouter::v1(QStringLiteral("remixes/")), Access::Open, remixes);
    // Shares a work without an activity; the gallery route below passes the one from its path.
    router.add("POST", SchoolRouter::v1(QStringLiteral("remixes/")), Access::SignedIn, [](SchoolCall& call) { return shareWork(call, {}); });
    router.add("GET", SchoolRouter::v1(QStringLiteral("remixes/<id>/")), Access::Open, remix);
    router.add("POST", SchoolRouter::v1(QStringLiteral("remixes/gallery/<id>/")), Access::SignedIn,
               [](SchoolCall& call) { return shareWork(call, call.segment(QStringLiteral("id"))); });
    router.add("PATCH", SchoolRouter::v1(QStringLiteral("remixes/my/<id>/assign/")), Access::SignedIn, assignToActivity);
    // Liking and taking back share one handler, and the HTTP method decides which of them it is.
    router.add("POST", SchoolRouter::v1(QStringLiteral("favorite/remixes/<id>/")), Access::SignedIn, [](SchoolCall& call) { return like(call, kind, true); });
    router.add("DELETE", SchoolRouter::v1(QStringLiteral("favorite/remixes/<id>/")), Access::SignedIn, [](SchoolCall& call) { return like(call, kind, false); });
    router.add("POST", SchoolRouter::v1(QStringLiteral("favorite/activities/<id>/")), Access::SignedIn,
               [](SchoolCall& call) { return like(call, QStringLiteral("activity"), true); });
    router.add("DELETE", SchoolRouter::v1(QStringLiteral("favorite/activities/<id>/")), Access::SignedIn,
               [](SchoolCall& call) { return like(call, QStringLiteral("activity"), false); });
    // The files the records link to: a program's without sign-in, as the client fetches them.
    router.add("GET", QStringLiteral("/files/programs/<id>/"), Access::Open, [](SchoolCall& call) { return programFile(call, fileKind); });
    router.add("GET", QStringLiteral("/files/samples/<id>/"), Access::Open,
               [](SchoolCall& call) { return programFile(call, QStringLiteral("samplefile")); });
    // Open like the program files, so a thumbnail can be loaded without signing in.
    router.add("GET", QStringLiteral("/media/<id>"), Access::Open, mediaFile);
}

}  // namespace kuldar
