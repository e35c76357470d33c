#pragma once

#include <QVariantMap>

#include <array>
#include <initializer_list>
#include <utility>

namespace kuldar {

// The sensor object a running program receives with each packet, kept flat: a member per sample
// kind, each an object of up to three numbers or a bare number. A packet a millisecond makes one,
// so it allocates nothing; the runtime turns it into the script's object directly.
class SensorObject {
public:
    struct Member {
        const char* name = nullptr;
        int count = 0;  // the fields; 0 for a bare number, in values[0]
        std::array<const char*, 3> keys{};
        std::array<double, 3> values{};
        bool integers = false;  // whole numbers by nature (a colour's components)
    };
    static constexpr int capacity = 7;

    void add(const char* name, std::initializer_list<std::pair<const char*, double>> fields);
    void addIntegers(const char* name, std::initializer_list<std::pair<const char*, int>> fields);
    void addNumber(const char* name, double value);

    const Member* begin() const { return members_.data(); }
    const Member* end() const { return members_.data() + size_; }
    bool isEmpty() const { return size_ == 0; }
    // The same as plain data: a map of maps of numbers (integers where whole by nature), and the
    // bare numbers.
    QVariantMap toVariantMap() const;

private:
    Member* next(const char* name, bool integers);
    static void put(Member* member, const char* key, double value);

    std::array<Member, capacity> members_{};
    int size_ = 0;
};

}  // namespace kuldar
