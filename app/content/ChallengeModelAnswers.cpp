// Submitting the answer to one step of a started activity: to the service, or on a device-only
// challenge to the store alone.
#include "app/content/challenges/ChallengeModel.h"

#include "app/content/ChallengePhotoCopies.h"
#include "app/content/ChallengeService.h"
#include "app/content/ContentManager.h"
#include "app/content/operations/ContentOperation.h"
#include "app/content/records/PHAssetInfo.h"
#include "app/content/service/MultipartFormData.h"
#include "app/content/service/ServerManager.h"
#include "app/platform/BoundedFile.h"
#include "app/platform/Error.h"
#include "app/platform/Futures.h"
#include "app/platform/StringTable.h"

#include <QFileInfo>

namespace kuldar {

namespace {

using AnswerPtr = ChallengeModel::AnswerPtr;

// A step without a step answer asks for nothing. After true, stepAnswer() is known to be there,
// and sendAnswer uses it without another check.
bool asksFor(const StepModel& step, StepAnswerType type) {
    const auto asked = step.stepAnswer();
    return asked && asked->stepAnswerType() == type;
}

// Every reason shares one domain and code; only the text after the general sentence differs.
Error unreadable(const QString& reason) {
    return Error(ChallengeModel::errorDomain, ChallengeModel::PhotoUnreadable,
                 localized(QStringLiteral("The photo could not be read.")) + QLatin1Char(' ') + reason);
}

// The picture's bytes, or why there are none: a photo without its picture is never sent, nor one
// past the media limit (refused unread).
std::optional<QByteArray> readPhoto(const QUrl& fileUrl, QString& reason) {
    // An address that is no local file is turned down before anything is opened.
    if (!fileUrl.isLocalFile()) {
        reason = localized(QStringLiteral("It is not a file on this computer."));
        return std::nullopt;
    }
    QByteArray bytes;
    // A failed read becomes a reason instead of an exception, so callers report it through the
    // same error as the other refusals.
    try {
        bytes = BoundedFile::read(fileUrl.toLocalFile(), BoundedFile::mediaFileLimit, QStringLiteral("photo answer"));
    } catch (const Error& error) {
        reason = error.message();
        return std::nullopt;
    }
    if (bytes.isEmpty()) {
        reason = localized(QStringLiteral("The file is empty."));
        return std::nullopt;
    }
    return bytes;
}

}  // namespace

// Settles what a choice means before sending it: the wrong choice stays on the step's bound
// record, and the text to submit goes to the store or the service. Without a step it succeeds with
// a null answer.
QFuture<AnswerPtr> ChallengeModel::sendAnswer(const QString& answer, const std::shared_ptr<StepModel>& step, ProgressBlock) {
    if (!step) return Futures::ready(AnswerPtr());
    QString submitted = answer;
    if (asksFor(*step, StepAnswerTypeMultipleChoice)) {
        const auto asked = step->stepAnswer();
        // A step not answered before has no record to hold a wrong choice, so an empty one is
        // bound to it first.
        if (!asked->challengeAnswer()) asked->setChallengeAnswer(std::make_shared<ChallengeAnswerModel>());
        const AnswerPtr bound = asked->challengeAnswer();
        // A wrong choice is shown as chosen but never sent, so it never counts as answered.
        if (answer.isEmpty() || answer == asked->correctAnswer()) {
            bound->setWrongAnswer(std::nullopt);
        } else {
            bound->setWrongAnswer(answer);
            // If "B" is correct, choosing "C" keeps "C" as the wrong choice and submits an empty
            // text; choosing "B" clears the wrong choice and submits "B".
            submitted.clear();
        }
    }
    // The wrong choice must be on the step by now: both updateAnswer and parseStepAnswerForStep
    // read it back from there when they write the record.
    if (isLocalChallenge()) return updateAnswer(submitted, step);
    return postAnswer(submitted, step);
}

// The step must not be null, as its order is part of the address. The answer is recorded only once
// the service has replied; a failed request leaves the stored one alone.
QFuture<AnswerPtr> ChallengeModel::postAnswer(const QString& answer, const std::shared_ptr<StepModel>& step) {
    // Offline the call fails at once and the answer is not kept for later.
    if (!ChallengeService::isReachable()) return Futures::failed<AnswerPtr>(ContentManager::offlineError());
    auto self = shared_from_this();
    return ChallengeService::client()
        .postPath(ChallengeService::answerPath(*this, step->order()), {{QStringLiteral("answer"), answer}})
        .then([self, step](const QJsonValue& reply) { return self->parseStepAnswerForStep(step, reply); });
}

// This way leads to the service whatever the kind of challenge, so the callers here turn off to
// the device-only way first.
QFuture<AnswerPtr> ChallengeModel::sendAnswerImageData(const QByteArray& jpeg, const std::shared_ptr<StepModel>& step, ProgressBlock progress) {
    if (!step || !asksFor(*step, StepAnswerTypePhoto)) return Futures::ready(AnswerPtr());
    // A form without its picture would be taken as an answer given.
    if (jpeg.isEmpty()) return Futures::failed<AnswerPtr>(unreadable(localized(QStringLiteral("The file is empty."))));
    if (!ChallengeService::isReachable()) return Futures::failed<AnswerPtr>(ContentManager::offlineError());
    auto self = shared_from_this();
    // The form is filled through this callback, which holds the bytes itself and so does not
    // depend on the caller's array.
    const auto construction = [jpeg](MultipartFormData& form) {
        form.appendPartWithFileData(jpeg, QStringLiteral("answer"), QStringLiteral("image.jpg"), QStringLiteral("image/jpeg"));
    };
    return ChallengeService::client()
        .postPath(ChallengeService::answerPath(*this, step->order()), {}, construction, std::move(progress))
        .then([self, step](const QJsonValue& reply) { return self->parseStepAnswerForStep(step, reply); });
}

QFuture<AnswerPtr> ChallengeModel::sendAnswerMediaUrl(const QUrl& fileUrl, const std::shared_ptr<StepModel>& step, ProgressBlock progress) {
    if (!step || !asksFor(*step, StepAnswerTypePhoto)) return Futures::ready(AnswerPtr());
    QString reason;
    // Read before the two ways part, so a missing, empty or too large file is refused for a
    // device-only challenge as well.
    const std::optional<QByteArray> bytes = readPhoto(fileUrl, reason);
    if (!bytes) return Futures::failed<AnswerPtr>(unreadable(reason));
    // The bytes already read are what is kept; the original file gives only its suffix, such as
    // "png" for "cat.png".
    if (isLocalChallenge()) return keepLocalPhoto(*bytes, QFileInfo(fileUrl.toLocalFile()).suffix(), step);
    return sendAnswerImageData(*bytes, step, std::move(progress));
}

QFuture<AnswerPtr> ChallengeModel::sendAnswerAssetInfo(const PHAssetInfo& asset, const std::shared_ptr<StepModel>& step, ProgressBlock progress) {
    if (!step || !asksFor(*step, StepAnswerTypePhoto)) return Futures::ready(AnswerPtr());
    // An asset with neither an address nor an identifier counts as nothing chosen: a null answer,
    // not an error.
    if (asset.mediaUrl().isEmpty() && asset.localAssetId().isEmpty()) return Futures::ready(AnswerPtr());
    // Here an asset is a file: a device-only challenge keeps its own copy, as for a file.
    if (isLocalChallenge()) {
        // The address is preferred when it is a local file; otherwise the asset's identifier is
        // taken as a path.
        const QUrl file = asset.mediaUrl().isLocalFile() ? asset.mediaUrl() : QUrl::fromLocalFile(asset.localAssetId());
        return sendAnswerMediaUrl(file, step, std::move(progress));
    }
    auto self = shared_from_this();
    // The continuation answers with a future of its own, which unwrap flattens so that the caller
    // waits for the upload too.
    return ContentOperation::imageDataFromLocalAsset(asset)
        .then([self, step, progress](const ContentOperation::MediaData& jpeg) {
            if (!jpeg) return Futures::failed<AnswerPtr>(unreadable(localized(QStringLiteral("The picture is missing."))));
            return self->sendAnswerImageData(*jpeg, step, progress);
        })
        .unwrap();
}

QFuture<AnswerPtr> ChallengeModel::keepLocalPhoto(const QByteArray& bytes, const QString& suffix, const std::shared_ptr<StepModel>& step) {
    QString error;
    // The copy is made before the answer is touched, so a failure here leaves the earlier answer
    // in place.
    const QString copy = ChallengePhotoCopies::keep(identifier().value_or(QString()), step->order(), suffix, bytes, error);
    if (copy.isEmpty()) return Futures::failed<AnswerPtr>(unreadable(error));
    // The answer's text is the file address of the copy, so it does not depend on the picture the
    // user picked staying where it was.
    return updateAnswer(QUrl::fromLocalFile(copy).toString(), step);
}

}  // namespace kuldar
