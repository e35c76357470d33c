#pragma once

#include "app/ui/popups/special/ShareItem.h"

#include <memory>

namespace kuldar {

class ActivityModel;

// An activity shared as text: its name, its preview page on the service and the application's
// download page. The same text for every destination; the mail's subject names the application.
class ActivityItemProvider : public ShareItem {
public:
    // `serverBase` is the service's base address ending in "/"; `productHost` the host of the
    // product's web site.
    ActivityItemProvider(std::shared_ptr<ActivityModel> activity, QString serverBase, QString productHost);
    // With the active configuration's addresses.
    static std::shared_ptr<ActivityItemProvider> initWithActivity(std::shared_ptr<ActivityModel> activity);

    QString urlString() const;
    QVariant placeholder() const override { return urlString(); }
    QVariant itemForActivity(ShareDestination) const override { return urlString(); }
    QString subjectForActivity(ShareDestination) const override;

private:
    std::shared_ptr<ActivityModel> activity_;
    QString serverBase_;
    QString productHost_;
};

}  // namespace kuldar
