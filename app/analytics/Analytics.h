#pragma once

#include "app/analytics/ErrorType.h"
#include "app/analytics/EventName.h"
#include "app/analytics/PageName.h"
#include "app/analytics/PropertyKey.h"
#include "app/analytics/PropertyValue.h"
#include "app/analytics/SharedVocabulary.h"

#include <memory>

namespace kuldar {

// The analytics vocabulary: every page, event, property and error name the application sends.
// Code names a word by its field; the text on the wire is whatever the resource
// "analytics-clients.json" of the resource bundle gives for it. The shared vocabulary is loaded
// once, on the first read from any thread; when that fails (no bundle, no file, unreadable, not
// a JSON object, a word that is not a text) it stays absent for the rest of the process, silently,
// and every accessor answers none. Reporting points skip a report whose word is absent.
class Analytics {
public:
    static inline const QString resourceName = QStringLiteral("analytics-clients");
    static inline const QString resourceType = QStringLiteral("json");

    std::shared_ptr<const PageName> pageName;
    std::shared_ptr<const EventName> eventName;
    std::shared_ptr<const PropertyKey> propertyKey;
    std::shared_ptr<const PropertyValue> propertyValue;
    std::shared_ptr<const ErrorType> errorType;

    // The five tables from the resource's objects of the same names; a missing table stays
    // absent. Throws Error when a table is not an object or a word not a text.
    static Analytics fromDictionary(const QVariantMap& dictionary);

    static std::shared_ptr<const Analytics> shared();
    // Replaces the shared vocabulary (nothing in the application does; tests do). A vocabulary
    // set before the first read means the resource is never loaded.
    static void setShared(std::shared_ptr<const Analytics> vocabulary);
    // The shared vocabulary as it stands, without loading it, and that state put back: how a test
    // leaves the process as it found it, not yet loaded included.
    static SharedVocabulary::State sharedState();
    static void restoreShared(SharedVocabulary::State state);

    static std::shared_ptr<const PageName> page();
    static std::shared_ptr<const EventName> event();
    static std::shared_ptr<const PropertyKey> propKey();
    static std::shared_ptr<const PropertyValue> propVal();
    static std::shared_ptr<const ErrorType> error();
    // The `yes` word for true, the `no` word for false; none when the vocabulary lacks it.
    static std::optional<QString> textFor(bool value);

    // One word of the shared vocabulary, or none: Analytics::word(&EventName::programSaved).
    static std::optional<QString> word(std::optional<QString> PageName::*field);
    static std::optional<QString> word(std::optional<QString> EventName::*field);
    static std::optional<QString> word(std::optional<QString> PropertyKey::*field);
    static std::optional<QString> word(std::optional<QString> PropertyValue::*field);
    static std::optional<QString> word(std::optional<QString> ErrorType::*field);
};

}  // namespace kuldar
