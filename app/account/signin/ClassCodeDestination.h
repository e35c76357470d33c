#pragma once

#include <QString>

namespace kuldar {

// The screen the students' entry hands a class code to (the class-code sign-in, registered by
// the classes' screens above this folder).
class ClassCodeDestination {
public:
    virtual ~ClassCodeDestination() = default;
    virtual void setRuroRivadCode(const QString& code) = 0;
};

}  // namespace kuldar
