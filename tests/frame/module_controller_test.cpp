/*
 * Checks how a ModuleController finds the cheat panel below its root, how a second root gives way
 * to the first, and how the stored logging switch becomes a log filter. The controller shows its
 * results through statics, and the preferences store and the log filter are process-wide too, so
 * the fixture resets the store around each test and the filter after it.
 */
#include "frame/module_controller.h"

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/scene/scene.h"
#include "engine/storage/prefs.h"

namespace linkfall {
namespace {

// Does nothing as a panel: being both a Component and an ICheatCodePanel, it can sit on a node and
// be found there, and the tests compare only its address.
class Panel : public engine::Component, public ICheatCodePanel {
public:
    CheatCodeParam& AddCheatCode(CheatCodeType, std::string) override { return m_Param; }
    CheatCodeParam* GetCheatCodeParam(std::string_view) override { return nullptr; }
    void RemoveCheatCodeButtonByName(std::string_view) override {}
    ShowCheatCodeState showCheatCodeState() const override { return ShowCheatCodeState::Hide; }
    void SetState(ShowCheatCodeState) override {}
    bool PressCheatCode(std::string_view, const std::string*) override { return false; }

private:
    // AddCheatCode returns a reference, so it needs an object that lives as long as the panel.
    CheatCodeParam m_Param;
};

class ModuleControllerTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Prefs::Install(nullptr); }
    void TearDown() override {
        engine::Prefs::Install(nullptr);
        engine::Log::SetFilter(engine::LogType::Info);
    }
};

TEST_F(ModuleControllerTest, FirstRootKeepsItsPanelAndALaterOneGoesAtOnce) {
    engine::Scene scene;
    engine::Node& root = scene.CreateNode("ModuleController");
    engine::Node& panelNode = scene.CreateNode("CheatCode", &root);
    // Switched off before the controller arrives, so a search of active nodes alone would miss the
    // panel.
    panelNode.SetActive(false);
    Panel& panel = panelNode.AddComponent<Panel>();
    // Added last because the panel is expected right after this call, with no frame in between.
    root.AddComponent<ModuleController>();
    EXPECT_EQ(ModuleController::cheatCode, &panel) << "found below the root, inactive included";

    engine::Node& second = scene.CreateNode("ModuleController");
    second.AddComponent<ModuleController>();
    // Finishes the removal of the second root; both share one name, so Find could otherwise meet
    // either.
    scene.FlushDestroyed();
    EXPECT_EQ(scene.Find("ModuleController"), &root);
    EXPECT_EQ(ModuleController::instance, root.GetComponent<ModuleController>());
    EXPECT_EQ(ModuleController::cheatCode, &panel);

    scene.UnloadScene();
    EXPECT_EQ(ModuleController::instance, root.GetComponent<ModuleController>())
        << "the module root survives scene loads";
}

TEST_F(ModuleControllerTest, StoredLoggingSwitchSetsTheFilter) {
    struct Row {
        int stored;
        bool present;
        engine::LogType expected;
    };
    // Only a stored 1 opens Info; 2 is not taken as on, and an absent key counts as off.
    const Row rows[] = {{1, true, engine::LogType::Info},
                        {0, true, engine::LogType::Warning},
                        {2, true, engine::LogType::Warning},
                        {0, false, engine::LogType::Warning}};
    for (const Row& row : rows) {
        // Starts each row without the value the previous row stored.
        engine::Prefs::Install(nullptr);
        if (row.present)
            engine::Prefs::Store().SetInt(ModuleController::kLogEnabledKey, row.stored);
        ModuleController::ApplyDefaultLogConfig();
        EXPECT_EQ(engine::Log::Filter(), row.expected) << row.stored << " present=" << row.present;
    }
    // The last row left the filter at Warning, which holds back Info but lets exceptions through.
    EXPECT_FALSE(engine::Log::Passes(engine::LogType::Info));
    EXPECT_TRUE(engine::Log::Passes(engine::LogType::Exception));
}

}  // namespace
}  // namespace linkfall
