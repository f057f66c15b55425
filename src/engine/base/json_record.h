#pragma once
// Reflection for plain records: a record lists its members once, in a static JsonFields(), and
// gets JSON writing and reading from it. Members are written in the order listed; reading sets
// only the members present, ignores unknown ones and never throws on outside data. A member
// whose JSON does not fit keeps its value, and the problem is reported by member path.
//
//     static auto JsonFields() {
//         using engine::json::Field; using engine::json::Property;
//         return std::make_tuple(Field("level", &Player::level),
//                                Property("IsFlag", &Player::IsFlag, &Player::SetFlag));
//     }
//
// Supported member types: bool, integers, float, double, std::string, std::optional<T>,
// enumerations (as their integer values), std::vector<T>, std::array<T, N>, std::map<K, V>
// with integer, floating or text keys (written as member names), and nested records.
// Lists and maps are replaced when read, never added to. A JSON null clears an optional and
// leaves texts, lists, maps and records as they are; for numbers and bools it is a problem.
// A member with a JSON form of its own (a list written as one text) is declared with Custom().

#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/base/json_util.h"

namespace engine::json {

/// Problems found while reading outside JSON into a record, each "path: what was wrong".
struct ReadReport {
    /// Problems kept in full; later ones are only counted, so a hostile file stays cheap.
    static constexpr std::size_t kMaxProblems = 64;

    std::vector<std::string> problems;  ///< at most kMaxProblems entries, in reading order
    std::size_t moreProblems = 0;       ///< problems found beyond kMaxProblems

