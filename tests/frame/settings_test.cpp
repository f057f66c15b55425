/*
 * Checks how LoadSettings builds a Settings record from settings.json and environment variables,
 * or refuses with an error that names the source. The file must exist; a field it lacks takes the
 * built-in value with a warning, and a variable wins over both. Tests write the file into a
 * temporary directory, fill m_env and call Load, which looks variables up in that map instead of
 * the real environment. Warnings arrive through a log listener, and error texts land in m_error.
 */
#include "frame/settings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/base/json_util.h"
#include "engine/base/log.h"

namespace {

using linkfall::LoadSettings;
using linkfall::Settings;

// Every field changed to another valid value.
Settings Changed() {
    // The override test sets these one at a time, so a value equal to the default would prove
    // nothing, and an invalid one would make the load fail.
    Settings s;
    s.securePassPhraseKey = std::string(32, 'k');
    s.securePassPhraseValue = std::string(32, 'v');
    s.secureSalt = "00112233445566ff";
    // Two hex digits make one byte, so the length must stay even.
    s.cheatPasswordSalt = "abcd";
    // Already lower-case, because loading lowers the hash and the result is compared with this
    // text.
    s.cheatPasswordHash = std::string(40, 'e');
    s.cheatPasswordIterations = 5;
    s.cheatToggleClickCount = 9;
    s.cheatRestartClickCount = 4;
    s.abTestForce = "ab_level_data_20221219=2";
    s.worldTimeUrl = "https://time.example.org";
    s.worldTimePath = "/now";
    s.ipLocationUrl = "https://where.example.org:8443";
    s.ipLocationPath = "/ip?format=json";
    s.privacyPolicyUrl = "https://example.org/privacy#top";
    s.supportEmail = "help.desk+game@example.org";
    // A bare host name; unlike the addresses above, a scheme in front would be refused.
    s.sheetExportHost = "export.example.org";
    s.sheetExportPort = 8443;
    s.sheetExportToken = "t0k3n-XYZ";
    return s;
}

// Gives each test its own directory and its own list of warnings. The log is process-wide, so
// TearDown undoes what SetUp changed there.
class SettingsLoad : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "settings_XXXXXX");
        // mkdtemp fills in the X's in place, so it needs the string's own buffer, and the final
        // path is read from that string afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
        // Every test starts from a whole file, as the game ships it.
        WriteFile(engine::json::Dump(engine::json::ToJson(Settings{})));
        m_listener = engine::Log::AddListener([this](engine::LogType type, std::string_view text) {
            // Keeps warnings only; the view is copied because it need not last beyond the call.
            if (type == engine::LogType::Warning) m_warnings.emplace_back(text);
        });
        // Keeps expected warnings out of the test output; the listener still receives them.
        engine::Log::SetStderrEnabled(false);
    }
    void TearDown() override {
        engine::Log::SetStderrEnabled(true);
        // The listener holds a pointer to this fixture and must be gone before the fixture is.
        engine::Log::RemoveListener(m_listener);
        std::filesystem::remove_all(m_dir);
    }

    void WriteFile(const std::string& text) {
        // Replaces any earlier content; the temporary stream closes at the end of the statement,
        // so the text is on disk before the next Load.
        std::ofstream(m_dir / "settings.json", std::ios::binary) << text;
    }
    std::optional<Settings> Load() {
        // Drops the message of an earlier Load in the same test. Warnings are not cleared and add
        // up over several loads.
        m_error.clear();
        // Null means the variable is not set, while an empty text counts as set. The pointer leads
        // into m_env, so the map must not change during the load.
        return LoadSettings(m_dir, &m_error, [this](const char* name) -> const char* {
            const auto it = m_env.find(name);
            return it == m_env.end() ? nullptr : it->second.c_str();
        });
    }
    std::string FilePath() const { return (m_dir / "settings.json").string(); }

    std::filesystem::path m_dir;
    std::map<std::string, std::string> m_env;
    std::string m_error;
    std::vector<std::string> m_warnings;
    int m_listener = 0;
};

TEST_F(SettingsLoad, AbsentFileIsRefusedNamingIt) {
    // The built-in values are for development: a game without its file must not start on them.
    std::filesystem::remove(m_dir / "settings.json");
    EXPECT_FALSE(Load());
    // rfind from position 0 tests for a prefix, which leaves the rest of the message free.
    EXPECT_EQ(m_error.rfind(FilePath() + ": missing", 0), 0u) << m_error;
}

