#pragma once
// Writes what the player did as a script that replays it: the seed, size and starting level
// in a header line, then every change of touch 0 with the frames between. Replaying runs one frame
// per touch command, as recording saw them, so a headless session replays frame for frame. (A
// windowed session's frames have real-time lengths; its replay keeps the touches and their frames,
// at 1/60 s each.)

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>

namespace linkfall {

/// The recording format this build writes and replays. Format 2 began when the board's
/// rules got their own random stream: an older recording would replay onto other boards.
inline constexpr int kRecordFormat = 2;

/// What a recording's first line says.
struct RecordedHeader {
    int format = 1;  ///< 1 for a header that names no format (the first recordings)
    std::uint32_t seed = 0;
    std::optional<int> level;  ///< the save's level when recording began, when it says
};

/// The header a recording starts with: "# linkfall-record format=2 seed=N size=WxH level=L".
std::string RecordHeader(std::uint32_t seed, int width, int height, int level);
/// The format and seed a recording's first line names; none when it is no recording header.
std::optional<RecordedHeader> ReadRecordHeader(const std::string& firstLine);

class SessionRecorder {
public:
    /// Opens the file; false with `error` set when it cannot be written.
    /// `level` is the save's level as recording begins.
    bool Open(const std::string& file, std::uint32_t seed, int width, int height, int level,
              std::string* error);
    /// Looks at this frame's touches; call once after every frame.
    void ObserveFrame();
    /// Writes what is pending and closes the file.
    void Close();

private:
    void FlushIdleFrames();

    std::ofstream m_Out;
    long long m_IdleFrames = 0;
    bool m_Open = false;
};

}  // namespace linkfall
