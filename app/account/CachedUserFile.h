#pragma once

#include "app/account/UserModel.h"

#include <QString>

#include <memory>
#include <optional>

namespace kuldar {

// The signed-in user's record kept between launches, in the folder "user" of the data folder:
// "cached_student" for a learner, "cached_instructor" for anyone else. Holds personal data, so
// only the user may read it.
class CachedUserFile {
public:
    static inline const QString studentFileName = QStringLiteral("cached_student");
    static inline const QString instructorFileName = QStringLiteral("cached_instructor");

    // Without a folder nothing is kept.
    explicit CachedUserFile(QString directory) : directory_(std::move(directory)) {}

    // The folder, made when it is missing.
    QString directoryPath() const;
    // The file of a learner when `student`, else the teacher's.
    QString pathForCachedUser(bool student) const;

    // The learner's file when there is one, else the teacher's; none when neither can be read.
    std::shared_ptr<UserModel> read() const;
    // Replaces the file whole, or leaves the old one: a failure is only logged. The other kind's
    // file goes, so that nobody's record stands in for the user's at the next launch.
    void write(const UserModel& user, bool student) const;
    // Both kinds' files.
    void removeAll() const;

private:
    QString directory_;
};

}  // namespace kuldar
