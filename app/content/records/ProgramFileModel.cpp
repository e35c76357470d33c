/*
 * Keeps a program's file in three shapes: the stored record, the full JSON read and written by the
 * mapper, and the reduced JSON of an upload. The schema and the JSON table overlap but differ:
 * localId is stored and not in the JSON, while media, images and robots are in the JSON and not
 * stored. The canvas is kept as a word, and the type methods translate between that word and its
 * number.
 */
#include "app/content/records/ProgramFileModel.h"

#include "app/analytics/Analytics.h"
#include "app/content/records/RecordFields.h"
#include "app/platform/json/JsonMapper.h"

#include <typeinfo>

namespace kuldar {

namespace {
// The position in this list is the canvas number, so the order is fixed: "block" 0, "draw" 1,
// "text" 2. The analytics switch below repeats the same numbering.
const QStringList programTypeWords{QStringLiteral("block"), QStringLiteral("draw"), QStringLiteral("text")};
}  // namespace

const RecordClassPtr& ProgramFileModel::storedClass() {
    using namespace RecordFields;
    static const RecordClassPtr declared = RecordClass::declare<ProgramFileModel>(
        {QStringLiteral("ProgramFileModel"),
         {key(QStringLiteral("localId")), text(QStringLiteral("identifier")), text(QStringLiteral("name")),
          text(QStringLiteral("programDescription")), text(QStringLiteral("data")), text(QStringLiteral("programType")),
          text(QStringLiteral("challengeId"))}});
    return declared;
}

const JsonClass& ProgramFileModel::describedClass() {
    static const JsonClass described{
        QStringLiteral("ProgramFileModel"),
        {{QStringLiteral("identifier")},
         {QStringLiteral("name")},
         {QStringLiteral("programDescription"), QStringLiteral("summary")},
         {QStringLiteral("data")},
         {QStringLiteral("programType"), QStringLiteral("program_type")},
         {QStringLiteral("challengeId")},
         {QStringLiteral("media")},
         {QStringLiteral("mediaType"), QStringLiteral("media_content_type")},
         {QStringLiteral("images"), {}, JsonType::ObjectList,
          [](const QJsonObject& object) -> JsonModelPtr { return ImageContainerModel::fromJson(object); }},
         {QStringLiteral("robots"), {}, JsonType::ObjectList,
          [](const QJsonObject& object) -> JsonModelPtr { return RobotModelRecord::fromJson(object); }}}};
    return described;
}

// None of these names is a field in storedClass. The ones the JSON table also lists therefore end
// up in the in-memory maps of JsonStoreRecord, while programTypeValue is worked out from
// programType.
QStringList ProgramFileModel::ignoredProperties() {
    return {QStringLiteral("programTypeValue"), QStringLiteral("images"), QStringLiteral("userProfilePictureUrl"),
            QStringLiteral("media"), QStringLiteral("mediaType"), QStringLiteral("robots")};
}

std::shared_ptr<ProgramFileModel> ProgramFileModel::init() { return initWithType(0); }

std::shared_ptr<ProgramFileModel> ProgramFileModel::initWithType(int programType) {
    auto file = std::make_shared<ProgramFileModel>();
    file->setData(QString());
    file->setProgramTypeValue(programType);
    return file;
}

std::shared_ptr<ProgramFileModel> ProgramFileModel::fromJson(const QJsonObject& object) {
    return JsonMapper::decodeAs<ProgramFileModel>(object);
}

QJsonObject ProgramFileModel::toJson() const { return JsonMapper::encode(*this); }

QJsonObject ProgramFileModel::uploadJson() const {
    const QJsonObject whole = toJson();
    QJsonObject sent;
    // These are JSON keys, not property names: the description is "summary" and the canvas
    // "program_type". A key absent from the full form is left out rather than sent as null.
    for (const char* key : {"identifier", "name", "summary", "data", "program_type"})
        if (whole.contains(QLatin1String(key))) sent.insert(QLatin1String(key), whole.value(QLatin1String(key)));
    return sent;
}

std::optional<QString> ProgramFileModel::analyticsValueForProgramType(int programType) {
    switch (programType) {
    case 0: return Analytics::word(&PropertyValue::block);
    case 1: return Analytics::word(&PropertyValue::draw);
    case 2: return Analytics::word(&PropertyValue::text);
    default: return std::nullopt;
    }
}

std::optional<QString> ProgramFileModel::stringValueForProgramType(int programType) {
    // The range check comes first because at() must not be given an index outside the list; 3 or
    // -1 gives none.
    if (programType < 0 || programType >= programTypeWords.size()) return std::nullopt;
    return programTypeWords.at(programType);
}

int ProgramFileModel::programTypeValue() const {
    // An unknown or missing word has index -1 and falls back to the block canvas. Setting 7
    // therefore stores no word, and reading the number back gives 0.
    const qsizetype index = programTypeWords.indexOf(programType().value_or(QString()));
    return index < 0 ? 0 : int(index);
}

void ProgramFileModel::setProgramTypeValue(int programType) { setProgramType(stringValueForProgramType(programType)); }

bool ProgramFileModel::isEqual(const Record& other) const {
    // The exact type of both sides is checked, so the static cast below is valid and a subclass
    // object is never equal.
    if (typeid(*this) != typeid(ProgramFileModel) || typeid(other) != typeid(ProgramFileModel)) return false;
    const std::optional<QString> mine = localId();
    // A file without a localId equals nothing, not even itself.
    return mine && mine == static_cast<const ProgramFileModel&>(other).localId();
}

// Uses the same localId as isEqual, so equal files have equal hashes; files without one share the
// hash of empty text.
size_t ProgramFileModel::hash() const { return qHash(localId().value_or(QString())); }

}  // namespace kuldar
