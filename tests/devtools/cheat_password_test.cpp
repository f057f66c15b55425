/*
 * Checks the panel password test against settings whose hash is computed on the spot with
 * PBKDF2-HMAC-SHA1. The typed text is trimmed and lower-cased before hashing, and the salt and
 * iteration count stored beside the hash both affect the result.
 */
#include "devtools/cheat_password.h"

#include <gtest/gtest.h>

#include "engine/base/crypto.h"
#include "frame/settings.h"

namespace linkfall {
namespace {

// A settings record whose panel password is `password`, hashed as the game stores it.
Settings WithPassword(std::string_view password) {
    Settings settings;
    // Has to be set before the hash, which is derived with this same count.
    settings.cheatPasswordIterations = 50;
    settings.cheatPasswordHash = engine::ToHex(engine::Pbkdf2HmacSha1(
        password, settings.CheatPasswordSaltBytes(), settings.cheatPasswordIterations, 20));
    return settings;
}

TEST(CheatPassword, MatchesTheTypedTextLowerCasedAndTrimmedOnly) {
    const Settings settings = WithPassword("river42");
    struct Case {
        const char* typed;
        bool matches;
    };
    // Only white space at the ends is dropped; a space inside still counts, and blank input does
    // not match.
    const Case cases[] = {
        {"river42", true}, {"  RIVER42 \t", true}, {"River42", true},
        {"river4", false}, {"river42x", false},    {"river 42", false},
        {"", false},       {"   ", false},         {"92fa21e9", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CheatPasswordMatches(c.typed, settings), c.matches) << "'" << c.typed << "'";
    }
}

TEST(CheatPassword, TheSaltAndIterationsTakePart) {
    Settings settings = WithPassword("river42");
    settings.cheatPasswordIterations = 51;
    EXPECT_FALSE(CheatPasswordMatches("river42", settings));
    settings = WithPassword("river42");
    // Replaces the first two characters and keeps the length. The check works only while the
    // default salt does not itself begin with "00".
    settings.cheatPasswordSalt = "00" + settings.cheatPasswordSalt.substr(2);
    EXPECT_FALSE(CheatPasswordMatches("river42", settings));
}

}  // namespace
}  // namespace linkfall
