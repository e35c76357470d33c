/*
 * Starts a ready school in one step: picks or makes the folder, opens the school in it, listens on
 * a free port and then switches the faults on. With no folder given, the state lives in a
 * temporary one. A step that fails here throws Error, and the half-built service goes with it,
 * since the unique_ptr owns it.
 */
#include "app/tools/school/SimulatedService.h"

#include "app/platform/Error.h"
#include "app/tools/school/SchoolFaultRule.h"

#include <QDir>

namespace kuldar {

std::unique_ptr<SimulatedService> SimulatedService::start(const QString& folder, const Faults& faults) {
    const QString domain = QStringLiteral("SimulatedSchool");
    std::unique_ptr<SimulatedService> service(new SimulatedService);
    if (folder.isEmpty()) {
        service->temporary_.emplace(QDir::tempPath() + QStringLiteral("/kuldar-school-XXXXXX"));
        if (!service->temporary_->isValid()) throw Error(domain, 3, QStringLiteral("No temporary folder for the simulated school."));
        service->folder_ = service->temporary_->path();
    } else {
        if (!QDir().mkpath(folder)) throw Error(domain, 3, QStringLiteral("The folder %1 cannot be made.").arg(QDir::toNativeSeparators(folder)));
        service->folder_ = QDir(folder).absolutePath();
    }
    service->school_ = std::make_unique<SimulatedSchool>(service->folder_);
    if (service->school_->listen() == 0) throw Error(domain, 4, QStringLiteral("The simulated school found no free loopback port."));
    if (!faults.file.isEmpty()) service->faultsFile_ = std::make_unique<SchoolFaultsFile>(faults.file, *service->school_);
    // Rules come after listen(), because a refusing fault can only close a port that is open. One
    // rule may stand for several faults.
    for (const QString& rule : faults.rules) {
        const SchoolFaultRule::Parsed parsed = SchoolFaultRule::fromText(rule);
        if (!parsed.error.isEmpty()) throw Error(domain, 6, QStringLiteral("--school-fault %1: %2").arg(rule, parsed.error));
        for (const SchoolFault& fault : parsed.faults) service->school_->addFault(fault);
    }
    return service;
}

SimulatedService::~SimulatedService() = default;

}  // namespace kuldar