TEST_F(SettingsLoad, TheDefaultsAreValidAndAWholeFileWarnsOfNothing) {
    // Reads the complete file that SetUp wrote from a default Settings.
    const std::optional<Settings> settings = Load();
    ASSERT_TRUE(settings) << m_error;
    EXPECT_EQ(*settings, Settings{});
    EXPECT_EQ(m_error, "");
    EXPECT_TRUE(m_warnings.empty()) << m_warnings.front();
    EXPECT_EQ(settings->SecureSaltBytes(),
              (std::array<std::uint8_t, 8>{0x0d, 0x8d, 0xd8, 0x4a, 0xe2, 0xd7, 0x17, 0xaa}));
    EXPECT_EQ(settings->CheatPasswordSaltBytes().size(), 16u);
    EXPECT_EQ(settings->cheatPasswordHash.size(), 40u);
}

TEST_F(SettingsLoad, ShippedFileHoldsEveryDefault) {
    // The source directory comes from the build as a macro, so this reads the real content file,
    // not the fixture's copy.
    const std::filesystem::path content = std::filesystem::path(LINKFALL_SOURCE_DIR) / "content";
    std::ifstream in(content / "settings.json");
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    const auto json = engine::json::Parse(text.str(), &error);
    ASSERT_TRUE(json) << error;
    // Compared as JSON because loading would fill a gap with the built-in value: a field missing
    // from the file, or one too many, shows only here.
    EXPECT_EQ(*json, engine::json::ToJson(Settings{}));

    // Ignores the environment, so a variable set on the machine running the test cannot change the
    // result.
    const auto settings = LoadSettings(content, &error, [](const char*) { return nullptr; });
    ASSERT_TRUE(settings) << error;
    EXPECT_EQ(*settings, Settings{});
}

TEST_F(SettingsLoad, FileSetsOnlyTheFieldsItNames) {
    // Two fields use upper-case hex to show the difference: the salt keeps its text as written,
    // while the hash is lowered. The unknown field does not stop the load.
    WriteFile(R"({"worldTimePath":"/x","sheetExportPort":8443,"secureSalt":"00112233445566FF",
                  "cheatPasswordHash":"ABCDEF0123456789ABCDEF0123456789ABCDEF01","unknown":1})");
    const auto settings = Load();
    ASSERT_TRUE(settings) << m_error;
    Settings expected;
    expected.worldTimePath = "/x";
    expected.sheetExportPort = 8443;
    expected.secureSalt = "00112233445566FF";
    expected.cheatPasswordHash = "abcdef0123456789abcdef0123456789abcdef01";  // compared lower-case
    EXPECT_EQ(*settings, expected);
    EXPECT_EQ(settings->SecureSaltBytes(),
              (std::array<std::uint8_t, 8>{0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0xff}));

    // Every field left out is named once; the ones the file gives are not.
    const engine::json::Json given =
        engine::json::Parse(
            R"({"worldTimePath":1,"sheetExportPort":1,"secureSalt":1,"cheatPasswordHash":1})",
            nullptr)
            .value();
    std::vector<std::string> expectedWarnings;
    const engine::json::Json all = engine::json::ToJson(Settings{});
    // Walks the fields in the order the record writes them, so the comparison below checks the
    // order of the warnings as well as their text.
    for (const auto& [field, value] : all.items()) {
        if (!given.contains(field))
            expectedWarnings.push_back(FilePath() + ": no field " + field +
                                       "; using the built-in value");
    }
    EXPECT_EQ(m_warnings, expectedWarnings);
}

TEST_F(SettingsLoad, AFieldTheEnvironmentSetsIsNotReportedMissing) {
    WriteFile(R"({"supportEmail":"help@example.org"})");
    // One field comes from the file and one from the environment, so neither may be reported.
    m_env = {{"LINKFALL_SHEET_EXPORT_PORT", "8443"}};
    ASSERT_TRUE(Load()) << m_error;
    for (const std::string& warning : m_warnings) {
        EXPECT_EQ(warning.find("sheetExportPort"), std::string::npos) << warning;
        EXPECT_EQ(warning.find("supportEmail"), std::string::npos) << warning;
    }
    // JsonFields gives a tuple with one entry per field, so the expected count follows when a
    // field is added; 2 stands for the fields supplied above.
    EXPECT_EQ(m_warnings.size(), std::tuple_size_v<decltype(Settings::JsonFields())> - 2);
}

