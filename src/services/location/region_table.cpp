/*
 * Turns a JSON table of regions into a RegionDB and finds the region of a country code in it.
 * BuiltInRegionText supplies the text, ParseRegionDB checks it and copies it into plain maps, and
 * RegionOf scans the result. Parsing takes all or nothing: a table that fails leaves no regions,
 * so RegionOf then answers empty for any code. The lookup lowers the code it is given but not the
 * table's keys, so a table must write its codes in lower case for them to be found.
 */
#include "services/location/region_table.h"

#include <cctype>
#include <optional>

#include "engine/base/json_util.h"

namespace linkfall {
namespace {

// The raw string ends at the first closing parenthesis followed directly by a double quote, so a
// country name ending in a parenthesis would cut the table short unless the literal gets a custom
// delimiter. A code may stand under several regions: "ch" is under both "gdpr" and "europe", and
// "am" under both "europe" and "asia". RegionOf gives such a code the region that comes first in
// the parsed list.
constexpr std::string_view kRegionText = R"({
  "gdpr": {
    "ch": "Switzerland", "ee": "Estonia", "cz": "Czech Republic", "at": "Austria",
    "ie": "Ireland", "gr": "Greece", "nl": "Netherlands", "pt": "Portugal", "lv": "Latvia",
    "lt": "Lithuania", "lu": "Luxembourg", "es": "Spain", "it": "Italy", "ro": "Romania",
    "pl": "Poland", "be": "Belgium", "fr": "France", "bg": "Bulgaria", "dk": "Denmark",
    "hr": "Croatia", "de": "Germany", "hu": "Hungary", "fi": "Finland", "cy": "Cyprus",
    "sk": "Slovakia", "mt": "Malta", "si": "Slovenia", "se": "Sweden", "gb": "United Kingdom"
  },
  "europe": {
    "va": "Vatican City", "ch": "Switzerland", "ad": "Andorra", "ee": "Estonia",
    "is": "Iceland", "am": "Armenia", "al": "Albania", "cz": "Czech Republic", "ge": "Georgia",
    "at": "Austria", "ie": "Ireland", "gi": "Gibraltar", "gr": "Greece", "nl": "Netherlands",
    "pt": "Portugal", "no": "Norway", "lv": "Latvia", "lt": "Lithuania", "lu": "Luxembourg",
    "es": "Spain", "it": "Italy", "ro": "Romania", "pl": "Poland", "be": "Belgium",
    "fr": "France", "bg": "Bulgaria", "dk": "Denmark", "hr": "Croatia", "de": "Germany",
    "hu": "Hungary", "ba": "Bosnia and Herzegovina", "fi": "Finland", "by": "Belarus",
    "fo": "Faroe Islands", "mc": "Monaco", "cy": "Cyprus", "mk": "North Macedonia",
    "sk": "Slovakia", "mt": "Malta", "si": "Slovenia", "sm": "San Marino", "se": "Sweden",
    "gb": "United Kingdom"
  },
  "oceania": {
    "ck": "Cook Islands", "pw": "Palau", "tv": "Tuvalu", "na": "Nauru", "ki": "Kiribati",
    "mh": "Marshall Islands", "nu": "Niue", "to": "Tonga", "nz": "New Zealand",
    "au": "Australia", "vu": "Vanuatu", "sb": "Solomon Islands", "ws": "Samoa", "fj": "Fiji",
    "fm": "Micronesia"
  },
  "africa": {
    "gw": "Guinea-Bissau", "zm": "Zambia", "ci": "Ivory Coast", "eh": "Western Sahara",
    "gq": "Equatorial Guinea", "eg": "Egypt", "cg": "Congo", "cf": "Central African Republic",
    "ao": "Angola", "ga": "Gabon", "et": "Ethiopia", "gn": "Guinea", "gm": "Gambia",
    "zw": "Zimbabwe", "cv": "Cape Verde", "gh": "Ghana", "rw": "Rwanda", "tz": "Tanzania",
    "cm": "Cameroon", "na": "Namibia", "ne": "Niger", "ng": "Nigeria", "tn": "Tunisia",
    "lr": "Liberia", "ls": "Lesotho", "tg": "Togo", "td": "Chad", "er": "Eritrea",
    "ly": "Libya", "bf": "Burkina Faso", "dj": "Djibouti", "sl": "Sierra Leone",
    "bi": "Burundi", "bj": "Benin", "za": "South Africa", "bw": "Botswana", "dz": "Algeria",
    "sz": "Eswatini", "mg": "Madagascar", "ma": "Morocco", "ke": "Kenya", "ml": "Mali",
    "km": "Comoros", "st": "Sao Tome and Principe", "mu": "Mauritius", "mw": "Malawi",
    "so": "Somalia", "sn": "Senegal", "mr": "Mauritania", "sc": "Seychelles", "ug": "Uganda",
    "sd": "Sudan", "mz": "Mozambique"
  },
  "asia": {
    "mn": "Mongolia", "cn": "China", "af": "Afghanistan", "am": "Armenia", "vn": "Vietnam",
    "ge": "Georgia", "in": "India", "az": "Azerbaijan", "id": "Indonesia", "ru": "Russia",
    "la": "Laos", "tw": "Taiwan", "tr": "Turkey", "lk": "Sri Lanka", "tm": "Turkmenistan",
    "tj": "Tajikistan", "pg": "Papua New Guinea", "th": "Thailand", "np": "Nepal",
    "pk": "Pakistan", "ph": "Philippines", "bd": "Bangladesh", "ua": "Ukraine", "bn": "Brunei",
    "jp": "Japan", "bt": "Bhutan", "hk": "Hong Kong", "kg": "Kyrgyzstan", "uz": "Uzbekistan",
    "mm": "Myanmar", "sg": "Singapore", "mo": "Macau", "kh": "Cambodia", "kr": "South Korea",
    "mv": "Maldives", "kz": "Kazakhstan", "my": "Malaysia"
  },
  "north america": {
    "gt": "Guatemala", "ag": "Antigua and Barbuda", "vg": "British Virgin Islands",
    "ai": "Anguilla", "vi": "U.S. Virgin Islands", "ca": "Canada", "gd": "Grenada",
    "aw": "Aruba", "cr": "Costa Rica", "cu": "Cuba", "pr": "Puerto Rico", "ni": "Nicaragua",
    "tt": "Trinidad and Tobago", "gp": "Guadeloupe", "pa": "Panama",
    "do": "Dominican Republic", "dm": "Dominica", "bb": "Barbados", "ht": "Haiti",
    "jm": "Jamaica", "hn": "Honduras", "bs": "Bahamas", "bz": "Belize", "sx": "Sint Maarten",
    "sv": "El Salvador", "us": "United States", "mq": "Martinique", "ms": "Montserrat",
    "ky": "Cayman Islands", "mx": "Mexico"
  },
  "south america": {
    "gd": "Grenada", "py": "Paraguay", "co": "Colombia", "ve": "Venezuela", "cl": "Chile",
    "sr": "Suriname", "bo": "Bolivia", "ec": "Ecuador", "gf": "French Guiana",
    "ar": "Argentina", "gy": "Guyana", "br": "Brazil", "pe": "Peru", "uy": "Uruguay",
    "fk": "Falkland Islands"
  },
  "middle east": {
    "om": "Oman", "lb": "Lebanon", "iq": "Iraq", "ye": "Yemen", "ir": "Iran", "bh": "Bahrain",
    "sy": "Syria", "qa": "Qatar", "jo": "Jordan", "kw": "Kuwait", "il": "Israel",
    "ae": "United Arab Emirates", "sa": "Saudi Arabia"
  }
})";

}  // namespace

