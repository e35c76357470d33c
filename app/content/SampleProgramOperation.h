#pragma once

#include "app/content/operations/ContentOperationOf.h"
#include "app/content/records/SampleProgramContainerModel.h"

#include <QString>
#include <QVariantMap>

namespace kuldar {

class ServerManager;

// One page of the maker's sample programs: fetched from the path or next-page link with the
// parameters, then stored in one write transaction (each as a sample, contentType 1, under a new
// local identifier; a sample already stored stays as it is, and the page's record takes its
// local identifier). A forced load first
// deletes every stored sample and its file, once the page has come: a failed page keeps what
// was stored. Resolves with the page, whose programs are then the stored ones; a reply that is
// no page fails with the service error 0, a failed request with its error. Queued on the
// content manager's queue; a sign-out does not drop it.
//
// Main thread, default store.
class SampleProgramOperation : public ContentOperationOf<std::shared_ptr<SampleProgramContainerModel>> {
public:
    SampleProgramOperation(bool forceLoad, QVariantMap params, QString programURL, ServerManager& server);

    bool forceLoad() const { return forceLoad_; }
    const QVariantMap& params() const { return params_; }
    const QString& programURL() const { return programURL_; }

protected:
    void run() override;

private:
    void storePage(SampleProgramContainerModel& page) const;

    bool forceLoad_;
    QVariantMap params_;
    QString programURL_;
    ServerManager& server_;
};

}  // namespace kuldar
