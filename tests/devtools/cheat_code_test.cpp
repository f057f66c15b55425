/*
 * Exercises the cheat panel as a component on a scene node: registering commands, searching them,
 * opening and closing the panel, and pressing commands by label. A press goes through only in the
 * ShowCheatCode state and with an argument that suits the command. The label is the key for
 * lookup, replacement and removal, so commands that show a value in their label change key when it
 * changes. The final test ties these together by generating commands from the fields of a GameData
 * record.
 */
#include "devtools/cheat_code.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/imgui/imgui_layer.h"
#include "engine/input/pointer_events.h"
#include "engine/scene/scene.h"
#include "engine/storage/prefs.h"
#include "frame/game_data.h"

namespace linkfall {
namespace {

// Gives each test a fresh scene with one panel, still hidden and with no commands added by the
// test.
class CheatCodeTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Prefs::Install(nullptr);
        engine::Node& node = scene.CreateNode("CheatCode");
        node.AddComponent<engine::ImGuiLayer>();
        panel = &node.AddComponent<CheatCode>();
    }
    // The event switch is global and outlives the panel. Several tests end with the panel open,
    // which leaves the switch off, so it is turned on again for whatever runs next.
    void TearDown() override { engine::EventSystem::SetEnabled(true); }

    // Returns the labels in panel order, after the search filter, so tests can compare both order
    // and content.
    std::vector<std::string> Listed() const {
        std::vector<std::string> labels;
        for (const CheatCodeParam* param : panel->ListedCommands()) {
            labels.push_back(param->buttonText);
        }
        return labels;
    }

    engine::Scene scene;
    // Points at the component created in SetUp; the fixture never deletes it.
    CheatCode* panel = nullptr;
};

TEST_F(CheatCodeTest, ALabelAddedAgainReplacesTheOldCommandAtTheEnd) {
    panel->AddCheatCodeButton("Set LEVEL_WIN", {});
    panel->AddCheatCodeButton("Rate", {});
    CheatCodeParam& again = panel->AddCheatCodeButtonWithInput("Set LEVEL_WIN", {}, {{"", "3"}});
    const std::vector<std::string> labels = Listed();
    // Guards the size() - 2 index below, which would wrap around on a shorter list. The checks
    // look only at the end of the list because the panel can hold commands of its own.
    ASSERT_GE(labels.size(), 2u);
    EXPECT_EQ(labels[labels.size() - 2], "Rate");
    EXPECT_EQ(labels.back(), "Set LEVEL_WIN");
    EXPECT_EQ(std::count(labels.begin(), labels.end(), "Set LEVEL_WIN"), 1);
    // The lookup has to find the very object returned by the second add, not a leftover of the
    // first.
    EXPECT_EQ(panel->GetCheatCodeParam("Set LEVEL_WIN"), &again);
    panel->RemoveCheatCodeButtonByName("Set LEVEL_WIN");
    EXPECT_EQ(panel->GetCheatCodeParam("Set LEVEL_WIN"), nullptr);
}

TEST_F(CheatCodeTest, SearchIgnoresCase) {
    panel->AddCheatCodeButton("Set LEVEL_WIN", {});
    panel->AddCheatCodeButton("Set LEVEL_LOSE", {});
    panel->AddCheatCodeButtonWithInput("Set Level", {}, {{"", "1"}});
    panel->AddCheatCodeButton("Rate", {});
    panel->SetSearch("level");
    EXPECT_EQ(Listed(), (std::vector<std::string>{"Set LEVEL_WIN", "Set LEVEL_LOSE", "Set Level"}));
    panel->SetSearch("");
    // Four commands were added, so more than four means that the panel also lists some of its own.
    // The exact comparison above therefore also relies on none of those containing "level".
    EXPECT_GT(Listed().size(), 4u) << "an empty search lists everything";
}

