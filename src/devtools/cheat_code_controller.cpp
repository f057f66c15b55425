/*
 * Fills the developer panel with the game's commands and, where LINKFALL_DEV_SHORTCUTS is defined,
 * steps the level from the arrow keys. OnStart registers a label and a callback per command. The
 * button callbacks run later and capture nothing: they look up the player record, board or
 * services again at each press. Typed numbers pass through IntInput, and a command goes on only
 * when it yields a value. Level changes from the panel and from the keyboard meet in StartLevel.
 */
#include "devtools/cheat_code_controller.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>

#include "board/ports/in_game_view.h"
#include "board/scene/game_play_group.h"
#include "devtools/cheat_code.h"
#include "engine/base/application.h"
#include "engine/base/log.h"
#include "engine/input/keyboard.h"
#include "engine/scene/scene.h"
#include "engine/storage/prefs.h"
#include "frame/event_controller.h"
#include "frame/game_data.h"
#include "frame/game_events.h"
#include "frame/module_controller.h"
#include "frame/player_data.h"
#include "frame/pool_data.h"
#include "services/abtest/ab_test_controller.h"
#include "services/services_controller.h"

namespace linkfall {
namespace {

// The command's first input as a whole number; a bad one is reported and changes nothing.
std::optional<int> IntInput(const CheatCodeParam& param) {
    // A param without input fields yields nothing and logs nothing; only text that fails to parse
    // is reported.
    if (param.inputParams.empty()) return std::nullopt;
    const std::string& text = param.inputParams[0].value;
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so the end check is what rejects
    // "12a": 12 is parsed, but end stays at the "a". Empty text and numbers beyond int's range set
    // ec instead. A leading space or plus sign fails too, while "-3" passes.
    if (ec != std::errc() || end != text.data() + text.size()) {
        engine::Log::Error(param.buttonText + ": '" + text + "' is not a whole number");
        return std::nullopt;
    }
    return value;
}

InputParam Input(int value) {
    return InputParam{"", std::to_string(value)};
}

// Built from the record at the time of the call, so it has to be asked for again once the flag
// changes.
std::string NoAdsLabel() {
    return std::string("NoAds: ") +
           (PoolData::Get<PlayerData>().IsServiceNoAds() ? "True" : "False");
}

// The A/B controller, looked up at each press, so a command never holds on to it.
ABTestController* FindAbTestController() {
    // Null before there is a module controller, so callers check the result before using it.
    if (ModuleController::instance == nullptr) return nullptr;
    return ModuleController::instance->GetScene().FindObjectOfType<ABTestController>();
}

// The variant drop-down follows the current test, which a forced test changes.
void RefreshVersionDropdown(ICheatCodePanel& panel, const ABTestController& ab) {
    // Looked up by label first, so a later refresh updates the drop-down already there instead of
    // adding a second one. The label here and the one in the add call must stay the same.
    CheatCodeParam* param = panel.GetCheatCodeParam("AB Test Version");
    if (param == nullptr) {
        param = &panel.AddCheatCodeButtonWithDropdown(
            "AB Test Version",
            [](CheatCodeParam& chosen) {
                if (ABTestController* found = FindAbTestController()) {
                    found->ChooseVariant(chosen.dropdownParam.value);
                }
            },
            {}, 0);
    }
    // Options and selection change together, because a selection kept from the previous test might
    // not fit the new list. A drop-down just added with an empty list is filled here as well.
    param->dropdownParam.options = ab.VersionDropdown().options;
    param->dropdownParam.value = ab.VersionDropdown().selected;
}

void AddAbTestCommands(ICheatCodePanel& panel, const ABTestController& ab) {
    const ABTestController::Dropdown& tests = ab.TestDropdown();
    // Without tests neither drop-down is added, the variant one included.
    if (tests.options.empty()) return;
    panel.AddCheatCodeButtonWithDropdown(
        "AB Test Config",
        [](CheatCodeParam& chosen) {
            ABTestController* found = FindAbTestController();
            if (found == nullptr) return;
            // The test is chosen before the refresh, which reads the variants of whatever test is
            // current by then.
            found->ChooseTest(chosen.dropdownParam.selected());
            if (ModuleController::cheatCode != nullptr) {
                RefreshVersionDropdown(*ModuleController::cheatCode, *found);
            }
        },
        tests.options, tests.selected);
    // Adds the variant drop-down at once, so it is there before anyone picks a test.
    RefreshVersionDropdown(panel, ab);
}

void StartLevel(int level) {
    // Written before the event, so a NEW_GAME handler that reads the record finds the new level.
    PoolData::Get<PlayerData>().level = level;
    EventController::CallEvent(GameEvents::NEW_GAME);
}

}  // namespace

void CheatCodeController::OnStart() {
    ICheatCodePanel* panel = ModuleController::cheatCode;
    if (panel == nullptr) return;
    // Read here only for the numbers the input fields start with; the callbacks fetch the record
    // again.
    const PlayerData& player = Player();

    // Every opening lists the run-time record's fields as they are then.
    if (auto* cheatCode = dynamic_cast<CheatCode*>(panel)) {
        // Only the concrete CheatCode has this hook; another kind of panel still gets all the
        // commands below. The captured pointer is the panel that holds the callback list itself.
        cheatCode->onCheatCodeOpen.push_back([cheatCode] {
            cheatCode->AddCheatCodeFromObject("Game", FieldsOf<GameData>([]() -> GameData& {
                                                  return PoolData::Get<GameData>();
                                              }));
        });
    }

    panel->AddCheatCodeButton("RESET Player Data!!!!!", [](CheatCodeParam&) {
        // From here on nothing saves, so the quit does not write the record back.
        PoolData::Get<GameData>().isDebugReset = true;
        engine::Prefs::Store().DeleteAll();
        // Saved before the quit is requested, so the emptied store is what gets written.
        engine::Prefs::Store().Save();
        engine::Application::Quit();
    });
    panel->AddCheatCodeButtonWithInput("Set Index Skin",
                                       [](CheatCodeParam& param) {
                                           const std::optional<int> skin = IntInput(param);
                                           if (!skin) return;
                                           // The choice is recorded even when no board exists; a
                                           // board that does exist is told to apply it straight
                                           // away.
                                           PoolData::Get<PlayerData>().indexSkinSelect = *skin;
                                           if (auto* board = PoolData::TryGet<GamePlayGroup>())
                                               board->SetSkinBall();
                                       },
                                       {Input(player.indexSkinSelect)});
    panel->AddCheatCodeButtonWithInput("Set Level",
                                       [](CheatCodeParam& param) {
                                           if (const std::optional<int> level = IntInput(param))
                                               StartLevel(*level);
                                       },
                                       {Input(player.level)});
    panel->AddCheatCodeButtonWithInput("Set Move",
                                       [](CheatCodeParam& param) {
                                           const std::optional<int> moves = IntInput(param);
                                           if (!moves) return;
                                           auto* board = PoolData::TryGet<GamePlayGroup>();
                                           if (board == nullptr) return;
                                           board->ContinueWithMoves(*moves, true);
                                           // The view is given the board's own count after the
                                           // change, not the typed number, so display and board
                                           // agree.
                                           if (IInGameView* view = board->screenInGame.Get())
                                               view->SetMove(board->MovesLeft());
                                       },
                                       {Input(1)});
    panel->AddCheatCodeButtonWithInput("Add Coin",
                                       [](CheatCodeParam& param) {
                                           if (const std::optional<int> coins = IntInput(param)) {
                                               // The amount is only announced here; the coin
                                               // balance is left to whoever handles ADDCOIN.
                                               EventController::CallEvent(GameEvents::ADDCOIN,
                                                                          EventParams{*coins});
                                           }
                                       },
                                       {Input(1000)});
    panel->AddCheatCodeButton("Rate", [](CheatCodeParam&) {
        if (auto* hub = PoolData::TryGet<ServicesController>()) hub->RateUs();
    });
    panel->AddCheatCodeButton("Set LEVEL_WIN", [](CheatCodeParam&) {
        EventController::CallEvent(GameEvents::LEVEL_WIN);
    });
    panel->AddCheatCodeButton("Set LEVEL_LOSE", [](CheatCodeParam&) {
        EventController::CallEvent(GameEvents::LEVEL_LOSE);
    });
    panel->AddCheatCodeButtonWithInput(
        "Set Ratio Effect",
        [](CheatCodeParam& param) {
            const std::optional<int> ratio = IntInput(param);
            if (!ratio) return;
            // Both ends are allowed: 0 and 100 are stored, while -1 and 101 are logged and leave
            // the record as it was.
            if (*ratio < 0 || *ratio > 100) {
                engine::Log::Error("Set Ratio Effect: " + std::to_string(*ratio) +
                                   " is not a percentage from 0 to 100");
                return;
            }
            PoolData::Get<PlayerData>().ratioBrockEffect = *ratio;
        },
        {Input(player.ratioBrockEffect)});
    // The pointer serves only to fill the lists now, since the callbacks look the controller up
    // again. If none is found at this moment, the panel gets no A/B commands from here.
    if (const ABTestController* ab = FindAbTestController()) AddAbTestCommands(*panel, *ab);
    panel->AddCheatCodeButton("Toggle NoAds", [](CheatCodeParam& param) {
        if (auto* hub = PoolData::TryGet<ServicesController>()) {
            hub->ActiveNoAds(!PoolData::Get<PlayerData>().IsServiceNoAds());
        }
        // Read back from the record rather than assumed from the request, so without a services
        // hub the label shows the unchanged state. Until the first press the button reads "Toggle
        // NoAds".
        param.buttonText = NoAdsLabel();
    });
    panel->AddCheatCodeButton("Show Interstitial", [](CheatCodeParam&) {
        if (auto* hub = PoolData::TryGet<ServicesController>()) hub->ShowFullAdsWithTime(0.0f);
    });
    panel->AddCheatCodeButton("Show Rewarded", [](CheatCodeParam&) {
        // A look at the ad only: watching it here grants nothing.
        if (auto* hub = PoolData::TryGet<ServicesController>()) {
            hub->ShowRewardAds([] { engine::Log::Info("Show Rewarded: watched"); }, {}, false);
        }
    });
}

void CheatCodeController::OnUpdate(float) {
#ifdef LINKFALL_DEV_SHORTCUTS
    // The arrow keys count only when the panel is a CheatCode, its password was accepted and it is
    // hidden, so keys pressed while it is open do not change the level.
    const auto* panel = dynamic_cast<const CheatCode*>(ModuleController::cheatCode);
    if (panel == nullptr || !panel->HaveInputPassword() ||
        panel->showCheatCodeState() != ShowCheatCodeState::Hide) {
        return;
    }
    PlayerData& player = Player();
    if (engine::Keyboard::WasPressed(engine::Key::Right)) {
        // Right is tested first and wins when both keys go down in one frame.
        StartLevel(player.level + 1);
    } else if (engine::Keyboard::WasPressed(engine::Key::Left)) {
        // At level 1 this gives max(1, 0) = 1, so Left starts level 1 again instead of going to 0.
        StartLevel(std::max(1, player.level - 1));
    }
#endif
}

}  // namespace linkfall
