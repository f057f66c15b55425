/*
 * Turns one finger's activity into replayable script lines and builds and parses the header line
 * that such a script starts with. Open writes the header and arms the recorder; until it has
 * succeeded, ObserveFrame and Close do nothing. Each ObserveFrame call either adds to a count of
 * idle frames or writes that count followed by one touch command, so the lines keep the order and
 * spacing of the frames. Close writes the last idle frames and a final dump command.
 */
#include "app/session_recorder.h"

#include <charconv>
#include <cstdio>

#include "engine/input/input.h"

namespace linkfall {
namespace {

// Nine significant digits are enough for a float to be read back as exactly the same value, so the
// text form loses no position accuracy.
std::string Point(engine::Vector2 p) {
    char text[64];
    std::snprintf(text, sizeof text, "%.9g,%.9g", static_cast<double>(p.x),
                  static_cast<double>(p.y));
    return text;
}

}  // namespace

// ReadRecordHeader parses this text back: the prefix, then format, then seed must stay in this
// order, while the fields after them may move.
std::string RecordHeader(std::uint32_t seed, int width, int height, int level) {
    return "# linkfall-record format=" + std::to_string(kRecordFormat) +
           " seed=" + std::to_string(seed) + " size=" + std::to_string(width) + "x" +
           std::to_string(height) + " level=" + std::to_string(level);
}

std::optional<RecordedHeader> ReadRecordHeader(const std::string& firstLine) {
    static constexpr std::string_view kPrefix = "# linkfall-record ";
    if (firstLine.rfind(kPrefix, 0) != 0) return std::nullopt;
    std::string_view rest = std::string_view(firstLine).substr(kPrefix.size());
    // Reads "name=N" at the front of `rest` into `value` and moves past it.
    auto number = [&rest](std::string_view name, auto& value) {
        if (rest.rfind(name, 0) != 0) return false;
        const char* begin = rest.data() + name.size();
        const char* end = rest.data() + rest.size();
        // from_chars reports a number too large for the type of `value`, and a minus sign in front
        // of an unsigned seed, as errors. The number must also end at a space or at the end of the
        // line, so "seed=7x" is refused.
        auto [stop, ec] = std::from_chars(begin, end, value);
        if (ec != std::errc() || (stop != end && *stop != ' ')) return false;
        rest.remove_prefix(static_cast<std::size_t>(stop - rest.data()));
        if (!rest.empty()) rest.remove_prefix(1);
        return true;
    };
    RecordedHeader header;
    // A missing format field leaves header.format at 1, but one that is present and malformed or
    // below 1 rejects the whole line. With "format=2 seed=7 level=3", `rest` is "seed=7 level=3"
    // after this step.
    if (rest.rfind("format=", 0) == 0 && (!number("format=", header.format) || header.format < 1))
        return std::nullopt;
    if (!number("seed=", header.seed)) return std::nullopt;
    // Later fields in any order; a recording made before the level was written has none.
    while (!rest.empty()) {
        const std::size_t space = rest.find(' ');
        const std::string_view field = rest.substr(0, space);
        if (field.rfind("level=", 0) == 0) {
            int level = 0;
            const char* begin = field.data() + 6;
            const char* end = field.data() + field.size();
            auto [stop, ec] = std::from_chars(begin, end, level);
            if (ec != std::errc() || stop != end || level < 1) return std::nullopt;
            header.level = level;
        }
        // Fields other than the level, such as the size, are passed over unread. If the level
        // appears twice, the last one wins.
        rest.remove_prefix(space == std::string_view::npos ? rest.size() : space + 1);
    }
    return header;
}

bool SessionRecorder::Open(const std::string& file, std::uint32_t seed, int width, int height,
                           int level, std::string* error) {
    m_Out.open(file, std::ios::trunc);
    if (!m_Out) {
        *error = "cannot write " + file;
        return false;
    }
    m_Out << RecordHeader(seed, width, height, level) << "\n";
    m_Open = true;
    return true;
}

void SessionRecorder::FlushIdleFrames() {
    if (m_IdleFrames > 0) m_Out << "frames " << m_IdleFrames << "\n";
    m_IdleFrames = 0;
}

void SessionRecorder::ObserveFrame() {
    if (!m_Open) return;
    const engine::Touch* touch = nullptr;
    for (const engine::Touch& t : engine::Input::Touches()) {
        if (t.fingerId == 0) touch = &t;
    }
    // A resting finger counts as idle just like no finger at all, since neither changes what a
    // replay has to do.
    if (touch == nullptr || touch->phase == engine::TouchPhase::Stationary) {
        ++m_IdleFrames;
        return;
    }
    // The idle count must go out before the touch command. Three quiet frames and then a press
    // give "frames 3" followed by the press line.
    FlushIdleFrames();
    switch (touch->phase) {
        case engine::TouchPhase::Began:
            m_Out << "press " << Point(touch->position) << "\n";
            break;
        case engine::TouchPhase::Moved:
            m_Out << "move " << Point(touch->position) << "\n";
            break;
        case engine::TouchPhase::Ended:
        case engine::TouchPhase::Canceled:
            // One command per frame keeps the replay in step; the release lets go where the
            // last press or move put the finger.
            m_Out << "release\n";
            break;
        case engine::TouchPhase::Stationary:
            break;
    }
}

void SessionRecorder::Close() {
    if (!m_Open) return;
    FlushIdleFrames();
    m_Out << "dump\n";
    m_Out.close();
    m_Open = false;
}

}  // namespace linkfall
