/*
 * Runs a panel of named commands, shut behind a password prompt and drawn with Dear ImGui. Update
 * drives it each frame: while hidden it looks for the opening gesture, then it opens an ImGui
 * frame and draws the prompt, the panel or the FPS line. State changes go through SetState, which
 * wipes typed passwords, switches the game's event system and calls the listeners. Commands live
 * as shared pointers in one list, used alike by drawing, search, PressCheatCode and the commands
 * made from a record. An action may change that list, so drawing just notes the press, and Run is
 * called once the window is finished.
 */
#include "devtools/cheat_code.h"

#include <imgui.h>
#include <imgui_internal.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>

#include "devtools/cheat_password.h"
#include "devtools/cheat_tap_gesture.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/imgui/imgui_layer.h"
#include "engine/input/input.h"
#include "engine/input/keyboard.h"
#include "engine/input/pointer_events.h"
#include "engine/render/screen.h"
#include "engine/scene/node.h"
#include "engine/storage/prefs.h"
#include "frame/game_data.h"
#include "frame/module_controller.h"
#include "frame/pool_data.h"
#include "frame/settings.h"
#include "services/ads/applovin_module.h"

namespace linkfall {
namespace {

// Works byte by byte, for the search match. The cast to unsigned char is needed because tolower is
// undefined for negative values, which a plain char can hold for non-ASCII bytes.
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Passes the end pointer because a string_view need not be null-terminated. The final true leaves
// out anything after "##", as ImGui does when it draws a label, so a width measured here fits the
// visible text.
float TextWidth(std::string_view text) {
    return ImGui::CalcTextSize(text.data(), text.data() + text.size(), true).x;
}

// The layout was drawn for a 1080-pixel-wide screen; fixed distances scale with the width.
float Scaled(float pixels, float width) {
    // For example, 50 pixels on a 540-pixel-wide screen become 25.
    return pixels * width / 1080.0f;
}

// The outer window ignores the mouse wheel and has no scroll bar; the command list scrolls in a
// child window of its own. NoSavedSettings keeps ImGui from storing a position for a window that
// is placed anew each frame.
constexpr ImGuiWindowFlags kFullScreen =
    ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
    ImGuiWindowFlags_NoBringToFrontOnFocus | ImGuiWindowFlags_NoScrollWithMouse;

// Leaves five colours and three style variables pushed for the window's whole life; EndFullScreen
// pops exactly those counts, so a push added here needs its count raised there. With the window at
// the origin and no padding, cursor positions inside it equal screen pixels.
void BeginFullScreen(const char* id, engine::Vector2 screen, float alpha) {
    ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
    ImGui::SetNextWindowSize(ImVec2(screen.x, screen.y));
    ImGui::PushStyleColor(ImGuiCol_WindowBg, ImVec4(0.0f, 0.0f, 0.0f, alpha));
    // Opaque controls, so the game behind never shows through the text.
    ImGui::PushStyleColor(ImGuiCol_Button, ImVec4(0.18f, 0.38f, 0.70f, 1.0f));
    ImGui::PushStyleColor(ImGuiCol_ButtonHovered, ImVec4(0.26f, 0.52f, 0.90f, 1.0f));
    ImGui::PushStyleColor(ImGuiCol_ButtonActive, ImVec4(0.10f, 0.30f, 0.62f, 1.0f));
    ImGui::PushStyleColor(ImGuiCol_FrameBg, ImVec4(0.14f, 0.16f, 0.24f, 1.0f));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0.0f, 0.0f));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0.0f);
    ImGui::Begin(id, nullptr, kFullScreen);
}

// ImGui wants End after Begin whatever Begin returned, so the result is not looked at. Styles the
// caller pushed after BeginFullScreen must be popped before this call, since the stacks unwind in
// reverse order.
void EndFullScreen() {
    ImGui::End();
    ImGui::PopStyleVar(3);
    ImGui::PopStyleColor(5);
}

// Blanks a text that held a password before letting it go.
void Wipe(std::string& text) {
    // The characters are overwritten first because clear by itself just sets the length to zero.
    std::fill(text.begin(), text.end(), '\0');
    text.clear();
}

// Walks the caller's vector in place, so a listener must not add to or remove from the list it is
// being called from. Empty functions are skipped, since calling one would throw.
void RunAll(const std::vector<std::function<void()>>& listeners) {
    for (const auto& listener : listeners) {
        if (listener) listener();
    }
}

