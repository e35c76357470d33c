#pragma once

#include "app/ui/popups/special/ShareItem.h"

#include <memory>

namespace kuldar {

class MessageModel;

// An announcement handed to the share menu: its text (title, body and link) for every
// destination and its title as a mail's subject. No file: only E-mail and Copy are offered.
class MessageShareItem : public ShareItem {
public:
    explicit MessageShareItem(std::shared_ptr<const MessageModel> message) : message_(std::move(message)) {}

    QVariant placeholder() const override;
    QVariant itemForActivity(ShareDestination destination) const override;
    QString subjectForActivity(ShareDestination destination) const override;

private:
    std::shared_ptr<const MessageModel> message_;
};

}  // namespace kuldar
