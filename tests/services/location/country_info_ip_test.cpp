/*
 * Checks how the body of an IP lookup is read into a country: the result holds either a filled
 * `info` with an empty `error`, or no `info` and an `error` that says why. One test covers bodies
 * that read, the other a table of bodies that must be refused. The reader is called directly on
 * text, so no HTTP client or dispatcher takes part.
 */
#include "services/location/country_info_ip.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace linkfall {
namespace {

TEST(CountryInfoAnswer, ReadsTheFourTextsOfAnAnswerWithACountry) {
    const CountryInfoAnswer read = ReadCountryInfoAnswer(
        R"({"ipAddress":"203.0.113.7","countryCode":"DE","countryName":"Germany",)"
        R"("region":"Hesse","city":"Frankfurt","latitude":50.1})");
    ASSERT_TRUE(read.info) << read.error;
    EXPECT_EQ(*read.info, (CountryInfoIP{"203.0.113.7", "DE", "Germany", "Hesse"}));
    EXPECT_TRUE(read.error.empty());

    // A countryCode is all an answer needs. The three absent texts come back empty, and the code
    // keeps the case it was sent in.
    const CountryInfoAnswer codeOnly = ReadCountryInfoAnswer(R"({"countryCode":"us"})");
    ASSERT_TRUE(codeOnly.info) << codeOnly.error;
    EXPECT_EQ(*codeOnly.info, (CountryInfoIP{"", "us", "", ""}));
}

TEST(CountryInfoAnswer, AnswersWithoutAUsableCountryDoNotRead) {
    // At 300 characters this is over the 256 allowed for one text. The 70,000-character `pad`
    // further down is a field that is not read, so that row is refused for the length of the whole
    // body.
    const std::string longName(300, 'n');
    const std::vector<std::pair<std::string, const char*>> rows = {
        {"", "not a JSON object"},
        {"<html>rate limited</html>", "not a JSON object"},
        {R"(["DE"])", "not a JSON object"},
        {R"({"countryCode":"DE")", "not a JSON object"},
        {R"({"status":"fail","message":"private range"})", "no countryCode"},
        {R"({"countryCode":""})", "no countryCode"},
        {R"({"countryCode":"DEU"})", "not two letters"},
        {R"({"countryCode":"D1"})", "not two letters"},
        {R"({"countryCode":"\u00e9\u00e9"})", "not two letters"},
        {R"({"countryCode":49})", "countryCode is not text"},
        {R"({"countryCode":"DE","ipAddress":null})", "ipAddress is not text"},
        {R"({"countryCode":"DE","region":{"name":"Hesse"}})", "region is not text"},
        {R"({"countryCode":"DE","countryName":")" + longName + "\"}", "longer than 256"},
        {R"({"countryCode":"DE","countryName":"Ger\nmany"})", "control characters"},
        {R"({"countryCode":"DE","countryName":"Ger\u0000many"})", "control characters"},
        {R"({"countryCode":"DE","pad":")" + std::string(70'000, 'x') + "\"}", "too long"},
        {std::string(300, '[') + std::string(300, ']'), "nested"},
    };
    for (const auto& [body, error] : rows) {
        SCOPED_TRACE(body.substr(0, 80));
        const CountryInfoAnswer read = ReadCountryInfoAnswer(body);
        EXPECT_FALSE(read.info);
        EXPECT_NE(read.error.find(error), std::string::npos) << read.error;
    }
}

}  // namespace
}  // namespace linkfall
