#pragma once

#include "app/platform/UrlOpener.h"
#include "app/ui/popups/base/PopupViewControllerAnimation.h"
#include "tests/support/StandInSites.h"

#include <QStringList>

#include <optional>

namespace kuldar::test {

// What happened, in order: "dismiss" for a popup's dismissal, "open <link>" for a link handed to
// the browser, and the markers of the caller blocks that ran.
inline QStringList& effects() {
    static QStringList recorded;
    return recorded;
}

// The last configure call of a recording popup, and how many there were since the last reset.
struct RecordedConfiguration {
    enum class Form { WithAnimation, WithoutAnimation };
    int calls = 0;
    Form form = Form::WithAnimation;
    QString animationName;
    bool loop = false;
    bool startImmediately = false;
    QString title;
    QString detail;
    std::optional<Qt::Alignment> alignment;
    QString urlString;
    QUrl url;
    bool completion = false;
    bool dismiss = false;

    static RecordedConfiguration& last() {
        static RecordedConfiguration recorded;
        return recorded;
    }
    static void reset() { last() = {}; }
};

// A popup of class Base that records its configure calls and its dismissals.
template <typename Base>
class Recording : public Base {
public:
    using Base::Base;
    using Base::dismiss;

    void configureWithAnimationName(const QString& animationName, bool loop, bool startImmediately, const QString& title,
                                    const QString& detail, const ButtonInfoList& buttons, const QString& urlString,
                                    const QUrl& url, ViewController::Completion completion,
                                    ViewController::Completion dismiss) override {
        if (!insideConfigureWith_) {
            RecordedConfiguration& recorded = RecordedConfiguration::last();
            recorded = {recorded.calls + 1, RecordedConfiguration::Form::WithAnimation, animationName, loop,
                        startImmediately, title, detail, std::nullopt, urlString, url, bool(completion), bool(dismiss)};
        }
        Base::configureWithAnimationName(animationName, loop, startImmediately, title, detail, buttons, urlString, url,
                                         std::move(completion), std::move(dismiss));
    }
    void configureWith(const QString& title, const QString& detail, Qt::Alignment alignment,
                       const ButtonInfoList& buttons, const QString& urlString, const QUrl& url) override {
        RecordedConfiguration& recorded = RecordedConfiguration::last();
        recorded = {recorded.calls + 1, RecordedConfiguration::Form::WithoutAnimation, {}, false, false, title, detail,
                    alignment, urlString, url, false, false};
        insideConfigureWith_ = true;
        Base::configureWith(title, detail, alignment, buttons, urlString, url);
        insideConfigureWith_ = false;
    }
    void dismiss() override {
        effects().append(QStringLiteral("dismiss"));
        Base::dismiss();
    }

private:
    bool insideConfigureWith_ = false;
};

// Opens nothing; records each link among the effects.
class EffectUrlOpener : public UrlOpener {
public:
    bool open(const QUrl& url) override {
        effects().append(QStringLiteral("open ") + url.toString());
        return true;
    }
    // The unset sites go to stand-in pages, so that the popups' links still open and show which
    // page each one chose.
    QUrl resolved(const QUrl& url) const override { return standInForUnsetSite(url); }
};

}  // namespace kuldar::test
