/*
 * Turns the analytics dictionary into five typed tables and answers single words from the one
 * vocabulary the process shares. A word is looked up in three steps: the shared vocabulary, then
 * its table, then the field, and a gap at any step gives none instead of an error. Only building
 * the tables can throw, on malformed data.
 */
#include "app/analytics/Analytics.h"

#include "app/analytics/AnalyticsResource.h"
#include "app/analytics/SharedVocabulary.h"
#include "app/platform/Error.h"

namespace kuldar {

namespace {

SharedVocabulary& sharedVocabulary() {
    // The language builds this static once even when threads race to it. The loader is handed over
    // as a function, so that the resource need not be read at this point.
    static SharedVocabulary vocabulary([] { return AnalyticsResource::load(AnalyticsResource::path()); });
    return vocabulary;
}

template <typename Table>
std::shared_ptr<const Table> tableFrom(const QVariantMap& dictionary, const QString& key) {
    // A key that is missing or null gives no table, while a text or list under it throws. So
    // "pageName": null is accepted and "pageName": "home" is not.
    const auto entry = dictionary.constFind(key);
    if (entry == dictionary.constEnd() || entry->isNull()) return nullptr;
    if (entry->typeId() != QMetaType::QVariantMap)
        throw Error(QStringLiteral("Analytics"), 2, QStringLiteral("The analytics table %1 is not an object.").arg(key));
    return std::make_shared<const Table>(Table::fromDictionary(entry->toMap()));
}

template <typename Table>
std::shared_ptr<const Table> tableOf(std::shared_ptr<const Table> Analytics::*table) {
    // Holding the pointer keeps the vocabulary alive while the table is copied out of it. The
    // table returned has its own share and stays valid if the vocabulary is replaced meanwhile.
    const std::shared_ptr<const Analytics> vocabulary = Analytics::shared();
    return vocabulary ? (*vocabulary).*table : nullptr;
}

// None has two causes the caller cannot tell apart: no table at all, or a table without this word.
template <typename Table>
std::optional<QString> wordOf(const std::shared_ptr<const Table>& table, std::optional<QString> Table::*field) {
    if (!table) return std::nullopt;
    return (*table).*field;
}

}  // namespace

// A fault in any one table throws out of here, so a caller never gets a partly filled vocabulary.
Analytics Analytics::fromDictionary(const QVariantMap& dictionary) {
    Analytics vocabulary;
    vocabulary.pageName = tableFrom<PageName>(dictionary, QStringLiteral("pageName"));
    vocabulary.eventName = tableFrom<EventName>(dictionary, QStringLiteral("eventName"));
    vocabulary.propertyKey = tableFrom<PropertyKey>(dictionary, QStringLiteral("propertyKey"));
    vocabulary.propertyValue = tableFrom<PropertyValue>(dictionary, QStringLiteral("propertyValue"));
    vocabulary.errorType = tableFrom<ErrorType>(dictionary, QStringLiteral("errorType"));
    return vocabulary;
}

std::shared_ptr<const Analytics> Analytics::shared() { return sharedVocabulary().get(); }

void Analytics::setShared(std::shared_ptr<const Analytics> vocabulary) { sharedVocabulary().set(std::move(vocabulary)); }

SharedVocabulary::State Analytics::sharedState() { return sharedVocabulary().state(); }

void Analytics::restoreShared(SharedVocabulary::State state) { sharedVocabulary().restore(std::move(state)); }

std::shared_ptr<const PageName> Analytics::page() { return tableOf(&Analytics::pageName); }
std::shared_ptr<const EventName> Analytics::event() { return tableOf(&Analytics::eventName); }
std::shared_ptr<const PropertyKey> Analytics::propKey() { return tableOf(&Analytics::propertyKey); }
std::shared_ptr<const PropertyValue> Analytics::propVal() { return tableOf(&Analytics::propertyValue); }
std::shared_ptr<const ErrorType> Analytics::error() { return tableOf(&Analytics::errorType); }

// Both choices are member pointers of the same type, so the lookup goes through the PropertyValue
// overload below.
std::optional<QString> Analytics::textFor(bool value) { return word(value ? &PropertyValue::yes : &PropertyValue::no); }

// The class in the member pointer picks the overload and with it the table: a field of EventName
// is looked for in the event table.
std::optional<QString> Analytics::word(std::optional<QString> PageName::*field) { return wordOf(page(), field); }
std::optional<QString> Analytics::word(std::optional<QString> EventName::*field) { return wordOf(event(), field); }
std::optional<QString> Analytics::word(std::optional<QString> PropertyKey::*field) { return wordOf(propKey(), field); }
std::optional<QString> Analytics::word(std::optional<QString> PropertyValue::*field) { return wordOf(propVal(), field); }
std::optional<QString> Analytics::word(std::optional<QString> ErrorType::*field) { return wordOf(error(), field); }

}  // namespace kuldar
