// Profiles come from the service: the learner's and the instructor's own records, a Clever account
// and a token refresh. Any bytes are read without crashing, as the mapper's error or as a record;
// a user's record, kept in the cached user file, reads back the same at the next start, and a
// refreshed token has a key and an expiry that is written and read again unchanged.
#include "app/account/CleverUserModel.h"
#include "app/account/InstructorModel.h"
#include "app/account/StudentModel.h"
#include "app/account/TokenRefreshResponse.h"
#include "app/foundation/util/JsonValueTransformer.h"
#include "fuzz/ServiceAnswerFuzz.h"

namespace {

using kuldar::fuzz::check;
using kuldar::fuzz::checkWrittenReadsBack;
using kuldar::fuzz::tryReading;

template <class User>
void checkUser(const QJsonValue& reply) {
    tryReading([&] {
        const std::shared_ptr<User> user = User::fromJson(reply);
        check(user->toJson() == kuldar::JsonMapper::encode(*user), "the cached file holds the record as the mapper writes it");
        checkWrittenReadsBack(*user, [](const QJsonObject& cached) { return User::fromJson(cached); });
    });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const QJsonValue reply = kuldar::fuzz::answerOf(data, size);
    checkUser<kuldar::StudentModel>(reply);
    checkUser<kuldar::InstructorModel>(reply);
    tryReading([&] {
        const auto clever = kuldar::CleverUserModel::fromJson(reply);
        checkWrittenReadsBack(*clever, [](const QJsonObject& written) { return kuldar::CleverUserModel::fromJson(written); });
    });
    if (const std::optional<kuldar::TokenRefreshResponse> refresh = kuldar::TokenRefreshResponse::fromJson(reply)) {
        check(!refresh->key().isEmpty(), "a refresh has a key");
        const QDateTime expiry = refresh->expirationDate();
        check(expiry.isValid(), "a refresh has an expiry");
        check(kuldar::JsonValueTransformer::dateFromString(kuldar::JsonValueTransformer::jsonFromDate(expiry)) == expiry,
              "the expiry is kept as it came");
    }
    return 0;
}
