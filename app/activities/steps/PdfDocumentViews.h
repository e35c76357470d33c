#pragma once

#include <QString>

class QWidget;

namespace kuldar {

// Between the step file preview and the PDF pages, which live in a module of their own
// (kq_pdf_view, loaded through AppModules the first time a document is shown) so that QtPdf is
// not mapped at start. Inline members only: both sides compile this header, neither links the
// other. Change kPdfDocumentViewsEntry's version with any change here.
class PdfDocumentViews {
public:
    struct Shown {
        // Null when the file is not a document of at least one page.
        QWidget* view = nullptr;
        int pageCount = 0;
    };

    virtual ~PdfDocumentViews() = default;
    // The document in `file`, its pages one under the other at the view's width, in a view that
    // is a child of `parent` (the document too, made before the view).
    virtual Shown show(const QString& file, QWidget* parent) = 0;
};

using PdfDocumentViewsEntry = PdfDocumentViews*();
inline constexpr char kPdfDocumentViewsModule[] = "kq_pdf_view";
inline constexpr char kPdfDocumentViewsEntry[] = "kq_pdf_view_v1";

}  // namespace kuldar
