#pragma once

#include "app/content/records/ImageContainerModel.h"
#include "app/content/records/StepDescriptionModel.h"
#include "app/content/records/StepAnswerModel.h"
#include "app/content/records/StepVideoModel.h"

#include <QFuture>
#include <QUrl>

#include <functional>

class QRegularExpression;

namespace kuldar {

// One step of an activity, as the activity reply nests it: its number, title, description and
// hint (HTML, cut into display blocks while the step is read), videos, images, other files and
// the answer it asks for. Held in memory only; its other files are downloaded into a folder of
// its own under the data folder's "steps".
class StepModel : public JsonObject {
public:
    // The fraction of a download received, 0 to 1.
    using Progress = std::function<void(double fraction)>;
    static const JsonClass& describedClass();
    const JsonClass& jsonClass() const override { return describedClass(); }
    static std::shared_ptr<StepModel> fromJson(const QJsonObject& object);

    std::optional<QString> identifier() const { return text(QStringLiteral("identifier")); }
    std::optional<QString> title() const { return text(QStringLiteral("title")); }
    std::optional<QString> hint() const { return text(QStringLiteral("hint")); }
    std::optional<QString> stepDescription() const { return text(QStringLiteral("stepDescription")); }
    // Absolute addresses of the files that belong to the step.
    QStringList otherFiles() const { return texts(QStringLiteral("otherFiles")); }
    // The service's plain image lists, held as they came.
    QVariant imagesOld() const { return jsonValue(QStringLiteral("images_old")); }
    QVariant smallImages() const { return jsonValue(QStringLiteral("smallImages")); }
    // The blocks of the description and of the hint, in text order.
    const StepDescriptionList& stepDescriptions() const { return stepDescriptions_; }
    const StepDescriptionList& stepHints() const { return stepHints_; }
    // "Title: ..., Description: ..., ID: ...".
    QString description() const;
    qint64 order() const { return integer(QStringLiteral("order")).value_or(0); }
    void setOrder(qint64 order) { setJsonValue(QStringLiteral("order"), qlonglong(order)); }
    QList<std::shared_ptr<StepVideoModel>> videos() const { return objects<StepVideoModel>(QStringLiteral("videos")); }
    ImageContainerList images() const { return objects<ImageContainerModel>(QStringLiteral("images")); }
    std::shared_ptr<StepAnswerModel> stepAnswer() const { return object<StepAnswerModel>(QStringLiteral("stepAnswer")); }
    void setStepAnswer(const std::shared_ptr<StepAnswerModel>& answer);

    // The first image whose regular size has an address, or none.
    std::shared_ptr<ImageContainerModel> heroImage() const;
    // The images after the first whose regular size has an address, in order: the first image is
    // never among them.
    ImageContainerList stepImages() const;

    // <pre class="code-snippet">...</pre>, its content captured across lines; compiled once.
    static const QRegularExpression& codeSnippetRegex();
    // Text blocks around snippet blocks, in order; runs with nothing to show are left out.
    static StepDescriptionList descriptionsFromString(const QString& html);
    static std::shared_ptr<StepDescriptionModel> textStepDescriptionModelWithBaseString(const QString& html, qsizetype location, qsizetype length);
    // Makes every block's styled text again, after the theme changed.
    void updateStepDescriptions();

    // The step's download folder, made when missing: a folder of the data folder's "steps" named
    // after the step (a name that is not plain is replaced by its digest).
    QString stepFilePath() const;
    // The local file of one of the step's files, downloaded first when it is not here yet. Each
    // address has a file of its own; a download is kept only whole and answered with 2xx.
    QFuture<QUrl> fileUrlForOtherFile(const QString& urlText, Progress progress) const;
    // Deletes the download folder, and only inside the data folder's "steps".
    void cleanupFiles() const;
    // Where the "steps" folder lies (the application's data folder when none was set).
    static void setFilesRoot(const QString& folder);

    // The reader's hook: the blocks of the "hint" or "stepDescription" text being read.
    void setBlocks(const QString& property, const QJsonValue& html);

private:

    StepDescriptionList stepDescriptions_;
    StepDescriptionList stepHints_;
};

using StepList = QList<std::shared_ptr<StepModel>>;

}  // namespace kuldar
