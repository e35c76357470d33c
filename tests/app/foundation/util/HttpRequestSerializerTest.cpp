#include "app/foundation/util/HttpRequestSerializer.h"

#include <QUrlQuery>

#include <gtest/gtest.h>

namespace kuldar {
namespace {

// A GET's parameters join the query the address already has (a next page's link): each goes
// once, a parameter the link carries taking the value given.
TEST(HttpRequestSerializer, AParameterTheAddressCarriesGoesOnceWithTheValueGiven) {
    const struct {
        const char* address;
        QVariantMap parameters;
        QString query;
    } rows[] = {
        {"https://service.test/remixes/", {{"class_code", "QUEV42"}}, "class_code=QUEV42"},
        {"https://service.test/remixes/?page=2", {{"class_code", "QUEV42"}}, "page=2&class_code=QUEV42"},
        {"https://service.test/remixes/?page=2&class_code=QUEV42", {{"class_code", "QUEV42"}}, "page=2&class_code=QUEV42"},
        {"https://service.test/remixes/?order_by=a&order_by=b&page=3", {{"order_by", "c"}}, "page=3&order_by=c"},
    };
    const HttpRequestSerializer serializer;
    for (const auto& row : rows)
        EXPECT_EQ(serializer.requestWithMethod("GET", QUrl(row.address), row.parameters).url.query(), row.query) << row.address;
}

}  // namespace
}  // namespace kuldar
