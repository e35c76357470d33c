#pragma once

#include <QList>
#include <QString>

namespace kuldar {

// One member of a class, as the class's details list it.
struct Learner {
    QString firstName;
    QString initial;

    // "First I", as the list and the choose-list button show it.
    QString displayName() const { return firstName + QLatin1Char(' ') + initial; }
    friend bool operator==(const Learner&, const Learner&) = default;

    // By first name, then initial, comparing the code points of each text's canonical form: upper
    // case before lower case, "é" typed either way in one place.
    static void sort(QList<Learner>& learners);
};

}  // namespace kuldar
