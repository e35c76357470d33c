/*
 * Turns the service's JSON into an activity record and derives from it what screens show: tag
 * text, picture addresses, a display code and a new program. A static table ties each property
 * name to its JSON key, type and decoder; fromJson decodes by that table and then tidies standards
 * and grades. A record from a list can later be completed by updateDetails, which copies chosen
 * properties from a fuller record by name. Grade numbers become the names of the grade scale only
 * when the conversion method is called, after decoding.
 */
#include "app/content/ActivityModel.h"

#include "app/content/filters/FilterManager.h"
#include "app/foundation/util/JsonValueTransformer.h"
#include "app/platform/json/JsonMapper.h"

#include <QJsonObject>
#include <QUuid>

#include <algorithm>

namespace kuldar {

namespace {

// Wraps the static fromJson of a type in the one decoder signature the table takes. The lambda
// captures nothing, so it can live in the static table.
template <class T>
JsonDecoder decoderOf() {
    return [](const QJsonObject& object) -> JsonModelPtr { return T::fromJson(object); };
}

JsonProperty objectList(const QString& name, const QString& key, JsonDecoder element) {
    return {name, key, JsonType::ObjectList, std::move(element)};
}

// Blanks and line breaks at both ends go; a description that is no text is none.
QJsonValue trimmedDescription(JsonModel&, const QJsonValue& value) {
    // Blanks inside the text stay, and a text of blanks alone becomes an empty string, not null.
    if (!value.isString()) return QJsonValue(QJsonValue::Null);
    return value.toString().trimmed();
}

// A starting program without an identifier ("default_program": {}) is no program.
QJsonValue identifiedProgram(JsonModel&, const QJsonValue& value) {
    // Only the presence of the key counts: {"id": null} passes, as does a value that is not an
    // object.
    if (value.isObject() && !value.toObject().contains(QStringLiteral("id"))) return QJsonValue(QJsonValue::Null);
    return value;
}

// Lowers the whole text first, so capitals inside a word are lost: "STEM and ART" gives "Stem And
// Art".
QString titleCase(const QString& text) {
    QString titled = text.toLower();
    bool wordStart = true;
    for (QChar& c : titled) {
        if (wordStart && c.isLetter()) c = c.toUpper();
        // Only white space starts a new word. A word that begins with a digit or a sign gets no
        // capital: "3D art" gives "3d Art".
        wordStart = c.isSpace();
    }
    return titled;
}

std::optional<QString> addressOf(const std::shared_ptr<ImageModel>& image) { return image ? image->imageUrl() : std::nullopt; }

}  // namespace

const JsonDates& ActivityModel::sharedFormatter() {
    static const JsonDates dates{JsonValueTransformer::dateFromString, JsonValueTransformer::jsonFromDate};
    return dates;
}

// The first string of each entry is the name by which the record's values are read and set.
// didDecode, activityCodeOf and updateDetails repeat some of these names as plain strings, so a
// renamed property must be changed there too; the compiler does not notice a mismatch.
const JsonClass& ActivityModel::describedClass() {
    static const JsonClass described{
        QStringLiteral("ActivityModel"),
        {{QStringLiteral("identifier"), QStringLiteral("id")},
         {QStringLiteral("latestPublicId"), QStringLiteral("latest_public_id")},
         {QStringLiteral("name")},
         {QStringLiteral("activityCode"), QStringLiteral("activity_code")},
         {QStringLiteral("activityDescription"), QStringLiteral("description"), JsonType::Text, {}, trimmedDescription},
         {QStringLiteral("minimumGrade"), QStringLiteral("minimum_grade")},
         {QStringLiteral("maximumGrade"), QStringLiteral("maximum_grade")},
         {QStringLiteral("createdDate"), QStringLiteral("created"), JsonType::Date},
         {QStringLiteral("modifiedDate"), QStringLiteral("modified"), JsonType::Date},
         {QStringLiteral("supplies"), QStringLiteral("things_you_need")},
         {QStringLiteral("favorited"), QStringLiteral("is_liked"), JsonType::Boolean},
         {QStringLiteral("activityDetailUrl"), QStringLiteral("url")},
         {QStringLiteral("ownerName"), QStringLiteral("owner_name")},
         {QStringLiteral("ownerImageUrl"), QStringLiteral("owner_image_url")},
         objectList(QStringLiteral("robots"), {}, decoderOf<RobotModelRecord>()),
         {QStringLiteral("favoriteCount"), QStringLiteral("like_count"), JsonType::Integer},
         {QStringLiteral("defaultProgram"), QStringLiteral("default_program"), JsonType::Object,
          [](const QJsonObject& object) -> JsonModelPtr { return ProgramModel::fromJson(object); }, identifiedProgram},
         objectList(QStringLiteral("subjectTags"), QStringLiteral("subject_tags"), decoderOf<TagModel>()),
         objectList(QStringLiteral("themeTags"), QStringLiteral("theme_tags"), decoderOf<TagModel>()),
         objectList(QStringLiteral("classTags"), QStringLiteral("class_tags"), decoderOf<TagModel>()),
         objectList(QStringLiteral("tags"), {}, decoderOf<TagModelV2>()),
         {QStringLiteral("duration"), {}, JsonType::Object, decoderOf<DurationModel>()},
         objectList(QStringLiteral("learningStandards"), QStringLiteral("edu_standards"), decoderOf<StandardSetModel>()),
         {QStringLiteral("canBeShared"), QStringLiteral("can_be_shared"), JsonType::Boolean},
         objectList(QStringLiteral("steps"), {}, decoderOf<StepModel>()),
         objectList(QStringLiteral("images"), {}, decoderOf<ImageContainerModel>()),
         {QStringLiteral("image")},
         {QStringLiteral("thumbnail")}},
        sharedFormatter()};
    return described;
}

// didDecode has to follow the decoding, because it reads the decoded standards and grades and
// writes them back.
std::shared_ptr<ActivityModel> ActivityModel::fromJson(const QJsonValue& value) {
    auto activity = std::make_shared<ActivityModel>();
    JsonMapper::decode(*activity, value);
    activity->didDecode();
    return activity;
}

void ActivityModel::didDecode() {
    // Sorts a copy by abbreviation and sets it back. A missing abbreviation counts as empty and
    // comes first: "NGSS", none, "CCSS" become none, "CCSS", "NGSS".
    QList<std::shared_ptr<StandardSetModel>> standards = learningStandards();
    std::stable_sort(standards.begin(), standards.end(), [](const auto& a, const auto& b) {
        return a->abbreviation().value_or(QString()) < b->abbreviation().value_or(QString());
    });
    setJsonObjects(QStringLiteral("learningStandards"), QList<JsonModelPtr>(standards.begin(), standards.end()));
    if (const auto grade = minimumGrade()) setMinimumGrade(removePotentialLeadingZeroFromString(*grade));
    if (const auto grade = maximumGrade()) setMaximumGrade(removePotentialLeadingZeroFromString(*grade));
}

// "05" gives "5" and "000" gives "0", while "K", "-1" and the empty string come back as they were.
// A number too large for 64 bits also stays, since the conversion then reports failure.
QString ActivityModel::removePotentialLeadingZeroFromString(const QString& grade) {
    bool plain = !grade.isEmpty();
    // The digits are checked separately because toULongLong also accepts a plus sign and
    // surrounding blanks, which would turn "+5" into "5".
    for (const QChar c : grade) plain = plain && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    bool ok = false;
    const qulonglong number = grade.toULongLong(&ok);
    return plain && ok ? QString::number(number) : grade;
}

// Call it once per record, as a second call can translate a result again: with the names "Pre-K",
// "K", "1", "2" and a lowest value of 0, "3" becomes "2", and another call would make that "1".
// The match is on text, so it relies on didDecode having removed leading zeros. Without a grade
// scale the grades stay as they are.
void ActivityModel::convertV1ResponseGradeLevelsToV2ResponseGradeLevels() {
    const std::shared_ptr<GradeLevelsFilterOptionsModel>& scale = FilterManager::sharedInstance().gradeLevels();
    if (!scale) return;
    const qint64 first = scale->minValue().value_or(0);
    const QStringList names = scale->displayNames();
    // Each grade is looked up as it came: a name that is itself a number is not looked up again.
    const auto named = [&](const std::optional<QString>& grade) -> std::optional<QString> {
        for (qsizetype i = 0; i < names.size(); ++i)
            if (grade == QString::number(first + i)) return names.at(i);
        // A grade outside the scale, or no grade at all, is kept.
        return grade;
    };
    const std::optional<QString> minimum = named(minimumGrade());
    const std::optional<QString> maximum = named(maximumGrade());
    setMinimumGrade(minimum);
    setMaximumGrade(maximum);
}

QString ActivityModel::activityCode() const { return activityCodeOf({this}); }

// Takes two passes, so that a code in a later record wins over the identifier of an earlier one: a
// record with identifier "7" and no code, followed by one with code "X2", gives "X2". It reads the
// raw property, since activityCode() itself calls this method. Null records are skipped.
QString ActivityModel::activityCodeOf(const QList<const ActivityModel*>& records) {
    for (const ActivityModel* record : records)
        if (const QString code = record ? record->text(QStringLiteral("activityCode")).value_or(QString()) : QString(); !code.isEmpty())
            return code;
    // Only the first record that is not null is asked for its identifier; if it has none, the
    // result is empty.
    for (const ActivityModel* record : records)
        if (record) return record->identifier().value_or(QString());
    return {};
}

// Changes this record and leaves the given one as it was. Properties not named here, such as the
// name, description and images, keep their present values.
ActivityModel& ActivityModel::updateDetails(const ActivityModel& details) {
    StepList steps = details.steps();
    std::stable_sort(steps.begin(), steps.end(), [](const auto& a, const auto& b) { return a->order() < b->order(); });
    setSteps(steps);
    setFavoriteCount(details.favoriteCount());
    // The details name the grades on the grade scale; a list entry has them as numbers.
    for (const char* name : {"supplies", "ownerName", "minimumGrade", "maximumGrade", "activityCode"})
        setJsonValue(QLatin1String(name), details.jsonValue(QLatin1String(name)));
    // The single objects, defaultProgram and duration, go through the same list accessors as the
    // real lists.
    for (const char* name : {"learningStandards", "robots", "defaultProgram", "duration", "themeTags", "classTags", "subjectTags"})
        setJsonObjects(QLatin1String(name), details.jsonObjects(QLatin1String(name)));
    return *this;
}

// Titles are put in title case and joined: "math" and "ART" give "Math, Art".
QString ActivityModel::tagStringFromArray(const QList<std::shared_ptr<TagModel>>& tags) {
    QString joined;
    for (qsizetype i = 0; i < tags.size(); ++i) {
        joined += titleCase(tags.at(i)->title().value_or(QString()));
        if (!joined.isEmpty() && i + 1 < tags.size()) joined += QStringLiteral(", ");
    }
    return joined;
}

// Groups come in a fixed order: theme, subject, class. A group without text is left out before
// joining, so it leaves no stray comma: themes "space", no subjects and class "science" give
// "Space, Science".
QString ActivityModel::tagString() const {
    QStringList parts;
    for (const auto& list : {themeTags(), subjectTags(), classTags()})
        if (const QString part = tagStringFromArray(list); !part.isEmpty()) parts.append(part);
    return parts.join(QStringLiteral(", "));
}

// Each call makes a separate program with two fresh identifiers, one local and one general. The
// file's challenge identifier is filled with this activity's identifier.
ProgramModelPtr ActivityModel::newProgram() const {
    const auto newIdentifier = [] { return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper(); };
    auto file = std::make_shared<ProgramFileModel>();
    file->setName(name());
    file->setProgramDescription(activityDescription());
    file->setChallengeId(identifier());
    file->setLocalId(newIdentifier());
    file->setIdentifier(newIdentifier());
    return ProgramModel::initWithProgramFile(file);
}

// An identifier of 0 excludes a robot; the others keep their order.
RobotModelList ActivityModel::compatibleRobots() const {
    RobotModelList compatible;
    for (const auto& robot : robots())
        if (robot->identifier() != 0) compatible.append(robot);
    return compatible;
}

// The record's own address wins even when it is an empty string, because only its presence is
// tested. Otherwise just the first image container is tried, and the result is none if that has no
// thumbnail.
std::optional<QString> ActivityModel::thumbnailUrl() const {
    if (const auto address = thumbnail()) return address;
    const ImageContainerList pictures = images();
    return pictures.isEmpty() ? std::nullopt : addressOf(pictures.first()->thumbnail());
}

std::optional<QString> ActivityModel::regularSizeUrl() const {
    if (const auto address = image()) return address;
    const ImageContainerList pictures = images();
    return pictures.isEmpty() ? std::nullopt : addressOf(pictures.first()->regular());
}

// The activity's picture comes first, then for each step its video previews before its pictures:
// picture A and a step with preview V and pictures P and Q give A, V, P, Q. Missing addresses are
// skipped and repeated ones kept. Steps are taken in the order held, which updateDetails has
// sorted if it ran.
QStringList ActivityModel::mediaUrlsForDetailsCarousel() const {
    QStringList addresses;
    const auto add = [&](const std::optional<QString>& address) {
        if (address) addresses.append(*address);
    };
    add(regularSizeUrl());
    for (const auto& step : steps()) {
        for (const auto& video : step->videos()) add(video->preview());
        for (const auto& picture : step->stepImages()) add(addressOf(picture->regular()));
    }
    return addresses;
}

}  // namespace kuldar
