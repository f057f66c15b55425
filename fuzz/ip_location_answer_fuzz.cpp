// Fuzzes the reader of the IP-location service's answer and the region lookup behind it. The
// input is the answer's body. A record must carry a two-letter country code and short texts
// without control characters, must read back the same when written as the service writes
// it, and its region must be one of the table's or none.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/json_util.h"
#include "fuzz_support.h"
#include "services/location/country_info_ip.h"
#include "services/location/region_table.h"

namespace {

using linkfall::CountryInfoAnswer;
using linkfall::CountryInfoIP;
using linkfall::fuzz::Check;

void CheckText(const std::string& text) {
    Check(text.size() <= linkfall::kMaxCountryInfoText, "a member's text is short");
    for (const char c : text) {
        Check(static_cast<unsigned char>(c) >= 0x20 && c != 0x7f,
              "a member's text holds no control characters");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    linkfall::fuzz::QuietLog();
    static const linkfall::RegionDB regions =
        linkfall::ParseRegionDB(linkfall::BuiltInRegionText(), nullptr);
    Check(!regions.empty(), "the built-in region table reads");

    const CountryInfoAnswer answer =
        linkfall::ReadCountryInfoAnswer(linkfall::fuzz::AsText(data, size));
    if (!answer.info) {
        Check(!answer.error.empty(), "an answer that gives no country says why");
        return 0;
    }
    const CountryInfoIP& info = *answer.info;
    Check(answer.error.empty(), "a country comes without an error");
    Check(info.countryCode.size() == 2, "the country code is two letters");
    for (const std::string* text :
         {&info.ipAddress, &info.countryCode, &info.countryName, &info.region}) {
        CheckText(*text);
    }

    engine::json::Json written = engine::json::Json::object();
    written["ipAddress"] = info.ipAddress;
    written["countryCode"] = info.countryCode;
    written["countryName"] = info.countryName;
    written["region"] = info.region;
    const CountryInfoAnswer again = linkfall::ReadCountryInfoAnswer(written.dump());
    Check(again.info.has_value() && *again.info == info, "a record written back reads the same");

    const std::string region = linkfall::RegionOf(regions, info.countryCode);
    bool known = region.empty();
    for (const auto& [name, codes] : regions) known = known || name == region;
    Check(known, "the region is one of the table's or none");
    return 0;
}