TEST_F(CheatCodeTest, OpeningAndClosingRunTheListenersAndHoldTheGamesInterface) {
    std::vector<std::string> calls;
    panel->onCheatCodeOpen.push_back([&] { calls.push_back("open"); });
    panel->onCheatCodeClose.push_back([&] { calls.push_back("close"); });
    panel->onCheatCodeStateChange.push_back([&] { calls.push_back("change"); });

    panel->SetState(ShowCheatCodeState::ShowPasswordInput);
    EXPECT_FALSE(engine::EventSystem::IsEnabled());
    EXPECT_TRUE(panel->haveOpenedCheatCode);
    panel->SetState(ShowCheatCodeState::ShowCheatCode);
    EXPECT_FALSE(engine::EventSystem::IsEnabled());
    panel->SetState(ShowCheatCodeState::Hide);
    EXPECT_TRUE(engine::EventSystem::IsEnabled());
    // Each of the three moves reports "change" first. Leaving Hide adds "open", even though only
    // the password prompt is up; going from the prompt to the commands adds nothing; returning to
    // Hide adds "close".
    EXPECT_EQ(calls, (std::vector<std::string>{"change", "open", "change", "change", "close"}));
}

TEST_F(CheatCodeTest, CommandsArePressedOnlyWhileThePanelIsOpenAndWithAFittingArgument) {
    std::vector<std::string> ran;
    panel->AddCheatCodeButtonWithInput(
        "Set Level", [&](CheatCodeParam& p) { ran.push_back(p.inputParams[0].value); },
        {{"", "1"}});
    panel->AddCheatCodeButtonWithDropdown(
        "AB Test Version", [&](CheatCodeParam& p) { ran.push_back(p.dropdownParam.selected()); },
        {"A", "B", "C"}, 0);
    panel->AddCheatCodeButton("Rate", [&](CheatCodeParam&) { ran.push_back("rate"); });
    // The argument is passed as a pointer, so a null pointer means no argument at all, which is
    // different from an empty text.
    const std::string five = "5";
    const std::string b = "B";
    const std::string two = "2";
    const std::string three = "3";

    EXPECT_FALSE(panel->PressCheatCode("Set Level", &five)) << "hidden";
    panel->SetState(ShowCheatCodeState::ShowPasswordInput);
    EXPECT_FALSE(panel->PressCheatCode("Set Level", &five)) << "only the prompt is up";
    panel->SetState(ShowCheatCodeState::ShowCheatCode);

    EXPECT_TRUE(panel->PressCheatCode("Set Level", &five));
    // The previous press stored "5" in the input field, so pressing without an argument runs the
    // command with "5" again, not with the initial "1".
    EXPECT_TRUE(panel->PressCheatCode("Set Level", nullptr)) << "the input as it stands";
    EXPECT_TRUE(panel->PressCheatCode("AB Test Version", &b));
    // A dropdown takes either the option text or its index from 0, so "2" selects "C" and "3" is
    // past the end. Unlike an input, it refuses a press without an argument.
    EXPECT_TRUE(panel->PressCheatCode("AB Test Version", &two));
    EXPECT_FALSE(panel->PressCheatCode("AB Test Version", &three)) << "no fourth option";
    EXPECT_FALSE(panel->PressCheatCode("AB Test Version", nullptr));
    EXPECT_FALSE(panel->PressCheatCode("Rate", &five)) << "a plain button takes no argument";
    EXPECT_TRUE(panel->PressCheatCode("Rate", nullptr));
    EXPECT_FALSE(panel->PressCheatCode("No Such Command", nullptr));
    // Only accepted presses leave a trace: the two for Set Level, the two for the dropdown and the
    // plain one. A refused press must not run its action.
    EXPECT_EQ(ran, (std::vector<std::string>{"5", "5", "B", "C", "rate"}));
}

TEST_F(CheatCodeTest, ACommandMayRemoveItselfWhileItRuns) {
    panel->AddCheatCodeButton("Once", [this](CheatCodeParam& self) {
        // Removal happens inside the command's own action, so the entry has to leave the lookup at
        // once while the object behind self survives until the action returns.
        panel->RemoveCheatCodeButtonByName(self.buttonText);
        self.buttonText = "gone";  // still alive while its action runs
    });
    panel->SetState(ShowCheatCodeState::ShowCheatCode);
    // The press still counts as done, although the command no longer exists when it returns.
    EXPECT_TRUE(panel->PressCheatCode("Once", nullptr));
    EXPECT_EQ(panel->GetCheatCodeParam("Once"), nullptr);
}

