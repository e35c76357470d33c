/*
 * Turns the service's announcements into MessageModel objects and gives the share sheet its texts.
 * The table in describedClass names a converter for each key that needs one: the id becomes text,
 * "is_viewed" is negated, and dates go through dateFromString and stringFromDate. The link is kept
 * as plain text and is checked when url() reads it.
 */
#include "app/content/records/MessageModel.h"

#include "app/content/models/ServiceKeys.h"
#include "app/platform/json/JsonMapper.h"

#include <QJsonArray>

namespace kuldar {

namespace {

// The service says whether the user has seen the announcement; the record keeps whether it is new.
QJsonValue negatedViewed(JsonModel&, const QJsonValue& value) {
    // Numbers count as flags too: 0 (not viewed) gives true, 1 gives false. Any other kind of
    // value passes through unchanged.
    if (value.isBool()) return !value.toBool();
    if (value.isDouble()) return value.toDouble() == 0;
    return value;
}

// Accepts ASCII digits only, unlike QChar::isDigit. Empty text would pass, so the caller checks
// the length first.
bool isDigits(QStringView text) {
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

}  // namespace

const JsonClass& MessageModel::describedClass() {
    static const JsonClass described{QStringLiteral("MessageModel"),
                                     {{QStringLiteral("id"), {}, JsonType::Text, {}, ServiceKeys::identifierText},
                                      {QStringLiteral("title")},
                                      {QStringLiteral("body")},
                                      {QStringLiteral("url"), QStringLiteral("link")},
                                      {QStringLiteral("date"), {}, JsonType::Date},
                                      {QStringLiteral("isNew"), QStringLiteral("is_viewed"), JsonType::Boolean, {}, negatedViewed}},
                                     JsonDates{dateFromString, stringFromDate}};
    return described;
}

std::shared_ptr<MessageModel> MessageModel::fromJson(const QJsonObject& object) {
    return JsonMapper::decodeAs<MessageModel>(object);
}

std::optional<MessageList> MessageModel::arrayOfModelsFromJson(const QJsonValue& reply) {
    if (!reply.isArray()) return std::nullopt;
    MessageList messages;
    const QList<JsonModelPtr> models = JsonMapper::decodeList(
        reply, [](const QJsonObject& object) -> JsonModelPtr { return fromJson(object); }, describedClass().name);
    // The static cast holds because the factory above creates nothing but MessageModel objects.
    for (const JsonModelPtr& model : models) messages.append(std::static_pointer_cast<MessageModel>(model));
    return messages;
}

std::optional<QDateTime> MessageModel::dateFromString(const QString& text) {
    // Qt reads a few other forms of the pattern ("+202-03-04"); the service writes only this one.
    if (text.size() != 10 || text.at(4) != QLatin1Char('-') || text.at(7) != QLatin1Char('-')) return std::nullopt;
    if (!isDigits(QStringView(text).mid(0, 4)) || !isDigits(QStringView(text).mid(5, 2)) || !isDigits(QStringView(text).mid(8, 2)))
        return std::nullopt;
    // Digits in the right places can still name no day: "2023-02-30" passes the checks above and
    // is turned down here.
    const QDate day = QDate::fromString(text, dateFormat);
    if (!day.isValid()) return std::nullopt;
    // The day's first moment, also where the clocks skip midnight.
    return day.startOfDay(Qt::LocalTime);
}

// A moment is converted to local time before its day is taken, matching the local midnight that
// dateFromString produces; without this a UTC value could print the neighbouring day.
QString MessageModel::stringFromDate(const QDateTime& date) { return date.toLocalTime().toString(dateFormat); }

std::optional<QUrl> MessageModel::url() const {
    const std::optional<QString> link = text(QStringLiteral("url"));
    if (!link) return std::nullopt;
    // Strict mode refuses a malformed address instead of repairing it. The text itself stays in
    // the record, so only this getter reports none.
    const QUrl url(*link, QUrl::StrictMode);
    if (!url.isValid() || url.isEmpty()) return std::nullopt;
    return url;
}

void MessageModel::setUrl(const std::optional<QUrl>& url) {
    // Full encoding writes a blank as "%20", which the strict parse in url() accepts when the text
    // is read back.
    setOptional(QStringLiteral("url"), url ? std::optional<QString>(url->toString(QUrl::FullyEncoded)) : std::nullopt);
}

void MessageModel::setDate(const std::optional<QDateTime>& date) {
    setJsonValue(QStringLiteral("date"), date ? QVariant(*date) : QVariant());
}

QString MessageModel::activityViewControllerPlaceholderItem() const { return title().value_or(QString()); }

QString MessageModel::activityViewControllerItemForActivityType(const QString&) const {
    const std::optional<QUrl> link = url();
    // Both separators stay even when a part is missing: title "A" and body "B" without a link give
    // "A", a blank line, "B" and two closing line breaks.
    return title().value_or(QString()) + QStringLiteral("\n\n") + body().value_or(QString()) + QStringLiteral("\n\n") +
           (link ? link->toString(QUrl::FullyEncoded) : QString());
}

QString MessageModel::activityViewControllerSubjectForActivityType(const QString&) const { return title().value_or(QString()); }

QString MessageModel::description() const {
    // One arg() call with four texts replaces the markers in a single pass, so a title that
    // contains "%3" is printed as it is.
    return QStringLiteral("<MessageModel id: %1, title: %2, date: %3, new: %4>")
        .arg(id().value_or(QStringLiteral("none")), title().value_or(QStringLiteral("none")),
             date() ? stringFromDate(*date()) : QStringLiteral("none"), isNew() ? QStringLiteral("YES") : QStringLiteral("NO"));
}

}  // namespace kuldar
