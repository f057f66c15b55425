/*
 * Plays script commands on the live game and reports on its state. RunAll takes lines from a
 * ScriptLineReader, has each one parsed and hands the command to Run, which feeds input, changes
 * records or calls the runtime, and often pumps frames so the game can respond before the next
 * line. The first failure ends the script with code 2, while its end, a stop or a quit gives 0.
 * The reader waits on the script and a wake-up descriptor together, so a quiet input does not hold
 * up a stop. Error messages pass through ScriptMessageExcerpt before they are printed.
 */
#include "app/script_runner.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <ostream>

#include "app/game_runtime.h"
#include "app/platform_setup.h"
#include "app/record_field.h"
#include "app/run_seed.h"
#include "engine/audio/audio.h"
#include "engine/base/application.h"
#include "engine/base/json_record.h"
#include "engine/base/time.h"
#include "engine/input/input.h"
#include "engine/input/keyboard.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_label.h"
#include "frame/ab_test_applied.h"
#include "frame/event_controller.h"
#include "frame/game_data.h"
#include "frame/game_events.h"
#include "frame/module_controller.h"
#include "frame/player_data.h"
#include "frame/pool_data.h"
#include "platform/ads/desktop_ad_network.h"
#include "screens/effect_coin_reward.h"
#include "screens/screen_consent.h"
#include "screens/screen_setting.h"
#include "services/consent/consent_controller.h"

namespace linkfall {
namespace {

// Down, move and up must carry the same finger number to count as one touch.
constexpr int kScriptFinger = 0;
// A drag moves through each ball over a few frames, as a finger would.
constexpr int kDragFramesPerBall = 2;

ScriptStep Fail(std::string error) {
    return ScriptStep{false, false, std::move(error)};
}

// The last match in tree order: of two buttons of one name on screen (the in-game screen's
// restart under the settings screen's), the one drawn on top, as a finger would press it.
engine::Node* FindActiveNamed(engine::Node& node, std::string_view name) {
    // An inactive or dying node hides its whole subtree from the search.
    if (!node.ActiveInHierarchy() || node.IsDestroying()) return nullptr;
    // A node of the right name without a Button, such as a label, is passed over, so Tap can use
    // the component without testing it.
    engine::Node* found =
        node.Name() == name && node.GetComponent<engine::Button>() != nullptr ? &node : nullptr;
    for (engine::Node* child : node.Children()) {
        if (engine::Node* deeper = FindActiveNamed(*child, name)) found = deeper;
    }
    return found;
}

}  // namespace

ScriptRunner::ScriptRunner(GameRuntime& runtime, std::ostream& out)
    : m_Runtime(runtime), m_Out(out) {}

// The quit request is tested before each frame, so a long count ends early and a count of 0 runs
// nothing.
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
            // Rounds up to whole frames. The small subtraction keeps a quotient that rounding left
            // just above 30 at 30 frames instead of 31; "wait 0" gives no frame.
            Frames(static_cast<long long>(
                std::ceil(command.seconds / engine::Time::kHeadlessStep - 1e-9)));
            return {};
        case ScriptOp::Press:
            // Remembered because `release` has no coordinates of its own.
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
            // Lifts the finger where the last press, move or drag left it.
            engine::Input::FeedUp(kScriptFinger, m_LastTouch);
            Frames(1);
            return {};
        case ScriptOp::Drag:
            return Drag(command);
        case ScriptOp::Tap:
            return Tap(command.name);
        case ScriptOp::Event: {
            // Checked against the list of events, so a misspelt name stops the script here.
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
            // The parser lets through "player" and "game" only, so anything that is not "player"
            // means the game record.
            bool done = command.name == "player"
                            ? SetRecordField(PoolData::Get<PlayerData>(), command.field,
                                             command.value, &error)
                            : SetRecordField(PoolData::Get<GameData>(), command.field,
                                             command.value, &error);
            // Written before start-up's A/B tests replace the run-time record, the value is
            // written again on the record that replaces it.
            if (done && command.name != "player" && !PoolData::Get<ABTestApplied>().IsApplied()) {
                // Field and value are captured by copy, since the function may run after the
                // command is gone. Its error is dropped because the same field and value have just
                // been accepted.
                PoolData::Get<ABTestApplied>().Write(
                    [field = command.field, value = command.value](GameData& game) {
                        std::string ignored;
                        SetRecordField(game, field, value, &ignored);
                    });
            }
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
            // Only marks the step; RunAll leaves its loop on it and returns 0.
            return ScriptStep{true, true, {}};
        case ScriptOp::Screenshot: {
            std::string error;
            if (!m_Runtime.SaveScreenshot(command.name, &error)) {
                return Fail("screenshot " + command.name + ": " + error);
            }
            return {};
        }
        case ScriptOp::Dump:
            // std::endl flushes, so a program reading the output through a pipe gets the dump
            // before the next command runs.
            m_Out << engine::json::Dump(Dump()) << std::endl;
            return {};
        case ScriptOp::Autoplay:
            if (!m_Autoplay) return Fail("autoplay: there is no bot in this run");
            m_Autoplay(static_cast<int>(command.count));
            return {};
        case ScriptOp::Seed:
            // The parser admits 0 to 4294967295, so the cast loses nothing.
            SeedRun(static_cast<std::uint32_t>(command.count));
            return {};
        case ScriptOp::Type:
            engine::Keyboard::FeedText(command.value);
            // A field that has just been asked to take the keyboard takes the text a frame on.
            Frames(2);
            return {};
        case ScriptOp::CheatRun: {
            // May be null, which fails the command just as an unknown label does.
            ICheatCodePanel* panel = ModuleController::cheatCode;
            if (panel == nullptr ||
                !panel->PressCheatCode(command.name, command.hasValue ? &command.value : nullptr)) {
                return Fail("cheat-run: the developer panel is not open, lists no command '" +
                            command.name + "' or does not take that argument");
            }
            Frames(1);
            return {};
        }
    }
    // Every case above returns, so this is reached only by a value outside the enum.
    return {};
}

