/*
 * Reads a step from its JSON object and answers for its blocks and images. Decoding follows the
 * property table in describedClass(); while the hint and description are read, their hooks call
 * setBlocks(), which has descriptionsFromString() cut the HTML into text and snippet blocks. The
 * blocks are kept beside the JSON values, in stepHints_ and stepDescriptions_, and are filled by
 * setBlocks() alone, so they follow the text only when it passes through there.
 */
#include "app/content/records/StepModel.h"

#include "app/platform/json/JsonMapper.h"

#include <QRegularExpression>
#include <QTextDocument>

namespace kuldar {

namespace {

// Tested from the outside in, so a null entry or a missing regular size ends the check before it
// is dereferenced.
bool hasRegularAddress(const std::shared_ptr<ImageContainerModel>& image) {
    return image && image->regular() && image->regular()->imageUrl();
}

// While the step is read, its description and hint are cut into blocks.
JsonHook blocksOf(const QString& property) {
    return [property](JsonModel& target, const QJsonValue& value) {
        // The hook is handed the base type, hence the cast; the value goes back unchanged, so the
        // property still holds the full HTML.
        if (auto* step = dynamic_cast<StepModel*>(&target)) step->setBlocks(property, value);
        return value;
    };
}

// Character references of a snippet made characters: "&amp;&amp;" is "&&", "&lt;" is "<", named
// and numeric alike. Only the references are read as HTML, so the snippet's own text and blanks
// stay exactly as written.
QString decodedReferences(const QString& text) {
    // The closing semicolon is required: a lone "&" in code such as "a & b" is not a reference and
    // stays.
    static const QRegularExpression reference(QStringLiteral("&(#[0-9]{1,7}|#[xX][0-9A-Fa-f]{1,6}|[A-Za-z][A-Za-z0-9]{1,31});"));
    QString decoded;
    qsizetype cursor = 0;
    QTextDocument reader;
    // One pass over the original text, so nothing is decoded twice: "&amp;lt;" gives "&" for the
    // match, then "lt;" is copied, and the result is "&lt;", not "<".
    for (auto match = reference.globalMatch(text); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        decoded += text.mid(cursor, found.capturedStart() - cursor);
        reader.setHtml(found.captured());
        const QString character = reader.toRawText();
        // A reference that reads as no text at all is kept as written instead of vanishing from
        // the snippet.
        decoded += character.isEmpty() ? found.captured() : character;
        cursor = found.capturedEnd();
    }
    return decoded + text.mid(cursor);
}

}  // namespace

const JsonClass& StepModel::describedClass() {
    // An entry names the property first and then the JSON key where that differs. Mind the crossed
    // names: the JSON "images" is held raw as images_old, while the property images is built from
    // "images_add_sizes".
    static const JsonClass described{
        QStringLiteral("StepModel"),
        {{QStringLiteral("identifier"), QStringLiteral("id")},
         {QStringLiteral("title")},
         {QStringLiteral("hint"), {}, JsonType::Text, {}, blocksOf(QStringLiteral("hint"))},
         {QStringLiteral("stepDescription"), QStringLiteral("description"), JsonType::Text, {}, blocksOf(QStringLiteral("stepDescription"))},
         {QStringLiteral("otherFiles"), QStringLiteral("others"), JsonType::TextList},
         {QStringLiteral("images_old"), QStringLiteral("images"), JsonType::Raw},
         {QStringLiteral("smallImages"), QStringLiteral("images_thumbnail"), JsonType::Raw},
         {QStringLiteral("order"), {}, JsonType::Integer},
         {QStringLiteral("videos"), {}, JsonType::ObjectList,
          [](const QJsonObject& object) -> JsonModelPtr { return StepVideoModel::fromJson(object); }},
         {QStringLiteral("images"), QStringLiteral("images_add_sizes"), JsonType::ObjectList,
          [](const QJsonObject& object) -> JsonModelPtr { return ImageContainerModel::fromJson(object); }},
         {QStringLiteral("stepAnswer"), QStringLiteral("answer"), JsonType::Object,
          [](const QJsonObject& object) -> JsonModelPtr { return StepAnswerModel::fromJson(object); }}}};
    return described;
}

std::shared_ptr<StepModel> StepModel::fromJson(const QJsonObject& object) { return JsonMapper::decodeAs<StepModel>(object); }

void StepModel::setStepAnswer(const std::shared_ptr<StepAnswerModel>& answer) {
    // The single answer is written as a list of one, and a null answer as an empty list.
    setJsonObjects(QStringLiteral("stepAnswer"), answer ? QList<JsonModelPtr>{answer} : QList<JsonModelPtr>{});
}

std::shared_ptr<ImageContainerModel> StepModel::heroImage() const {
    for (const auto& image : images())
        if (hasRegularAddress(image)) return image;
    return nullptr;
}

ImageContainerList StepModel::stepImages() const {
    const ImageContainerList all = images();
    ImageContainerList found;
    // Starting at 1 also covers lists of none or one, which give an empty result. With A, B and C
    // where B has no address, the result is C alone.
    for (qsizetype i = 1; i < all.size(); ++i)
        if (hasRegularAddress(all.at(i))) found.append(all.at(i));
    return found;
}

QString StepModel::description() const {
    // The three texts are filled in by one arg() call, so a "%2" inside a title is not taken for a
    // place marker.
    return QStringLiteral("Title: %1, Description: %2, ID: %3")
        .arg(title().value_or(QString()), stepDescription().value_or(QString()), identifier().value_or(QString()));
}

void StepModel::setBlocks(const QString& property, const QJsonValue& html) {
    // A value that is not a string, such as null, gives no blocks. The list is replaced, not added
    // to, so reading a step again does not double its blocks.
    const StepDescriptionList blocks = html.isString() ? descriptionsFromString(html.toString()) : StepDescriptionList();
    (property == QStringLiteral("hint") ? stepHints_ : stepDescriptions_) = blocks;
}

const QRegularExpression& StepModel::codeSnippetRegex() {
    // The lazy capture ends at the nearest closing tag; a greedy one would swallow the text
    // between two snippets.
    static const QRegularExpression pattern(QStringLiteral(R"(<pre class="code-snippet">(.*?)</pre>)"),
                                            QRegularExpression::DotMatchesEverythingOption);
    return pattern;
}

std::shared_ptr<StepDescriptionModel> StepModel::textStepDescriptionModelWithBaseString(const QString& html, qsizetype location,
                                                                                         qsizetype length) {
    return StepDescriptionModel::textBlock(html.mid(location, length));
}

StepDescriptionList StepModel::descriptionsFromString(const QString& html) {
    StepDescriptionList blocks;
    const auto appendText = [&](qsizetype from, qsizetype to) {
        // Nothing lies between two adjoining snippets or before one that opens the text, so no
        // block is made there.
        if (to <= from) return;
        const auto block = textStepDescriptionModelWithBaseString(html, from, to - from);
        if (block->attributedTextDescription()) blocks.append(block);
    };
    // Marks the end of what is already cut. With "ab", a snippet from 2 to 40 and then "cd", the
    // calls are appendText(0, 2), the snippet, and appendText(40, 42).
    qsizetype cursor = 0;
    for (auto match = codeSnippetRegex().globalMatch(html); match.hasNext();) {
        const QRegularExpressionMatch snippet = match.next();
        appendText(cursor, snippet.capturedStart());
        blocks.append(StepDescriptionModel::snippetBlock(decodedReferences(snippet.captured(1))));
        cursor = snippet.capturedEnd();
    }
    // The rest after the last snippet; without snippets the cursor is still 0 and the whole text
    // goes in as one run.
    appendText(cursor, html.size());
    return blocks;
}

// Blocks are updated in place, so holders of the same pointers get the new styled text when they
// ask the block again.
void StepModel::updateStepDescriptions() {
    for (const auto& block : stepDescriptions_) block->updateTextDescriptionColor();
    for (const auto& block : stepHints_) block->updateTextDescriptionColor();
}

}  // namespace kuldar