TEST_F(CheatCodeTest, ARecordsFieldsBecomeCommandsThatWriteTheRecordAndHideTogether) {
    GameData game;
    // The fields are reached through a function returning a reference, so a press writes to game
    // itself and not to a copy.
    panel->AddCheatCodeFromObject("Game", FieldsOf<GameData>([&]() -> GameData& { return game; }));
    panel->AddCheatCodeButton("Rate", {});
    panel->SetState(ShowCheatCodeState::ShowCheatCode);

    // A bool field carries its value in its label. Pressing it flips the value and renames the
    // command, so the old label no longer finds it and the next press has to use "True".
    ASSERT_TRUE(panel->PressCheatCode("Game/isDebugReset: False", nullptr));
    EXPECT_TRUE(game.isDebugReset);
    EXPECT_NE(panel->GetCheatCodeParam("Game/isDebugReset: True"), nullptr) << "relabelled";

    struct Case {
        const char* field;
        const char* input;
        bool changes;
    };
    // Text that does not fit the field's type, such as "7.5" for an integer or "nan" for a float,
    // leaves the record alone, yet the press itself still returns true. Success therefore does not
    // mean that a value was written.
    const Case cases[] = {
        {"Game/abVersion", "7", true},           {"Game/abVersion", "7.5", false},
        {"Game/abVersion", "seven", false},      {"Game/timeDelayFullAds", "12.5", true},
        {"Game/timeDelayFullAds", "nan", false},
    };
    for (const Case& c : cases) {
        // Taken anew for each case, because earlier cases leave their values in game: "7.5" is
        // compared with a record that already holds 7.
        const GameData before = game;
        const std::string input = c.input;
        ASSERT_TRUE(panel->PressCheatCode(c.field, &input)) << c.field;
        EXPECT_EQ(engine::json::ToJson(game) != engine::json::ToJson(before), c.changes)
            << c.field << " " << c.input;
    }
    EXPECT_EQ(game.abVersion, 7);
    EXPECT_FLOAT_EQ(game.timeDelayFullAds, 12.5f);

    // The toggle starts without a value in its label. The first press hides the fields and makes
    // it "Toggle Game Params: False"; the second brings them back and makes it "Toggle Game
    // Params: True".
    ASSERT_TRUE(panel->PressCheatCode("Toggle Game Params", nullptr));
    for (const std::string& label : Listed()) {
        EXPECT_FALSE(label.starts_with("Game/")) << label;
    }
    ASSERT_NE(panel->GetCheatCodeParam("Toggle Game Params: False"), nullptr);
    ASSERT_TRUE(panel->PressCheatCode("Toggle Game Params: False", nullptr));
    EXPECT_TRUE(Listed().back().starts_with("Game/")) << "back at the end";
    EXPECT_NE(panel->GetCheatCodeParam("Toggle Game Params: True"), nullptr);

    // Made again (the panel opens again): one toggle and one copy of each field.
    panel->AddCheatCodeFromObject("Game", FieldsOf<GameData>([&]() -> GameData& { return game; }));
    const std::vector<std::string> labels = Listed();
    // Matched by prefix because the toggle's label varies with its state; an exact match would
    // miss a second toggle under another label.
    EXPECT_EQ(std::count_if(labels.begin(), labels.end(),
                            [](const std::string& l) { return l.starts_with("Toggle Game"); }),
              1);
    EXPECT_EQ(std::count(labels.begin(), labels.end(), "Game/abVersion"), 1);
    // The label is built from the record's present value, which the first press set to true, so it
    // reads "True" after the rebuild too.
    EXPECT_EQ(std::count(labels.begin(), labels.end(), "Game/isDebugReset: True"), 1);
}

}  // namespace
}  // namespace linkfall
