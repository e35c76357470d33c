#pragma once

#include "app/classes/signin/Learner.h"

#include <QJsonObject>

#include <optional>

namespace kuldar {

// What the class-code sign-in takes from a class's details: its name, its id (as decimal text,
// the family id of the class's learners) and its learners, sorted. Parts of another type are
// left out; a learner needs a text first name and a text initial.
struct ClassDetails {
    std::optional<QString> name;
    std::optional<QString> familyId;
    QList<Learner> learners;

    static ClassDetails fromReply(const QJsonObject& reply);
};

}  // namespace kuldar
