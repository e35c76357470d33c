#pragma once

#include "app/tools/school/SchoolFaultsFile.h"
#include "app/tools/school/SimulatedSchool.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <optional>

namespace kuldar {

// The simulated school as the application starts it with --simulated-service[=DIR]: its state
// in DIR, kept between runs, or in a temporary folder removed when the run ends; listening on a
// free loopback port for as long as this object lives. Its faults come from the command line
// (--school-fault, SchoolFaultRule::fromText) and from a faults file kept in force while it runs
// (--school-faults, SchoolFaultsFile).
class SimulatedService {
public:
    struct Faults {
        QStringList rules;
        QString file;  // none for an empty name
    };

    // Throws Error when the folder cannot be made or written, no port is free, or a fault is
    // not understood.
    static std::unique_ptr<SimulatedService> start(const QString& folder, const Faults& faults = {});
    ~SimulatedService();

    SimulatedSchool& school() { return *school_; }
    QString baseUrl() const { return school_->baseUrl(); }
    QString folder() const { return folder_; }

private:
    SimulatedService() = default;

    std::optional<QTemporaryDir> temporary_;
    QString folder_;
    std::unique_ptr<SimulatedSchool> school_;
    std::unique_ptr<SchoolFaultsFile> faultsFile_;
};

}  // namespace kuldar