// Looks up every cell before the finger goes down, so a cell without a ball fails the command with
// no touch begun. Needs at least one cell, which the parser ensures. Three cells take 1 + 2 * 2 +
// 1 = 6 frames; a single cell is a press and a release.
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
            // Takes the values 0.5 and 1, so the second step lands exactly on the ball. Without
            // the cast the integer division would give 0 and then 1.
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

// Searches all roots and keeps the last match, by the same rule as within a tree. The button is
// clicked directly, without touch input, so its place on the screen does not matter.
ScriptStep ScriptRunner::Tap(const std::string& name) {
    engine::Node* found = nullptr;
    for (engine::Node* root : m_Runtime.GetScene().Roots()) {
        if (engine::Node* inRoot = FindActiveNamed(*root, name)) found = inRoot;
    }
    if (found == nullptr) return Fail("tap: no active button named '" + name + "'");
    if (!found->GetComponent<engine::Button>()->Click()) {
        return Fail("tap: button '" + name + "' is not interactable");
    }
    Frames(1);
    return {};
}

namespace {

// What the desktop's ad network shows; null when none is in use.
engine::json::Json AdsDump() {
    using engine::json::Json;
    const platform::DesktopAdNetwork* network = DesktopAdNetworkInUse();
    if (network == nullptr) return nullptr;
    const platform::AdNetworkView view = network->View();
    // Rounded to hundredths to keep the dump short: 4.987 becomes 499 / 100 = 4.99.
    const double secondsLeft = std::round(view.secondsLeft * 100.0) / 100.0;
    return Json{{"showing", view.showing},           {"secondsLeft", secondsLeft},
                {"closeVisible", view.closeVisible}, {"rewardEarned", view.rewardEarned},
                {"banner", view.bannerVisible},      {"impressions", view.impressions},
                {"revenue", view.revenuePaid}};
}

}  // namespace

