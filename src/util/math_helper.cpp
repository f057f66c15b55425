/*
 * Turns GlobalRandom draws into indexes, weighted by ratios or uniform over the unused ones. Both
 * ratio overloads share one template that sums the ratios, draws up to that sum, then walks the
 * ratios again to find the winner. The unused-index pick gathers its candidates in one static
 * list, so calls must not overlap.
 */
#include "util/math_helper.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "util/global_random.h"

namespace linkfall {
namespace {

template <typename T>
int PickByRatio(std::span<const T> ratio, int itemLength) {
    if (ratio.empty()) return GlobalRandom::Range(0, itemLength);
    float total = 0.0f;
    for (const T r : ratio) total += static_cast<float>(r);
    const float d = GlobalRandom::Range(0.0f, total);
    if (const auto index = MathHelper::RatioIndexForDraw(ratio, d)) return *index;
    // Reached when no ratio counts, for example all zeros, where d is 0 and the walk finds
    // nothing.
    return GlobalRandom::Range(0, itemLength);
}

template <typename T, typename Counted>
std::optional<int> WalkRatios(std::span<const T> ratio, float d, Counted isCounted) {
    float sum = 0.0f;
    for (std::size_t i = 0; i < ratio.size(); ++i) {
        // Without the skip, a leading ratio of 0 would win a draw of exactly 0, because the test
        // below is d <= sum.
        if (!isCounted(ratio[i])) continue;
        sum += static_cast<float>(ratio[i]);
        // With ratios 2, 0, 3 a draw of 2.0 gives index 0 and 2.5 gives index 2.
        if (d <= sum) return static_cast<int>(i);
    }
    return std::nullopt;
}

}  // namespace

int MathHelper::ClampInt(int value, int min, int max) {
    if (value < min) value = min;
    if (value > max) value = max;
    return value;
}

void MathHelper::SetRandomSeed(std::int32_t seed) {
    GlobalRandom::Seed(static_cast<std::uint32_t>(seed));
}

int MathHelper::GetRandomIndexByRatioList(std::span<const int> ratio, int itemLength) {
    return PickByRatio(ratio, itemLength);
}

int MathHelper::GetRandomIndexByRatioList(std::span<const float> ratio, int itemLength) {
    return PickByRatio(ratio, itemLength);
}

std::optional<int> MathHelper::RatioIndexForDraw(std::span<const int> ratio, float d) {
    return WalkRatios(ratio, d, [](int r) { return r >= 1; });
}

std::optional<int> MathHelper::RatioIndexForDraw(std::span<const float> ratio, float d) {
    return WalkRatios(ratio, d, [](float r) { return r > 0.0f; });
}

std::vector<int>& MathHelper::listTemp() {
    static std::vector<int> s_ListTemp;
    return s_ListTemp;
}

int MathHelper::GetRandomIndexByList(std::span<const int> listUsed, int itemCount) {
    std::vector<int>& free = listTemp();
    free.clear();
    for (int i = 0; i < itemCount; ++i) {
        if (std::find(listUsed.begin(), listUsed.end(), i) == listUsed.end()) free.push_back(i);
    }
    if (free.empty()) {
        throw std::out_of_range("MathHelper::GetRandomIndexByList: all " +
                                std::to_string(itemCount) + " indexes are used");
    }
    // The draw is a position in the free list: with 0 and 2 used out of 4, position 1 gives index
    // 3.
    return free[static_cast<std::size_t>(GlobalRandom::Range(0, static_cast<int>(free.size())))];
}

}  // namespace linkfall
