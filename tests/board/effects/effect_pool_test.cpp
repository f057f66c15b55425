/*
 * Exercises the pool that lends out effect nodes by template key, using small builders that count
 * how often they run. Comparing that count with the pool's own numbers tells reuse from building.
 * The tests cover the normal round of create and release, and also double releases, foreign nodes,
 * unknown keys, and nodes or pools destroyed while the other side still refers to them.
 */
#include "board/effects/effect_pool.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/log.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace linkfall {
namespace {

// Counts the instances a template's builder makes.
class Marker : public PooledEffect {};

class EffectPoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetStderrEnabled(false);
        // Only warnings are kept, as the tests count them and look at their text.
        m_LogId = engine::Log::AddListener([this](engine::LogType type, std::string_view text) {
            if (type == engine::LogType::Warning) warnings.emplace_back(text);
        });
        pool = std::make_unique<EffectPool>(root);
        for (const char* key : {"spark", "smoke"}) {
            // The key is captured by value, so each builder keeps its own name after the loop has
            // moved on.
            pool->AddTemplate(key, [this, key](engine::Node& parent) -> engine::Node& {
                ++built;
                engine::Node& node = scene.CreateNode(key, &parent);
                node.AddComponent<Marker>();
                return node;
            });
        }
    }
    void TearDown() override {
        // The listener captures this fixture, so it has to go before the fixture does.
        engine::Log::RemoveListener(m_LogId);
        engine::Log::SetStderrEnabled(true);
    }

    // Members are destroyed in reverse order, so the pool goes while the scene and its root node
    // still exist.
    engine::Scene scene;
    engine::Node& root = scene.CreateNode("pool");
    std::unique_ptr<EffectPool> pool;
    int built = 0;
    std::vector<std::string> warnings;

private:
    int m_LogId = 0;
};

TEST_F(EffectPoolTest, CreateReusesAReleasedInstanceOfTheSameTemplateOnly) {
    engine::Node* spark = pool->Create("spark");
    ASSERT_NE(spark, nullptr);
    EXPECT_FALSE(spark->ActiveSelf()) << "handed out hidden, for its effect to show";
    EXPECT_EQ(spark->Parent(), &root);
    pool->Release(*spark);

    engine::Node* smoke = pool->Create("smoke");
    EXPECT_NE(smoke, spark) << "a released spark is no smoke";
    EXPECT_EQ(pool->Create("spark"), spark);
    EXPECT_NE(pool->Create("spark"), spark) << "the only spark is in use";
    // Two sparks and one smoke; the fourth Create was served by the released spark.
    EXPECT_EQ(built, 3);
    EXPECT_EQ(pool->InstanceCount("spark"), 2);
    EXPECT_EQ(pool->TotalInstances(), 3);
}

TEST_F(EffectPoolTest, ReleaseKeepsItsOwnOnceAndDestroysAnyOtherNode) {
    engine::Node* spark = pool->Create("spark");
    spark->SetActive(true);
    pool->Release(*spark);
    pool->Release(*spark);
    EXPECT_FALSE(spark->ActiveSelf());
    EXPECT_EQ(pool->ReleasedCount("spark"), 1) << "released twice, kept once";
    EXPECT_EQ(pool->Create("spark"), spark);
    // If the double release had stored the node twice, this call would hand out a spark that is
    // already in use.
    EXPECT_NE(pool->Create("spark"), spark);

    engine::Node& stranger = scene.CreateNode("stranger", &root);
    const engine::NodeHandle handle = stranger.Handle();
    // Being a child of the pool's root does not make a node the pool's own; only those it created
    // are kept.
    pool->Release(stranger);
    // Destruction is carried out by this flush, so the handle is resolved only afterwards.
    scene.FlushDestroyed();
    EXPECT_EQ(scene.Resolve(handle), nullptr);
    EXPECT_EQ(pool->TotalInstances(), 2);
}

TEST_F(EffectPoolTest, PrewarmBuildsReleasedInstancesUpToTheCount) {
    engine::Node* inUse = pool->Create("spark");
    // The spark in use counts towards the three, so two more are built and wait as released.
    pool->Prewarm("spark", 3);
    EXPECT_EQ(pool->InstanceCount("spark"), 3);
    EXPECT_EQ(pool->ReleasedCount("spark"), 2);
    pool->Prewarm("spark", 2);
    EXPECT_EQ(built, 3) << "already has enough";
    EXPECT_NE(pool->Create("spark"), inUse);
    EXPECT_EQ(built, 3);
}

TEST_F(EffectPoolTest, UnknownKeysAndTakenOrEmptyTemplatesAreReported) {
    EXPECT_EQ(pool->Create("fog"), nullptr);
    EXPECT_EQ(pool->Create("fog"), nullptr);
    EXPECT_FALSE(
        pool->AddTemplate("spark", [](engine::Node& parent) -> engine::Node& { return parent; }));
    EXPECT_FALSE(pool->AddTemplate("rain", nullptr));
    EXPECT_FALSE(pool->HasTemplate("rain"));
    // One warning each for the unknown key, the taken one and the empty builder, in that order;
    // the second request for the unknown key adds none.
    ASSERT_EQ(warnings.size(), 3u) << "the unknown key once";
    EXPECT_NE(warnings[0].find("\"fog\""), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[1].find("already defined"), std::string::npos) << warnings[1];
    EXPECT_NE(warnings[2].find("empty"), std::string::npos) << warnings[2];
}

TEST_F(EffectPoolTest, AReleasedInstanceDestroyedElsewhereIsNeverHandedOut) {
    engine::Node* spark = pool->Create("spark");
    pool->Release(*spark);
    scene.Destroy(*spark);
    scene.FlushDestroyed();
    engine::Node* next = pool->Create("spark");
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->Name(), "spark");
    // The destroyed spark no longer counts as an instance, although the builder has run twice.
    EXPECT_EQ(pool->InstanceCount("spark"), 1);
    EXPECT_EQ(built, 2);
}

TEST_F(EffectPoolTest, AnEffectGoesBackToItsPoolOrIsDestroyedWithoutOne) {
    Marker* marker = pool->Create<Marker>("spark");
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->pool, pool.get());
    marker->ReleaseSelf();
    EXPECT_EQ(pool->ReleasedCount("spark"), 1);

    Marker* inUse = pool->Create<Marker>("spark");
    const engine::NodeHandle handle = inUse->GetNode().Handle();
    // Destroying the pool leaves the effect in use alive and clears its pool pointer, so the later
    // ReleaseSelf destroys the node instead of reaching for a pool that is gone.
    pool.reset();
    EXPECT_EQ(inUse->pool, nullptr) << "the pool is gone";
    inUse->ReleaseSelf();
    scene.FlushDestroyed();
    EXPECT_EQ(scene.Resolve(handle), nullptr);
}

}  // namespace
}  // namespace linkfall
