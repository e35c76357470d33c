/*
 * Shows one local file in a screen with a Done button. The constructor settles the kind from the
 * file's name, and viewDidLoad later builds one content widget for that kind and lays it edge to
 * edge. The image and text builders hand back null when the file cannot be read, and viewDidLoad
 * then puts the unreadable message in their place.
 */
#include "app/activities/steps/StepFilePreviewScreen.h"

#include "app/activities/steps/PdfDocumentViews.h"
#include "app/platform/AppModules.h"
#include "app/platform/BarButtonItem.h"
#include "app/platform/NavigationItem.h"
#include "app/foundation/core/Macros.h"
#include "app/ui/screens/NavigationController.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QMimeDatabase>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kuldar {

StepFilePreviewScreen::Kind StepFilePreviewScreen::kindOfFile(const QUrl& file) {
    // A web address, a folder or a path with no file behind it is turned away before its name is
    // looked at.
    if (!file.isLocalFile() || !QFileInfo(file.toLocalFile()).isFile()) return Kind::None;
    // By the name alone: a program file or an unknown one is not text to be shown, whatever it holds.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(file.toLocalFile(), QMimeDatabase::MatchExtension);
    if (type.inherits(QStringLiteral("application/pdf"))) return Kind::Pdf;
    // Pictures are tested before text because some types are both: SVG descends from plain text
    // through XML, so it shows as a picture when Qt has a reader for it and as its source
    // otherwise.
    if (QImageReader::supportedMimeTypes().contains(type.name().toLatin1())) return Kind::Image;
    if (type.inherits(QStringLiteral("text/plain"))) return Kind::Text;
    return Kind::None;
}

ViewController* StepFilePreviewScreen::previewInNavigation(const QUrl& file, const QString& name) {
    return new NavigationController(new StepFilePreviewScreen(file, name));
}

StepFilePreviewScreen::StepFilePreviewScreen(const QUrl& file, const QString& name, QWidget* parent)
    : ViewController(parent), file_(file), name_(name.isEmpty() ? QFileInfo(file.toLocalFile()).fileName() : name), kind_(kindOfFile(file)) {
    setObjectName(QStringLiteral("StepFilePreviewScreen"));
}

StepFilePreviewScreen::~StepFilePreviewScreen() = default;

void StepFilePreviewScreen::viewDidLoad() {
    ViewController::viewDidLoad();
    navigationItem()->setTitle(name_);
    // The guarded pointer turns null with the screen, so a late tap does nothing.
    QPointer<StepFilePreviewScreen> self(this);
    navigationItem()->setRightItems({BarButtonItem::text(Macros::trovString(QStringLiteral("Done")), [self] {
        if (self) self->dismiss(true);
    }, BarButtonItem::Style::Done, this)});
    switch (kind_) {
    case Kind::Image: contentView_ = makeImageView(); break;
    case Kind::Pdf: contentView_ = makePdfView(); break;
    case Kind::Text: contentView_ = makeTextView(); break;
    case Kind::None: break;
    }
    if (!contentView_) contentView_ = makeUnreadableView();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(contentView_);
}

QWidget* StepFilePreviewScreen::makeImageView() {
    QImageReader reader(file_.toLocalFile());
    // Set before the read, so that a photo's stored orientation is applied to the pixels.
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull()) return nullptr;
    auto* label = new QLabel;
    label->setAlignment(Qt::AlignCenter);
    label->setPixmap(QPixmap::fromImage(image));
    auto* scroll = new QScrollArea(this);
    scroll->setAlignment(Qt::AlignCenter);
    // The scroll area takes ownership of the label and sizes it to the pixmap already set, so a
    // picture larger than the screen scrolls rather than shrinks.
    scroll->setWidget(label);
    return scroll;
}

QWidget* StepFilePreviewScreen::makePdfView() {
    QString missing;
    auto* entry = AppModules::resolveAs<PdfDocumentViewsEntry>(QString::fromLatin1(kPdfDocumentViewsModule), kPdfDocumentViewsEntry, &missing);
    // The message is made here rather than in viewDidLoad, because only this path has a reason to
    // put under it.
    if (!entry) return makeUnreadableView(missing);
    const PdfDocumentViews::Shown shown = entry()->show(file_.toLocalFile(), this);
    pdfPageCount_ = shown.pageCount;
    return shown.view;
}

QWidget* StepFilePreviewScreen::makeTextView() {
    QFile text(file_.toLocalFile());
    if (!text.open(QIODevice::ReadOnly)) return nullptr;
    const QByteArray bytes = text.read(textLimit);
    auto* view = new QPlainTextEdit(this);
    view->setReadOnly(true);
    // After a read of textLimit bytes, atEnd tells a file that fitted exactly from a longer one;
    // only the longer one gets the ellipsis line.
    view->setPlainText(QString::fromUtf8(bytes) + (text.atEnd() ? QString() : QStringLiteral("\n…")));
    return view;
}

QWidget* StepFilePreviewScreen::makeUnreadableView(const QString& reason) {
    const QString text = Macros::trovString(unreadableText);
    auto* label = new QLabel(reason.isEmpty() ? text : text + QLatin1Char('\n') + reason, this);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

}  // namespace kuldar
