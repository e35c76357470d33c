/*
 * Gives tests of the filter bar a ready environment and an owner that logs what the bar tells it.
 * SetUp loads the English resources and registers the layouts before makeBar can build a bar from
 * them. A test then acts on the bar and compares the owner's list of words, which keeps the order
 * of the calls.
 */
#pragma once

#include "app/browse/filters/FilterReusableView.h"
#include "app/browse/filters/Filterable.h"
#include "app/platform/Animator.h"
#include "app/ui/kit/base/ResourceBundleLoader.h"
#include "app/ui/kit/views/Nib.h"
#include "tests/app/ui/kit/views/ViewsFixture.h"

#include <QStringList>

#include <memory>

namespace kuldar::test {

// The bar's owner: writes down every press it hears.
class RecordingFilterable : public Filterable {
public:
    void filterTappedDelegate(Button*) override { heard.append("filter"); }
    void sortTappedDelegate(Button*) override { heard.append("sort"); }
    void searchTappedWithState(quint64 state) override { heard.append(QStringLiteral("state %1").arg(state)); }
    // The quotes make an empty query visible in the log, as search ''.
    void searchCommittedWithQuery(const QString& query) override { heard.append(QStringLiteral("search '%1'").arg(query)); }
    void refreshTappedDelegate(Button*) override { heard.append("refresh"); }
    void qrTappedDelegate(Button*) override { heard.append("qr"); }
    bool offersActivityCodeTapped() const override { return offersActivityCode; }
    void activityCodeTappedDelegate() override { heard.append("activity code"); }

    // Off at first; a test sets it before the bar asks its owner whether to offer the activity
    // code.
    bool offersActivityCode = false;
    QStringList heard;
};

// Views on virtual time with the shipped bundle (strings, colours, fonts, images), the bar's
// layouts registered and animations finished at once unless a test holds them.
class FilterBarFixture : public ViewsFixture {
protected:
    void SetUp() override {
        ViewsFixture::SetUp();
        ResourceBundleLoader::loadNative({QStringLiteral("en")});
        FilterReusableView::registerNib();
        Animator::setMode(Animator::Mode::Immediate);
        // Drops requests left from earlier, so a test that reads them sees its own.
        Animator::clearRequests();
    }
    void TearDown() override {
        // The mode is shared by the whole process, so it is put back for tests outside this
        // fixture.
        Animator::setMode(Animator::Mode::Real);
        ViewsFixture::TearDown();
    }

    static std::unique_ptr<FilterReusableView> makeBar() {
        // The first object of the layout is the bar, and the caller owns it. value(0) gives null
        // for an empty list, and the cast gives null for another type, so a failure comes back as
        // an empty pointer.
        QList<QObject*> objects = Nib::nibWithNibName(FilterReusableView::nibName)->instantiateWithOwner(nullptr);
        return std::unique_ptr<FilterReusableView>(qobject_cast<FilterReusableView*>(objects.value(0)));
    }
};

}  // namespace kuldar::test
