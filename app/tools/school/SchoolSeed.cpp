/*
 * Fills the store with its starting records from JSON files in the resources, inside one
 * transaction. Each loader reads its file, gives the records their owner and id, and puts them
 * under a kind. Some records are completed from ones stored earlier: activities copy whole
 * programs, and challenges copy fields of activities, so the order of the loaders matters.
 * Addresses are written with a "{{base}}" prefix instead of a real root.
 */
#include "app/tools/school/SchoolSeed.h"

#include "app/platform/Error.h"
#include "app/platform/store/SqliteTransaction.h"
#include "app/tools/school/SchoolChallenges.h"
#include "app/tools/school/SchoolPrograms.h"
#include "app/tools/school/SchoolStore.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

namespace kuldar {

namespace {

// A missing or malformed file throws, which ends the load before its commit.
QJsonValue seedFile(const QString& name) {
    QFile file(QStringLiteral(":/school/seed/") + name);
    if (!file.open(QIODevice::ReadOnly)) throw Error(QStringLiteral("SimulatedSchool"), 1, QStringLiteral("The seed file %1 is missing.").arg(name));
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError)
        throw Error(QStringLiteral("SimulatedSchool"), 2, QStringLiteral("The seed file %1 is malformed: %2.").arg(name, error.errorString()));
    // The caller must know the file's shape: asking an object for an array gives an empty one, and
    // then nothing is loaded without an error.
    return document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
}

void loadAccounts(SchoolStore& store) {
    for (const QJsonValue& entry : seedFile(QStringLiteral("accounts.json")).toArray()) {
        const QJsonObject seeded = entry.toObject();
        // An account is active unless the seed says otherwise.
        SchoolAccount account{seeded.value(QStringLiteral("id")).toString(), seeded.value(QStringLiteral("username")).toString(),
                              seeded.value(QStringLiteral("email")).toString(),   seeded.value(QStringLiteral("kind")).toString(),
                              seeded.value(QStringLiteral("active")).toBool(true), false,
                              seeded.value(QStringLiteral("profile")).toObject()};
        // The password is handed over beside the account and is not part of it or of its profile.
        store.addAccount(account, seeded.value(QStringLiteral("password")).toString());
    }
}

// Stores a learner's challenge in three steps: the challenge itself, its answers, then the
// challenge again with the progression worked out from them. The activity must already be in the
// store, because its name, description and images are copied into the record.
void loadChallenge(SchoolStore& store, const QJsonObject& seeded) {
    const QString id = seeded.value(QStringLiteral("id")).toString();
    const QString learner = seeded.value(QStringLiteral("learner")).toString();
    const QString activityId = seeded.value(QStringLiteral("activity")).toString();
    // An unknown activity gives an empty object, so the copied fields have no value, but the
    // challenge is still stored.
    const QJsonObject activity = store.get(QStringLiteral("activity"), activityId).value_or(QJsonObject());
    const QString modified = seeded.value(QStringLiteral("modified")).toString();
    QJsonObject challenge{{QStringLiteral("name"), activity.value(QStringLiteral("name"))},
                          {QStringLiteral("description"), activity.value(QStringLiteral("description"))},
                          {QStringLiteral("progression"), 0},
                          {QStringLiteral("modified"), modified},
                          {QStringLiteral("approved"), QJsonValue::Null},
                          {QStringLiteral("is_myself"), false},
                          {QStringLiteral("assignment_id"), seeded.value(QStringLiteral("assignment"))},
                          {QStringLiteral("like_count"), 0},
                          {QStringLiteral("images"), activity.value(QStringLiteral("images"))},
                          {QStringLiteral("activity_id"), activityId},
                          {QStringLiteral("program_id"), seeded.value(QStringLiteral("program_id"))}};
    // The record as the store returns it is kept, as progressionOf and the second put work on that
    // one.
    challenge = store.put(SchoolChallenges::kind, id, learner, activityId, challenge);
    for (const QJsonValue& entry : seeded.value(QStringLiteral("answers")).toArray()) {
        const QJsonObject answer = entry.toObject();
        const int order = answer.value(QStringLiteral("order")).toInt();
        const QString media = answer.value(QStringLiteral("media")).toString();
        // An answer with media becomes the address of the kept picture: "m1" gives
        // "{{base}}media/m1", the same form keepMedia answers. Any text beside it is then ignored.
        const QString text = media.isEmpty() ? answer.value(QStringLiteral("answer")).toString() : QStringLiteral("{{base}}media/") + media;
        // The id joins challenge and order, so answer 2 of challenge "c1" is "c1-2". Two answers
        // with the same order would share an id.
        store.put(SchoolChallenges::answerKind, QStringLiteral("%1-%2").arg(id).arg(order), learner, id,
                  {{QStringLiteral("order"), order},
                   {QStringLiteral("answer"), text},
                   {QStringLiteral("timestamp"), modified},
                   {QStringLiteral("url"), QStringLiteral("{{base}}api/v1/challenges/%1/answers/0/%2/").arg(id).arg(order)}});
    }
    // Only now can the progression be computed, since the answers are read from the store.
    challenge.insert(QStringLiteral("progression"), SchoolChallenges::progressionOf(store, challenge));
    store.put(SchoolChallenges::kind, id, learner, activityId, challenge);
}

// Classes go in before assignments, because an assignment takes its owner from a stored class.
void loadClasses(SchoolStore& store) {
    const QJsonObject seeded = seedFile(QStringLiteral("classes.json")).toObject();
    for (const QJsonValue& entry : seeded.value(QStringLiteral("classes")).toArray()) {
        const QJsonObject found = entry.toObject();
        store.put(QStringLiteral("class"), found.value(QStringLiteral("id")).toString(), found.value(QStringLiteral("teacher")).toString(), {}, found);
    }
    for (const QJsonValue& entry : seeded.value(QStringLiteral("assignments")).toArray()) {
        const QJsonObject assignment = entry.toObject();
        // An assignment may name several classes; the first one decides the owner.
        const QString classId = assignment.value(QStringLiteral("classes")).toArray().first().toString();
        // An assignment without a known class is stored with an empty owner.
        const QString teacher = store.get(QStringLiteral("class"), classId).value_or(QJsonObject()).value(QStringLiteral("teacher")).toString();
        store.put(QStringLiteral("assignment"), assignment.value(QStringLiteral("id")).toString(), teacher,
                  assignment.value(QStringLiteral("activity")).toString(), assignment);
    }
}

// A learner who has already worked on an assignment, with their answers (a photo answer is the
// address of a kept picture), so a teacher has something to review from the first start.
void loadStartedWork(SchoolStore& store) {
    // The same file as in loadClasses, read again at a later point because challenges need
    // activities, which are loaded in between.
    const QJsonObject seeded = seedFile(QStringLiteral("classes.json")).toObject();
    // The pictures keep the ids from the seed, so the media names in the answers lead to them.
    // They have no owner.
    for (const QJsonValue& entry : seeded.value(QStringLiteral("media")).toArray()) {
        const QJsonObject media = entry.toObject();
        store.put(SchoolPrograms::mediaKind, media.value(QStringLiteral("id")).toString(), {}, {},
                  {{QStringLiteral("type"), media.value(QStringLiteral("type"))}, {QStringLiteral("data"), media.value(QStringLiteral("data"))}});
    }
    for (const QJsonValue& entry : seeded.value(QStringLiteral("challenges")).toArray())
        loadChallenge(store, entry.toObject());
}

// A program's record and its file, kept apart as the service keeps them.
void putProgram(SchoolStore& store, const QString& kind, const QString& fileKind, const QString& filePath, QJsonObject program) {
    const QString id = program.value(QStringLiteral("id")).toString();
    // Taken out of the record: the owner is kept by the store beside it and does not appear in
    // replies as a field.
    const QString owner = program.take(QStringLiteral("owner")).toString();
    // Built before the record is changed below, while "summary" is still there. "data" is moved,
    // so the program's content is only in the file record, while title, type and robots are in
    // both.
    const QJsonObject file{{QStringLiteral("identifier"), id},
                           {QStringLiteral("name"), program.value(QStringLiteral("title"))},
                           {QStringLiteral("summary"), program.value(QStringLiteral("summary"))},
                           {QStringLiteral("program_type"), program.value(QStringLiteral("program_type"))},
                           {QStringLiteral("data"), program.take(QStringLiteral("data"))},
                           {QStringLiteral("robots"), program.value(QStringLiteral("robots"))}};
    // The listing calls this text "description" while the file calls it "summary"; taking it moves
    // the value, so the record does not hold both.
    program.insert(QStringLiteral("description"), program.take(QStringLiteral("summary")));
    // For sample "s1" this gives "{{base}}files/samples/s1/".
    program.insert(QStringLiteral("program"), QStringLiteral("{{base}}files/%1/%2/").arg(filePath, id));
    // The day is 10 plus the last digit of the id, so an id ending in 7 gets day 17 and one ending
    // in a letter gets day 10. This spreads the seeded programs over ten days, which gives the
    // default newest-first order something to sort by.
    program.insert(QStringLiteral("modified_date"), QStringLiteral("2026-11-%1T09:00:00.00000Z").arg(10 + id.right(1).toInt(), 2, 10, QLatin1Char('0')));
    program.insert(QStringLiteral("created_date"), QStringLiteral("2026-11-01T09:00:00.00000Z"));
    // Samples are public and user programs private unless the seed states it.
    if (!program.contains(QStringLiteral("public"))) program.insert(QStringLiteral("public"), kind == SchoolPrograms::sampleKind);
    if (kind == SchoolPrograms::sampleKind) program.insert(QStringLiteral("by_partner"), true);
    // Record and file share id and owner and differ only in kind, so one id finds both.
    store.put(kind, id, owner, {}, program);
    store.put(fileKind, id, owner, {}, file);
}

// Samples and user programs go through the same steps but are stored under different kinds, so the
// same id in both groups does not clash.
void loadPrograms(SchoolStore& store) {
    const QJsonObject seeded = seedFile(QStringLiteral("programs.json")).toObject();
    for (const QJsonValue& sample : seeded.value(QStringLiteral("samples")).toArray())
        putProgram(store, SchoolPrograms::sampleKind, QStringLiteral("samplefile"), QStringLiteral("samples"), sample.toObject());
    for (const QJsonValue& program : seeded.value(QStringLiteral("user_programs")).toArray())
        putProgram(store, SchoolPrograms::kind, SchoolPrograms::fileKind, QStringLiteral("programs"), program.toObject());
}

// An activity's starting program as the service lists it: the whole record of the sample it names,
// with the file's address, under the activity's own title for it. The seed names only the sample.
QJsonObject startingProgram(SchoolStore& store, const QJsonObject& named) {
    // Without an id there is nothing to look up, and the seeded object is used as it stands.
    const QString id = named.value(QStringLiteral("id")).toString();
    if (id.isEmpty()) return named;
    // Samples are searched first, so a sample wins over a user program with the same id.
    std::optional<QJsonObject> program = store.get(SchoolPrograms::sampleKind, id);
    if (!program) program = store.get(SchoolPrograms::kind, id);
    // A wrong reference stops the load instead of leaving an activity whose program cannot be
    // opened.
    if (!program) throw Error(QStringLiteral("SimulatedSchool"), 3, QStringLiteral("The seeded starting program %1 does not exist.").arg(id));
    // Every field the activity gives replaces the program's own, which is how its title gets in.
    // The stored program is untouched, since this is a copy.
    for (auto field = named.begin(); field != named.end(); ++field) program->insert(field.key(), field.value());
    return *program;
}

// Programs must be loaded before this, as the copy is made here; a program changed later does not
// change the activity.
void loadActivities(SchoolStore& store) {
    for (const QJsonValue& entry : seedFile(QStringLiteral("activities.json")).toArray()) {
        QJsonObject activity = entry.toObject();
        const QJsonObject named = activity.value(QStringLiteral("default_program")).toObject();
        // An activity without a starting program keeps its field as seeded.
        if (!named.isEmpty()) activity.insert(QStringLiteral("default_program"), startingProgram(store, named));
        store.put(QStringLiteral("activity"), activity.value(QStringLiteral("id")).toString(), {}, {}, activity);
    }
}

// Stores the data that belongs to nobody, each kind under the key its records are looked up by.
void loadBrowsing(SchoolStore& store) {
    const QJsonObject seeded = seedFile(QStringLiteral("browsing.json")).toObject();
    for (const QString& name : {QStringLiteral("jurisdictions"), QStringLiteral("theme_tags"), QStringLiteral("activity_options"),
                               QStringLiteral("cloud_configuration")})
        store.put(QStringLiteral("browsing"), name, {}, {}, {{QStringLiteral("value"), seeded.value(name)}});
    for (const QJsonValue& entry : seeded.value(QStringLiteral("announcements")).toArray()) {
        QJsonObject announcement = entry.toObject();
        // The numeric id becomes text for the store's key but stays a number in the record.
        store.put(QStringLiteral("announcement"), QString::number(announcement.value(QStringLiteral("id")).toInt()), {}, {}, announcement);
    }
    for (const QJsonValue& entry : seeded.value(QStringLiteral("content_packs")).toArray()) {
        const QJsonObject pack = entry.toObject();
        // A pack is known by product and pack together, so two products may use the same pack
        // name.
        store.put(QStringLiteral("contentpack"), pack.value(QStringLiteral("product")).toString() + QLatin1Char('/') + pack.value(QStringLiteral("pack")).toString(),
                  {}, {}, pack);
    }
    for (const QJsonValue& entry : seeded.value(QStringLiteral("hosted_files")).toArray()) {
        const QJsonObject file = entry.toObject();
        // Keyed by the file's own name, so a name listed twice would share one key.
        store.put(QStringLiteral("hostedfile"), file.value(QStringLiteral("file")).toString(), {}, {}, file);
    }
}

}  // namespace

void SchoolSeed::load(SchoolStore& store) {
    // One transaction spans all loaders, so a failure in the last of them also leaves the earlier
    // records uncommitted.
    SqliteTransaction transaction(store.connection());
    loadAccounts(store);
    loadClasses(store);
    loadPrograms(store);
    // After the programs, whose records it copies, and before the started work, which copies from
    // activities.
    loadActivities(store);
    loadStartedWork(store);
    loadBrowsing(store);
    transaction.commit();
}

}  // namespace kuldar
