/*
 * Maps a step video's JSON onto the properties its accessors read, passing preview and url through
 * ContentJsonHooks::secureAddresses() on the way in.
 */
#include "app/content/records/StepVideoModel.h"

#include "app/content/records/ContentJsonHooks.h"
#include "app/platform/json/JsonMapper.h"

namespace kuldar {

const JsonClass& StepVideoModel::describedClass() {
    // Built on the first call and shared afterwards. Only youtubeId has a differing key,
    // youtube_id.
    static const JsonClass described{
        QStringLiteral("StepVideoModel"),
        {{QStringLiteral("youtubeId"), QStringLiteral("youtube_id")},
         {QStringLiteral("preview"), {}, JsonType::Text, {},
          [](JsonModel&, const QJsonValue& value) { return ContentJsonHooks::secureAddresses(value); }},
         {QStringLiteral("url"), {}, JsonType::Text, {},
          [](JsonModel&, const QJsonValue& value) { return ContentJsonHooks::secureAddresses(value); }},
         {QStringLiteral("currentPlaybackTime"), {}, JsonType::Number}}};
    return described;
}

std::shared_ptr<StepVideoModel> StepVideoModel::fromJson(const QJsonObject& object) { return JsonMapper::decodeAs<StepVideoModel>(object); }

}  // namespace kuldar
