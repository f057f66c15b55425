#pragma once
// What every part of the game sees of the developer panel: its commands and its state. The
// panel itself lives in the developer tools; anything may add commands to it by name.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace linkfall {

enum class CheatCodeType { Button = 0, ButtonWithInputText = 1, ButtonWithDropdown = 2 };
enum class ShowCheatCodeState { Hide = 0, ShowPasswordInput = 1, ShowCheatCode = 2 };

/// One text input of a command; the action reads `value` when the button is pressed.
struct InputParam {
    std::string label;
    std::string value;
};

/// A command's drop-down list: the options and the selected one.
struct DropdownParam {
    int value = 0;
    std::vector<std::string> options;
    bool isShowOption = false;
    float scrollViewVector = 0.0f;
    /// The selected option's text; empty when `value` is out of range.
    std::string selected() const {
        return value >= 0 && value < static_cast<int>(options.size())
                   ? options[static_cast<std::size_t>(value)]
                   : std::string();
    }
};

/// One command of the panel; `buttonText` is its label and its identity.
struct CheatCodeParam {
    CheatCodeType type = CheatCodeType::Button;
    std::function<void(CheatCodeParam&)> action;
    std::string buttonText;
    std::vector<InputParam> inputParams;
    DropdownParam dropdownParam;
};

class ICheatCodePanel {
public:
    virtual ~ICheatCodePanel() = default;

    /// Removes every command labelled `buttonText`, then appends a new one and returns it.
    /// The command stays where it is in memory for as long as it is listed.
    virtual CheatCodeParam& AddCheatCode(CheatCodeType type, std::string buttonText) = 0;
    /// The first command labelled `buttonText`, or null.
    virtual CheatCodeParam* GetCheatCodeParam(std::string_view buttonText) = 0;
    virtual void RemoveCheatCodeButtonByName(std::string_view buttonText) = 0;

    virtual ShowCheatCodeState showCheatCodeState() const = 0;
    virtual void SetState(ShowCheatCodeState state) = 0;
    /// Presses the command labelled `buttonText` as its button would, with `argument` (when
    /// given) in its first input or as the option chosen by text or index. False, changing
    /// nothing, unless the panel is open and lists such a command.
    virtual bool PressCheatCode(std::string_view buttonText, const std::string* argument) = 0;

    CheatCodeParam& AddCheatCodeButton(std::string buttonText,
                                       std::function<void(CheatCodeParam&)> onClick) {
        CheatCodeParam& param = AddCheatCode(CheatCodeType::Button, std::move(buttonText));
        param.action = std::move(onClick);
        return param;
    }
    CheatCodeParam& AddCheatCodeButtonWithInput(std::string buttonText,
                                                std::function<void(CheatCodeParam&)> onClick,
                                                std::vector<InputParam> inputParams) {
        CheatCodeParam& param =
            AddCheatCode(CheatCodeType::ButtonWithInputText, std::move(buttonText));
        param.action = std::move(onClick);
        param.inputParams = std::move(inputParams);
        return param;
    }
    CheatCodeParam& AddCheatCodeButtonWithDropdown(std::string buttonText,
                                                   std::function<void(CheatCodeParam&)> onClick,
                                                   std::vector<std::string> options,
                                                   int defaultValue) {
        CheatCodeParam& param =
            AddCheatCode(CheatCodeType::ButtonWithDropdown, std::move(buttonText));
        param.action = std::move(onClick);
        param.dropdownParam.options = std::move(options);
        param.dropdownParam.value = defaultValue;
        return param;
    }
};

}  // namespace linkfall
