#pragma once

#include "app/content/records/ImageContainerModel.h"
#include "app/content/records/JsonStoreRecord.h"
#include "app/content/records/RobotModelRecord.h"

#include <QJsonObject>

namespace kuldar {

// A program's file: its body, name, description and canvas, kept in the object store beside its
// program (keyed by the program's localId) and, as JSON, the ".lab" program file. Its media,
// image sets and robots travel in the JSON form only: on the device they live on the program.
class ProgramFileModel : public JsonStoreRecord {
public:
    static const RecordClassPtr& storedClass();
    static const JsonClass& describedClass();
    static QStringList ignoredProperties();

    explicit ProgramFileModel(RecordClassPtr recordClass = storedClass()) : JsonStoreRecord(std::move(recordClass)) {}
    const JsonClass& jsonClass() const override { return describedClass(); }

    // A new file: an empty body on the block canvas, or on the canvas of a type.
    static std::shared_ptr<ProgramFileModel> init();
    static std::shared_ptr<ProgramFileModel> initWithType(int programType);
    // The ".lab" form: read (keys outside the table are ignored; the file's localId too) and written.
    static std::shared_ptr<ProgramFileModel> fromJson(const QJsonObject& object);
    QJsonObject toJson() const;
    // The form a program upload sends: "identifier", "name", "summary", "data" and "program_type"
    // only, those that are set.
    QJsonObject uploadJson() const;

    // "block", "draw", "text" for 0, 1, 2; none above.
    static std::optional<QString> stringValueForProgramType(int programType);
    // The analytics property values block, draw and text for 0, 1, 2; none for other types (or
    // when the vocabulary lacks the word).
    static std::optional<QString> analyticsValueForProgramType(int programType);
    // The canvas as a number: "draw" 1, "text" 2, any other word or none 0.
    int programTypeValue() const;
    // Stores the word of the number; a number without one leaves the canvas none.
    void setProgramTypeValue(int programType);

    // Of exactly this class, with equal localIds.
    bool isEqual(const Record& other) const;
    size_t hash() const;

    std::optional<QString> localId() const { return textValue(QStringLiteral("localId")); }
    void setLocalId(const std::optional<QString>& localId) { setTextValue(QStringLiteral("localId"), localId); }
    std::optional<QString> identifier() const { return textValue(QStringLiteral("identifier")); }
    void setIdentifier(const std::optional<QString>& identifier) { setTextValue(QStringLiteral("identifier"), identifier); }
    std::optional<QString> name() const { return textValue(QStringLiteral("name")); }
    void setName(const std::optional<QString>& name) { setTextValue(QStringLiteral("name"), name); }
    std::optional<QString> programDescription() const { return textValue(QStringLiteral("programDescription")); }
    void setProgramDescription(const std::optional<QString>& text) { setTextValue(QStringLiteral("programDescription"), text); }
    std::optional<QString> data() const { return textValue(QStringLiteral("data")); }
    void setData(const std::optional<QString>& data) { setTextValue(QStringLiteral("data"), data); }
    std::optional<QString> programType() const { return textValue(QStringLiteral("programType")); }
    void setProgramType(const std::optional<QString>& word) { setTextValue(QStringLiteral("programType"), word); }
    std::optional<QString> challengeId() const { return textValue(QStringLiteral("challengeId")); }
    void setChallengeId(const std::optional<QString>& challengeId) { setTextValue(QStringLiteral("challengeId"), challengeId); }

    std::optional<QString> media() const { return memoryText(QStringLiteral("media")); }
    void setMedia(const std::optional<QString>& media) { setJsonValue(QStringLiteral("media"), media ? QVariant(*media) : QVariant()); }
    std::optional<QString> mediaType() const { return memoryText(QStringLiteral("mediaType")); }
    void setMediaType(const std::optional<QString>& type) { setJsonValue(QStringLiteral("mediaType"), type ? QVariant(*type) : QVariant()); }
    ImageContainerList images() const { return memoryObjects<ImageContainerModel>(QStringLiteral("images")); }
    void setImages(const ImageContainerList& images) { setMemoryObjects(QStringLiteral("images"), images); }
    RobotModelList robots() const { return memoryObjects<RobotModelRecord>(QStringLiteral("robots")); }
    void setRobots(const RobotModelList& robots) { setMemoryObjects(QStringLiteral("robots"), robots); }
};

using ProgramFileModelPtr = std::shared_ptr<ProgramFileModel>;

}  // namespace kuldar
