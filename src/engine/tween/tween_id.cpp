/*
 * Interns id texts in one table shared by the program, where an id's number is its text's position
 * in the deque.
 */
#include "engine/tween/tween_id.h"

#include <deque>
#include <functional>
#include <map>
#include <string>

namespace engine {
namespace {

struct IdTable {
    // The deque keeps each text at a fixed address, so the map's keys can view them.
    std::deque<std::string> texts{std::string()};
    std::map<std::string_view, std::uint32_t, std::less<>> byText;
};

// Built on first use, so ids can be made while other statics are being set up.
IdTable& Table() {
    static IdTable table;
    return table;
}

}  // namespace

TweenId TweenId::Of(std::string_view text) {
    if (text.empty()) return {};
    IdTable& table = Table();
    if (auto it = table.byText.find(text); it != table.byText.end()) return TweenId(it->second);
    // Position 0 is taken by the empty text, so the first real id is 1.
    const auto value = static_cast<std::uint32_t>(table.texts.size());
    const std::string& stored = table.texts.emplace_back(text);
    // The key must view the stored copy, since the caller's text may not last.
    table.byText.emplace(stored, value);
    return TweenId(value);
}

TweenId TweenId::Find(std::string_view text) {
    if (text.empty()) return {};
    const IdTable& table = Table();
    auto it = table.byText.find(text);
    return it == table.byText.end() ? TweenId() : TweenId(it->second);
}

std::string_view TweenId::Text() const {
    return Table().texts[m_Value];
}

}  // namespace engine
