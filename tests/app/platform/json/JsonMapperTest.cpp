/*
 * Decodes JSON into small model classes and encodes them again, checking values, errors and what
 * is left untouched. A model describes itself through a JsonClass, a table of properties with
 * their keys, kinds, nested decoders and hooks, and the mapper follows that table in both
 * directions. Unfitting input has two outcomes: a plain value of another plain kind reads as none,
 * while an unfitting structure throws an Error.
 */
#include "app/platform/json/JsonMapper.h"
#include "app/platform/json/JsonObject.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace kuldar {
namespace {

class Part : public JsonObject {
public:
    static const JsonClass& describedClass() {
        // Built on the first call and shared by every Part afterwards, so the returned reference
        // stays valid.
        static const JsonClass described{"Part", {{"label"}}};
        return described;
    }
    const JsonClass& jsonClass() const override { return describedClass(); }
    std::optional<QString> label() const { return text("label"); }
};

// The table holds decoders that return the general model pointer; this one lets a property of
// Gadget create Part objects.
const JsonDecoder partDecoder = [](const QJsonObject& object) -> JsonModelPtr { return JsonMapper::decodeAs<Part>(object); };

// One property of every kind; "shout" has a hook that upper-cases it and counts its calls in
// "calls", "stamp" reads dates as seconds since 1970.
class Gadget : public JsonObject {
public:
    static const JsonClass& describedClass() {
        // A property gives its name, key, kind, decoder and hook in this order. An empty key means
        // that the name is the key: "count" is read from "count", but "name" from "gadget_name".
        static const JsonClass described{
            "Gadget",
            {{"name", "gadget_name"},
             {"count", {}, JsonType::Integer},
             {"weight", {}, JsonType::Number},
             {"enabled", {}, JsonType::Boolean},
             {"made", {}, JsonType::Date},
             {"stamp", {}, JsonType::Date},
             {"tags", {}, JsonType::TextList},
             {"main", {}, JsonType::Object, partDecoder},
             {"parts", {}, JsonType::ObjectList, partDecoder},
             {"extra", {}, JsonType::Raw},
             {"shout", {}, JsonType::Text, {},
              [](JsonModel& target, const QJsonValue& value) {
                  // "calls" is not in the table, yet it can be stored and read by name. Before the
                  // first call there is no value, which toInt turns into 0, so the first call
                  // stores 1.
                  target.setJsonValue("calls", target.jsonValue("calls").toInt() + 1);
                  // What the hook returns takes the place of the JSON value; anything but a string
                  // is passed on as it came.
                  return value.isString() ? QJsonValue(value.toString().toUpper()) : value;
              }}}};
        return described;
    }
    const JsonClass& jsonClass() const override { return describedClass(); }
    using JsonObject::boolean;
    using JsonObject::date;
    using JsonObject::integer;
    using JsonObject::number;
    using JsonObject::object;
    using JsonObject::objects;
    using JsonObject::text;
    using JsonObject::texts;
};

// Text that does not parse as a JSON object gives an empty one, so a typing error in a test shows
// up as missing values.
QJsonObject parse(const char* text) { return QJsonDocument::fromJson(text).object(); }

std::shared_ptr<Gadget> decode(const char* text) { return JsonMapper::decodeAs<Gadget>(parse(text)); }

TEST(JsonMapper, ReadsEachKindUnderItsKey) {
    // The key "name" at the end is ignored, because the property of that name is read from
    // "gadget_name".
    const auto gadget = decode(R"({"gadget_name": "lamp", "count": 3, "weight": 1.5, "enabled": true,
        "made": "2024-05-06T07:08:09.123Z", "tags": ["a", "b"], "main": {"label": "m"},
        "parts": [{"label": "x"}, {"label": "y"}], "extra": [1, {"k": null}], "shout": "hey", "name": "ignored"})");
    EXPECT_EQ(gadget->text("name"), "lamp");
    EXPECT_EQ(gadget->integer("count"), 3);
    EXPECT_EQ(gadget->number("weight"), 1.5);
    EXPECT_TRUE(gadget->boolean("enabled"));
    EXPECT_EQ(gadget->date("made"), QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9, 123), QTimeZone::utc()));
    EXPECT_EQ(gadget->texts("tags"), QStringList({"a", "b"}));
    EXPECT_EQ(gadget->object<Part>("main")->label(), "m");
    // Stops the test when the list is short, before the second element is used.
    ASSERT_EQ(gadget->objects<Part>("parts").size(), 2);
    EXPECT_EQ(gadget->objects<Part>("parts")[1]->label(), "y");
    // A raw property keeps the JSON as it is, including the null inside it.
    EXPECT_EQ(gadget->jsonValue("extra").toJsonValue(), QJsonDocument::fromJson(R"([1, {"k": null}])").array());
    EXPECT_EQ(gadget->text("shout"), "HEY");
    EXPECT_EQ(gadget->integer("calls"), 1);
}

TEST(JsonMapper, MissingKeysLeaveValuesAloneAndNullClearsThem) {
    auto gadget = std::make_shared<Gadget>();
    gadget->setJsonValue("name", "kept");
    gadget->setJsonValue("count", 7);
    // A single object is set through a list too, here with one element.
    gadget->setJsonObjects("main", {std::make_shared<Part>()});
    // "gadget_name" is absent, so the name stays, while the two nulls empty their properties.
    JsonMapper::decode(*gadget, parse(R"({"count": null, "main": null})"));
    EXPECT_EQ(gadget->text("name"), "kept");
    EXPECT_FALSE(gadget->integer("count"));
    EXPECT_FALSE(gadget->object<Part>("main"));
    EXPECT_FALSE(gadget->integer("calls")) << "a hook runs only for a key that is there";
}

