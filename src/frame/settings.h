#pragma once
// Secrets and endpoints of the game. They live here and in content/settings.json only, so a
// build can change them without touching code; every field can also be overridden by an
// environment variable (LINKFALL_ + the field name in upper snake case).

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/base/json_record.h"

namespace linkfall {

/// The game's settings; LoadSettings guarantees that every field holds a valid value.
struct Settings {
    /// Pass phrase that derives the salt appended to the secure store's key names.
    std::string securePassPhraseKey = "Ltf8b4LkG6D60vhm38M4K2VG3GGMXINa";
    /// Pass phrase that derives the key and IV of the secure store's value cipher.
    std::string securePassPhraseValue = "TcHqX53FJejt2hJm6k8i1JKQLiild79K";
    /// The secure store's 8-byte salt as exactly 16 hex digits.
    std::string secureSalt = "0d8dd84ae2d717aa";
    /// Salt of the developer panel password hash, hex (two digits per byte).
    std::string cheatPasswordSalt = "19257b5fd17efe774284200d9f3d97af";
    /// PBKDF2-HMAC-SHA1(password, salt, iterations, 20 bytes) as 40 lower-case hex digits.
    /// The panel hashes the entered text lower-cased and trimmed. The default is the hash of
    /// the development password; the password itself is kept out of the repository.
    std::string cheatPasswordHash = "92fa21e9f333b4cb6445e5c27bbcd0b49b38962c";
    /// PBKDF2 iterations of cheatPasswordHash, 1 to 10000000.
    int cheatPasswordIterations = 10000;
    /// Presses of the sound toggle and of the vibration toggle that unlock developer mode (>= 1).
    int cheatToggleClickCount = 7;
    /// Presses of the restart button that unlock developer mode (>= 1).
    int cheatRestartClickCount = 3;
    /// Uninterrupted taps at the left edge that open the developer panel once its password
    /// was accepted in this run (>= 1).
    int cheatTapShortCount = 5;
    /// Uninterrupted taps at the left edge that ask for the developer panel's password
    /// (>= cheatTapShortCount).
    int cheatTapLongCount = 10;
    /// Developer override of the A/B tests for a run: "" applies them as drawn, "none" applies
    /// none (the default flags), "KEY" makes test KEY the current one, "KEY=V" with variant V.
    std::string abTestForce;
    /// Server-time service, https:// only.
    std::string worldTimeUrl = "https://worldtime.linkfall.app";
    /// Request path on worldTimeUrl, starting with '/'.
    std::string worldTimePath = "/api/timezone/Asia/Bangkok";
    /// IP-location service, https:// only.
    std::string ipLocationUrl = "https://iplocation.linkfall.app";
    /// Request path on ipLocationUrl, starting with '/'.
    std::string ipLocationPath = "/json/";
    /// Page opened by the privacy button, https:// only.
    std::string privacyPolicyUrl = "https://linkfall.app/privacy";
    /// Address of the support e-mail.
    std::string supportEmail = "support@linkfall.app";
    /// Host name of the sheet export service (no scheme, no path).
    std::string sheetExportHost = "sheets.linkfall.app";
    /// TLS port of the sheet export service, 1 to 65535.
    int sheetExportPort = 443;
    /// Access token of the sheet export service.
    std::string sheetExportToken = "ui2Ja5HONOoAEH";
    /// PEM file of the certificate authorities the sheet export service is checked against;
    /// empty: the system's.
    std::string sheetExportCaFile;
    /// Reverse-domain identifier of the application (store page, mail subject).
    std::string appIdentifier = "app.linkfall.game";
    /// The store page, opened when the in-app review cannot run; the application identifier
    /// is appended. https:// only.
    std::string storePageUrl = "https://linkfall.app/store?id=";
    /// Pass phrase of the cipher that hides the player record in the support mail's log; the
    /// support staff hold it.
    std::string supportCipherPassPhrase = "q7Vd2mXo9LrP4sKb1TzN8wYc3HfJ6gEa";
    /// Key of the ad-mediation SDK (the ad network stand-in refuses an empty one).
    std::string adSdkKey = "lf-desktop-5c1e0a7b93d24f68";
    /// Ad network stand-in: share of load requests that find an ad, 0 to 1.
    double adNetworkFillRate = 0.9;
    /// Ad network stand-in: seconds a load takes, 0 to 60.
    double adNetworkLoadSeconds = 1.5;
    /// Ad network stand-in: share of load requests that fail with a network error, 0 to 1.
    double adNetworkLoadFailRate = 0.0;
    /// Ad network stand-in: share of shows that fail to display, 0 to 1.
    double adNetworkDisplayFailRate = 0.0;
    /// Ad network stand-in: seconds before an interstitial's close button appears, 0 to 60.
    double adInterstitialCloseSeconds = 3.0;
    /// Ad network stand-in: seconds a rewarded ad must be watched to earn its reward, 0 to 60.
    double adRewardedSeconds = 5.0;
    /// Ad network stand-in: USD paid per banner impression, 0 to 1.
    double adRevenueBanner = 0.0004;
    /// Ad network stand-in: USD paid per interstitial impression, 0 to 1.
    double adRevenueInterstitial = 0.008;
    /// Ad network stand-in: USD paid per rewarded impression, 0 to 1.
    double adRevenueRewarded = 0.015;
    /// Analytics SDK stand-ins: seconds of the frame clock before each is up after its start,
    /// 0 to 60.
    double analyticsSdkStartSeconds = 2.0;
    /// Analytics SDK stand-ins: bytes of one call-log file before it moves to ".1", 1024 to
    /// 1073741824.
    int analyticsFileMaxBytes = 1048576;
    /// Ad network stand-in: whether the privacy-consent dialog applies (1) or not (0), so a
    /// fresh desktop install shows the consent screen once.
    int consentApplies = 1;

