#pragma once

#include "app/tools/school/SimulatedSchool.h"
#include "tests/app/content/ActivityManagerFixture.h"

#include <QTemporaryDir>

#include <memory>

namespace kuldar::test {

// The activity manager's fixture with its environment's service at a simulated school of its own,
// listening on a loopback port from the start.
class SchoolContentFixture : public ActivityManagerFixture {
protected:
    SchoolContentFixture() { school->listen(); }
    QJsonObject environmentEntry(const QString&) const override { return entryFor("Production", school->baseUrl()); }

    // The password sign-in over the service client, as the account layer makes it: the token from
    // "login/" and the credentials of the account's kind. Answers the path of the account's profile.
    QString signInWithPassword(const QString& name, const QString& password) {
        const QJsonObject reply = valueOf(server->postPath("login/", {{"email", name}, {"password", password}})).toObject();
        const QString type = reply.value("kind").toString() == "instructor" ? AccountManager::instructorAccountType : AccountManager::studentAccountType;
        return accounts.createCredentialsForUserType(type, reply.value("token").toString());
    }

    QTemporaryDir schoolFolder;
    std::unique_ptr<SimulatedSchool> school = std::make_unique<SimulatedSchool>(schoolFolder.path());
};

}  // namespace kuldar::test
