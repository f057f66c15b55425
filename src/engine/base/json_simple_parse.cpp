/*
 * Parses a restricted form of JSON in one forward pass and gives up on anything outside it, valid
 * or not. Document starts a recursive descent in which Value picks a reader by the first
 * character, and Object and Array call back into Value. All of them advance one shared position,
 * and a false result passes straight up to ParseSimple, which drops the partly built value. A
 * separate comparison checks that two Json trees agree in value and in number kind.
 */
#include "engine/base/json_simple_parse.h"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>
#include <system_error>
#include <utility>

namespace engine::json {
namespace {

// The longest run of digits read as an integer here; longer ones may not fit 64 bits, and
// Parse decides what they become.
constexpr std::size_t kMaxDigits = 18;

// Nothing rewinds after a failure: the position and the output are then partial, so a reader
// serves one Document call. It holds pointers into the text, which must outlive it.
class SimpleReader {
public:
    explicit SimpleReader(std::string_view text)
        : m_at(text.data()), m_end(text.data() + text.size()) {}

    bool Document(Json& out) {
        SkipSpace();
        if (!Value(out, 0)) return false;
        SkipSpace();
        // Leftover text is a refusal, so "1 2" fails although "1" was read.
        return m_at == m_end;
    }

private:
    void SkipSpace() {
        while (m_at != m_end && (*m_at == ' ' || *m_at == '\n' || *m_at == '\r' || *m_at == '\t')) {
            ++m_at;
        }
    }

    bool Take(char c) {
        if (m_at == m_end || *m_at != c) return false;
        ++m_at;
        return true;
    }

    bool Word(std::string_view word) {
        // The length is checked first so the view never reaches past the end.
        if (static_cast<std::size_t>(m_end - m_at) < word.size() ||
            std::string_view(m_at, word.size()) != word) {
            return false;
        }
        m_at += word.size();
        return true;
    }

    // `depth` is the number of containers around this value: 0 at the top, and 1 for the items of
    // an outermost array.
    bool Value(Json& out, std::size_t depth) {
        if (m_at == m_end) return false;
        switch (*m_at) {
            case '{':
                return Object(out, depth + 1);
            case '[':
                return Array(out, depth + 1);
            case '"': {
                std::string text;
                if (!String(text)) return false;
                out = std::move(text);
                return true;
            }
            case 't':
                out = true;
                return Word("true");
            case 'f':
                out = false;
                return Word("false");
            case 'n':
                out = nullptr;
                return Word("null");
            default:
                return Number(out);
        }
    }

    bool Object(Json& out, std::size_t depth) {
        // Checked before going deeper, so nested input cannot grow the call stack without limit.
        if (depth > kMaxParseDepth) return false;
        ++m_at;
        out = Json::object();
        SkipSpace();
        if (Take('}')) return true;
        std::string key;
        do {
            SkipSpace();
            if (!String(key)) return false;
            SkipSpace();
            if (!Take(':')) return false;
            SkipSpace();
            // As Parse does: a repeated member keeps its first place and takes the last value.
            if (!Value(out[key], depth)) return false;
            SkipSpace();
        } while (Take(','));
        // A comma always leads back to another key, so {"a":1,} fails in String rather than ending
        // here.
        return Take('}');
    }

    bool Array(Json& out, std::size_t depth) {
        if (depth > kMaxParseDepth) return false;
        ++m_at;
        out = Json::array();
        SkipSpace();
        if (Take(']')) return true;
        Json::array_t& items = out.get_ref<Json::array_t&>();
        do {
            SkipSpace();
            items.emplace_back();
            // The reference from back() is used only during this call; the next emplace_back may
            // move the items.
            if (!Value(items.back(), depth)) return false;
            SkipSpace();
        } while (Take(','));
        return Take(']');
    }

    bool String(std::string& out) {
        if (!Take('"')) return false;
        const char* start = m_at;
        while (m_at != m_end && *m_at != '"') {
            const auto c = static_cast<unsigned char>(*m_at);
            // Escapes, control characters and bytes outside printable ASCII are refused, so the
            // text between the quotes can be copied without decoding.
            if (c < 0x20 || c > 0x7e || c == '\\') return false;
            ++m_at;
        }
        if (m_at == m_end) return false;
        out.assign(start, m_at);
        ++m_at;
        return true;
    }

    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

    std::size_t Digits() {
        const char* start = m_at;
        while (m_at != m_end && IsDigit(*m_at)) ++m_at;
        return static_cast<std::size_t>(m_at - start);
    }

    bool Number(Json& out) {
        const char* start = m_at;
        const bool negative = Take('-');
        const char* digits = m_at;
        const std::size_t count = Digits();
        // "0" passes, but "01" and a bare "-" do not. The digit limit covers only the part before
        // the point; at 18 digits the largest value, 999999999999999999, fits both signed and
        // unsigned 64 bits.
        if (count == 0 || count > kMaxDigits || (count > 1 && *digits == '0')) return false;
        bool fraction = false;
        if (Take('.')) {
            if (Digits() == 0) return false;
            fraction = true;
        }
        // Exponents are left to Parse; without this check, "1e5" would stop after the 1.
        if (m_at != m_end && (*m_at == 'e' || *m_at == 'E')) return false;
        // The spelling sets the stored kind: 5 becomes unsigned, -5 signed and 5.0 a double.
        if (fraction) {
            double value = 0.0;
            const auto [end, ec] = std::from_chars(start, m_at, value);
            // A long fraction can still be out of range for a double, which also ends in refusal.
            if (ec != std::errc() || end != m_at) return false;
            out = value;
        } else if (negative) {
            std::int64_t value = 0;
            const auto [end, ec] = std::from_chars(start, m_at, value);
            if (ec != std::errc() || end != m_at) return false;
            out = value;
        } else {
            std::uint64_t value = 0;
            const auto [end, ec] = std::from_chars(start, m_at, value);
            if (ec != std::errc() || end != m_at) return false;
            out = value;
        }
        return true;
    }

    const char* m_at;
    const char* m_end;
};

}  // namespace

// An empty result does not mean the text is bad JSON, only that Parse has to decide.
std::optional<Json> ParseSimple(std::string_view text) {
    Json value;
    SimpleReader reader(text);
    if (!reader.Document(value)) return std::nullopt;
    return value;
}

// Kinds are compared before values, so an unsigned 1 differs from both a signed 1 and 1.0.
bool SameValueAndKinds(const Json& a, const Json& b) {
    if (a.type() != b.type()) return false;
    if (a.is_array()) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (!SameValueAndKinds(a[i], b[i])) return false;
        }
        return true;
    }
    if (a.is_object()) {
        if (a.size() != b.size()) return false;
        // Members are paired in iteration order, keys included. The equal sizes checked above let
        // `j` advance without an end test of its own.
        for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j) {
            if (i.key() != j.key() || !SameValueAndKinds(i.value(), j.value())) return false;
        }
        return true;
    }
    // Only values without children get here; two doubles match when their dumped texts do.
    return Dump(a) == Dump(b);
}

}  // namespace engine::json