// Accepts the text only if the number uses all of it: "2.5" gives 2.5, while "", "2x" and " 2"
// give nothing. from_chars also reads "inf" and "nan", which the isfinite test turns away.
std::optional<float> ParseFloat(const std::string& text) {
    float value = 0.0f;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

// Integer division: a width of 1080 gives 40. The floor of 8 keeps text from shrinking further on
// screens narrower than 216 pixels.
int CheatCode::FontSize() {
    return std::max(8, engine::Screen::Width() / 27);
}

// At a width of 1080 this is 400 by 80. The drawing code here takes just the height from it and
// fits widths to the text.
engine::Vector2 CheatCode::ButtonSize() {
    const auto f = static_cast<float>(FontSize());
    return {f * 10.0f, f * 2.0f};
}

// Reuses a layer already on the node, so several components can share one. Until this has run,
// m_Layer is null and Update draws nothing.
void CheatCode::Awake() {
    m_Layer = GetNode().GetComponent<engine::ImGuiLayer>();
    if (m_Layer == nullptr) m_Layer = &GetNode().AddComponent<engine::ImGuiLayer>();
    AddOwnCommands();
}

// An action receives its own command and may rewrite buttonText to show the new state. The label
// is also the lookup key, so after one press "Show FPS" is found as "Hide FPS" and no longer under
// its first name.
void CheatCode::AddOwnCommands() {
    AddCheatCodeButton("Show Reporter", [this](CheatCodeParam&) {
        // No log viewer on this platform; the captured log goes out with the support mail.
        SetState(ShowCheatCodeState::Hide);
    });
    AddCheatCodeButton("Show FPS", [this](CheatCodeParam& param) {
        m_ShowFps = !m_ShowFps;
        param.buttonText = m_ShowFps ? "Hide FPS" : "Show FPS";
    });
    AddCheatCodeButton("Toggle Debug Log", [](CheatCodeParam& param) {
        // Here all is the setting about to be applied, not the present one: a filter other than
        // Info becomes Info, and Info becomes Warning. The same value feeds the label and the
        // stored preference, which keeps the three in step.
        const bool all = engine::Log::Filter() != engine::LogType::Info;
        engine::Log::SetFilter(all ? engine::LogType::Info : engine::LogType::Warning);
        param.buttonText = std::string("Debug Log: ") + (all ? "enabled" : "disabled");
        engine::Prefs::Store().SetInt(ModuleController::kLogEnabledKey, all ? 1 : 0);
        engine::Prefs::Store().Save();
    });
    AddCheatCodeButtonWithInput(
        "Time Scale",
        [](CheatCodeParam& param) {
            // Both bounds are allowed, so "0" and "100" pass. Refused text is logged and the
            // current time scale stays as it was. Index 0 exists because the command is created
            // with one input.
            const std::optional<float> scale = ParseFloat(param.inputParams[0].value);
            if (!scale || *scale < 0.0f || *scale > 100.0f) {
                engine::Log::Error("Time Scale: '" + param.inputParams[0].value +
                                   "' is not a number from 0 to 100");
                return;
            }
            engine::Time::SetTimeScale(*scale);
        },
        {InputParam{"", "2"}});
    // Reads the stored value afresh on each call, with 0 when none is stored. The first label and
    // the one set after a press both come from here, so they cannot drift apart in wording.
    const auto verboseLabel = [] {
        return "Applovin Verbose Log: " +
               std::to_string(engine::Prefs::Store().GetInt(ApplovinModule::kVerboseLoggingKey, 0));
    };
    AddCheatCodeButton(verboseLabel(), [verboseLabel](CheatCodeParam& param) {
        // A stored 1 becomes 0, and any other value becomes 1.
        const int next =
            engine::Prefs::Store().GetInt(ApplovinModule::kVerboseLoggingKey, 0) == 1 ? 0 : 1;
        engine::Prefs::Store().SetInt(ApplovinModule::kVerboseLoggingKey, next);
        engine::Prefs::Store().Save();
        param.buttonText = verboseLabel();
    });
}

// A command already listed under the label is dropped first, so adding twice replaces instead of
// duplicating, and the new one goes to the end. The list holds pointers, so the returned reference
// stays good when the list grows, until the command itself is removed.
CheatCodeParam& CheatCode::AddCheatCode(CheatCodeType type, std::string buttonText) {
    RemoveCheatCodeButtonByName(buttonText);
    auto param = std::make_shared<CheatCodeParam>();
    param->type = type;
    param->buttonText = std::move(buttonText);
    m_CheatCodeParamList.push_back(param);
    return *param;
}

// The match is exact and case-sensitive, against the label as it reads now. Commands that
// ToggleClassParam has set aside are not in this list and so give nullptr.
CheatCodeParam* CheatCode::GetCheatCodeParam(std::string_view buttonText) {
    for (const auto& param : m_CheatCodeParamList) {
        if (param->buttonText == buttonText) return param.get();
    }
    return nullptr;
}

// An unknown label changes nothing. A command that removes itself from its own action lives on
// until the action returns, because Run holds a pointer to it.
void CheatCode::RemoveCheatCodeButtonByName(std::string_view buttonText) {
    std::erase_if(m_CheatCodeParamList, [buttonText](const std::shared_ptr<CheatCodeParam>& p) {
        return p->buttonText == buttonText;
    });
}

// Takes one snapshot of the record to decide which commands to make; fields that are neither bool
// nor number get none. For a class "Foo", old commands are recognised by "Foo/" and by "Toggle Foo
// Params:", the form the toggle's label takes after its first press.
void CheatCode::AddCheatCodeFromObject(const std::string& className, CheatObjectFields fields) {
    const std::string prefix = className + "/";
    const std::string toggle = "Toggle " + className + " Params";
    // A relabelled toggle or field would otherwise stay beside its fresh copy.
    std::erase_if(m_CheatCodeParamList, [&](const std::shared_ptr<CheatCodeParam>& p) {
        return p->buttonText.starts_with(prefix) || p->buttonText.starts_with(toggle + ":");
    });
    // Commands set aside from an earlier call go too; otherwise the next toggle would put the old
    // copies back beside the new ones.
    dictionaryCheatCodeFromObject.erase(className);
    AddCheatCodeButton(toggle, [this, className](CheatCodeParam& p) {
        const bool shown = ToggleClassParam(className);
        p.buttonText = "Toggle " + className + " Params: " + (shown ? "True" : "False");
    });
    // The actions outlive this call, so they share ownership of the read and write functions.
    auto shared = std::make_shared<CheatObjectFields>(std::move(fields));
    // Kept in a named variable because items() refers to the object it is called on; a temporary
    // would be gone before the loop ran.
    const engine::json::Json now = shared->read();
    for (const auto& [name, value] : now.items()) {
        const std::string label = prefix + name;
        if (value.is_boolean()) {
            auto boolLabel = [label](bool on) { return label + ": " + (on ? "True" : "False"); };
            AddCheatCodeButton(boolLabel(value.get<bool>()),
                               [shared, name, boolLabel](CheatCodeParam& p) {
                                   // The record is read again at the press, so the flip starts
                                   // from its present value and not from the one seen when the
                                   // command was made. If the write fails, the label keeps its old
                                   // text.
                                   const engine::json::Json current = shared->read();
                                   if (!current.contains(name)) return;
                                   const bool flipped = !current[name].get<bool>();
                                   std::string error;
                                   if (!shared->write({{name, flipped}}, error)) {
                                       engine::Log::Error(p.buttonText + ": " + error);
                                       return;
                                   }
                                   p.buttonText = boolLabel(flipped);
                               });
        } else if (value.is_number()) {
            // The kind of number is fixed when the command is made. An integer field then refuses
            // "2.5", because the integer parse stops at the point and leaves text over, while
            // other number fields take both "2" and "2.5".
            const bool whole = value.is_number_integer();
            AddCheatCodeButtonWithInput(
                label,
                [shared, name, whole](CheatCodeParam& p) {
                    const std::string& text = p.inputParams[0].value;
                    engine::json::Json parsed;
                    if (whole) {
                        long long number = 0;
                        const auto [end, ec] =
                            std::from_chars(text.data(), text.data() + text.size(), number);
                        if (ec == std::errc() && end == text.data() + text.size()) parsed = number;
                    } else if (const std::optional<float> number = ParseFloat(text)) {
                        parsed = *number;
                    }
                    // A Json that was never assigned is null, which here marks text that did not
                    // parse, including an integer too large for long long.
                    if (parsed.is_null()) {
                        engine::Log::Error(p.buttonText + ": '" + text + "' is not a number");
                        return;
                    }
                    std::string error;
                    if (!shared->write({{name, parsed}}, error)) {
                        engine::Log::Error(p.buttonText + ": " + error);
                    }
                },
                {InputParam{"", value.dump()}});
        }
    }
}

// Having an entry in the map is itself the "hidden" state. The first call for "Foo" moves the
// "Foo/" commands into a new entry and returns false; the next moves them back, erases the entry
// and returns true. The toggle button does not begin with that prefix, so it stays listed.
bool CheatCode::ToggleClassParam(const std::string& className) {
    auto held = dictionaryCheatCodeFromObject.find(className);
    if (held != dictionaryCheatCodeFromObject.end()) {
        for (auto& param : held->second) m_CheatCodeParamList.push_back(std::move(param));
        dictionaryCheatCodeFromObject.erase(held);
        return true;
    }
    const std::string prefix = className + "/";
    // Creates the entry even when no command matches, so the following call still counts as
    // showing them again.
    std::vector<std::shared_ptr<CheatCodeParam>>& aside = dictionaryCheatCodeFromObject[className];
    // The test also does the moving: it copies the pointer aside before the list drops it, so the
    // command and any text in its fields survive.
    std::erase_if(m_CheatCodeParamList, [&](const std::shared_ptr<CheatCodeParam>& p) {
        if (!p->buttonText.starts_with(prefix)) return false;
        aside.push_back(p);
        return true;
    });
    return false;
}

// Keeps the list's order and returns borrowed pointers, which hold only until their commands are
// removed. Nothing that can run an action should come between this call and the use of its result.
std::vector<CheatCodeParam*> CheatCode::ListedCommands() const {
    std::vector<CheatCodeParam*> listed;
    const std::string search = Lower(m_StrSearch);
    for (const auto& param : m_CheatCodeParamList) {
        if (search.empty() || Lower(param->buttonText).find(search) != std::string::npos) {
            listed.push_back(param.get());
        }
    }
    return listed;
}

// The new state is stored before any listener runs, so listeners see it. State-change listeners
// come first, then those for close or open. Moving from the prompt to the panel fires only the
// state-change ones, since the panel counts as open once the state leaves Hide; a call with Hide
// runs the close listeners even if it was hidden already.
void CheatCode::SetState(ShowCheatCodeState state) {
    const ShowCheatCodeState old = m_ShowCheatCodeState;
    m_ShowCheatCodeState = state;
    if (state != ShowCheatCodeState::ShowPasswordInput) ForgetPassword();
    if (state == ShowCheatCodeState::ShowPasswordInput) m_FocusPassword = true;
    RunAll(onCheatCodeStateChange);
    if (state == ShowCheatCodeState::Hide) {
        engine::EventSystem::SetEnabled(true);
        RunAll(onCheatCodeClose);
    } else if (old == ShowCheatCodeState::Hide) {
        haveOpenedCheatCode = true;
        // The game's own interface ignores touches while the panel or the prompt is up.
        engine::EventSystem::SetEnabled(false);
        RunAll(onCheatCodeOpen);
    }
}

// Presses a command from code, looking through the whole list whatever the search text is. False
// means the panel is not open, the label is unknown or the argument does not fit; true says the
// press was carried out, not that the action succeeded.
bool CheatCode::PressCheatCode(std::string_view buttonText, const std::string* argument) {
    if (m_ShowCheatCodeState != ShowCheatCodeState::ShowCheatCode) return false;
    std::shared_ptr<CheatCodeParam> found;
    for (const auto& param : m_CheatCodeParamList) {
        if (param->buttonText == buttonText) {
            found = param;
            break;
        }
    }
    if (!found) return false;
    switch (found->type) {
        case CheatCodeType::Button:
            if (argument != nullptr) return false;
            break;
        case CheatCodeType::ButtonWithInputText:
            // With no argument the command runs on the text already in its fields. An argument
            // replaces just the first field.
            if (argument != nullptr) {
                if (found->inputParams.empty()) return false;
                found->inputParams[0].value = *argument;
            }
            break;
        // An option's text is tried before its index. With options "10", "20" and "30", the
        // argument "20" picks index 1 by text, while "2" matches no text and picks index 2, which
        // is "30". A partly numeric or out-of-range argument is refused before the command is
        // changed.
        case CheatCodeType::ButtonWithDropdown: {
            if (argument == nullptr) return false;
            const auto& options = found->dropdownParam.options;
            auto at = std::find(options.begin(), options.end(), *argument);
            int index = static_cast<int>(at - options.begin());
            if (at == options.end()) {
                const auto [end, ec] =
                    std::from_chars(argument->data(), argument->data() + argument->size(), index);
                if (ec != std::errc() || end != argument->data() + argument->size() || index < 0 ||
                    index >= static_cast<int>(options.size())) {
                    return false;
                }
            }
            found->dropdownParam.value = index;
            found->dropdownParam.isShowOption = false;
            break;
        }
    }
    Run(found);
    return true;
}

void CheatCode::Run(const std::shared_ptr<CheatCodeParam>& param) {
    // The copy keeps the command alive while its action runs, even if the action removes it.
    const std::shared_ptr<CheatCodeParam> keep = param;
    if (keep->action) keep->action(*keep);
}

// Runs only from the hidden state, so taps on the open panel or prompt never count towards the
// gesture. It also needs the game data to be present and its cheat flag to be on.
void CheatCode::WatchGesture() {
    if (m_ShowCheatCodeState != ShowCheatCodeState::Hide) return;
    GameData* game = PoolData::TryGet<GameData>();
    if (game == nullptr || !game->isONCheat()) return;
    const Settings& settings = PoolData::Get<Settings>();
    std::optional<ShowCheatCodeState> open;
    const auto touches = engine::Input::Touches();
    // Looks at the first touch alone, and only in the frame it ends.
    if (!touches.empty() && touches.front().phase == engine::TouchPhase::Ended) {
        open = CheatTapRelease(
            m_TestIndex, InCheatTapZone(touches.front().position, engine::Screen::Size()),
            m_HaveInputPassword, settings.cheatTapShortCount, settings.cheatTapLongCount);
    }
    // The desktop's way in: the same as the long tap count, so it asks for the password too.
    if (!open && engine::Keyboard::WasPressed(engine::Key::F12)) {
        // Drops a half-finished run of taps, so it does not carry over to the next time the panel
        // is hidden. Once the password has been accepted, m_HaveInputPassword stays set in this
        // class and the prompt is skipped.
        m_TestIndex = 0;
        open = m_HaveInputPassword ? ShowCheatCodeState::ShowCheatCode
                                   : ShowCheatCodeState::ShowPasswordInput;
    }
    if (open) SetState(*open);
}

// The gesture is checked before drawing, so a prompt or panel it opens appears in the same frame.
// With nothing to show, no ImGui frame is begun.
void CheatCode::Update(float) {
    WatchGesture();
    if (m_ShowCheatCodeState == ShowCheatCodeState::Hide && !m_ShowFps) return;
    if (m_Layer == nullptr) return;
    const engine::Vector2 screen = engine::Screen::Size();
    m_Layer->BeginFrame(static_cast<float>(FontSize()));
    // The else keeps to one screen per frame: if the prompt accepts the password, the panel is
    // first drawn on the next Update.
    if (m_ShowCheatCodeState == ShowCheatCodeState::ShowPasswordInput) {
        DrawPasswordPrompt(screen);
    } else if (m_ShowCheatCodeState == ShowCheatCodeState::ShowCheatCode) {
        DrawPanel(screen);
    }
    if (m_ShowFps) DrawFps(screen);
}

// Clicks and edits are only recorded while the window is built, and acted on after EndFullScreen,
// because SetState runs listeners and clears ImGui's active item. Text is tested at each edit, so
// the right password opens the panel without a press of Check; the Check button itself just closes
// the prompt.
void CheatCode::DrawPasswordPrompt(engine::Vector2 screen) {
    const float w = screen.x;
    const float h = screen.y;
    const float f = static_cast<float>(FontSize());
    const float b = ButtonSize().y;
    bool close = false;
    if (m_FocusPassword) ImGui::SetNextWindowFocus();
    BeginFullScreen("##CheatCodePassword", screen, 0.8f);
    const float top = Scaled(50.0f, w);
    const float fieldHeight = b * 1.5f;
    ImGui::SetCursorPos(ImVec2(w / 4.0f, top));
    ImGui::SetNextItemWidth(w / 2.0f);
    // A field is as high as its text plus twice the padding. At a width of 1080, with 40-pixel
    // text, the target is 120 and the padding 40.
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding,
                        ImVec2(f * 0.5f, std::max(f * 0.25f, (fieldHeight - f) / 2.0f)));
    // The field takes the keyboard a frame after it is asked to, and drops what is typed in
    // the frame it does; that typing is handed to it again once it listens.
    if (m_FocusPassword) ImGui::SetKeyboardFocusHere();
    // Last frame's answer, read before the field updates it. In the frame the field becomes active
    // this is still false, so that frame's typing is held as well and handed over one frame later.
    const bool wasListening = m_PasswordListening;
    if (wasListening && !m_HeldTyping.empty()) {
        ImGui::GetIO().AddInputCharactersUTF8(m_HeldTyping.c_str());
        Wipe(m_HeldTyping);
    }
    const bool changed = ImGui::InputTextWithHint("##Password", "Password", &m_StrPassword,
                                                  ImGuiInputTextFlags_Password);
    m_PasswordListening = ImGui::IsItemActive();
    if (m_PasswordListening) m_FocusPassword = false;
    if (!wasListening) m_HeldTyping.append(engine::Keyboard::Text());
    ImGui::PopStyleVar();
    // Must be read before another item is drawn, since it describes the latest one. It is in
    // screen coordinates, which match cursor positions here because the window sits at the origin.
    const float fieldBottom = ImGui::GetItemRectMax().y;

    const char* check = "Check";
    const float checkWidth = TextWidth(check) + Scaled(50.0f, w) + f;
    ImGui::SetCursorPos(ImVec2((w - checkWidth) / 2.0f, fieldBottom + b / 2.0f));
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(f * 0.5f, (b - f) / 2.0f));
    if (ImGui::Button(check, ImVec2(checkWidth, b))) close = true;
    ImGui::PopStyleVar();
    // Last, so the field has let go of the pointer when a tap lands here.
    ImGui::SetCursorPos(ImVec2(0.0f, h / 4.0f));
    if (ImGui::InvisibleButton("##ClosePrompt", ImVec2(w, h * 3.0f / 4.0f))) close = true;
    EndFullScreen();

    if (changed) CheckPassword();
    // The state is tested again because CheckPassword may just have opened the panel, and a close
    // noted in the same frame would shut it at once.
    if (close && m_ShowCheatCodeState == ShowCheatCodeState::ShowPasswordInput) {
        SetState(ShowCheatCodeState::Hide);
    }
}

