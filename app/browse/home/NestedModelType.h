#pragma once

#include <QString>
#include <QtGlobal>

namespace kuldar {

// The kinds of row a nested page shows. Each kind names the scene (and its storyboard) of the
// controller that shows such a row, and the row's header title.
class NestedModelType {
public:
    enum Value : quint8 {
        gettingStartedActivities = 0,
        featuredKuldarActivities = 1,
        featuredKuldarPrograms = 2,
        continueRecentActivities = 3,
        continueRecentPrograms = 4,
        studentMyActivities = 5,
        premiumActivities = 6,
    };
    static constexpr int count = 7;

    constexpr NestedModelType(Value value) : value_(value) {}  // NOLINT: a kind stands wherever its value does

    constexpr Value value() const { return value_; }
    // The scene identifier of the row's controller.
    QString rawValue() const;
    QString storyboardName() const;
    // The localised title; the premium rows have none.
    QString title() const;

    static bool equals(NestedModelType a, NestedModelType b) { return a.value_ == b.value_; }
    friend bool operator==(NestedModelType a, NestedModelType b) { return equals(a, b); }

private:
    Value value_;
};

inline size_t qHash(NestedModelType type, size_t seed = 0) { return ::qHash(quint8(type.value()), seed); }

}  // namespace kuldar
