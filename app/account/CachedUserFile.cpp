/*
 * Keeps one user's record as a JSON object in one of two files; which file it is decides the
 * record class that decodes it. Reading, writing and removing get their paths from the same
 * helper, which makes the folder first and gives an empty path when no folder was set; the callers
 * take that as nothing to do.
 */
#include "app/account/CachedUserFile.h"

#include "app/account/InstructorModel.h"
#include "app/account/StudentModel.h"
#include "app/platform/Error.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QSaveFile>

namespace kuldar {

namespace {

std::optional<QJsonValue> jsonIn(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    // Text that does not parse gives a null document, which is no object, so a damaged or empty
    // file ends in none just as a missing one does.
    if (!document.isObject()) return std::nullopt;
    return document.object();
}

template <class Record>
std::shared_ptr<UserModel> recordIn(const QString& path) {
    const std::optional<QJsonValue> json = jsonIn(path);
    if (!json) return nullptr;
    try {
        return Record::fromJson(*json);
    } catch (const Error&) {
        // A cached record that lacks a required key counts as no cached user; the error stops
        // here.
        return nullptr;
    }
}

}  // namespace

QString CachedUserFile::directoryPath() const {
    if (directory_.isEmpty()) return {};
    QDir().mkpath(directory_);
    return directory_;
}

QString CachedUserFile::pathForCachedUser(bool student) const {
    const QString folder = directoryPath();
    if (folder.isEmpty()) return {};
    return QDir(folder).filePath(student ? studentFileName : instructorFileName);
}

std::shared_ptr<UserModel> CachedUserFile::read() const {
    const QString studentPath = pathForCachedUser(true);
    if (studentPath.isEmpty()) return nullptr;
    // Existence decides, not content: once a learner's file is there, the teacher's is not tried,
    // even if the learner's cannot be decoded.
    if (QFile::exists(studentPath)) return recordIn<StudentModel>(studentPath);
    return recordIn<InstructorModel>(pathForCachedUser(false));
}

void CachedUserFile::write(const UserModel& user, bool student) const {
    const QString path = pathForCachedUser(student);
    if (path.isEmpty()) return;
    // QSaveFile writes to a temporary file and puts it in place of the old one only at commit().
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        // Set before the write, so that the access is narrowed before personal data goes in.
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        file.write(QJsonDocument(user.toJson()).toJson(QJsonDocument::Compact));
        if (file.commit()) {
            // Only after the commit, since a failure would otherwise leave neither record. A
            // learner's file left behind would win over a teacher's in read().
            QFile::remove(pathForCachedUser(!student));
            return;
        }
    }
    qWarning("The signed-in user could not be kept for the next launch: %s", qUtf8Printable(file.errorString()));
}

void CachedUserFile::removeAll() const {
    for (const bool student : {true, false})
        if (const QString path = pathForCachedUser(student); !path.isEmpty()) QFile::remove(path);
}

}  // namespace kuldar