// A mismatch changes nothing and shows no message, as it is the normal case while typing. The flag
// is set before SetState so that listeners already see it.
void CheatCode::CheckPassword() {
    if (!CheatPasswordMatches(m_StrPassword, PoolData::Get<Settings>())) return;
    m_HaveInputPassword = true;
    SetState(ShowCheatCodeState::ShowCheatCode);
}

void CheatCode::ForgetPassword() {
    Wipe(m_StrPassword);
    Wipe(m_HeldTyping);
    m_PasswordListening = false;
    // Without an open ImGui frame, as when SetState is called from elsewhere, only this class's
    // own strings are wiped.
    if (m_Layer == nullptr || !m_Layer->IsFrameOpen()) return;
    // The field's own editing copy goes too.
    m_Layer->MakeCurrent();
    // The active item is released first, so that no field still claims the editing state freed
    // next. That state belongs to ImGui's internal header, so an ImGui upgrade may require changes
    // here.
    ImGui::ClearActiveID();
    GImGui->InputTextState.ClearFreeMemory();
}

// A fixed bar with Close and the search field takes the top tenth, and the list scrolls below it.
// Rows are drawn in a first pass and open dropdowns in a second. At most one press is carried out
// per frame, through pressed.
void CheatCode::DrawPanel(engine::Vector2 screen) {
    const float w = screen.x;
    const float h = screen.y;
    const float f = static_cast<float>(FontSize());
    const float b = ButtonSize().y;
    std::shared_ptr<CheatCodeParam> pressed;
    bool close = false;

    BeginFullScreen("##CheatCode", screen, 0.85f);
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(f * 0.5f, (b - f) / 2.0f));
    // Five percent of the width, which matches the 0.95 that DrawCommand and DrawOpenList use for
    // the list; change them together.
    ImGui::PushStyleVar(ImGuiStyleVar_ScrollbarSize, w * 0.05f);

    const float margin = Scaled(20.0f, w);
    ImGui::SetCursorPos(ImVec2(margin, margin));
    if (ImGui::Button("Close", ImVec2(TextWidth("Close") + Scaled(50.0f, w) + f, b))) close = true;

    // At a width of 1080 this is 300. Six text heights win only below about 173 pixels, where the
    // font size has reached its floor.
    const float searchWidth = std::max(Scaled(300.0f, w), f * 6.0f);
    const float searchX = w - searchWidth - margin;
    ImGui::SetCursorPos(ImVec2(searchX - TextWidth("Search") - f * 0.5f, margin + (b - f) / 2.0f));
    ImGui::TextUnformatted("Search");
    ImGui::SetCursorPos(ImVec2(searchX, margin));
    ImGui::SetNextItemWidth(searchWidth);
    ImGui::InputText("##Search", &m_StrSearch);

    ImGui::SetCursorPos(ImVec2(0.0f, h * 0.1f));
    ImGui::BeginChild("##CheatCodeList", ImVec2(w, h * 0.9f), false, ImGuiWindowFlags_NoBackground);
    // Taken after the search field is drawn, so an edit filters the list in the same frame. The
    // result stays usable through both passes because no action runs until they are over.
    const std::vector<CheatCodeParam*> listed = ListedCommands();
    for (std::size_t i = 0; i < listed.size(); ++i) {
        // Find the owning pointer, so the press can keep the command alive while it runs.
        for (auto& owned : m_CheatCodeParamList) {
            if (owned.get() != listed[i]) continue;
            // Rows reuse widget names such as "##Input" and "##Dropdown", so the row number is
            // needed to tell their ImGui IDs apart.
            ImGui::PushID(static_cast<int>(i));
            DrawCommand(*owned, static_cast<int>(i), screen, pressed);
            ImGui::PopID();
            break;
        }
    }
    // Open lists come last, over the rows below them.
    for (std::size_t i = 0; i < listed.size(); ++i) {
        for (auto& owned : m_CheatCodeParamList) {
            if (owned.get() != listed[i]) continue;
            ImGui::PushID(static_cast<int>(i));
            DrawOpenList(*owned, static_cast<int>(i), screen, pressed);
            ImGui::PopID();
            break;
        }
    }
    // Seven spare rows leave room to scroll when a dropdown opens near the end. With 20 commands
    // and 80-pixel buttons this is 80 × 1.2 × 27 = 2592 pixels.
    const float contentHeight =
        std::max(h * 0.9f, b * 1.2f * static_cast<float>(listed.size() + 7));
    // Moving the cursor alone does not extend a window's content; the one-pixel item at the bottom
    // does, and so sets how far the list scrolls.
    ImGui::SetCursorPos(ImVec2(0.0f, contentHeight - 1.0f));
    ImGui::Dummy(ImVec2(1.0f, 1.0f));
    ImGui::EndChild();

    ImGui::PopStyleVar(2);
    EndFullScreen();

    // By now the list is no longer being walked and the window is closed, so an action may add or
    // remove commands or change the state.
    if (pressed) Run(pressed);
    if (close && m_ShowCheatCodeState == ShowCheatCodeState::ShowCheatCode) {
        SetState(ShowCheatCodeState::Hide);
    }
}

