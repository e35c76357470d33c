/*
 * Turns message text into Mesk objects and back, and looks up single arguments. Reading is a state
 * machine fed byte by byte: key_ and value_ collect the current piece, values_ gathers one key's
 * values, and a closing ";" moves them into arguments_. The Mesk is built only if the closing
 * parenthesis was reached. Nothing is escaped in either direction, so a value holding ",", ";" or
 * ")" is written as it is and reads back differently.
 */
#include "firmware/engine/Mesk.h"

#include <array>
#include <optional>
#include <utility>

namespace firmware_updater {

namespace {

struct TypeCharacter {
    char character;
    Mesk::Type type;
};

// Shared by the reader and the writer.
constexpr std::array<TypeCharacter, 3> kTypeCharacters{{
    {'c', Mesk::Type::c},
    {'f', Mesk::Type::f},
    {'b', Mesk::Type::b},
}};

// No type for an unknown character, which ends the parse at its first byte.
std::optional<Mesk::Type> typeOf(char character)
{
    for (const auto& entry : kTypeCharacters) {
        if (entry.character == character) {
            return entry.type;
        }
    }
    return std::nullopt;
}

char characterOf(Mesk::Type type)
{
    for (const auto& entry : kTypeCharacters) {
        if (entry.type == type) {
            return entry.character;
        }
    }
    // Not in the table, so a text starting with it cannot be parsed back.
    return '_';
}

// Reads a text one byte at a time; each state names what the next byte belongs to.
class MeskReader {
public:
    // Good for one text only, since the collected parts are moved out at the end; parse makes a
    // new reader each time.
    std::shared_ptr<Mesk> read(std::string_view text)
    {
        for (const char byte : text) {
            if (!take(byte)) {
                return nullptr;
            }
        }
        // Catches texts that stop early: an empty one is still in state type, "f:failed" in state
        // name and "f:failed(id=3;" in state key.
        if (state_ != State::done) {
            return nullptr;
        }
        return std::make_shared<Mesk>(type_, std::move(name_), std::move(arguments_));
    }

private:
    enum class State { type, colon, name, key, value, done };

    // False when the text cannot be a message.
    bool take(char byte)
    {
        switch (state_) {
        case State::type:
            return takeType(byte);
        case State::colon:
            state_ = State::name;
            return byte == ':';
        case State::name:
            takeName(byte);
            return true;
        case State::key:
            takeKey(byte);
            return true;
        case State::value:
            takeValue(byte);
            return true;
        case State::done:
            return true;
        }
        return false;
    }

    bool takeType(char byte)
    {
        const auto type = typeOf(byte);
        if (!type) {
            return false;
        }
        type_ = *type;
        state_ = State::colon;
        return true;
    }

    // The name may be empty: "f:()" reads as a message without name or arguments.
    void takeName(char byte)
    {
        if (byte == '(') {
            state_ = State::key;
        } else {
            name_.push_back(byte);
        }
    }

    // Only ")" and "=" are special here. "f:a(id)" therefore loses its unfinished key, and in
    // "f:a(x;y=1;)" the key is "x;y".
    void takeKey(char byte)
    {
        if (byte == ')') {
            state_ = State::done;
        } else if (byte == '=') {
            state_ = State::value;
        } else {
            key_.push_back(byte);
        }
    }

    // For "id=3,4;" the comma stores "3", then the semicolon stores "4" and files both under "id".
    // "id=;" files one empty value, not an empty list.
    void takeValue(char byte)
    {
        switch (byte) {
        case ',':
            values_.push_back(std::exchange(value_, {}));
            break;
        case ';':
            values_.push_back(std::exchange(value_, {}));
            // The exchanges leave key_ and values_ empty, so the next entry starts afresh.
            arguments_.set(std::exchange(key_, {}), std::exchange(values_, {}));
            state_ = State::key;
            break;
        case ')':
            // An entry without its ";" is dropped.
            state_ = State::done;
            break;
        default:
            value_.push_back(byte);
        }
    }

    State state_ = State::type;
    Mesk::Type type_ = Mesk::Type::f;
    std::string name_;
    std::string key_;
    std::string value_;
    kuldar::MeskArguments::Values values_;
    Mesk::ArgumentMap arguments_;
};

}  // namespace

Mesk::Mesk(Type type, std::string name, ArgumentMap arguments)
    : type_(type), name_(std::move(name)), arguments_(std::move(arguments))
{
}

std::shared_ptr<Mesk> Mesk::parse(std::string_view text)
{
    return MeskReader().read(text);
}

std::string Mesk::toString() const
{
    std::string text{characterOf(type_), ':'};
    text += name_;
    text += '(';
    // A key with an empty value list is written "key=;", which parses back as one empty value.
    for (const auto& [key, values] : arguments_) {
        text += key;
        text += '=';
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (i != 0) {
                text += ',';
            }
            text += values[i];
        }
        text += ';';
    }
    text += ')';
    return text;
}

FWUStatus Mesk::getValue(std::string_view key, std::string& out) const
{
    // Tested first so that an absent key and a key without values get different codes.
    if (!arguments_.contains(key)) {
        return status::argumentMissing;
    }
    const auto& values = arguments_.values(key);
    if (values.empty()) {
        return status::argumentWithoutValue;
    }
    if (values.size() > 1) {
        return status::argumentWithSeveralValues;
    }
    out = values.front();
    return status::ok;
}

FWUStatus Mesk::getValues(std::string_view key, std::vector<std::string>& out) const
{
    const auto& values = arguments_.values(key);
    // Unlike getValue, a key that is present but has no values also gives argumentMissing here.
    if (values.empty()) {
        return status::argumentMissing;
    }
    out = values;
    return status::ok;
}

}  // namespace firmware_updater
