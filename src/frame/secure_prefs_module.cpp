/*
 * Turns typed values into text for the cipher, which signs, encrypts and stores them; reads come
 * back the same way and are parsed. The cipher answers with an empty string for whatever is absent
 * or not intact, so empty text leads to the caller's default.
 */
#include "frame/secure_prefs_module.h"

#include <charconv>
#include <cmath>
#include <string>

namespace linkfall {
namespace {

// The whole text must be one number: "12" gives 12, while "12x" stops at the x and is refused, as
// is a number out of T's range. `out` is written only on success.
template <class T>
bool TryParse(const std::string& text, T& out) {
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    out = value;
    return true;
}

}  // namespace

void SecurePrefsModule::SetInt(std::string_view key, int value) {
    m_Cipher.SetSecurityValue(m_Store, key, std::to_string(value));
}

void SecurePrefsModule::SetFloat(std::string_view key, float value) {
    char text[32];
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    m_Cipher.SetSecurityValue(m_Store, key,
                              std::string_view(text, ec == std::errc() ? end - text : 0));
}

void SecurePrefsModule::SetString(std::string_view key, std::string_view value) {
    m_Cipher.SetSecurityValue(m_Store, key, value);
}

int SecurePrefsModule::GetInt(std::string_view key, int defaultValue) {
    std::string text = m_Cipher.GetSecurityValue(m_Store, key);
    int value = defaultValue;
    return !text.empty() && TryParse(text, value) ? value : defaultValue;
}

bool SecurePrefsModule::GetBool(std::string_view key, bool defaultValue) {
    int stored = GetInt(key, -1);
    return stored == -1 ? defaultValue : stored != 0;
}

float SecurePrefsModule::GetFloat(std::string_view key, float defaultValue) {
    std::string text = m_Cipher.GetSecurityValue(m_Store, key);
    float value = defaultValue;
    // from_chars also accepts "inf" and "nan", so a parsed value must still prove finite.
    if (text.empty() || !TryParse(text, value) || !std::isfinite(value)) return defaultValue;
    return value;
}

std::string SecurePrefsModule::GetString(std::string_view key, std::string_view defaultValue) {
    std::string text = m_Cipher.GetSecurityValue(m_Store, key);
    return text.empty() ? std::string(defaultValue) : text;
}

// Deciphers the entry instead of asking the store, so a damaged one, or a stored empty string,
// counts as absent.
bool SecurePrefsModule::HasKey(std::string_view key) {
    return !m_Cipher.GetSecurityValue(m_Store, key).empty();
}

}  // namespace linkfall