// Draws one row at a height set by its number alone: with 80-pixel buttons, row 3 starts at 288. A
// click on a command button is handed back through pressed and not run here.
void CheatCode::DrawCommand(CheatCodeParam& param, int row, engine::Vector2 screen,
                            std::shared_ptr<CheatCodeParam>& pressed) {
    const float b = ButtonSize().y;
    const float f = static_cast<float>(FontSize());
    // The list's width without its scroll bar.
    const float w = screen.x * 0.95f;
    const float y = b * 1.2f * static_cast<float>(row);
    const float pad = Scaled(50.0f, screen.x) + f;
    // The caller needs a shared pointer but only a reference is at hand, so the owner is found by
    // address.
    auto claim = [&] {
        for (auto& owned : m_CheatCodeParamList) {
            if (owned.get() == &param) pressed = owned;
        }
    };

    switch (param.type) {
        case CheatCodeType::Button: {
            const float width = TextWidth(param.buttonText) + pad;
            ImGui::SetCursorPos(ImVec2((w - width) / 2.0f, y));
            if (ImGui::Button(param.buttonText.c_str(), ImVec2(width, b))) claim();
            break;
        }
        case CheatCodeType::ButtonWithInputText: {
            const std::size_t count = param.inputParams.size();
            // The line where the fields end and the button begins: the middle for up to one field,
            // two thirds across for more.
            const float edge = count <= 1 ? w / 2.0f : w * 2.0f / 3.0f;
            float labels = 0.0f;
            for (const InputParam& input : param.inputParams) {
                if (!input.label.empty()) labels += TextWidth(input.label + ": ");
            }
            // The fields share what the labels leave to the left of the edge, up to a quarter of
            // the list each. With a list 1026 wide and two unlabelled fields, the edge is 684,
            // each field 256.5 and the first starts at 171. A count of zero is split off to avoid
            // dividing by it.
            const float fieldWidth =
                count == 0 ? 0.0f : std::min(w / 4.0f, (edge - labels) / static_cast<float>(count));
            float x = edge - labels - fieldWidth * static_cast<float>(count);
            for (std::size_t k = 0; k < count; ++k) {
                InputParam& input = param.inputParams[k];
                if (!input.label.empty()) {
                    const std::string label = input.label + ": ";
                    ImGui::SetCursorPos(ImVec2(x, y + (b - f) / 2.0f));
                    ImGui::TextUnformatted(label.c_str());
                    x += TextWidth(label);
                }
                ImGui::SetCursorPos(ImVec2(x, y));
                ImGui::SetNextItemWidth(fieldWidth);
                ImGui::PushID(static_cast<int>(k));
                // Edits go straight into the command, where its action reads them.
                ImGui::InputText("##Input", &input.value);
                ImGui::PopID();
                x += fieldWidth;
            }
            ImGui::SetCursorPos(ImVec2(edge + Scaled(10.0f, screen.x), y));
            if (ImGui::Button(param.buttonText.c_str(),
                              ImVec2(TextWidth(param.buttonText) + f, b))) {
                claim();
            }
            break;
        }
        case CheatCodeType::ButtonWithDropdown: {
            DropdownParam& dropdown = param.dropdownParam;
            float widest = 0.0f;
            for (const std::string& option : dropdown.options) {
                widest = std::max(widest, TextWidth(option) + f);
            }
            // The inner max keeps the upper bound from falling below the lower, which std::clamp
            // requires. For 80-pixel buttons and a 1026-pixel list the range is 240 to 461.7.
            // DrawOpenList repeats the sum, so the two must change together for the list to line
            // up with its button.
            const float width = std::clamp(widest, 3.0f * b, std::max(3.0f * b, 0.45f * w));
            const std::string label = param.buttonText + ": ";
            ImGui::SetCursorPos(ImVec2(w / 2.0f - TextWidth(label), y + (b - f) / 2.0f));
            ImGui::TextUnformatted(label.c_str());
            ImGui::SetCursorPos(ImVec2(w / 2.0f, y));
            const std::string shown = dropdown.isShowOption ? "Close" : dropdown.selected();
            // Opens or closes the list without claiming a press; the action runs when DrawOpenList
            // sees an option picked.
            if (ImGui::Button((shown + "##Dropdown").c_str(), ImVec2(width, b))) {
                dropdown.isShowOption = !dropdown.isShowOption;
            }
            break;
        }
    }
}

