#pragma once
// One endpoint of a draw-line pair: its picture in the pair's colour, a ring while its pair is
// joined, the punch of the counted variant, and the press that starts a stroke from it.

#include "engine/base/color.h"
#include "engine/base/vector.h"
#include "engine/input/pointer_events.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "frame/game_types.h"

namespace engine {
class CircleCollider2D;
class Node;
class SpriteRenderer;
}  // namespace engine

namespace linkfall {

class DrawLine;

/// One endpoint (a component on its own node, its pictures on child nodes).
class BallDraw : public engine::Component, public engine::IPointerDownHandler {
public:
    /// The normal endpoint, and the smaller style of abDataTwoDotV2.
    static constexpr float kSizeDefault = 0.8f;
    static constexpr float kSizeSmall = 0.35f;

    /// Makes an endpoint node under `parent` for side `side` of pair `pair`.
    static BallDraw& Create(engine::Node& parent, DrawLine& owner, int pair, int side);

    PlayerType typeBall = PlayerType::Unknown;
    engine::SpriteRenderer* spShadow = nullptr;
    engine::SpriteRenderer* spBallDraw = nullptr;  ///< the endpoint's picture
    engine::SpriteRenderer* spRing = nullptr;      ///< shown while the pair is joined
    BallDraw* ballConnect = nullptr;               ///< the partner endpoint
    bool isConenct = false;                        ///< its pair is joined
    int pair = -1;
    int side = 0;

    /// Colour, picture and rest size (`size`, in puzzle units); the touch disc stays finger
    /// sized whatever the picture's size.
    void InitBall(PlayerType kind, engine::Color color, const engine::Sprite& picture, float size,
                  float grabRadius);
    /// Shows the pair joined or open.
    void SetConnected(bool connected);
    /// The counted variant's bounce: back to the rest size, then a punch of 0.3 over 0.2 s.
    void Punch();
    /// The rest size.
    float Size() const { return m_Size; }

    void OnPointerDown(const engine::PointerEventData& eventData) override;

private:
    DrawLine* m_Owner = nullptr;
    engine::CircleCollider2D* m_Collider = nullptr;
    engine::TweenHandle m_Punch;
    float m_Size = kSizeDefault;
};

}  // namespace linkfall
