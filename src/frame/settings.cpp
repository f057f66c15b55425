/*
 * Builds the game's settings in layers: built-in values, then settings.json, then environment
 * variables, each overriding the one before. Check then tests the combined result, so a value
 * meets the same rules whichever layer it came from. LoadSettings gives nullopt at the first
 * failure, with a message naming the file or the variable to correct. The small text tests at the
 * top serve Check, and the hex helpers also turn the stored salts into bytes for their users.
 */
#include "frame/settings.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <set>
#include <string>
#include <system_error>
#include <tuple>
#include <type_traits>

#include "engine/base/file_read.h"
#include "engine/base/json_record.h"
#include "engine/base/json_util.h"
#include "engine/base/log.h"

namespace linkfall {
namespace {

// True for empty text as well, so callers that need digits test the length themselves.
bool IsHex(std::string_view text) {
    for (const char c : text) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

// Takes both cases: 'b' and 'B' give 11. Other characters give 0, so text should pass IsHex first.
std::uint8_t HexDigit(char c) {
    if (c >= '0' && c <= '9') return static_cast<std::uint8_t>(c - '0');
    if (c >= 'a' && c <= 'f') return static_cast<std::uint8_t>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F') return static_cast<std::uint8_t>(c - 'A' + 10);
    return 0;
}

// Two digits make a byte, high half first: "1f" gives 1 << 4 | 15 = 31. A last digit without a
// partner is dropped, which is why Check asks for an even count.
std::vector<std::uint8_t> HexBytes(std::string_view hex) {
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(static_cast<std::uint8_t>(HexDigit(hex[i]) << 4 | HexDigit(hex[i + 1])));
    }
    return bytes;
}

void LowerCase(std::string& text) {
    // The cast to unsigned char matters: tolower is undefined for the negative values a plain char
    // may hold.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// Printable ASCII without spaces: these values go into requests and URLs as they are, where
// other bytes would have to be percent-encoded (and need not even be UTF-8 when they come
// from the environment).
bool IsPrintableWord(std::string_view text) {
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u >= 0x7f) return false;
    }
    return !text.empty();
}

// "none", a key name, or a key name, '=' and a variant index of at most nine digits.
bool IsABTestForce(std::string_view text) {
    // Without '=' `cut` is npos and `key` becomes the whole text, which is how "none" and a bare
    // key name pass.
    const std::size_t cut = text.find('=');
    const std::string_view key = text.substr(0, cut);
    if (key.empty() || !IsPrintableWord(key)) return false;
    if (cut == std::string_view::npos) return true;
    const std::string_view digits = text.substr(cut + 1);
    // Nine digits at most, so the largest index, 999999999, still fits a 32-bit int.
    return !digits.empty() && digits.size() <= 9 &&
           std::all_of(digits.begin(), digits.end(),
                       [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

// Checks the characters, not the structure: letters, digits, dots and hyphens, with no dot or
// hyphen in front. A port or a path fails on its ':' or '/'.
bool IsHostName(std::string_view host) {
    if (host.empty() || host.front() == '.' || host.front() == '-') return false;
    for (const char c : host) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-') return false;
    }
    return true;
}

bool IsHttpsUrl(std::string_view url) {
    constexpr std::string_view kScheme = "https://";
    // Something must follow the scheme; this also makes `rest.front()` below valid.
    if (url.size() <= kScheme.size()) return false;
    std::string scheme(url.substr(0, kScheme.size()));
    LowerCase(scheme);
    const std::string_view rest = url.substr(kScheme.size());
    return scheme == kScheme && rest.front() != '/' && IsPrintableWord(rest);
}

// Splits at the first '@'. A second one lands in the host part, where IsHostName refuses it.
bool IsEmail(std::string_view address) {
    const auto at = address.find('@');
    if (at == std::string_view::npos || at == 0) return false;
    for (const char c : address.substr(0, at)) {
        if (!std::isalnum(static_cast<unsigned char>(c)) &&
            std::string_view("._%+-").find(c) == std::string_view::npos) {
            return false;
        }
    }
    return IsHostName(address.substr(at + 1));
}

// The file can only hold UTF-8 (the JSON reader refuses anything else); the environment is
// held to the same rule, so a text setting means the same bytes from either source.
bool IsUtf8(const std::string& text) {
    // The JSON writer throws type_error on bytes that are not UTF-8, so writing the text out
    // serves as the test and the output is dropped.
    try {
        (void)engine::json::Json(text).dump();
        return true;
    } catch (const engine::json::Json::type_error&) {
        return false;
    }
}

// One refused field. `field` is a view, so it must point to text that outlives the check, as the
// literals used in Check do.
struct Problem {
    std::string_view field;
    std::string message;
};

// The first field whose value cannot be used, if any.
std::optional<Problem> Check(const Settings& s) {
    const auto intRange = [](int value, int low, int high) {
        return value >= low && value <= high;
    };
    if (s.securePassPhraseKey.empty()) return Problem{"securePassPhraseKey", "must not be empty"};
    if (s.securePassPhraseValue.empty()) {
        return Problem{"securePassPhraseValue", "must not be empty"};
    }
    // 16 digits are the 8 bytes that SecureSaltBytes returns.
    if (s.secureSalt.size() != 16 || !IsHex(s.secureSalt)) {
        return Problem{"secureSalt", "must be exactly 16 hex digits"};
    }
    if (s.cheatPasswordSalt.empty() || s.cheatPasswordSalt.size() % 2 != 0 ||
        !IsHex(s.cheatPasswordSalt)) {
        return Problem{"cheatPasswordSalt", "must be hex digits, two per byte"};
    }
    // 40 digits stand for a 20-byte digest. The case is free here, since LoadSettings lowers it
    // after the check.
    if (s.cheatPasswordHash.size() != 40 || !IsHex(s.cheatPasswordHash)) {
        return Problem{"cheatPasswordHash", "must be exactly 40 hex digits"};
    }
    if (!intRange(s.cheatPasswordIterations, 1, 10'000'000)) {
        return Problem{"cheatPasswordIterations", "must be from 1 to 10000000"};
    }
    // A count of 0 would unlock developer mode without a single press.
    if (s.cheatToggleClickCount < 1) return Problem{"cheatToggleClickCount", "must be at least 1"};
    if (s.cheatRestartClickCount < 1) {
        return Problem{"cheatRestartClickCount", "must be at least 1"};
    }
    if (s.cheatTapShortCount < 1) return Problem{"cheatTapShortCount", "must be at least 1"};
    // The short count is already known to be at least 1, so this holds the long count to that too.
    // Equal counts are allowed.
    if (s.cheatTapLongCount < s.cheatTapShortCount) {
        return Problem{"cheatTapLongCount", "must be at least cheatTapShortCount"};
    }
    if (!s.abTestForce.empty() && !IsABTestForce(s.abTestForce)) {
        return Problem{"abTestForce", "must be empty, none, a test's key or KEY=VARIANT"};
    }
    const std::pair<std::string_view, const std::string*> urls[] = {
        {"worldTimeUrl", &s.worldTimeUrl},
        {"ipLocationUrl", &s.ipLocationUrl},
        {"privacyPolicyUrl", &s.privacyPolicyUrl},
        {"storePageUrl", &s.storePageUrl}};
    for (const auto& [field, url] : urls) {
        // The name of the entry that failed goes into the message, so each name in the table must
        // match its field; LoadSettings also uses it to tell whether the environment set the
        // value.
        if (!IsHttpsUrl(*url)) return Problem{field, "must be an https:// address"};
    }
    const std::pair<std::string_view, const std::string*> paths[] = {
        {"worldTimePath", &s.worldTimePath}, {"ipLocationPath", &s.ipLocationPath}};
    for (const auto& [field, path] : paths) {
        // The empty test comes first because front() needs at least one character.
        if (path->empty() || path->front() != '/' || !IsPrintableWord(*path)) {
            return Problem{field, "must start with '/' and hold no spaces or non-ASCII bytes"};
        }
    }
    if (!IsEmail(s.supportEmail)) return Problem{"supportEmail", "must be an e-mail address"};
    if (!IsHostName(s.sheetExportHost)) {
        return Problem{"sheetExportHost", "must be a host name (letters, digits, '.', '-')"};
    }
    if (!intRange(s.sheetExportPort, 1, 65535)) {
        return Problem{"sheetExportPort", "must be from 1 to 65535"};
    }
    if (!IsPrintableWord(s.sheetExportToken)) {
        return Problem{"sheetExportToken", "must not be empty or hold spaces or non-ASCII bytes"};
    }
    // IsHostName alone would accept a single word such as "linkfall"; the search for a dot makes
    // it a name of several parts.
    if (!IsHostName(s.appIdentifier) || s.appIdentifier.find('.') == std::string::npos) {
        return Problem{"appIdentifier", "must be a reverse-domain name (app.linkfall.game)"};
    }
    if (s.supportCipherPassPhrase.empty()) {
        return Problem{"supportCipherPassPhrase", "must not be empty"};
    }
    // An empty key is allowed: the ad network then never starts, as on a build without ads.
    if (!s.adSdkKey.empty() && !IsPrintableWord(s.adSdkKey)) {
        return Problem{"adSdkKey", "must hold no spaces or non-ASCII bytes"};
    }
    // The upper limit is 2 to the power of 30, which an int still holds.
    if (!intRange(s.analyticsFileMaxBytes, 1024, 1'073'741'824)) {
        return Problem{"analyticsFileMaxBytes", "must be from 1024 to 1073741824"};
    }
    if (!intRange(s.consentApplies, 0, 1)) return Problem{"consentApplies", "must be 0 or 1"};
    const std::tuple<std::string_view, double, double, double> ranges[] = {
        {"adNetworkFillRate", s.adNetworkFillRate, 0.0, 1.0},
        {"adNetworkLoadSeconds", s.adNetworkLoadSeconds, 0.0, 60.0},
        {"adNetworkLoadFailRate", s.adNetworkLoadFailRate, 0.0, 1.0},
        {"adNetworkDisplayFailRate", s.adNetworkDisplayFailRate, 0.0, 1.0},
        {"adInterstitialCloseSeconds", s.adInterstitialCloseSeconds, 0.0, 60.0},
        {"adRewardedSeconds", s.adRewardedSeconds, 0.0, 60.0},
        {"adRevenueBanner", s.adRevenueBanner, 0.0, 1.0},
        {"adRevenueInterstitial", s.adRevenueInterstitial, 0.0, 1.0},
        {"adRevenueRewarded", s.adRevenueRewarded, 0.0, 1.0},
        {"analyticsSdkStartSeconds", s.analyticsSdkStartSeconds, 0.0, 60.0}};
    // Both ends count as inside: a rate of 0 or 1 passes, 1.01 does not.
    for (const auto& [field, value, low, high] : ranges) {
        // Written so that NaN fails too.
        if (!(value >= low && value <= high)) {
            return Problem{field, "must be from " + engine::json::Json(low).dump() + " to " +
                                      engine::json::Json(high).dump()};
        }
    }
    return std::nullopt;
}

// Applies one field's environment variable. Text fields take the value as it is; other fields
// read it as JSON, so numbers follow the same rules as in the file.
template <class Def>
bool ApplyEnv(const Def& def, const EnvLookup& env, Settings& settings,
              std::set<std::string_view>& fromEnv, std::string* error) {
    const std::string name = SettingsEnvName(def.name);
    const char* value = env(name.c_str());
    // Only a null pointer means unset. A variable set to nothing still replaces a text field with
    // empty text, which Check may then refuse.
    if (!value) return true;
    engine::json::Json json;
    if constexpr (std::is_same_v<typename Def::Value, std::string>) {
        json = std::string(value);
        if (!IsUtf8(json.get_ref<const std::string&>())) {
            if (error) *error = "environment variable " + name + ": not UTF-8 text";
            return false;
        }
    } else {
        // Text that is not valid JSON is passed on as a JSON string, so the record reader reports
        // the wrong type under the field's name instead of a bare parse error.
        json = engine::json::Parse(value, nullptr).value_or(engine::json::Json(value));
    }
    // An object with just this field lets the record reader convert the one variable and leave the
    // settings read so far in place.
    engine::json::Json object = engine::json::Json::object();
    object[std::string(def.name)] = std::move(json);
    engine::json::ReadReport report;
    engine::json::FromJson(object, settings, &report);
    if (!report.Ok()) {
        // The report starts with the field name; the variable is what the user set.
        std::string message = report.problems.front();
        // Cuts the field name and the two characters after it, so the message names the variable
        // alone.
        message.erase(0, def.name.size() + 2);
        if (error) *error = "environment variable " + name + ": " + message;
        return false;
    }
    // The set keeps a view, so the name must refer to text that outlives the temporary tuple from
    // JsonFields. LoadSettings asks this set where a value came from.
    fromEnv.insert(def.name);
    return true;
}

}  // namespace

std::array<std::uint8_t, 8> Settings::SecureSaltBytes() const {
    std::array<std::uint8_t, 8> bytes{};
    const std::vector<std::uint8_t> parsed = HexBytes(secureSalt);
    // Bounded by both sizes: a checked salt fills all 8 bytes, and a shorter one leaves zeros at
    // the end.
    for (std::size_t i = 0; i < bytes.size() && i < parsed.size(); ++i) bytes[i] = parsed[i];
    return bytes;
}

// One byte for two digits, so the length follows the setting and is not fixed as in
// SecureSaltBytes.
std::vector<std::uint8_t> Settings::CheatPasswordSaltBytes() const {
    return HexBytes(cheatPasswordSalt);
}

std::string SettingsEnvName(std::string_view fieldName) {
    std::string name = "LINKFALL_";
    for (std::size_t i = 0; i < fieldName.size(); ++i) {
        const auto c = static_cast<unsigned char>(fieldName[i]);
        // An underscore goes before a capital that follows a character other than a capital:
        // "adSdkKey" becomes LINKFALL_AD_SDK_KEY. A run of capitals gets one underscore, at its
        // start, and i > 0 avoids a second one after the prefix.
        if (std::isupper(c) && i > 0 &&
            !std::isupper(static_cast<unsigned char>(fieldName[i - 1]))) {
            name += '_';
        }
        name += static_cast<char>(std::toupper(c));
    }
    return name;
}

std::optional<Settings> LoadSettings(const std::filesystem::path& contentDir, std::string* error,
                                     const EnvLookup& env) {
    // A caller can pass its own lookup, for example to keep the real environment out; an empty one
    // falls back to getenv.
    const EnvLookup lookup =
        env ? env : EnvLookup([](const char* name) { return std::getenv(name); });
    const std::filesystem::path file = contentDir / "settings.json";
    Settings settings;
    const bool present = engine::ContentFileExists(file);
    // The game's secrets and endpoints come from this file: starting without it would quietly
    // run on the built-in development values.
    if (!present) {
        if (error) *error = file.string() + ": missing (the game's settings are read from it)";
        return std::nullopt;
    }
    const std::optional<engine::json::Json> members =
        engine::json::detail::LoadJsonFile(file, error);
    // Fields are read over the built-in values already in `settings`. This has to come before the
    // environment step, or the file would overwrite the variables.
    if (!members || !engine::json::RecordFromFileJson(*members, file, settings, error))
        return std::nullopt;

    std::set<std::string_view> fromEnv;
    const bool envOk = std::apply(
        [&](const auto&... defs) {
            // The fold over && stops at the first variable that fails, so `error` keeps that one's
            // message.
            return (ApplyEnv(defs, lookup, settings, fromEnv, error) && ...);
        },
        Settings::JsonFields());
    if (!envOk) return std::nullopt;

    // Runs only after both sources are in, so rules that compare two fields, such as the two tap
    // counts, see the final values.
    if (const std::optional<Problem> problem = Check(settings)) {
        if (error) {
            // The message blames the variable when it supplied the value, since editing the file
            // would then change nothing.
            const std::string source =
                fromEnv.count(problem->field)
                    ? "environment variable " + SettingsEnvName(problem->field)
                    : file.string();
            *error = source + ": " + std::string(problem->field) + ": " + problem->message;
        }
        return std::nullopt;
    }
    // A field the file leaves out keeps its built-in value, said once so an old or cut-down
    // file is noticed; a field the environment sets is not missing.
    std::apply(
        [&](const auto&... defs) {
            (([&] {
                 const std::string name(defs.name);
                 // The is_object test guards `contains`, and the environment set is asked last,
                 // once the file is known to lack the field.
                 if (members && members->is_object() && !members->contains(name) &&
                     !fromEnv.count(defs.name)) {
                     engine::Log::Warning(file.string() + ": no field " + name +
                                          "; using the built-in value");
                 }
             }()),
             ...);
        },
        Settings::JsonFields());
    // The panel compares lower-case hex digests.
    LowerCase(settings.cheatPasswordHash);
    // Lowering the salt leaves CheatPasswordSaltBytes unchanged, since HexDigit reads both cases
    // alike.
    LowerCase(settings.cheatPasswordSalt);
    return settings;
}

}  // namespace linkfall