// Uses the same row height and left edge as DrawCommand, so the box hangs directly under its
// button. More than one list can be open at once, since opening one does not close the others.
void CheatCode::DrawOpenList(CheatCodeParam& param, int row, engine::Vector2 screen,
                             std::shared_ptr<CheatCodeParam>& pressed) {
    DropdownParam& dropdown = param.dropdownParam;
    if (param.type != CheatCodeType::ButtonWithDropdown || !dropdown.isShowOption) return;
    const float b = ButtonSize().y;
    const float f = static_cast<float>(FontSize());
    const float w = screen.x * 0.95f;
    const float y = b * 1.2f * static_cast<float>(row);
    float widest = 0.0f;
    for (const std::string& option : dropdown.options) {
        widest = std::max(widest, TextWidth(option) + f);
    }
    const float width = std::clamp(widest, 3.0f * b, std::max(3.0f * b, 0.45f * w));
    const float optionHeight = 0.9f * b;
    // Shows one to ten options and scrolls for the rest. With 80-pixel buttons, 25 options give a
    // box of 10 × 72 = 720 pixels; with none, one empty row remains.
    const auto shownRows = static_cast<float>(
        std::min<std::size_t>(10, std::max<std::size_t>(1, dropdown.options.size())));
    ImGui::SetCursorPos(ImVec2(w / 2.0f, y + b));
    ImGui::PushStyleColor(ImGuiCol_ChildBg, ImVec4(0.1f, 0.1f, 0.15f, 1.0f));
    ImGui::BeginChild("##Options", ImVec2(width, optionHeight * shownRows), true);
    for (std::size_t k = 0; k < dropdown.options.size(); ++k) {
        // Remembered for the whole pass because a click changes dropdown.value below. Comparing
        // again at the pop could then leave the text colour pushed, or pop one that was never
        // pushed.
        const bool isSelected = static_cast<int>(k) == dropdown.value;
        if (isSelected) {
            ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(0.0f, 1.0f, 1.0f, 1.0f));
        }
        ImGui::PushID(static_cast<int>(k));
        // ImGui adds the item spacing after each entry, so it is taken off here to keep the step
        // at optionHeight. Picking the option already selected also counts as a press.
        if (ImGui::Selectable(dropdown.options[k].c_str(), isSelected, 0,
                              ImVec2(0.0f, optionHeight - ImGui::GetStyle().ItemSpacing.y))) {
            // Stored before DrawPanel runs the action, which therefore sees the new choice.
            dropdown.value = static_cast<int>(k);
            dropdown.isShowOption = false;
            for (auto& owned : m_CheatCodeParamList) {
                if (owned.get() == &param) pressed = owned;
            }
        }
        ImGui::PopID();
        if (isSelected) ImGui::PopStyleColor();
    }
    ImGui::EndChild();
    ImGui::PopStyleColor();
}

