#pragma once

#include "app/platform/ViewController.h"

#include <QUrl>

namespace kuldar {

// A downloaded step file shown inside the application, never handed to the desktop's opener:
// pictures, PDF documents and plain text, under the file's name with "Done". The kind is told by
// the file's name; a file that turns out unreadable shows a line saying so. Main thread only.
class StepFilePreviewScreen : public ViewController {
    Q_OBJECT
public:
    enum class Kind { None, Image, Pdf, Text };
    // Plain text beyond this is cut, with a line saying so.
    static constexpr qint64 textLimit = 4 * 1024 * 1024;
    static inline const QString unreadableText = QStringLiteral("This file could not be shown.");

    // None for anything but an existing local file of a kind shown here.
    static Kind kindOfFile(const QUrl& file);
    static bool canPreview(const QUrl& file) { return kindOfFile(file) != Kind::None; }
    // The screen in a stack of its own, ready to present; titled with the name, else the file's.
    static ViewController* previewInNavigation(const QUrl& file, const QString& name = {});

    explicit StepFilePreviewScreen(const QUrl& file, const QString& name = {}, QWidget* parent = nullptr);
    ~StepFilePreviewScreen() override;

    const QUrl& file() const { return file_; }
    Kind kind() const { return kind_; }
    // The widget that shows the file (a label, a PDF view or a text view).
    QWidget* contentView() const { return contentView_; }
    // The pages of the PDF document shown; 0 for anything else.
    int pdfPageCount() const { return pdfPageCount_; }

protected:
    void viewDidLoad() override;

private:
    QWidget* makeImageView();
    QWidget* makePdfView();
    QWidget* makeTextView();
    QWidget* makeUnreadableView(const QString& reason = {});

    QUrl file_;
    QString name_;
    Kind kind_;
    QWidget* contentView_ = nullptr;
    int pdfPageCount_ = 0;
};

}  // namespace kuldar
