#pragma once

#include "app/tools/school/SimulatedSchool.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <optional>

namespace kuldar {

// The simulated school as the application starts it with --simulated-service[=DIR]: its state
// in DIR, kept between runs, or in a temporary folder removed when the run ends; listening on a
// free loopback port for as long as this object lives.
class SimulatedService {
public:
    // Throws Error when the folder cannot be made or written, or no port is free.
    static std::unique_ptr<SimulatedService> start(const QString& folder);
    ~SimulatedService();

    SimulatedSchool& school() { return *school_; }
    QString baseUrl() const { return school_->baseUrl(); }
    QString folder() const { return folder_; }

private:
    SimulatedService() = default;

    std::optional<QTemporaryDir> temporary_;
    QString folder_;
    std::unique_ptr<SimulatedSchool> school_;
};

}  // namespace kuldar
