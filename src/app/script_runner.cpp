#include "app/script_runner.h"

#include <algorithm>
#include <cmath>
#include <istream>
#include <ostream>

#include "app/game_runtime.h"
#include "app/record_field.h"
#include "board/rules/rules_random.h"
#include "engine/base/application.h"
#include "engine/base/json_record.h"
#include "engine/base/time.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_button.h"
#include "frame/event_controller.h"
#include "frame/game_data.h"
#include "frame/game_events.h"
#include "frame/player_data.h"
#include "frame/pool_data.h"
#include "util/global_random.h"

namespace linkfall {
namespace {

constexpr int kScriptFinger = 0;
// A drag moves through each ball over a few frames, as a finger would.
constexpr int kDragFramesPerBall = 2;

ScriptStep Fail(std::string error) {
    return ScriptStep{false, false, std::move(error)};
}

engine::Node* FindActiveNamed(engine::Node& node, std::string_view name) {
    if (!node.ActiveInHierarchy() || node.IsDestroying()) return nullptr;
    if (node.Name() == name && node.GetComponent<engine::Button>() != nullptr) return &node;
    for (engine::Node* child : node.Children()) {
        if (engine::Node* found = FindActiveNamed(*child, name)) return found;
    }
    return nullptr;
}

}  // namespace

ScriptRunner::ScriptRunner(GameRuntime& runtime, std::ostream& out)
    : m_Runtime(runtime), m_Out(out) {}

void ScriptRunner::Frames(long long count) {
    for (long long i = 0; i < count && !engine::Application::IsQuitRequested(); ++i) {
        m_Runtime.RunFrame();
    }
}

ScriptStep ScriptRunner::Run(const ScriptCommand& command) {
    switch (command.op) {
        case ScriptOp::Frames:
            Frames(command.count);
            return {};
        case ScriptOp::Wait:
            Frames(static_cast<long long>(
                std::ceil(command.seconds / engine::Time::kHeadlessStep - 1e-9)));
            return {};
        case ScriptOp::Press:
            m_LastTouch = {command.x, command.y};
            engine::Input::FeedDown(kScriptFinger, m_LastTouch);
            Frames(1);
            return {};
        case ScriptOp::Move:
            m_LastTouch = {command.x, command.y};
            engine::Input::FeedMove(kScriptFinger, m_LastTouch);
            Frames(1);
            return {};
        case ScriptOp::Release:
            engine::Input::FeedUp(kScriptFinger, m_LastTouch);
            Frames(1);
            return {};
        case ScriptOp::Drag:
            return Drag(command);
        case ScriptOp::Tap:
            return Tap(command.name);
        case ScriptOp::Event: {
            auto known = std::find(GameEvents::kAll.begin(), GameEvents::kAll.end(), command.name);
            if (known == GameEvents::kAll.end())
                return Fail("unknown event '" + command.name + "'");
            if (command.param) {
                EventController::CallEvent(command.name, EventParams{*command.param});
            } else {
                EventController::CallEvent(command.name);
            }
            return {};
        }
        case ScriptOp::Set: {
            std::string error;
            bool done = command.name == "player"
                            ? SetRecordField(PoolData::Get<PlayerData>(), command.field,
                                             command.value, &error)
                            : SetRecordField(PoolData::Get<GameData>(), command.field,
                                             command.value, &error);
            if (!done) return Fail("set " + command.name + "." + command.field + ": " + error);
            return {};
        }
        case ScriptOp::Pause:
            m_Runtime.Loop().NotifyPause(true);
            return {};
        case ScriptOp::Resume:
            m_Runtime.Loop().NotifyPause(false);
            return {};
        case ScriptOp::Quit:
            return ScriptStep{true, true, {}};
        case ScriptOp::Screenshot: {
            std::string error;
            if (!m_Runtime.SaveScreenshot(command.name, &error)) {
                return Fail("screenshot " + command.name + ": " + error);
            }
            return {};
        }
        case ScriptOp::Dump:
            m_Out << engine::json::Dump(Dump()) << std::endl;
            return {};
        case ScriptOp::Autoplay:
            if (!m_Autoplay) return Fail("autoplay: there is no bot in this run");
            m_Autoplay(static_cast<int>(command.count));
            return {};
        case ScriptOp::Seed:
            GlobalRandom::Seed(static_cast<std::uint32_t>(command.count));
            rules::SeedRulesRandom(static_cast<std::uint32_t>(command.count));
            return {};
    }
    return {};
}

ScriptStep ScriptRunner::Drag(const ScriptCommand& command) {
    if (!m_Board.cellToScreen) return Fail("drag: there is no board in the scene");
    std::vector<engine::Vector2> points;
    for (const GridCell& cell : command.cells) {
        std::optional<engine::Vector2> at = m_Board.cellToScreen(cell.row, cell.column);
        if (!at) {
            return Fail("drag: no ball at " + std::to_string(cell.row) + "," +
                        std::to_string(cell.column));
        }
        points.push_back(*at);
    }
    engine::Input::FeedDown(kScriptFinger, points.front());
    Frames(1);
    for (std::size_t i = 1; i < points.size(); ++i) {
        // Glide from ball to ball so every ball on the way is entered in order.
        for (int step = 1; step <= kDragFramesPerBall; ++step) {
            float t = static_cast<float>(step) / kDragFramesPerBall;
            engine::Vector2 from = points[i - 1];
            engine::Vector2 to = points[i];
            engine::Input::FeedMove(kScriptFinger, from + (to - from) * t);
            Frames(1);
        }
    }
    m_LastTouch = points.back();
    engine::Input::FeedUp(kScriptFinger, m_LastTouch);
    Frames(1);
    return {};
}

ScriptStep ScriptRunner::Tap(const std::string& name) {
    engine::Node* found = nullptr;
    for (engine::Node* root : m_Runtime.GetScene().Roots()) {
        if ((found = FindActiveNamed(*root, name)) != nullptr) break;
    }
    if (found == nullptr) return Fail("tap: no active button named '" + name + "'");
    if (!found->GetComponent<engine::Button>()->Click()) {
        return Fail("tap: button '" + name + "' is not interactable");
    }
    Frames(1);
    return {};
}

engine::json::Json ScriptRunner::Dump() const {
    using engine::json::Json;
    const PlayerData& player = PoolData::Get<PlayerData>();
    const GameData& game = PoolData::Get<GameData>();
    Json dump = Json::object();
    dump["gameState"] = static_cast<int>(game.gameState);
    dump["boardState"] = nullptr;
    dump["level"] = player.level;
    dump["gold"] = player.gold;
    dump["moves"] = nullptr;
    dump["stars"] = nullptr;
    dump["goals"] = Json::object();
    dump["grid"] = Json::array();
    dump["screens"] = Json::array();
    if (m_Board.addToDump) m_Board.addToDump(dump);
    dump["player"] = engine::json::ToJson(player);
    dump["game"] = engine::json::ToJson(game);
    return dump;
}

int ScriptRunner::RunAll(std::istream& in, std::ostream& err) {
    std::string line;
    int number = 0;
    while (!engine::Application::IsQuitRequested() && std::getline(in, line)) {
        ++number;
        ScriptParse parse = ParseScriptLine(line);
        if (!parse.error.empty()) {
            err << "linkfall: script line " << number << ": " << parse.error << std::endl;
            return 2;
        }
        if (!parse.command) continue;
        ScriptStep step = Run(*parse.command);
        if (!step.ok) {
            err << "linkfall: script line " << number << ": " << step.error << std::endl;
            return 2;
        }
        if (step.quit) break;
    }
    return 0;
}

}  // namespace linkfall
