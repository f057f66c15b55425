#pragma once
// Small numeric helpers and the ratio-based index pickers used for random refills and offers.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "util/vector_like.h"

namespace linkfall {

/// Clamping, component-wise vector maths and random index picks (static; main thread only).
class MathHelper {
public:
    MathHelper() = delete;

    /// Raises value to min first, then lowers it to max, so max wins when min > max.
    static int ClampInt(int value, int min, int max);

    /// Component-wise a / b (a zero component of b gives an infinity or NaN there).
    template <Float3Like V>
    static V DivideVector(const V& a, const V& b) {
        V result = a;
        result.x = a.x / b.x;
        result.y = a.y / b.y;
        result.z = a.z / b.z;
        return result;
    }

    /// Component-wise a * b.
    template <Float3Like V>
    static V MultiplyVector(const V& a, const V& b) {
        V result = a;
        result.x = a.x * b.x;
        result.y = a.y * b.y;
        result.z = a.z * b.z;
        return result;
    }

    /// Seeds GlobalRandom, the source of the unseeded helpers.
    static void SetRandomSeed(std::int32_t seed);

    /// Ratio pick: d is a GlobalRandom float between 0 and the sum of the ratios; the first
    /// positive ratio (1 or more) whose running sum reaches d wins. Empty ratios, or no
    /// winner, give a uniform index in [0, itemLength).
    static int GetRandomIndexByRatioList(std::span<const int> ratio, int itemLength);
    /// The same with float ratios, where positive means above 0.
    static int GetRandomIndexByRatioList(std::span<const float> ratio, int itemLength);

    /// The ratio pick's walk for a given d: skips ratios below 1 and returns the first index
    /// with d <= running sum, or nothing when the walk ends (the caller falls back).
    static std::optional<int> RatioIndexForDraw(std::span<const int> ratio, float d);
    /// The same for float ratios, skipping those at or below 0.
    static std::optional<int> RatioIndexForDraw(std::span<const float> ratio, float d);

    /// A uniform pick among the indexes 0 to itemCount - 1 that listUsed does not hold,
    /// gathered in ascending order in a reused scratch list. Throws std::out_of_range when
    /// every index is used.
    static int GetRandomIndexByList(std::span<const int> listUsed, int itemCount);

private:
    static std::vector<int>& listTemp();
};

}  // namespace linkfall