TEST_F(SettingsLoad, EnvironmentOverridesEveryFieldAndWinsOverTheFile) {
    // A capital letter starts a new word, and the prefix goes in front.
    EXPECT_EQ(linkfall::SettingsEnvName("securePassPhraseKey"), "LINKFALL_SECURE_PASS_PHRASE_KEY");
    EXPECT_EQ(linkfall::SettingsEnvName("ipLocationUrl"), "LINKFALL_IP_LOCATION_URL");
    EXPECT_EQ(linkfall::SettingsEnvName("sheetExportPort"), "LINKFALL_SHEET_EXPORT_PORT");

    // Two fields also come from the file, so their overrides must beat a file value and not just a
    // built-in one.
    WriteFile(R"({"sheetExportPort":1000,"worldTimePath":"/from-file"})");
    const engine::json::Json changed = engine::json::ToJson(Changed());
    for (const auto& [field, value] : changed.items()) {
        const std::string variable = linkfall::SettingsEnvName(field);
        // Texts go in as they are, because dump() would wrap them in quotes; numbers become their
        // digits. Assigning the map also removes the previous variable.
        m_env = {{variable, value.is_string() ? value.get<std::string>() : value.dump()}};
        const auto settings = Load();
        ASSERT_TRUE(settings) << variable << ": " << m_error;
        const engine::json::Json loaded = engine::json::ToJson(*settings);
        EXPECT_EQ(loaded[field], value) << variable;
        for (const auto& [other, otherValue] : loaded.items()) {
            // Skips the overridden field and the two the file sets, which rightly differ from the
            // built-in values; any other change means that a variable reached a wrong field.
            if (other == field || other == "sheetExportPort" || other == "worldTimePath") continue;
            EXPECT_EQ(otherValue, engine::json::ToJson(Settings{})[other]) << variable;
        }
        // With another field overridden, the file's value must stand.
        if (field != "worldTimePath") {
            EXPECT_EQ(settings->worldTimePath, "/from-file");
        }
        if (field != "sheetExportPort") {
            EXPECT_EQ(settings->sheetExportPort, 1000);
        }
    }
}

TEST_F(SettingsLoad, BadEnvironmentValueNamesTheVariable) {
    // A value that cannot be read as its type gives a message with the variable alone, while one
    // that reads but breaks a rule adds the field: "0" is a valid integer, then fails
    // "cheatRestartClickCount: must be at least 1". "80x" shows that trailing characters are not
    // ignored, and 99999999999 that a number too large for an int is refused, not cut down.
    const std::pair<std::map<std::string, std::string>, std::string> rows[] = {
        {{{"LINKFALL_SHEET_EXPORT_PORT", "abc"}},
         "environment variable LINKFALL_SHEET_EXPORT_PORT: expected an integer"},
        {{{"LINKFALL_SHEET_EXPORT_PORT", "80x"}},
         "environment variable LINKFALL_SHEET_EXPORT_PORT: expected an integer"},
        {{{"LINKFALL_SHEET_EXPORT_PORT", ""}},
         "environment variable LINKFALL_SHEET_EXPORT_PORT: expected an integer"},
        {{{"LINKFALL_CHEAT_PASSWORD_ITERATIONS", "3.5"}},
         "environment variable LINKFALL_CHEAT_PASSWORD_ITERATIONS: expected an integer"},
        {{{"LINKFALL_CHEAT_TOGGLE_CLICK_COUNT", "99999999999"}},
         "environment variable LINKFALL_CHEAT_TOGGLE_CLICK_COUNT: expected an integer from "
         "-2147483648 to 2147483647"},
        {{{"LINKFALL_CHEAT_RESTART_CLICK_COUNT", "0"}},
         "environment variable LINKFALL_CHEAT_RESTART_CLICK_COUNT: cheatRestartClickCount: must "
         "be at least 1"},
        {{{"LINKFALL_WORLD_TIME_URL", "http://worldtime.linkfall.app"}},
         "environment variable LINKFALL_WORLD_TIME_URL: worldTimeUrl: must be an https:// "
         "address"},
        {{{"LINKFALL_SECURE_SALT", "secret-salt-text"}},
         "environment variable LINKFALL_SECURE_SALT: secureSalt: must be exactly 16 hex digits"},
        {{{"LINKFALL_SHEET_EXPORT_TOKEN", "two words"}},
         "environment variable LINKFALL_SHEET_EXPORT_TOKEN: sheetExportToken: must not be empty "
         "or hold spaces or non-ASCII bytes"},
        // Bytes beyond ASCII would go into a request line as they are.
        {{{"LINKFALL_WORLD_TIME_PATH", "/caf\xc3\xa9"}},
         "environment variable LINKFALL_WORLD_TIME_PATH: worldTimePath: must start with '/' and "
         "hold no spaces or non-ASCII bytes"},
        // The environment, unlike the file, can hold bytes that are not UTF-8.
        {{{"LINKFALL_SECURE_PASS_PHRASE_VALUE", "pass\xb1word"}},
         "environment variable LINKFALL_SECURE_PASS_PHRASE_VALUE: not UTF-8 text"},
    };
    for (const auto& [env, expected] : rows) {
        m_env = env;
        EXPECT_FALSE(Load()) << expected;
        // Compared whole, unlike the file errors, because these messages have no variable ending.
        EXPECT_EQ(m_error, expected);
        const std::string& value = env.begin()->second;
        // The rejected value may be a secret, so the message must not repeat it. An empty value is
        // found in any text, and one as short as "0" could match by chance, so those are left out.
        if (value.size() >= 3) {
            EXPECT_EQ(m_error.find(value), std::string::npos) << "value echoed: " << m_error;
        }
    }
}

