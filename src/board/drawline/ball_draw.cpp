/*
 * Builds and drives one endpoint of a pair as a node with three child pictures and a round touch
 * area. Create makes the parts and leaves the ring hidden; InitBall must follow to give the
 * picture, colour and size. Presses are passed on to the owning DrawLine, which holds the stroke
 * logic.
 */
#include "board/drawline/ball_draw.h"

#include "board/drawline/draw_line.h"
#include "board/scene/ball_art.h"
#include "engine/input/collider2d.h"
#include "engine/render/draw_list.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween_shortcuts.h"

namespace linkfall {
namespace {

// The ball board's tinted picture scale, so an endpoint reads as one of its balls.
constexpr float kPictureScale = 0.46f;

// The order places the pictures within the Board layer: shadow at -2, ring at -1, ball at 0 on
// top.
engine::SpriteRenderer& AddPicture(engine::Node& parent, const char* name, float scale, int order) {
    engine::Node& node = parent.GetScene().CreateNode(name, &parent);
    node.localScale = {scale, scale, 1.0f};
    auto& sprite = node.AddComponent<engine::SpriteRenderer>();
    sprite.sortingLayer = engine::SortingLayer::Board;
    sprite.sortingOrder = order;
    return sprite;
}

}  // namespace

BallDraw& BallDraw::Create(engine::Node& parent, DrawLine& owner, int pair, int side) {
    engine::Node& node = parent.GetScene().CreateNode("BallDraw", &parent);
    node.tag = "Ball";
    auto& ball = node.AddComponent<BallDraw>();
    ball.m_Owner = &owner;
    ball.pair = pair;
    ball.side = side;
    ball.m_Collider = &node.AddComponent<engine::CircleCollider2D>();
    ball.spShadow = &AddPicture(node, "spShadow", kPictureScale, -2);
    ball.spShadow->sprite = BallArt::GetSprite(BallArt::kShadow);
    ball.spShadow->GetNode().localPosition = {0.06f, -0.09f, 0.0f};
    ball.spRing = &AddPicture(node, "spRing", 0.56f, -1);
    ball.spRing->sprite = BallArt::GetSprite(BallArt::kHighlight);
    ball.spRing->SetEnabled(false);
    ball.spBallDraw = &AddPicture(node, "spBallDraw", kPictureScale, 0);
    return ball;
}

void BallDraw::InitBall(PlayerType kind, engine::Color color, const engine::Sprite& picture,
                        float size, float grabRadius) {
    typeBall = kind;
    m_Size = size;
    spBallDraw->sprite = picture;
    spBallDraw->color = color;
    GetNode().localScale = {size, size, 1.0f};
    // The node's scale also scales the collider, so the radius is divided by it: a grab radius of
    // 0.7 at size 0.35 is stored as 2 and covers 0.7 again. A size of zero skips the division.
    m_Collider->radius = size > 0.0f ? grabRadius / size : grabRadius;
    // Runs after the colour is set, because the ring copies its colour from the picture.
    SetConnected(false);
}

void BallDraw::SetConnected(bool connected) {
    isConenct = connected;
    spRing->SetEnabled(connected);
    spRing->color = spBallDraw->color;
}

void BallDraw::Punch() {
    // The running punch is stopped and the rest size restored first; otherwise a quick second
    // punch would start from a half-swung scale and the endpoint could drift from its size.
    m_Punch.Kill();
    GetNode().localScale = {m_Size, m_Size, 1.0f};
    m_Punch = engine::TweenPunchScale(GetNode(), {0.3f, 0.3f, 0.0f}, 0.2f, 2, 0.5f);
}

void BallDraw::OnPointerDown(const engine::PointerEventData& eventData) {
    if (m_Owner != nullptr) m_Owner->OnEndpointPressed(*this, eventData);
}

}  // namespace linkfall
