/*
 * Keeps one process-wide random stream for the variant draws and makes the weighted pick from
 * whichever source the caller passes.
 */
#include "services/abtest/ab_test_random.h"

#include "util/seeded_random.h"

namespace linkfall {
namespace {

class SeededABTestRandom final : public IABTestRandom {
public:
    int Range(int min, int max) override { return m_Random.Range(min, max); }
    float Range(float min, float max) override { return m_Random.Range(min, max); }
    void Seed(std::uint32_t seed) { m_Random.Seed(seed); }

private:
    SeededRandom m_Random;
};

SeededABTestRandom& Stream() {
    static SeededABTestRandom stream;
    return stream;
}

}  // namespace

IABTestRandom& ABTestRandom() {
    return Stream();
}

void SeedABTestRandom(std::uint32_t seed) {
    Stream().Seed(seed);
}

int RatioPick(std::span<const int> ratio, int itemLength, IABTestRandom& random) {
    if (ratio.empty()) return random.Range(0, itemLength);
    float total = 0.0f;
    for (int weight : ratio) total += static_cast<float>(weight);
    const float d = random.Range(0.0f, total);
    float sum = 0.0f;
    for (std::size_t i = 0; i < ratio.size(); ++i) {
        // Without the skip, a draw of 0 would pick a leading zero weight. With {50, 0, 50}, a draw
        // of 50 gives index 0 and 50.5 gives index 2.
        if (ratio[i] < 1) continue;
        sum += static_cast<float>(ratio[i]);
        if (d <= sum) return static_cast<int>(i);
    }
    // Reached when no weight is positive.
    return random.Range(0, itemLength);
}

}  // namespace linkfall
