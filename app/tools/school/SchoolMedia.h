#pragma once

#include "app/tools/http/ServiceReply.h"

#include <QString>

#include <optional>

namespace kuldar {

// The pictures and the video the seeded records name ("{{base}}media/seed/<name>"), shipped in
// the school's resources beside the seed (media/make-media.sh makes them).
namespace SchoolMedia {

// The file of that name as the service would send it; none for a name it does not ship.
std::optional<ServiceReply> seedFile(const QString& name);

}  // namespace SchoolMedia

}  // namespace kuldar
