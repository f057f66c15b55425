#pragma once
// The developer panel: hidden until developer mode is on in the player record, then a run of
// taps at the left edge (or F12 on a desktop) asks for the password, and the right password
// opens a searchable, scrolling list of commands that any part of the game adds by name.
// It draws with the immediate-mode interface on the ImGuiLayer of its own node.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "devtools/cheat_object_fields.h"
#include "engine/base/vector.h"
#include "engine/scene/component.h"
#include "frame/cheat_code_panel.h"

namespace engine {
class ImGuiLayer;
}

namespace linkfall {

enum class PositionActivate { TopLeft = 1, TopRight = 2, BotLeft = 4, BotRight = 8 };

class CheatCode : public engine::Component, public ICheatCodePanel {
public:
    /// Text height: the screen width / 27.
    static int FontSize();
    /// (FontSize × 10, FontSize × 2).
    static engine::Vector2 ButtonSize();

    /// Activation corners (TopRight | BotLeft); the tap gesture does not read it.
    int positionActivate = 6;
    std::vector<std::function<void()>> onCheatCodeOpen;
    std::vector<std::function<void()>> onCheatCodeClose;
    std::vector<std::function<void()>> onCheatCodeStateChange;
    bool haveOpenedCheatCode = false;

    void Awake() override;
    void Update(float deltaTime) override;

    CheatCodeParam& AddCheatCode(CheatCodeType type, std::string buttonText) override;
    CheatCodeParam* GetCheatCodeParam(std::string_view buttonText) override;
    void RemoveCheatCodeButtonByName(std::string_view buttonText) override;
    ShowCheatCodeState showCheatCodeState() const override { return m_ShowCheatCodeState; }
    void SetState(ShowCheatCodeState state) override;
    bool PressCheatCode(std::string_view buttonText, const std::string* argument) override;

    /// A "Toggle CLASS Params" button, then one command per bool or number field of the
    /// record: a bool flips ("CLASS/field: True"), a number takes its new value in an input
    /// ("CLASS/field"). Commands made for the class before are replaced.
    void AddCheatCodeFromObject(const std::string& className, CheatObjectFields fields);
    /// Holds the class's field commands aside (false), or puts them back at the end (true).
    bool ToggleClassParam(const std::string& className);

    /// The commands shown for the search text: all of them, or those whose label holds it,
    /// both lower-cased.
    std::vector<CheatCodeParam*> ListedCommands() const;
    void SetSearch(std::string text) { m_StrSearch = std::move(text); }
    bool HaveInputPassword() const { return m_HaveInputPassword; }
    bool IsShowingFps() const { return m_ShowFps; }

private:
    void AddOwnCommands();
    void WatchGesture();
    void DrawPasswordPrompt(engine::Vector2 screen);
    void DrawPanel(engine::Vector2 screen);
    void DrawCommand(CheatCodeParam& param, int row, engine::Vector2 screen,
                     std::shared_ptr<CheatCodeParam>& pressed);
    void DrawOpenList(CheatCodeParam& param, int row, engine::Vector2 screen,
                      std::shared_ptr<CheatCodeParam>& pressed);
    void DrawFps(engine::Vector2 screen);
    void CheckPassword();
    void ForgetPassword();
    void Run(const std::shared_ptr<CheatCodeParam>& param);

    engine::ImGuiLayer* m_Layer = nullptr;
    ShowCheatCodeState m_ShowCheatCodeState = ShowCheatCodeState::Hide;
    std::vector<std::shared_ptr<CheatCodeParam>> m_CheatCodeParamList;
    std::map<std::string, std::vector<std::shared_ptr<CheatCodeParam>>>
        dictionaryCheatCodeFromObject;  // field commands held aside, by class name
    int m_TestIndex = 0;
    bool m_HaveInputPassword = false;
    bool m_FocusPassword = false;
    std::string m_StrPassword;
    std::string m_HeldTyping;  // typed before the field listened
    bool m_PasswordListening = false;
    std::string m_StrSearch;
    bool m_ShowFps = false;
    float m_SmoothedFrame = 0.0f;
};

}  // namespace linkfall