    /// secureSalt as bytes.
    std::array<std::uint8_t, 8> SecureSaltBytes() const;
    /// cheatPasswordSalt as bytes.
    std::vector<std::uint8_t> CheatPasswordSaltBytes() const;

    /// Field-by-field equality.
    bool operator==(const Settings&) const = default;

    /// The fields, in file order, for engine::json and the environment overrides.
    static auto JsonFields() {
        using engine::json::Field;
        using S = Settings;
        return std::make_tuple(
            Field("securePassPhraseKey", &S::securePassPhraseKey),
            Field("securePassPhraseValue", &S::securePassPhraseValue),
            Field("secureSalt", &S::secureSalt), Field("cheatPasswordSalt", &S::cheatPasswordSalt),
            Field("cheatPasswordHash", &S::cheatPasswordHash),
            Field("cheatPasswordIterations", &S::cheatPasswordIterations),
            Field("cheatToggleClickCount", &S::cheatToggleClickCount),
            Field("cheatRestartClickCount", &S::cheatRestartClickCount),
            Field("cheatTapShortCount", &S::cheatTapShortCount),
            Field("cheatTapLongCount", &S::cheatTapLongCount),
            Field("abTestForce", &S::abTestForce), Field("worldTimeUrl", &S::worldTimeUrl),
            Field("worldTimePath", &S::worldTimePath), Field("ipLocationUrl", &S::ipLocationUrl),
            Field("ipLocationPath", &S::ipLocationPath),
            Field("privacyPolicyUrl", &S::privacyPolicyUrl),
            Field("supportEmail", &S::supportEmail), Field("sheetExportHost", &S::sheetExportHost),
            Field("sheetExportPort", &S::sheetExportPort),
            Field("sheetExportToken", &S::sheetExportToken),
            Field("sheetExportCaFile", &S::sheetExportCaFile),
            Field("appIdentifier", &S::appIdentifier), Field("storePageUrl", &S::storePageUrl),
            Field("supportCipherPassPhrase", &S::supportCipherPassPhrase),
            Field("adSdkKey", &S::adSdkKey), Field("adNetworkFillRate", &S::adNetworkFillRate),
            Field("adNetworkLoadSeconds", &S::adNetworkLoadSeconds),
            Field("adNetworkLoadFailRate", &S::adNetworkLoadFailRate),
            Field("adNetworkDisplayFailRate", &S::adNetworkDisplayFailRate),
            Field("adInterstitialCloseSeconds", &S::adInterstitialCloseSeconds),
            Field("adRewardedSeconds", &S::adRewardedSeconds),
            Field("adRevenueBanner", &S::adRevenueBanner),
            Field("adRevenueInterstitial", &S::adRevenueInterstitial),
            Field("adRevenueRewarded", &S::adRevenueRewarded),
            Field("analyticsSdkStartSeconds", &S::analyticsSdkStartSeconds),
            Field("analyticsFileMaxBytes", &S::analyticsFileMaxBytes),
            Field("consentApplies", &S::consentApplies));
    }
};

/// Looks up an environment variable by name; null when it is not set.
using EnvLookup = std::function<const char*(const char*)>;

/// The environment variable that overrides a field: "securePassPhraseKey" ->
/// "LINKFALL_SECURE_PASS_PHRASE_KEY".
std::string SettingsEnvName(std::string_view fieldName);

/// Reads `contentDir`/settings.json (a missing file fails; a field it leaves out keeps its
/// default, with a warning naming the field), then the environment
/// overrides, and checks every value. On failure returns nullopt with `error` naming the file
/// or variable and the field; values are never written into the message. `env` defaults to
/// std::getenv.
std::optional<Settings> LoadSettings(const std::filesystem::path& contentDir, std::string* error,
                                     const EnvLookup& env = {});

}  // namespace linkfall
