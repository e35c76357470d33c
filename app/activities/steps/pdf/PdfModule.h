#pragma once

#include "app/activities/steps/PdfDocumentViews.h"

namespace kuldar {

// The PDF module's views: QtPdf's document in its multi-page view.
class PdfModule : public PdfDocumentViews {
public:
    Shown show(const QString& file, QWidget* parent) override;
};

}  // namespace kuldar