    /// Adds "path: message" (just the message when the path is empty).
    void Add(std::string_view path, std::string_view message);
    /// Whether nothing was wrong.
    bool Ok() const { return problems.empty() && moreProblems == 0; }
    /// All problems joined with "; ".
    std::string Text() const;
};

/// One data member of a record: its JSON name and member pointer. Made by Field().
template <class C, class M>
struct FieldDef {
    using Value = M;
    std::string_view name;
    M C::*member;
};

/// One read-write computed property of a record: its JSON name, getter and setter.
template <class C, class V, class Getter, class Setter>
struct PropertyDef {
    using Value = V;
    std::string_view name;
    Getter getter;
    Setter setter;
};

/// Declares a data member for JsonFields(); `name` is kept as a view, so pass a literal.
template <class C, class M>
constexpr FieldDef<C, M> Field(std::string_view name, M C::*member) {
    return {name, member};
}

/// Declares a property for JsonFields() from a const getter and a one-argument setter.
template <class C, class R, class A>
constexpr auto Property(std::string_view name, R (C::*getter)() const, void (C::*setter)(A)) {
    using V = std::remove_cvref_t<R>;
    static_assert(std::is_same_v<V, std::remove_cvref_t<A>>,
                  "a property's getter and setter must use the same type");
    return PropertyDef<C, V, R (C::*)() const, void (C::*)(A)>{name, getter, setter};
}

/// One member with a JSON form of its own, read and written by the record's functions: `read`
/// gets the member's JSON and the record, whose members listed before this one are already
/// read, and reports what does not fit under `path`; `write` gives the member's JSON.
template <class C>
struct CustomDef {
    std::string_view name;
    bool (*read)(const Json& json, C& record, std::string& path, ReadReport& report);
    Json (*write)(const C& record);
};

/// Declares a member with its own reading and writing for JsonFields().
template <class C>
constexpr CustomDef<C> Custom(std::string_view name,
                              bool (*read)(const Json&, C&, std::string&, ReadReport&),
                              Json (*write)(const C&)) {
    return {name, read, write};
}

/// A type that lists its members with a static JsonFields().
template <class T>
concept JsonRecord = requires {
    T::JsonFields();
};

namespace detail {

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsStdArray : std::false_type {};
template <class T, std::size_t N>
struct IsStdArray<std::array<T, N>> : std::true_type {};
template <class T>
struct IsMap : std::false_type {};
template <class K, class V, class P, class A>
struct IsMap<std::map<K, V, P, A>> : std::true_type {};
template <class>
inline constexpr bool kUnsupported = false;

template <class T>
inline constexpr bool kIsInteger = std::is_integral_v<T> && !std::is_same_v<T, bool>;

/// Logs the problems of a read whose caller did not ask for a report.
void LogProblems(const ReadReport& report);
/// Shortest text that reads back as the same float / double.
std::string ShortestText(float value);
std::string ShortestText(double value);
/// The value that a float's shortest text reads as, so 0.1f is written as 0.1.
double WidenShortest(float value);
/// Reads a whole file and parses it; on failure `error` is "FILE: what was wrong".
std::optional<Json> LoadJsonFile(const std::filesystem::path& path, std::string* error);

// Restores the path to its previous length when a nested read is done.
class PathScope {
public:
    PathScope(std::string& path, std::string_view member) : m_path(path), m_mark(path.size()) {
        if (!path.empty()) path += '.';
        path += member;
    }
    PathScope(std::string& path, std::size_t index) : m_path(path), m_mark(path.size()) {
        path += '[';
        path += std::to_string(index);
        path += ']';
    }
    static PathScope Key(std::string& path, std::string_view key) { return {path, key, 0}; }
    ~PathScope() { m_path.resize(m_mark); }
    PathScope(const PathScope&) = delete;
    PathScope& operator=(const PathScope&) = delete;

private:
    PathScope(std::string& path, std::string_view key, int) : m_path(path), m_mark(path.size()) {
        // Keys come from outside; a long one is cut so the report stays readable.
        constexpr std::size_t kMaxKey = 40;
        path += "[\"";
        path += key.substr(0, kMaxKey);
        if (key.size() > kMaxKey) path += "...";
        path += "\"]";
    }
    std::string& m_path;
    std::size_t m_mark;
};

template <class T>
Json Write(const T& value);
template <class T>
bool Read(const Json& json, T& out, std::string& path, ReadReport& report);

template <class T>
std::string KeyText(const T& key) {
    if constexpr (std::is_same_v<T, std::string>) {
        return key;
    } else if constexpr (kIsInteger<T>) {
        return std::to_string(key);
    } else if constexpr (std::is_floating_point_v<T>) {
        return ShortestText(key);
    } else {
        static_assert(kUnsupported<T>, "map keys must be integers, floats or std::string");
    }
}

template <class T>
bool ParseKey(const std::string& text, T& out) {
    if constexpr (std::is_same_v<T, std::string>) {
        out = text;
        return true;
    } else {
        const char* end = text.data() + text.size();
        const auto [ptr, ec] = std::from_chars(text.data(), end, out);
        if constexpr (std::is_floating_point_v<T>) {
            if (ec == std::errc() && !std::isfinite(out)) return false;
        }
        return ec == std::errc() && ptr == end && !text.empty();
    }
}

template <class I>
bool ReadInteger(const Json& json, I& out, std::string& path, ReadReport& report) {
    using Limits = std::numeric_limits<I>;
    const auto outOfRange = [&] {
        report.Add(path, "expected an integer from " + std::to_string(Limits::min()) + " to " +
                             std::to_string(Limits::max()));
        return false;
    };
    if (json.is_number_unsigned()) {
        const auto value = json.get<Json::number_unsigned_t>();
        if (value > static_cast<std::make_unsigned_t<I>>(Limits::max())) return outOfRange();
        out = static_cast<I>(value);
        return true;
    }
    if (json.is_number_integer()) {
        const auto value = json.get<Json::number_integer_t>();
        if constexpr (std::is_signed_v<I>) {
            if (value < Limits::min() || value > Limits::max()) return outOfRange();
        } else {
            if (value < 0 || static_cast<std::uint64_t>(value) > Limits::max()) return outOfRange();
        }
        out = static_cast<I>(value);
        return true;
    }
    if (json.is_number_float()) {
        const double value = json.get<double>();
        if (!std::isfinite(value) || value != std::trunc(value)) {
            report.Add(path, "expected an integer");
            return false;
        }
        // 2^digits is exact in a double, so these bounds hold for 64-bit types too.
        const double upper = 2.0 * static_cast<double>(Limits::max() / 2 + 1);
        const double lower = std::is_signed_v<I> ? -upper : 0.0;
        if (value < lower || value >= upper) return outOfRange();
        out = static_cast<I>(value);
        return true;
    }
    report.Add(path, "expected an integer");
    return false;
}

template <class F>
bool ReadFloating(const Json& json, F& out, std::string& path, ReadReport& report) {
    if (!json.is_number()) {
        report.Add(path, "expected a number");
        return false;
    }
    const double value = json.get<double>();
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<F>::max()) {
        report.Add(path, std::is_same_v<F, float> ? "number out of range for a float"
                                                  : "number out of range");
        return false;
    }
    out = static_cast<F>(value);
    return true;
}

template <class C, class M, class R>
void WriteMember(Json& json, const R& record, const FieldDef<C, M>& def) {
    json[std::string(def.name)] = Write(record.*def.member);
}

template <class C, class V, class G, class S, class R>
void WriteMember(Json& json, const R& record, const PropertyDef<C, V, G, S>& def) {
    json[std::string(def.name)] = Write<V>((record.*def.getter)());
}

template <class C, class R>
void WriteMember(Json& json, const R& record, const CustomDef<C>& def) {
    json[std::string(def.name)] = def.write(record);
}

template <class R>
Json WriteRecord(const R& record) {
    Json json = Json::object();
    std::apply([&](const auto&... defs) { (WriteMember(json, record, defs), ...); },
               R::JsonFields());
    return json;
}

template <class R, class C, class M>
void ReadMember(const Json& json, R& record, const FieldDef<C, M>& def, std::string& path,
                ReadReport& report) {
    const auto it = json.find(def.name);
    if (it == json.end()) return;
    PathScope scope(path, def.name);
    Read(*it, record.*def.member, path, report);
}

template <class R, class C, class V, class G, class S>
void ReadMember(const Json& json, R& record, const PropertyDef<C, V, G, S>& def, std::string& path,
                ReadReport& report) {
    const auto it = json.find(def.name);
    if (it == json.end()) return;
    PathScope scope(path, def.name);
    V value = (record.*def.getter)();
    if (Read(*it, value, path, report)) (record.*def.setter)(std::move(value));
}

template <class R, class C>
void ReadMember(const Json& json, R& record, const CustomDef<C>& def, std::string& path,
                ReadReport& report) {
    const auto it = json.find(def.name);
    if (it == json.end()) return;
    PathScope scope(path, def.name);
    def.read(*it, record, path, report);
}

// Sets the members present in `json`, which must be an object.
template <class R>
void ReadRecord(const Json& json, R& record, std::string& path, ReadReport& report) {
    std::apply([&](const auto&... defs) { (ReadMember(json, record, defs, path, report), ...); },
               R::JsonFields());
}

template <class T>
Json Write(const T& value) {
    if constexpr (JsonRecord<T>) {
        return WriteRecord(value);
    } else if constexpr (IsOptional<T>::value) {
        return value ? Write(*value) : Json(nullptr);
    } else if constexpr (std::is_same_v<T, bool>) {
        return Json(value);
    } else if constexpr (std::is_enum_v<T>) {
        return Json(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (kIsInteger<T>) {
        return Json(value);
    } else if constexpr (std::is_same_v<T, float>) {
        return Json(WidenShortest(value));
    } else if constexpr (std::is_same_v<T, double>) {
        return Json(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return Json(value);
    } else if constexpr (IsVector<T>::value || IsStdArray<T>::value) {
        Json array = Json::array();
        for (const auto& item : value) array.push_back(Write<typename T::value_type>(item));
        return array;
    } else if constexpr (IsMap<T>::value) {
        Json object = Json::object();
        for (const auto& [key, item] : value) object[KeyText(key)] = Write(item);
        return object;
    } else {
        static_assert(kUnsupported<T>, "type not supported by engine::json; see json_record.h");
    }
}

// Returns false when the value does not fit `out`, which then keeps its value. A JSON null
// leaves texts, lists, maps and records as they are (they have no null of their own here).
template <class T>
bool Read(const Json& json, T& out, std::string& path, ReadReport& report) {
    if constexpr (IsOptional<T>::value) {
        if (json.is_null()) {
            out.reset();
            return true;
        }
        typename T::value_type value = out ? *out : typename T::value_type{};
        if (!Read(json, value, path, report)) return false;
        out = std::move(value);
        return true;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!json.is_boolean()) {
            report.Add(path, "expected true or false");
            return false;
        }
        out = json.get<bool>();
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        if (!ReadInteger(json, raw, path, report)) return false;
        out = static_cast<T>(raw);
        return true;
    } else if constexpr (kIsInteger<T>) {
        return ReadInteger(json, out, path, report);
    } else if constexpr (std::is_floating_point_v<T>) {
        return ReadFloating(json, out, path, report);
    } else {
        if (json.is_null()) return true;
        if constexpr (JsonRecord<T>) {
            if (!json.is_object()) {
                report.Add(path, "expected an object");
                return false;
            }
            ReadRecord(json, out, path, report);
            return true;
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (!json.is_string()) {
                report.Add(path, "expected a text");
                return false;
            }
            out = json.get_ref<const std::string&>();
            return true;
        } else if constexpr (IsVector<T>::value) {
            // The list is replaced, never appended to, so reading a saved list twice does not
            // duplicate it; one bad item keeps the whole previous list.
            if (!json.is_array()) {
                report.Add(path, "expected an array");
                return false;
            }
            T items;
            items.reserve(json.size());
            for (std::size_t i = 0; i < json.size(); ++i) {
                typename T::value_type item{};
                PathScope scope(path, i);
                if (!Read(json[i], item, path, report)) return false;
                items.push_back(std::move(item));
            }
            out = std::move(items);
            return true;
        } else if constexpr (IsStdArray<T>::value) {
            const std::size_t size = std::tuple_size_v<T>;
            if (!json.is_array() || json.size() != size) {
                report.Add(path, "expected an array of " + std::to_string(size) + " items");
                return false;
            }
            T items = out;
            for (std::size_t i = 0; i < size; ++i) {
                PathScope scope(path, i);
                if (!Read(json[i], items[i], path, report)) return false;
            }
            out = std::move(items);
            return true;
        } else if constexpr (IsMap<T>::value) {
            if (!json.is_object()) {
                report.Add(path, "expected an object");
                return false;
            }
            T items;
            for (const auto& [keyText, itemJson] : json.items()) {
                auto scope = PathScope::Key(path, keyText);
                typename T::key_type key{};
                if (!ParseKey(keyText, key)) {
                    report.Add(path, std::is_floating_point_v<typename T::key_type>
                                         ? "expected a number as the key"
                                         : "expected an integer as the key");
                    return false;
                }
                typename T::mapped_type item{};
                if (!Read(itemJson, item, path, report)) return false;
                items.insert_or_assign(std::move(key), std::move(item));
            }
            out = std::move(items);
            return true;
        } else {
            static_assert(kUnsupported<T>, "type not supported by engine::json; see json_record.h");
        }
    }
}

}  // namespace detail

/// Reads `json` into `out` as a member at `path` is read, problems going to `report`; for the
/// read functions of Custom() members that also take the usual form.
template <class T>
bool ReadValue(const Json& json, T& out, std::string& path, ReadReport& report) {
    return detail::Read(json, out, path, report);
}

/// JSON of a record (members in declaration order) or of any other supported value.
template <class T>
Json ToJson(const T& value) {
    return detail::Write(value);
}

/// Compact JSON text of a record or other supported value.
template <class T>
std::string ToJsonText(const T& value) {
    return Dump(ToJson(value));
}

/// Reads `json` into `out`, setting only the members present. Problems go to `report`, or to
/// the log when it is null. For a record, returns false only when `json` is not an object.
template <class T>
bool FromJson(const Json& json, T& out, ReadReport* report = nullptr) {
    ReadReport local;
    ReadReport& problems = report ? *report : local;
    std::string path;
    bool ok = true;
    if constexpr (JsonRecord<T>) {
        if (json.is_object()) {
            detail::ReadRecord(json, out, path, problems);
        } else {
            problems.Add(path, "expected an object");
            ok = false;
        }
    } else {
        ok = detail::Read(json, out, path, problems);
    }
    if (!report) detail::LogProblems(local);
    return ok;
}

/// Parses `text` and reads it into `out`; false when the text is not JSON or, for a record,
/// not an object.
template <class T>
bool FromJsonText(std::string_view text, T& out, ReadReport* report = nullptr) {
    std::string error;
    const std::optional<Json> json = Parse(text, &error);
    if (!json) {
        ReadReport local;
        ReadReport& problems = report ? *report : local;
        problems.Add("", "not JSON: " + error);
        if (!report) detail::LogProblems(local);
        return false;
    }
    return FromJson(*json, out, report);
}

/// Reads `json`, the text of the file `path`, into `out` as LoadRecordFile does: `out` is
/// changed only when every member reads, else `error` names the file and what was wrong.
template <class T>
bool RecordFromFileJson(const Json& json, const std::filesystem::path& path, T& out,
                        std::string* error) {
    T value = out;
    ReadReport report;
    FromJson(json, value, &report);
    if (!report.Ok()) {
        if (error) *error = path.string() + ": " + report.Text();
        return false;
    }
    out = std::move(value);
    return true;
}

/// Reads a whole authored file into `out`. Unlike saves, any problem fails the load: `out` is
/// left unchanged and `error` gets "FILE: what was wrong", naming the member.
template <class T>
bool LoadRecordFile(const std::filesystem::path& path, T& out, std::string* error) {
    const std::optional<Json> json = detail::LoadJsonFile(path, error);
    return json && RecordFromFileJson(*json, path, out, error);
}

}  // namespace engine::json
