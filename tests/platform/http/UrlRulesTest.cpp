/*
 * Checks the rules that decide which URLs and headers may be sent, without any network. URLs go
 * through a table of allowed and refused examples, and header names and values are tested
 * directly.
 */
#include "platform/http/UrlRules.h"

#include <gtest/gtest.h>

namespace Vorn::Platform::Http {
namespace {

TEST(UrlRulesTest, PlainHttpOnlyToLoopback) {
    struct Case {
        const char* url;
        bool allowed;
    };
    // https may go to any host, plain http only to localhost, [::1] and the whole 127.x.x.x range.
    // Letter case does not matter. Names that merely begin with a loopback address, such as
    // 127.0.0.1.example.com, are ordinary domains and are refused.
    const Case cases[] = {
        {"https://api.example.com/", true},
        {"HTTPS://api.example.com/user/get", true},
        {"http://127.0.0.1:8080/", true},
        {"http://127.10.20.30/", true},
        {"http://localhost:1234/user/", true},
        {"http://LOCALHOST/", true},
        {"http://[::1]:9000/", true},
        {"http://api.example.com/", false},
        {"http://128.0.0.1/", false},
        {"http://[::2]/", false},
        {"http://localhost.example.com/", false},
        {"http://127.0.0.1.example.com/", false},
        {"file:///etc/passwd", false},
        {"ftp://127.0.0.1/", false},
        {"", false},
        {"no scheme at all", false},
    };
    for (const auto& c : cases) EXPECT_EQ(UrlRules::CheckUrl(c.url).Ok(), c.allowed) << c.url;
}

TEST(UrlRulesTest, HeaderTextMustBePrintable) {
    EXPECT_TRUE(UrlRules::IsValidHeaderName("X-VORN-HEADER"));
    EXPECT_FALSE(UrlRules::IsValidHeaderName(""));
    EXPECT_FALSE(UrlRules::IsValidHeaderName("X:Y"));
    EXPECT_FALSE(UrlRules::IsValidHeaderName("X Y"));
    // A tab and an empty text are allowed in a value, though not in a name.
    EXPECT_TRUE(UrlRules::IsValidHeaderValue("abc DEF\t123"));
    EXPECT_TRUE(UrlRules::IsValidHeaderValue(""));
    EXPECT_FALSE(UrlRules::IsValidHeaderValue("abc\r\nX-Other: 1"));
    EXPECT_FALSE(UrlRules::IsValidHeaderValue("abc\n"));
    // The explicit length 3 keeps the zero byte, since a plain literal would end after "a".
    EXPECT_FALSE(UrlRules::IsValidHeaderValue(std::string("a\0b", 3)));
    EXPECT_FALSE(UrlRules::IsValidHeaderValue("caf\xc3\xa9"));
}

}  // namespace
}  // namespace Vorn::Platform::Http