// Builds the state from the pooled records, which must exist, and from parts that may be absent.
// Those are looked up with TryGet or tested for null.
engine::json::Json ScriptRunner::Dump() const {
    using engine::json::Json;
    const PlayerData& player = PoolData::Get<PlayerData>();
    const GameData& game = PoolData::Get<GameData>();
    Json dump = Json::object();
    dump["gameState"] = static_cast<int>(game.gameState);
    // This and the other null or empty entries below are defaults, so their keys are there even
    // when no board hook fills them in.
    dump["boardState"] = nullptr;
    dump["level"] = player.level;
    dump["gold"] = player.gold;
    const auto* coins = PoolData::TryGet<EffectCoinReward>();
    dump["coinsFlying"] = coins != nullptr ? coins->CoinsInFlight() : 0;
    dump["moves"] = nullptr;
    dump["stars"] = nullptr;
    dump["goals"] = Json::object();
    dump["grid"] = Json::array();
    dump["screens"] = Json::array();
    dump["muted"] = engine::Audio::Device().IsMuted();
    // Art is painted when first drawn: a headless run without screenshots paints none.
    dump["texturesPainted"] = engine::TextureRegistry::PaintCount();
    // What the settings switches read, whether the screen is open or not.
    if (const auto* setting = PoolData::TryGet<ScreenSetting>();
        setting != nullptr && setting->txtSound != nullptr && setting->txtVibration != nullptr) {
        dump["setting"] = {{"sound", setting->txtSound->Text()},
                           {"vibration", setting->txtVibration->Text()}};
        // The labels of these two switches may be missing on their own, and then just their keys
        // are left out.
        if (setting->txtReducedMotion != nullptr)
            dump["setting"]["reducedMotion"] = setting->txtReducedMotion->Text();
        if (setting->txtLeftHanded != nullptr)
            dump["setting"]["leftHanded"] = setting->txtLeftHanded->Text();
    }
    if (m_Board.addToDump) m_Board.addToDump(dump);
    // The consent screen sits over everything else while the game waits for the player.
    if (const auto* consent = PoolData::TryGet<ConsentController>();
        consent != nullptr && consent->IsShowing()) {
        // Added after the board's hook has run, so it stands last in the list, as the topmost
        // screen.
        dump["screens"].push_back(kScreenConsentName);
    }
    dump["cheatPanel"] = ModuleController::cheatCode != nullptr
                             ? static_cast<int>(ModuleController::cheatCode->showCheatCodeState())
                             : 0;
    dump["ads"] = AdsDump();
    dump["player"] = engine::json::ToJson(player);
    dump["game"] = engine::json::ToJson(game);
    return dump;
}

// Returns 2 on a read error, a bad line or a failed command, and does not go on to later lines;
// otherwise 0.
int ScriptRunner::RunAll(ScriptLineReader& in, std::ostream& err) {
    std::string line;
    int number = 0;
    while (!engine::Application::IsQuitRequested()) {
        const ScriptLineReader::Status status = in.Next(line);
        if (status == ScriptLineReader::Status::Failed) {
            err << "linkfall: " << ScriptMessageExcerpt(in.Error()) << std::endl;
            return 2;
        }
        // The end of the input and a stop are both a normal finish.
        if (status != ScriptLineReader::Status::Line) break;
        // Blank and comment lines count too, so the number in a message matches the line in the
        // file.
        ++number;
        ScriptParse parse = ParseScriptLine(line);
        if (!parse.error.empty()) {
            err << "linkfall: script line " << number << ": " << ScriptMessageExcerpt(parse.error)
                << std::endl;
            return 2;
        }
        if (!parse.command) continue;
        ScriptStep step = Run(*parse.command);
        if (!step.ok) {
            err << "linkfall: script line " << number << ": " << ScriptMessageExcerpt(step.error)
                << std::endl;
            return 2;
        }
        if (step.quit) break;
    }
    return 0;
}

ScriptLineReader::ScriptLineReader(int fd, int wakeFd, std::string name)
    : m_Fd(fd), m_WakeFd(wakeFd), m_Name(std::move(name)) {}

// Holds one line; a second call before Next replaces the first.
void ScriptLineReader::Unread(std::string line) {
    m_Unread = std::move(line);
}

// Hands out a line that was put back first, then whole lines from the buffer, and reads more only
// when neither is there. The newline is removed; a carriage return before it is left for the
// parser.
ScriptLineReader::Status ScriptLineReader::Next(std::string& line) {
    if (m_Unread) {
        line = std::move(*m_Unread);
        // A moved-from optional still counts as filled, so without the reset Next would hand out a
        // line again.
        m_Unread.reset();
        return Status::Line;
    }
    while (true) {
        const std::size_t end = m_Buffer.find('\n');
        if (end != std::string::npos) {
            line.assign(m_Buffer, 0, end);
            m_Buffer.erase(0, end + 1);
            return Status::Line;
        }
        if (m_Ended) {
            if (m_Buffer.empty()) return Status::End;
            line = std::move(m_Buffer);  // a last line without its newline
            // A moved-from string has no promised content; clearing it makes the next call return
            // End.
            m_Buffer.clear();
            return Status::Line;
        }
        // True means more bytes, though perhaps no newline yet. False with neither an error nor a
        // stop means the input has ended, and the next turn of the loop deals with the rest.
        if (!Fill()) {
            if (!m_Error.empty()) return Status::Failed;
            if (m_Stopped) return Status::Stopped;
        }
    }
}

