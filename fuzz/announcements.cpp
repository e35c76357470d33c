// The announcements list comes from the network: any bytes are read without crashing, either as
// no list, as the mapper's error, or as records that keep the reading rules.
#include "app/content/records/MessageModel.h"
#include "fuzz/RecordsFuzz.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstddef>
#include <cstdint>

namespace {

using kuldar::fuzz::check;
using kuldar::fuzz::tryReading;

// Holds one record against the JSON element it was read from; an absent link or day skips its
// checks.
void checkRecord(const kuldar::MessageModel& message, const QJsonObject& sent) {
    if (const std::optional<QUrl> link = message.url()) check(link->isValid() && !link->isEmpty(), "a link is a valid address");
    if (const std::optional<QDateTime> day = message.date()) {
        // Formatting the parsed day must give the sent text exactly, so a day that shifts or is
        // normalised while being read aborts here.
        check(sent.value(QStringLiteral("date")).toString() == kuldar::MessageModel::stringFromDate(*day),
              "a day reads back as the service wrote it");
        check(day->timeSpec() == Qt::LocalTime, "a day is local");
    }
    const QJsonValue viewed = sent.value(QStringLiteral("is_viewed"));
    // Only false and the number 0 count as unseen; a missing key, null or the text "0" is neither
    // bool nor double, so the record must not be new.
    const bool unseen = (viewed.isBool() && !viewed.toBool()) || (viewed.isDouble() && viewed.toDouble() == 0);
    check(message.isNew() == unseen, "only a record the service calls unseen is new");
    const QJsonValue id = sent.value(QStringLiteral("id"));
    check(message.id().has_value() == (id.isString() || id.isDouble()), "texts and numbers are ids");
    const QString item = message.activityViewControllerItemForActivityType(QString());
    check(item.startsWith(message.activityViewControllerSubjectForActivityType(QString())), "the shared text starts with its subject");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    // Bytes that are not JSON give a null document, which becomes an empty object below and so
    // must yield no list.
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    const QJsonValue reply = document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
    // Only the mapper's error is swallowed here; a failed check aborts instead of throwing, so it
    // still surfaces.
    tryReading([&] {
        const std::optional<kuldar::MessageList> messages = kuldar::MessageModel::arrayOfModelsFromJson(reply);
        check(messages.has_value() == reply.isArray(), "only an array is a list");
        if (!messages) return;
        check(messages->size() == reply.toArray().size(), "one record per element");
        // Pairing by index relies on the size check above; an element that is not an object is
        // compared as an empty one.
        for (qsizetype i = 0; i < messages->size(); ++i) checkRecord(*messages->at(i), reply.toArray().at(i).toObject());
    });
    return 0;
}