// The view points at a string literal, so it stays valid for the whole run and needs no copy.
std::string_view BuiltInRegionText() {
    return kRegionText;
}

// `error` may be null and is written only on failure, so a caller that tests it afterwards must
// pass in an empty string, as UserLocationIP does.
RegionDB ParseRegionDB(std::string_view text, std::string* error) {
    std::string parseError;
    const std::optional<engine::json::Json> parsed = engine::json::Parse(text, &parseError);
    if (!parsed || !parsed->is_object()) {
        if (error) *error = "region table is not a JSON object: " + parseError;
        return {};
    }
    RegionDB regions;
    for (const auto& [name, countries] : parsed->items()) {
        // One bad region also drops the regions read before it, so a caller gets no half-filled
        // table.
        if (!countries.is_object()) {
            if (error) *error = "region '" + name + "' is not an object of countries";
            return {};
        }
        // The reference points into the last element of `regions` and holds only until the next
        // emplace_back, which may move the elements; each pass takes a fresh one.
        std::map<std::string, std::string>& codes =
            regions.emplace_back(name, std::map<std::string, std::string>{}).second;
        for (const auto& [code, country] : countries.items()) {
            // A country whose name is not text keeps its code with an empty name: RegionOf looks
            // at codes only, so the country still finds its region.
            codes[code] = country.is_string() ? country.get<std::string>() : std::string();
        }
    }
    return regions;
}

// Tries the regions one by one and stops at the first whose map holds the code: "US" becomes "us"
// and is passed over until "north america" holds it. A code in no region, such as "zz", falls
// through to the empty string.
std::string RegionOf(const RegionDB& regions, std::string_view countryCode) {
    if (countryCode.empty()) return {};
    std::string code(countryCode);
    // tolower needs a value that fits unsigned char; a negative char would be undefined behaviour,
    // hence the inner cast.
    for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const auto& [name, codes] : regions) {
        if (codes.count(code) != 0) return name;
    }
    return {};
}

}  // namespace linkfall