// Waits until bytes arrive and adds one chunk to the buffer. False means an end, a stop or an
// error, which the members tell apart.
bool ScriptLineReader::Fill() {
    // A short poll timeout as well, in case a stop came without a wake-up byte.
    constexpr int kPollMs = 250;
    while (true) {
        if (engine::Application::IsQuitRequested()) {
            m_Stopped = true;
            return false;
        }
        pollfd fds[2] = {{m_Fd, POLLIN, 0}, {m_WakeFd, POLLIN, 0}};
        // With a negative wake descriptor only the script's own entry is polled.
        const int ready = ::poll(fds, m_WakeFd >= 0 ? 2 : 1, kPollMs);
        if (ready < 0) {
            // A signal may be what asked for the quit, so the loop goes round to test it again.
            if (errno == EINTR) continue;
            m_Error = m_Name + ": cannot be read: " + std::strerror(errno);
            return false;
        }
        // Looked at before the script's entry, so a stop wins over input that is ready at the same
        // moment.
        if (m_WakeFd >= 0 && (fds[1].revents & POLLIN) != 0) {
            m_Stopped = true;
            return false;
        }
        // Covers the timeout as well. Any event goes on to read, not just POLLIN, because a closed
        // pipe may report only a hang-up and read then returns 0.
        if (fds[0].revents == 0) continue;
        char chunk[65536];
        const ssize_t got = ::read(m_Fd, chunk, sizeof chunk);
        if (got < 0) {
            if (errno == EINTR || errno == EAGAIN) continue;
            m_Error = m_Name + ": cannot be read: " + std::strerror(errno);
            return false;
        }
        if (got == 0) {
            m_Ended = true;
            return false;
        }
        m_Buffer.append(chunk, static_cast<std::size_t>(got));
        if (m_AtStart) {
            // Editors on some systems put a byte-order mark in front of the first command.
            constexpr std::string_view kMark = "\xEF\xBB\xBF";
            const std::size_t n = std::min(m_Buffer.size(), kMark.size());
            // Compares as many bytes as have arrived. If the first read brings only EF BB, both
            // match, m_AtStart stays set and the next read decides; a first byte of 'f' settles it
            // at once.
            if (std::string_view(m_Buffer).substr(0, n) != kMark.substr(0, n)) {
                m_AtStart = false;
            } else if (n == kMark.size()) {
                m_Buffer.erase(0, kMark.size());
                m_AtStart = false;
            }
        }
        return true;
    }
}

// Goes through the message byte by byte with two limits, one for the whole and one for each part
// in single quotes, where the script's own text stands. Bytes outside printable ASCII are written
// as \xNN, so a tab becomes \x09 and cannot disturb the terminal.
std::string ScriptMessageExcerpt(std::string_view message) {
    // Room for a few words of the line: enough to recognise it, never a whole file.
    constexpr std::size_t kQuotedMax = 80;
    constexpr std::size_t kMessageMax = 400;
    constexpr std::string_view kCut = "\xE2\x80\xA6";  // an ellipsis
    std::string out;
    bool quoted = false;
    bool cut = false;
    std::size_t quotedLength = 0;
    for (const char c : message) {
        // Tested before a byte is added, so the result can pass 400 by a few bytes through the
        // last piece and the ellipsis.
        if (out.size() >= kMessageMax) {
            out += kCut;
            break;
        }
        // Every quote character switches the state, so an apostrophe inside quoted text ends that
        // part and the count starts again at the next one.
        if (c == '\'') {
            if (quoted && cut) out += kCut;
            quoted = !quoted;
            cut = false;
            quotedLength = 0;
            out += c;
            continue;
        }
        if (quoted && cut) continue;
        std::string piece;
        const auto byte = static_cast<unsigned char>(c);
        // The backslash is escaped too, as \x5C, so a written escape cannot be confused with the
        // same characters in the script.
        if (byte >= 0x20 && byte < 0x7f && c != '\\') {
            piece = c;
        } else {
            static constexpr char kHex[] = "0123456789ABCDEF";
            piece = {'\\', 'x', kHex[byte >> 4], kHex[byte & 0xF]};
        }
        // Counts the piece as a whole, so an escape is not split: at 78 characters a 4-character
        // escape would make 82 and is left out, along with the rest of the quoted part.
        if (quoted && quotedLength + piece.size() > kQuotedMax) {
            cut = true;
            continue;
        }
        if (quoted) quotedLength += piece.size();
        out += piece;
    }
    // A quoted part that was cut and has no closing quote gets its ellipsis here.
    if (quoted && cut) out += kCut;
    return out;
}

}  // namespace linkfall