void CheatCode::DrawFps(engine::Vector2 screen) {
    const float frame = engine::Time::UnscaledDeltaTime();
    // A running average that moves a tenth of the way to the latest frame time. It starts at 0, so
    // at a steady 20 ms the first reading is 2 ms and it climbs from there. It uses unscaled time,
    // so the Time Scale command does not distort it.
    m_SmoothedFrame += (frame - m_SmoothedFrame) * 0.1f;
    // Guards the division below while no frame time has been gathered yet.
    if (m_SmoothedFrame <= 0.0f) return;
    char text[64];
    std::snprintf(text, sizeof text, "%.1f ms (%.0f fps)", m_SmoothedFrame * 1000.0f,
                  1.0f / m_SmoothedFrame);
    ImDrawList* draw = ImGui::GetForegroundDrawList();
    const float size = screen.y * 0.02f;
    const ImVec2 at(4.0f, 4.0f);
    // Four black copies, each shifted by one pixel, form an outline that keeps the text readable
    // on any background. The white copy must come last to lie on top.
    for (const ImVec2 offset : {ImVec2(-1, 0), ImVec2(1, 0), ImVec2(0, -1), ImVec2(0, 1)}) {
        draw->AddText(nullptr, size, ImVec2(at.x + offset.x, at.y + offset.y),
                      IM_COL32(0, 0, 0, 255), text);
    }
    draw->AddText(nullptr, size, at, IM_COL32(255, 255, 255, 255), text);
}

}  // namespace linkfall