TEST_F(SettingsLoad, BadFileNamesTheFileAndTheField) {
    // Each text breaks one rule, and the expected part follows the file's path. Lengths are tried
    // from both sides: the salt with 14 and with 18 digits. A quoted "443" is not turned into a
    // number. In the row with a null worldTimeUrl the error is about the token, so null itself is
    // not an error. The last two rows fail before any field is looked at: a list instead of an
    // object, and text that ends too early.
    const std::pair<std::string, std::string> rows[] = {
        {R"({"secureSalt":"0d8dd84ae2d717"})", "secureSalt: must be exactly 16 hex digits"},
        {R"({"secureSalt":"0d8dd84ae2d717zz"})", "secureSalt: must be exactly 16 hex digits"},
        {R"({"secureSalt":"0d8dd84ae2d717aa00"})", "secureSalt: must be exactly 16 hex digits"},
        {R"({"cheatPasswordSalt":"abc"})", "cheatPasswordSalt: must be hex digits, two per byte"},
        {R"({"cheatPasswordHash":"92fa21e9"})", "cheatPasswordHash: must be exactly 40 hex digits"},
        {R"({"cheatPasswordIterations":0})", "cheatPasswordIterations: must be from 1 to 10000000"},
        {R"({"cheatToggleClickCount":-1})", "cheatToggleClickCount: must be at least 1"},
        {R"({"abTestForce":"ab_shop_20221005=v2"})",
         "abTestForce: must be empty, none, a test's key or KEY=VARIANT"},
        {R"({"abTestForce":"ab shop"})",
         "abTestForce: must be empty, none, a test's key or KEY=VARIANT"},
        {R"({"abTestForce":"=1"})",
         "abTestForce: must be empty, none, a test's key or KEY=VARIANT"},
        {R"({"securePassPhraseValue":""})", "securePassPhraseValue: must not be empty"},
        {R"({"worldTimeUrl":"http://worldtime.linkfall.app"})",
         "worldTimeUrl: must be an https:// address"},
        {R"({"ipLocationUrl":"https://"})", "ipLocationUrl: must be an https:// address"},
        {R"({"ipLocationUrl":"iplocation.linkfall.app"})",
         "ipLocationUrl: must be an https:// address"},
        {R"({"privacyPolicyUrl":"https://linkfall.app/a b"})",
         "privacyPolicyUrl: must be an https:// address"},
        {R"({"worldTimePath":"api/time"})",
         "worldTimePath: must start with '/' and hold no spaces or non-ASCII bytes"},
        {"{\"ipLocationPath\":\"/caf\u00e9\"}",
         "ipLocationPath: must start with '/' and hold no spaces or non-ASCII bytes"},
        {R"({"supportEmail":"support"})", "supportEmail: must be an e-mail address"},
        {R"({"supportEmail":"a b@linkfall.app"})", "supportEmail: must be an e-mail address"},
        {R"({"sheetExportHost":"https://sheets.linkfall.app"})",
         "sheetExportHost: must be a host name (letters, digits, '.', '-')"},
        {R"({"sheetExportPort":70000})", "sheetExportPort: must be from 1 to 65535"},
        {R"({"sheetExportPort":"443"})", "sheetExportPort: expected an integer"},
        {R"({"worldTimeUrl":null,"sheetExportToken":7})", "sheetExportToken: expected a text"},
        {"[1]", "expected an object"},
        {"{\"secureSalt\": ", "syntax error while parsing value"},
    };
    for (const auto& [text, expected] : rows) {
        WriteFile(text);
        EXPECT_FALSE(Load()) << text;
        // Only the start is compared, because the parser adds its own details after "syntax error
        // while parsing value".
        EXPECT_EQ(m_error.rfind(FilePath() + ": " + expected, 0), 0u) << m_error;
    }
}

}  // namespace
