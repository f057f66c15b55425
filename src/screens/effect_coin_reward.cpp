#include "screens/effect_coin_reward.h"

#include <algorithm>

#include "engine/render/screen.h"
#include "engine/scene/camera.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect_transform.h"
#include "engine/ui/ui_tweens.h"
#include "frame/event_controller.h"
#include "util/global_random.h"

namespace linkfall {
namespace {

// How far a coin may burst from its start, in canvas units.
constexpr float kBurstX = 400.0f;
constexpr float kBurstY = 300.0f;

void RaiseShown(std::string_view eventName, std::int64_t shown) {
    EventController::CallEvent(eventName, EventParams{shown});
}

}  // namespace

void EffectCoinReward::AddPoolData() {
    PoolData::Add<EffectCoinReward>(this);
    PoolData::Add<ICoinEffect>(this);
}

EffectCoinReward::Plan EffectCoinReward::PlanFlight(std::int64_t money, int images) {
    Plan plan;
    if (money <= 0 || images <= 0) return plan;
    plan.coins = static_cast<int>(std::min<std::int64_t>(images, money));
    plan.step = money / plan.coins;
    return plan;
}

void EffectCoinReward::SetCoinDestination(engine::Node* destination) {
    if (destination != nullptr) coinDes = destination->Handle();
}

void EffectCoinReward::SetCoinStart(engine::Node* start) {
    if (start == nullptr) return;
    const engine::Vector2 at = InContainer(*start);
    positionStart = {at.x, at.y, 0.0f};
}

engine::Vector2 EffectCoinReward::InContainer(engine::Node& node) const {
    const engine::Node* container = EffectCoins != nullptr ? EffectCoins : &GetNode();
    const auto* space = container->GetComponent<engine::RectTransform>();
    if (space == nullptr) return {};
    engine::Vector2 screen;
    if (const auto* rect = node.GetComponent<engine::RectTransform>()) {
        screen = rect->GetScreenPosition();
    } else if (const engine::Camera* camera = engine::Camera::Main()) {
        screen = camera->WorldToScreenPoint(node.Position(), engine::Screen::Size());
    } else {
        return {};
    }
    return space->ScreenToLocalPoint(screen);
}

int EffectCoinReward::CoinsInFlight() const {
    if (!m_Flying) return 0;
    return static_cast<int>(std::count_if(
        effectCoins.begin(), effectCoins.end(),
        [](const engine::Image* coin) { return coin != nullptr && coin->GetNode().ActiveSelf(); }));
}

void EffectCoinReward::StopEffect() {
    m_TweenSequence.Kill();
    for (engine::Image* coin : effectCoins)
        if (coin != nullptr) coin->GetNode().SetActive(false);
    if (m_Flying) {
        // Cleared first: the label's handler may start the next change itself.
        m_Flying = false;
        RaiseShown(m_FlightEvent, m_FlightEnd);
    }
}

void EffectCoinReward::SpawnEffect(std::int64_t money, std::int64_t endMoney, bool isUseStart,
                                   std::string_view eventUpdateText) {
    if (money == 0) return;
    // The event name may live in the flight being stopped.
    const std::string eventName(eventUpdateText);
    StopEffect();
    const Plan plan = PlanFlight(money, static_cast<int>(effectCoins.size()));
    if (plan.coins == 0) {
        // A spend flies nothing, and the labels show what is left at once, not the balance
        // before it; so does a change with no coin to fly.
        RaiseShown(eventName, endMoney);
        return;
    }
    // Popups and screens shown since may have moved above the coins.
    engine::Node& node = GetNode();
    if (engine::Node* parent = node.Parent())
        node.SetSiblingIndex(static_cast<int>(parent->Children().size()) - 1);

    const engine::Vector2 start =
        isUseStart ? engine::Vector2{positionStart.x, positionStart.y} : engine::Vector2{};
    const std::int64_t startMoney = endMoney - money;

    m_Flying = true;
    m_FlightEvent = eventName;
    m_FlightEnd = endMoney;
    m_FlightCoins = plan.coins;
    m_ArrivalFrom.assign(static_cast<std::size_t>(plan.coins), engine::Vector2{});
    const std::uint64_t serial = ++m_FlightSerial;
    if (EffectCoins != nullptr) EffectCoins->SetActive(true);
    RaiseShown(eventName, startMoney);
    // The label's handler may have started another change: this flight is then over.
    if (serial != m_FlightSerial || !m_Flying) return;
    m_TweenSequence = engine::TweenManager::Sequence();

    const float n = static_cast<float>(plan.coins);
    for (int i = 0; i < plan.coins; ++i) {
        engine::Image* coin = effectCoins[static_cast<std::size_t>(i)];
        if (coin == nullptr) continue;
        engine::Node& coinNode = coin->GetNode();
        auto* rect = coinNode.GetComponent<engine::RectTransform>();
        if (rect == nullptr) continue;
        coinNode.SetActive(true);
        coinNode.localScale = engine::Vector3::One();
        rect->anchoredPosition = start;
        const float fi = static_cast<float>(i);
        const engine::Vector2 spot{start.x + GlobalRandom::Range(-kBurstX, kBurstX),
                                   start.y + GlobalRandom::Range(-kBurstY, kBurstY)};
        // Later coins burst further and arrive later, so they land one by one.
        const float burst = allTimeSpawn / n * fi * 2.0f + 0.2f;
        const float arrive = fi * 0.05f * 0.5f + 0.1f;
        const std::int64_t shown =
            i == plan.coins - 1 ? endMoney : startMoney + plan.step * (i + 1);
        m_TweenSequence.Insert(
            0.0f, engine::TweenAnchorPos(*rect, spot, burst).SetEase(engine::Ease::OutQuad));
        // Each coin homes in on its label as it is now: the shop button may still be sliding
        // in with its screen, and the next level may reframe the camera meanwhile.
        m_TweenSequence.Insert(
            burst,
            engine::TweenManager::To([] { return 0.0f; },
                                     [this, i](float progress) { Home(i, progress); }, 1.0f, arrive)
                .SetEase(engine::Ease::OutQuad)
                .OnStart([this, i, rect] {
                    m_ArrivalFrom[static_cast<std::size_t>(i)] = rect->anchoredPosition;
                })
                .OnComplete([this, i, shown] { Arrive(i, shown); })
                .SetTarget(*rect));
    }
    m_TweenSequence.OnComplete([this] { Finish(); }).SetTarget(node);
}

engine::Vector2 EffectCoinReward::Destination() const {
    // Without a destination the coins gather at the centre.
    engine::Node* target = GetScene().Resolve(coinDes);
    return target != nullptr ? InContainer(*target) : engine::Vector2{};
}

void EffectCoinReward::Home(int coin, float progress) {
    engine::Image* image = effectCoins[static_cast<std::size_t>(coin)];
    auto* rect =
        image != nullptr ? image->GetNode().GetComponent<engine::RectTransform>() : nullptr;
    if (rect == nullptr) return;
    const engine::Vector2 from = m_ArrivalFrom[static_cast<std::size_t>(coin)];
    const engine::Vector2 to = Destination();
    rect->anchoredPosition = from + (to - from) * progress;
}

void EffectCoinReward::Arrive(int coin, std::int64_t shown) {
    if (engine::Image* image = effectCoins[static_cast<std::size_t>(coin)])
        image->GetNode().SetActive(false);
    if (!m_Flying) return;
    // After the last arrival there is nothing left to finish, should the label's handler
    // start the next change.
    if (coin == m_FlightCoins - 1) m_Flying = false;
    RaiseShown(m_FlightEvent, shown);
}

void EffectCoinReward::Finish() {
    if (EffectCoins != nullptr) EffectCoins->SetActive(false);
    if (!m_Flying) return;
    // A coin that could not fly still owes the label its end balance.
    m_Flying = false;
    RaiseShown(m_FlightEvent, m_FlightEnd);
}

}  // namespace linkfall
