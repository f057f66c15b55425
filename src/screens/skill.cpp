/*
 * Builds a booster button and keeps its look in step with the player's level, stock and coins.
 * Create makes two sibling nodes, an open tile and a locked one, and ActiveSkill reads the booster
 * table and the player's data to choose between them and to pick the badge. WireButton connects
 * presses to whichever ISkillPress is in PoolData, a step Create leaves to its caller. StartPulse
 * and ResetStateSkill share tweenerUnlock and the open tile's scale, so a pulse begun by one is
 * ended by the other.
 */
#include "screens/skill.h"

#include <string>
#include <string_view>
#include <utility>

#include "content/game_config.h"
#include "engine/base/log.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_label.h"
#include "frame/game_data.h"
#include "frame/motion.h"
#include "frame/player_data.h"
#include "frame/pool_data.h"
#include "screens/screen_art.h"
#include "screens/screen_ports.h"
#include "screens/ui_factory.h"

namespace linkfall {
namespace {

// A badge whose offer cannot be taken now: greyed and half transparent.
constexpr engine::Color kUnavailable{0.55f, 0.55f, 0.55f, 0.5f};

// A price of 300 gives "300<sprite=0>", the same form as the text Create first puts on the coin
// badge.
std::string CoinText(int coins) {
    return std::to_string(coins) + "<sprite=0>";
}

// Boom and SkipLevel share the bomb, which is also the answer for a value not listed in the
// switch.
std::string_view IconOf(TypeSkill type) {
    switch (type) {
        case TypeSkill::Direction4:
            return ScreenArt::kRocket;
        case TypeSkill::Refresh:
            return ScreenArt::kRefresh;
        case TypeSkill::Boom:
        case TypeSkill::SkipLevel:
            break;
    }
    return ScreenArt::kBomb;
}

}  // namespace

// Returns a button that is neither wired nor matched to the player: it shows the open tile with
// starting texts until ActiveSkill runs, and presses go nowhere until WireButton does.
Skill& Skill::Create(engine::Scene& scene, engine::Node& parent, std::string name,
                     std::string buttonName, TypeSkill type) {
    const engine::Vector2 size{kWidth, kHeight};
    const engine::Vector2 centre{0.5f, 0.5f};
    const int w = static_cast<int>(kWidth);
    const int h = static_cast<int>(kHeight);
    engine::Node& root = UiFactory::Rect(scene, parent, std::move(name), centre, {}, size);
    auto& skill = root.AddComponent<Skill>();
    skill.typeSkill = type;

    // The pressable tile sits inside unlockSkill, so a locked booster cannot be pressed.
    skill.btnClick = &UiFactory::Button(scene, root, std::move(buttonName),
                                        ScreenArt::Panel(PanelStyle::Tile, w, h), centre, {}, size);
    engine::Node& unlocked = skill.btnClick->GetNode();
    skill.unlockSkill = &unlocked;
    UiFactory::Picture(scene, unlocked, "icon", ScreenArt::Icon(IconOf(type)), centre,
                       {0.0f, 16.0f}, {136.0f, 136.0f})
        .preserveAspect = true;
    engine::Node& badge =
        UiFactory::Rect(scene, unlocked, "badge", {1.0f, 1.0f}, {-20.0f, -20.0f}, {76.0f, 76.0f});
    UiFactory::AddImage(badge, ScreenArt::Panel(PanelStyle::Badge, 76, 76));
    LabelStyle count;
    count.fontSize = 40.0f;
    skill.numberSkill = &UiFactory::Text(scene, badge, "numberSkill", "0", count, centre,
                                         {0.0f, 1.0f}, {76.0f, 70.0f});

    // The video and coin badges hang at the same spot on the tile's bottom edge, so they must not
    // show together; ActiveSkill turns on one at most.
    engine::Node& video =
        UiFactory::Rect(scene, unlocked, "iconVideo", {0.5f, 0.0f}, {0.0f, 30.0f}, {132.0f, 56.0f});
    UiFactory::AddImage(video, ScreenArt::Panel(PanelStyle::PillGreen, 132, 56));
    UiFactory::Picture(scene, video, "icon", ScreenArt::Icon(ScreenArt::kVideo), centre,
                       {0.0f, 3.0f}, {46.0f, 46.0f});
    skill.iconVideo = &video;

    engine::Node& gold =
        UiFactory::Rect(scene, unlocked, "iconGold", {0.5f, 0.0f}, {0.0f, 30.0f}, {160.0f, 56.0f});
    UiFactory::AddImage(gold, ScreenArt::Panel(PanelStyle::PillPurple, 160, 56));
    LabelStyle price;
    price.fontSize = 34.0f;
    skill.txtPrice = &UiFactory::Text(scene, gold, "txtPrice", "300<sprite=0>", price, centre,
                                      {0.0f, 3.0f}, {150.0f, 50.0f});
    skill.iconGold = &gold;

    engine::Node& locked = UiFactory::Rect(scene, root, "lockSkill", centre, {}, size);
    UiFactory::AddImage(locked, ScreenArt::Panel(PanelStyle::TileLocked, w, h));
    UiFactory::Picture(scene, locked, "icon", ScreenArt::Icon(ScreenArt::kLock), centre,
                       {0.0f, 26.0f}, {110.0f, 110.0f});
    engine::Node& pill =
        UiFactory::Rect(scene, locked, "levelPill", {0.5f, 0.0f}, {0.0f, 44.0f}, {150.0f, 56.0f});
    UiFactory::AddImage(pill, ScreenArt::Panel(PanelStyle::PillDark, 150, 56));
    // The caption is right-aligned in a box ending at +1 and the number left-aligned in one
    // starting at +9, so the gap between them stays the same for one digit or two.
    LabelStyle caption;
    caption.fontSize = 30.0f;
    caption.horizontal = engine::HorizontalAlignment::Right;
    UiFactory::Text(scene, pill, "caption", "Lv.", caption, centre, {-34.0f, 0.0f}, {70.0f, 50.0f});
    LabelStyle unlock;
    unlock.fontSize = 36.0f;
    unlock.horizontal = engine::HorizontalAlignment::Left;
    skill.numberUnlock = &UiFactory::Text(scene, pill, "numberUnlock", "1", unlock, centre,
                                          {44.0f, 0.0f}, {70.0f, 50.0f});
    // The locked tile is a sibling of the open one, not its child, so either can be hidden without
    // taking the other with it.
    locked.SetActive(false);
    skill.lockSkill = &locked;
    return skill;
}

// When the row is missing, levelUnlock keeps its earlier value, which is 0 if no load has
// succeeded yet.
bool Skill::SetDataSkill() {
    const auto row = PoolData::Get<GameConfig>().GetVersionSkill().GetSkill(typeSkill);
    if (!row) {
        engine::Log::Error("booster table has no row for booster " +
                           std::to_string(static_cast<int>(typeSkill)));
        return false;
    }
    levelUnlock = row->levelUnlock;
    return true;
}

// Only tells which kind of refill applies; it neither looks at the stock nor spends anything.
// Coins equal to the price are enough, and Direction4 is never refilled with coins however many
// the player has.
bool Skill::CanBuyWithGold() const {
    const GameData& game = PoolData::Get<GameData>();
    return game.abClaimX3V2 &&
           PoolData::Get<PlayerData>().gold >= PoolData::Get<GameConfig>().goldBuySkill &&
           typeSkill != TypeSkill::Direction4;
}

bool Skill::IsAdReady() {
    const IScreenServices* services = PoolData::TryGet<IScreenServices>();
    return services != nullptr && services->IsRewardReady();
}

void Skill::ActiveSkill() {
    // Without a table row the button is left exactly as it was, armed flag included.
    if (!SetDataSkill()) return;
    // This clears only the flag. A running pulse and the tile's scale are left to ResetStateSkill.
    isSelect = false;
    const PlayerData& player = PoolData::Get<PlayerData>();
    // Reaching the level is enough: with levelUnlock 5, level 4 sees the lock and level 5 the open
    // tile.
    if (player.level < levelUnlock) {
        if (numberUnlock != nullptr) numberUnlock->SetText(std::to_string(levelUnlock));
        if (lockSkill != nullptr) lockSkill->SetActive(true);
        if (unlockSkill != nullptr) unlockSkill->SetActive(false);
        return;
    }
    if (lockSkill != nullptr) lockSkill->SetActive(false);
    if (unlockSkill != nullptr) unlockSkill->SetActive(true);
    const int stock = player.GetnumberSkill(typeSkill);
    const bool gold = CanBuyWithGold();
    // With a stock of 0 exactly one badge shows, coins if they can pay and the video otherwise.
    // With a stock of 2 both are hidden and the count reads "2".
    if (iconGold != nullptr) iconGold->SetActive(gold && stock == 0);
    if (iconVideo != nullptr) {
        iconVideo->SetActive(!gold && stock == 0);
        // Without an ad to show, the badge says so instead of a press that does nothing.
        if (auto* image = iconVideo->GetComponent<engine::Image>())
            image->color = IsAdReady() ? engine::Color::White() : kUnavailable;
    }
    if (txtPrice != nullptr) txtPrice->SetText(CoinText(PoolData::Get<GameConfig>().goldBuySkill));
    if (numberSkill != nullptr) numberSkill->SetText(stock == 0 ? "+" : std::to_string(stock));
}

void Skill::ResetStateSkill() {
    // The tween must stop before the scale is restored, or its next step would overwrite the full
    // size.
    tweenerUnlock.Kill();
    if (unlockSkill != nullptr) unlockSkill->localScale = engine::Vector3::One();
}

void Skill::StartPulse() {
    if (unlockSkill == nullptr) return;
    // Arming twice must not leave two tweens driving the same scale.
    tweenerUnlock.Kill();
    // Under reduced motion the armed button holds still at the pulse's low point.
    if (!Motion::Flourishes()) {
        unlockSkill->localScale = {kPulseScale, kPulseScale, kPulseScale};
        return;
    }
    // Each way takes 0.5 s, so a full pulse lasts 1 s; a loop count of -1 repeats it until it is
    // killed.
    tweenerUnlock =
        engine::TweenScale(*unlockSkill, kPulseScale, 0.5f).SetLoops(-1, engine::LoopType::Yoyo);
}

void Skill::WireButton() {
    // A second listener would report each press twice. A missing button leaves m_Wired false, so a
    // later call can still do the wiring.
    if (m_Wired || btnClick == nullptr) return;
    m_Wired = true;
    btnClick->onClick.AddListener([this] {
        // The handler is looked up at each press, so it may be registered or replaced after
        // wiring. The listener holds `this`, so the Skill has to outlive the button's use of it.
        if (auto* handler = PoolData::TryGet<ISkillPress>()) handler->OnClickSkill(*this);
    });
}

}  // namespace linkfall
