#include "app/activities/steps/pdf/PdfModule.h"

#include <QPdfDocument>
#include <QPdfView>

namespace kuldar {

PdfDocumentViews::Shown PdfModule::show(const QString& file, QWidget* parent) {
    // The document is made first, so that it also goes first: closing it still tells the view.
    auto* document = new QPdfDocument(parent);
    if (document->load(file) != QPdfDocument::Error::None || document->pageCount() < 1) {
        delete document;
        return {};
    }
    auto* view = new QPdfView(parent);
    view->setDocument(document);
    view->setPageMode(QPdfView::PageMode::MultiPage);
    view->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    return {view, document->pageCount()};
}

}  // namespace kuldar

extern "C" __attribute__((visibility("default"))) kuldar::PdfDocumentViews* kq_pdf_view_v1() {
    static kuldar::PdfModule views;
    return &views;
}