TEST(JsonMapper, PlainValuesOfAnotherKindReadAsNone) {
    // Nothing is converted between plain kinds: the text "3" is no integer, and the number 1 is
    // not true.
    const auto gadget = decode(R"({"gadget_name": 5, "count": "3", "weight": "heavy", "enabled": 1,
        "made": 12, "stamp": "6 May 2024"})");
    EXPECT_FALSE(gadget->text("name"));
    EXPECT_FALSE(gadget->integer("count"));
    EXPECT_FALSE(gadget->number("weight"));
    // Looks at the stored value itself, to tell no value at all from a stored false.
    EXPECT_FALSE(gadget->jsonValue("enabled").isValid());
    EXPECT_FALSE(gadget->date("made"));
    EXPECT_FALSE(gadget->date("stamp")) << "not ISO 8601";
}

TEST(JsonMapper, WholeNumbersOnlyWithinRange) {
    // 2.5 is not whole, and 9.3e18 lies above the largest 64-bit integer, about 9.22e18.
    // -9007199254740992 is -2^53, which a double holds exactly. The 0 makes sure that zero is not
    // taken for none.
    const struct {
        const char* json;
        std::optional<qint64> count;
    } cases[] = {
        {R"({"count": 2.5})", std::nullopt},
        {R"({"count": 1e300})", std::nullopt},
        {R"({"count": -9007199254740992})", -9007199254740992LL},
        {R"({"count": 9.3e18})", std::nullopt},
        {R"({"count": 0})", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(decode(c.json)->integer("count"), c.count) << c.json;
}

TEST(JsonMapper, StructuresThatDoNotFitAreTheMappersError) {
    // Lists or objects where a plain value belongs, the reverse, and lists with one unfitting
    // element. The last case fails inside a nested Part, and its error must come through to the
    // outer caller.
    const char* cases[] = {
        R"({"gadget_name": ["lamp"]})", R"({"count": {"n": 1}})",      R"({"main": "m"})",
        R"({"main": [{"label": "m"}]})", R"({"parts": {"label": "x"}})", R"({"parts": [{"label": "x"}, 3]})",
        R"({"tags": "a"})",             R"({"tags": ["a", 2]})",        R"({"main": {"label": ["deep"]}})",
    };
    for (const char* json : cases) {
        try {
            decode(json);
            // Reached when nothing was thrown; without it a case that decodes quietly would pass.
            ADD_FAILURE() << "read without error: " << json;
        } catch (const Error& error) {
            EXPECT_EQ(error.domain(), JsonMapper::errorDomain) << json;
            EXPECT_EQ(error.code(), JsonMapper::WrongKind) << json;
        }
    }
    Gadget gadget;
    // Null clears a property, but as the whole document it is refused like a list or a number,
    // with a code of its own.
    for (const QJsonValue& notObject : {QJsonValue(QJsonArray{}), QJsonValue(3), QJsonValue(QJsonValue::Null)}) {
        try {
            JsonMapper::decode(gadget, notObject);
            ADD_FAILURE() << "read a value that is no object";
        } catch (const Error& error) {
            EXPECT_EQ(error.code(), JsonMapper::NotAnObject);
        }
    }
}

TEST(JsonMapper, WritesUnderTheKeysAndReadsBackTheSame) {
    // The last part gives this class its own date reader and writer in place of the ISO 8601 form.
    // It is static because the local class below may not use an ordinary local variable of the
    // function around it.
    static const JsonClass secondsClass{"Stamped",
                                        {{"stamp", {}, JsonType::Date}},
                                        {[](const QString& text) -> std::optional<QDateTime> {
                                             bool ok = false;
                                             const qint64 seconds = text.toLongLong(&ok);
                                             // No date is the answer for text that is not a whole
                                             // number.
                                             if (!ok) return std::nullopt;
                                             return QDateTime::fromSecsSinceEpoch(seconds, QTimeZone::utc());
                                         },
                                         [](const QDateTime& date) { return QString::number(date.toSecsSinceEpoch()); }}};
    class Stamped : public JsonObject {
    public:
        const JsonClass& jsonClass() const override { return secondsClass; }
    };
    Stamped stamped;
    JsonMapper::decode(stamped, parse(R"({"stamp": "86400"})"));
    // 86400 seconds are one day, so the date is midnight at the start of 2 January 1970.
    EXPECT_EQ(stamped.jsonValue("stamp").toDateTime(), QDateTime(QDate(1970, 1, 2), QTime(0, 0), QTimeZone::utc()));
    // The writer returns text, so the number comes back in quotes, just as it was read.
    EXPECT_EQ(JsonMapper::encode(stamped), parse(R"({"stamp": "86400"})"));

    const auto gadget = decode(R"({"gadget_name": "lamp", "count": 3, "enabled": false, "made": "2024-05-06T07:08:09.123Z",
        "tags": [], "main": {"label": "m"}, "parts": [{"label": "x"}], "extra": {"k": 1}})");
    const QJsonObject written = JsonMapper::encode(*gadget);
    EXPECT_FALSE(written.contains("weight")) << "none is left out";
    EXPECT_EQ(written.value("gadget_name"), "lamp");
    const auto again = JsonMapper::decodeAs<Gadget>(written);
    // Writing, reading and writing again must give the same JSON; the dates are compared as values
    // too, down to the 123 milliseconds.
    EXPECT_EQ(JsonMapper::encode(*again), written);
    EXPECT_EQ(again->date("made"), gadget->date("made"));
}

}  // namespace
}  // namespace kuldar
