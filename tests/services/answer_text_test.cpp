#include "services/answer_text.h"

#include <gtest/gtest.h>

#include <string>

namespace linkfall {
namespace {

TEST(AnswerText, LoggedAnswersAreCutAndCannotStartLinesOfTheirOwn) {
    EXPECT_EQ(LoggedAnswer(R"({"unixtime":"1"})"), R"({"unixtime":"1"})");
    EXPECT_EQ(LoggedAnswer("a\nError: forged\r\t\x7f"), "a\\x0aError: forged\\x0d\\x09\\x7f");
    // The explicit length is needed: built from the literal alone, the string would end at the
    // zero byte.
    EXPECT_EQ(LoggedAnswer(std::string("a\0b", 3)), "a\\x00b");
    const std::string logged = LoggedAnswer(std::string(10'000, 'x'));
    EXPECT_EQ(logged, std::string(512, 'x') + " [cut]");
}

TEST(AnswerText, OnlyHttpsAddressesPass) {
    for (const char* good : {"https://time.example/api", "HTTPS://time.example", "https://a"}) {
        EXPECT_TRUE(IsHttpsAddress(good)) << good;
    }
    for (const char* bad : {"http://time.example", "https://", "ftp://x", "", " https://x",
                            "file:///etc/passwd", "httpsx://a"}) {
        EXPECT_FALSE(IsHttpsAddress(bad)) << bad;
    }
}

}  // namespace
}  // namespace linkfall
