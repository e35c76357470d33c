#include "tests/support/RecordingUrlOpener.h"

#include "app/ui/kit/controller/LinkOpener.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace kuldar {
namespace {

// An opener that sends one site elsewhere, as the simulated school's does for the maker's sites.
class SendingOpener : public test::InstalledUrlOpener {
public:
    QUrl resolved(const QUrl& url) const override {
        if (url.host() != QLatin1String("www.kuldar.invalid")) return url;
        return QUrl(QStringLiteral("http://127.0.0.1:4000/site/www.kuldar.invalid") + url.path());
    }
};

// A link is judged by where it really goes: an unset address is refused unless the opener
// sends it to a page of its own.
TEST(LinkOpener, AnUnsetAddressOpensOnlyWhereTheOpenerSendsItElsewhere) {
    SendingOpener opener;
    QStringList notices;
    LinkOpener::installNotice([&](QWidget*, const QString& title, const QString& message) { notices << title + ": " + message; });
    const struct {
        const char* link;
        bool opens;
    } cases[] = {
        {"https://www.kuldar.invalid/terms", true},
        {"https://support.kuldar.invalid/article/connection", false},
        {"https://www.example.org/terms", true},
    };
    for (const auto& c : cases) {
        opener.opened.clear();
        notices.clear();
        EXPECT_EQ(LinkOpener::open(QUrl(c.link), nullptr), c.opens) << c.link;
        EXPECT_EQ(opener.opened.size(), c.opens ? 1 : 0) << c.link;
        EXPECT_EQ(notices, c.opens ? QStringList{} : QStringList{"Link Not Available: This page has no address in this configuration."})
            << c.link;
    }
    LinkOpener::installNotice({});
}

}  // namespace
}  // namespace kuldar
