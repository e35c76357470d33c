#pragma once

#include "app/platform/json/JsonClass.h"
#include "app/platform/json/JsonObject.h"

#include <QDateTime>
#include <QJsonValue>
#include <QList>
#include <QUrl>

#include <memory>
#include <optional>

namespace kuldar {

class MessageModel;
// Announcements are shared: every holder of a list sees a change one screen makes to a record.
using MessageList = QList<std::shared_ptr<MessageModel>>;

// One announcement of the content service: a plain object, never stored. The service's record
// reads as follows: a numeric "id" becomes its decimal text; "link" is the web address with more
// information (an invalid address is none); "date" is the day "yyyy-MM-dd", read as local
// midnight (any other form, a time after the day included, is no date and the record is kept);
// "is_viewed" is kept negated as isNew, which stays false when the service leaves it out.
//
// The record is also what the share sheet shares: a subject and a text.
class MessageModel : public JsonObject {
public:
    static inline const QString dateFormat = QStringLiteral("yyyy-MM-dd");

    static const JsonClass& describedClass();
    const JsonClass& jsonClass() const override { return describedClass(); }
    static std::shared_ptr<MessageModel> fromJson(const QJsonObject& object);
    // The records of a reply that is an array of objects; none for a reply that is no array.
    // An element that is no object is the mapper's error.
    static std::optional<MessageList> arrayOfModelsFromJson(const QJsonValue& reply);

    // The day of an announcement in the device's time zone, and back ("yyyy-MM-dd" exactly).
    static std::optional<QDateTime> dateFromString(const QString& text);
    static QString stringFromDate(const QDateTime& date);

    std::optional<QString> id() const { return text(QStringLiteral("id")); }
    void setId(const std::optional<QString>& id) { setOptional(QStringLiteral("id"), id); }
    std::optional<QString> title() const { return text(QStringLiteral("title")); }
    void setTitle(const std::optional<QString>& title) { setOptional(QStringLiteral("title"), title); }
    std::optional<QString> body() const { return text(QStringLiteral("body")); }
    void setBody(const std::optional<QString>& body) { setOptional(QStringLiteral("body"), body); }
    // The "link" of the service's record; none when it is missing or no valid address.
    std::optional<QUrl> url() const;
    void setUrl(const std::optional<QUrl>& url);
    std::optional<QDateTime> date() const { return JsonObject::date(QStringLiteral("date")); }
    void setDate(const std::optional<QDateTime>& date);
    bool isNew() const { return boolean(QStringLiteral("isNew")); }
    void setIsNew(bool isNew) { setJsonValue(QStringLiteral("isNew"), isNew); }

    // The share sheet's items; the kind of sharing chosen makes no difference.
    // The title, or "".
    QString activityViewControllerPlaceholderItem() const;
    // Title, body and link, each missing part as "", two line breaks after the first two.
    QString activityViewControllerItemForActivityType(const QString& activityType) const;
    // The title, or "".
    QString activityViewControllerSubjectForActivityType(const QString& activityType) const;

    // For the debug log.
    QString description() const;
};

}  // namespace kuldar
