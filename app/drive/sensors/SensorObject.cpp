/*
 * Fills a fixed array of members in call order: next() claims a slot, put() appends fields to it,
 * and toVariantMap() reads the slots back. Whatever does not fit is dropped silently, be it a
 * member past the capacity or a field past the third. Names and keys are kept as bare pointers, so
 * their text must outlive the object.
 */
#include "app/drive/sensors/SensorObject.h"

namespace kuldar {

SensorObject::Member* SensorObject::next(const char* name, bool integers) {
    if (size_ == capacity) return nullptr;
    Member& member = members_[std::size_t(size_++)];
    // Overwrites the whole slot, so count starts at 0 and put() fills from the first field.
    member = Member{name, 0, {}, {}, integers};
    return &member;
}

void SensorObject::put(Member* member, const char* key, double value) {
    if (!member || member->count == int(member->keys.size())) return;
    member->keys[std::size_t(member->count)] = key;
    member->values[std::size_t(member->count++)] = value;
}

void SensorObject::add(const char* name, std::initializer_list<std::pair<const char*, double>> fields) {
    Member* member = next(name, false);
    for (const auto& [key, value] : fields) put(member, key, value);
}

void SensorObject::addIntegers(const char* name, std::initializer_list<std::pair<const char*, int>> fields) {
    Member* member = next(name, true);
    for (const auto& [key, value] : fields) put(member, key, value);
}

void SensorObject::addNumber(const char* name, double value) {
    // The count stays 0, which is how toVariantMap() tells a bare number from an object; a member
    // added with no fields therefore reads as the number 0.
    if (Member* member = next(name, false)) member->values[0] = value;
}

QVariantMap SensorObject::toVariantMap() const {
    QVariantMap object;
    for (const Member& member : *this) {
        if (member.count == 0) {
            object.insert(QLatin1String(member.name), member.values[0]);
            continue;
        }
        QVariantMap fields;
        for (int i = 0; i < member.count; ++i) {
            const double value = member.values[std::size_t(i)];
            fields.insert(QLatin1String(member.keys[std::size_t(i)]), member.integers ? QVariant(int(value)) : QVariant(value));
        }
        object.insert(QLatin1String(member.name), fields);
    }
    return object;
}

}  // namespace kuldar
