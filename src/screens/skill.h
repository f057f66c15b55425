#pragma once
// One booster button of the in-game screen: locked until its level, else the booster's icon
// with the stock (or "+" and a coin or video badge when the stock is empty). What a press
// does belongs to the boosters: the button hands it to the ISkillPress registered in
// PoolData, and does nothing while none is.

#include <string>

#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "frame/game_types.h"

namespace engine {
class Button;
class Label;
class Node;
class Scene;
}  // namespace engine

namespace linkfall {

class Skill;

/// The boosters' handling of a button press (registered in PoolData under ISkillPress).
class ISkillPress {
public:
    virtual ~ISkillPress() = default;
    /// The player pressed `skill`'s button.
    virtual void OnClickSkill(Skill& skill) = 0;
};

/// One booster button (on the button's root node).
class Skill : public engine::Component {
public:
    int levelUnlock = 0;                    ///< from the current booster table
    engine::Node* unlockSkill = nullptr;    ///< shown when the level allows it; pulses while armed
    engine::Node* lockSkill = nullptr;      ///< shown while locked
    engine::Label* numberSkill = nullptr;   ///< stock, or "+" when empty
    engine::Label* numberUnlock = nullptr;  ///< the unlock level
    engine::Label* txtPrice = nullptr;      ///< refill price on the coin badge
    TypeSkill typeSkill = TypeSkill::Boom;
    engine::Node* iconVideo = nullptr;  ///< rewarded-ad badge
    engine::Node* iconGold = nullptr;   ///< coin badge
    engine::Button* btnClick = nullptr;
    bool isSelect = false;              ///< armed
    engine::TweenHandle tweenerUnlock;  ///< the armed pulse

    /// Button rect size.
    static constexpr float kWidth = 210.0f;
    static constexpr float kHeight = 230.0f;
    /// The armed pulse's low point: its scale, where it holds still under reduced motion.
    static constexpr float kPulseScale = 0.95f;

    /// Builds a booster button under `parent`; its pressable tile is named `buttonName`.
    static Skill& Create(engine::Scene& scene, engine::Node& parent, std::string name,
                         std::string buttonName, TypeSkill type);

    /// Lock, stock text and badges for the player's level, stock and coins; disarms.
    void ActiveSkill();
    /// Stops the armed pulse and puts the button back to its size.
    void ResetStateSkill();
    /// Copies levelUnlock from the current booster table; false (logged) when the table has
    /// no row of this kind.
    bool SetDataSkill();
    /// Starts the armed pulse (to kPulseScale over 0.5 s and back, for ever), or under
    /// reduced motion sets the button at kPulseScale.
    void StartPulse();
    /// Whether an empty stock is refilled with coins (else with a rewarded ad).
    bool CanBuyWithGold() const;
    /// Whether a rewarded ad can refill it now (there is an ad service and it has one ready).
    static bool IsAdReady();
    /// Wires the button to the press handler (once; the screen calls it).
    void WireButton();

private:
    bool m_Wired = false;
};

}  // namespace linkfall
