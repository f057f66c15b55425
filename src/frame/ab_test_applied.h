#pragma once
// The A/B tests replace the run-time record once, on the host's first frame, before the first
// level starts. Writes that come earlier (a developer script's `set game.` lines) would be
// lost with the record they went to, so they are kept here and made again on its successor.

#include <functional>
#include <vector>

namespace linkfall {

class GameData;

/// Registered in PoolData; the A/B controller reports to it.
class ABTestApplied {
public:
    /// Whether the tests' record is in place.
    bool IsApplied() const { return m_Applied; }
    /// Runs `write` on the current run-time record; until the tests' record is in place it is
    /// also kept, to run again on that one.
    void Write(const std::function<void(GameData&)>& write);
    /// The tests' record is in place: runs the kept writes on it, in order, and keeps no more.
    void Applied(GameData& game);

private:
    bool m_Applied = false;
    std::vector<std::function<void(GameData&)>> m_Kept;
};

}  // namespace linkfall
