#include "board/tutorial/tutorial_control.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "board/drawline/ball_draw.h"
#include "board/drawline/draw_line.h"
#include "board/scene/ball_art.h"
#include "board/scene/ball_color.h"
#include "board/scene/game_play_group.h"
#include "content/game_config.h"
#include "engine/base/color.h"
#include "engine/base/log.h"
#include "engine/render/draw_list.h"
#include "engine/render/procedural_art.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "frame/base_behaviour.h"
#include "frame/game_data.h"
#include "frame/player_data.h"

namespace linkfall {
namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

// Balls a step leaves open are drawn above the overlay, as the reachable group is while a
// link is drawn; the overlay shares the link panel's order, so the line still lies over it.
constexpr int kBallLayer = 0;
constexpr int kRaisedBallLayer = 3;
constexpr int kOverlayOrder = 1;
constexpr float kOverlayAlpha = 0.62f;

// The hand is painted on a 128 x 160 picture drawn 0.95 units tall; its fingertip sits at
// kFingertip pixels, so the picture is shifted to put the tip on the point it shows.
constexpr int kHandWidth = 128;
constexpr int kHandHeight = 160;
constexpr float kHandUnitsTall = 0.95f;
constexpr Vector2 kFingertip{46.0f, 10.0f};

const Color kInk = Color::FromRgb(0x120A3A);
const Color kGlove = Color::White();
const Color kGloveShade = Color::FromRgb(0xD9D2F5);
const Color kCuff = Color::FromRgb(0x8C6CF5);

// A white cartoon glove pointing up with its index finger, outlined in the screens' dark
// violet, with a violet cuff: it reads on the red, green and blue balls alike.
engine::Bitmap PaintHand() {
    engine::Bitmap bitmap = engine::ProceduralArt::Blank(kHandWidth, kHandHeight);
    engine::ProceduralArt art(bitmap);
    auto glove = [&art](float grow, Color palm, Color finger) {
        // Index finger, then the three folded fingers and the thumb, then the palm.
        art.FillRoundedRect({34.0f - grow, 4.0f - grow, 24.0f + 2 * grow, 78.0f + 2 * grow},
                            12.0f + grow, finger);
        art.FillRoundedRect({56.0f - grow, 56.0f - grow, 22.0f + 2 * grow, 34.0f + 2 * grow},
                            11.0f + grow, palm);
        art.FillRoundedRect({74.0f - grow, 62.0f - grow, 21.0f + 2 * grow, 32.0f + 2 * grow},
                            10.5f + grow, palm);
        art.FillRoundedRect({90.0f - grow, 70.0f - grow, 19.0f + 2 * grow, 30.0f + 2 * grow},
                            9.5f + grow, palm);
        art.FillRoundedRect({12.0f - grow, 78.0f - grow, 34.0f + 2 * grow, 20.0f + 2 * grow},
                            10.0f + grow, palm);
        art.FillRoundedRect({30.0f - grow, 70.0f - grow, 80.0f + 2 * grow, 62.0f + 2 * grow},
                            22.0f + grow, palm);
    };
    // A soft shadow, the outline, then the glove with its shaded lower half.
    art.FillRoundedRect({36.0f, 78.0f, 80.0f, 66.0f}, 24.0f, Color::FromRgb(0x120A3A, 0.25f));
    glove(5.0f, kInk, kInk);
    glove(0.0f, kGlove, kGlove);
    art.FillRoundedRect({34.0f, 104.0f, 74.0f, 26.0f}, 13.0f, kGloveShade);
    art.FillRoundedRect({34.0f, 126.0f, 76.0f, 30.0f}, 8.0f, kInk);
    art.FillRoundedRect({38.0f, 128.0f, 68.0f, 24.0f}, 6.0f, kCuff);
    art.Line({40.0f, 20.0f}, {40.0f, 44.0f}, 4.0f, Color{1.0f, 1.0f, 1.0f, 0.9f});
    art.Line({64.0f, 66.0f}, {64.0f, 84.0f}, 3.0f, kGloveShade);
    art.Line({82.0f, 72.0f}, {82.0f, 88.0f}, 3.0f, kGloveShade);
    return bitmap;
}

engine::Sprite HandSprite() {
    engine::Sprite sprite = engine::WholeSprite(
        engine::TextureRegistry::FindOrPaint("tutorial_hand", kHandWidth, kHandHeight, PaintHand));
    if (sprite.IsValid()) sprite.pixelsPerUnit = static_cast<float>(sprite.height) / kHandUnitsTall;
    return sprite;
}

void SetShown(engine::Node* node, bool shown) {
    if (node != nullptr && node->ActiveSelf() != shown) node->SetActive(shown);
}

float SmoothStep(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

Vector3 Lerp(Vector3 a, Vector3 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

}  // namespace

TutorialControl& TutorialControl::Create(engine::Node& root, engine::Node& overlayParent,
                                         GamePlayGroup& board) {
    engine::Scene& scene = root.GetScene();
    engine::Node& node = scene.CreateNode("tutorial", &root);
    auto& control = node.AddComponent<TutorialControl>();
    control.m_Board = &board;

    engine::Node& panel = scene.CreateNode("panelTutorial", &overlayParent);
    panel.localScale = {40.0f, 40.0f, 1.0f};
    auto& shade = panel.AddComponent<engine::SpriteRenderer>();
    shade.sprite = BallArt::GetSprite(BallArt::kPanel);
    shade.color = {0.03f, 0.02f, 0.1f, kOverlayAlpha};
    shade.sortingLayer = engine::SortingLayer::Board;
    shade.sortingOrder = kOverlayOrder;
    panel.SetActive(false);
    control.panelTutorial = &panel;

    engine::Node& hand = scene.CreateNode("handTutorial", &node);
    engine::Node& picture = scene.CreateNode("picture", &hand);
    // The picture's centre sits below and right of the fingertip, which is the hand's point.
    const float unit = kHandUnitsTall / static_cast<float>(kHandHeight);
    picture.localPosition = {(kHandWidth * 0.5f - kFingertip.x) * unit,
                             -(kHandHeight * 0.5f - kFingertip.y) * unit, 0.0f};
    control.m_Hand = &picture.AddComponent<engine::SpriteRenderer>();
    control.m_Hand->sprite = HandSprite();
    control.m_Hand->sortingLayer = engine::SortingLayer::Effects;
    control.m_Hand->sortingOrder = 40;
    hand.SetActive(false);
    control.handTutorial = &hand;
    return control;
}

rules::TutorialStep TutorialControl::Step() const {
    return m_Board != nullptr ? m_Board->GuideStep() : rules::TutorialStep::None;
}

void TutorialControl::SetScreenTexts(bool panel, bool goals, bool skill, bool twoDot) {
    if (m_Board == nullptr) return;
    if (IInGameView* view = m_Board->screenInGame.Get())
        view->ActiveTutorial(panel, goals, skill, twoDot);
}

void TutorialControl::Close() {
    SetScreenTexts(false, true, false, false);
    SetShown(panelTutorial, false);
    SetShown(handTutorial, false);
    m_Path.clear();
    m_Kinds.clear();
    m_Locked = false;
    if (m_Board == nullptr) return;
    if (m_Board->GuideStep() != rules::TutorialStep::None) {
        for (BallColor* ball : m_Board->Balls()) ball->ChangeLayerBall(kBallLayer);
    }
    m_Board->SetGuideStep(rules::TutorialStep::None);
}

void TutorialControl::ActiveStepTutorial(int stepTutorial, bool isActive) {
    Close();
    if (!isActive || m_Board == nullptr) return;
    if (stepTutorial == -1) {
        // Only over an armed bomb or rocket: the hint says to tap a ball, and every ball is a
        // target, so all of them stay above the overlay.
        if (!m_Board->IsChoosingTarget()) return;
        m_Board->SetGuideStep(rules::TutorialStep::Booster);
        SetShown(panelTutorial, true);
        for (BallColor* ball : m_Board->Balls()) ball->ChangeLayerBall(kRaisedBallLayer);
        SetScreenTexts(true, false, true, false);
        return;
    }
    if (stepTutorial != 1) return;
    const rules::TutorialInputs in = rules::ReadTutorialInputs(
        _BaseBehaviour::Player(), _BaseBehaviour::Game(), m_Board->IsDrawLineLevel());
    switch (rules::GuideDue(in)) {
        case rules::TutorialStep::FirstLink:
            ShowFirstLink();
            break;
        case rules::TutorialStep::DrawLine:
            ShowDrawLine();
            break;
        case rules::TutorialStep::Booster:
        case rules::TutorialStep::None:
            break;
    }
}

void TutorialControl::ShowFirstLink() {
    const std::string fault = rules::FirstLinkGuideFault(m_Board->State());
    if (!fault.empty()) {
        // A board authored without a link along row 0 would lock the player out; it is
        // played as an ordinary level instead.
        const bool fromTutorialList = !_BaseBehaviour::Config().listTutorial.empty();
        engine::Log::Warning(std::string("tutorial: level 1 (") +
                             (fromTutorialList ? "listTutorial entry 1, content/game/tutorial.json"
                                               : "listLevel entry 1") +
                             ") cannot carry the first-link guide: " + fault +
                             "; it is played without the guide");
        return;
    }
    m_Board->SetGuideStep(rules::TutorialStep::FirstLink);
    SetShown(panelTutorial, true);
    SetScreenTexts(true, true, false, false);
    m_Clock = 0.0f;
    ApplyFirstLinkLock();
}

void TutorialControl::ApplyFirstLinkLock() {
    m_Kinds = m_Board->GridKinds();
    const rules::CellLock lock = m_Board->TutorialLock();
    if (lock.LocksNothing()) {
        // Row 0 holds no link any more: the lesson is over and the whole board is open.
        Close();
        return;
    }
    m_Locked = true;
    m_Path = rules::FirstLinkPath(m_Board->State());
    for (BallColor* ball : m_Board->Balls()) {
        ball->ChangeLayerBall(lock.Allows({ball->indexRow, ball->indexColumn}) ? kRaisedBallLayer
                                                                               : kBallLayer);
    }
}

void TutorialControl::ShowDrawLine() {
    if (m_DrawLine == nullptr || m_DrawLine->Puzzle().PairCount() == 0) return;
    m_Board->SetGuideStep(rules::TutorialStep::DrawLine);
    SetScreenTexts(true, false, false, true);
    m_Clock = 0.0f;
}

void TutorialControl::PlaceHand(float t) {
    Vector3 from;
    Vector3 to;
    bool shown = false;
    const rules::TutorialStep step = Step();
    if (step == rules::TutorialStep::FirstLink && m_Path.size() >= 2 && m_Board->Link().empty()) {
        const BallColor* first = m_Board->BallAt(m_Path.front().row, m_Path.front().column);
        const BallColor* last = m_Board->BallAt(m_Path.back().row, m_Path.back().column);
        if (first != nullptr && last != nullptr) {
            from = first->GetNode().Position();
            to = last->GetNode().Position();
            shown = true;
        }
    } else if (step == rules::TutorialStep::DrawLine && m_DrawLine != nullptr &&
               m_DrawLine->IsShown() && !m_DrawLine->Puzzle().IsDrawing()) {
        // The first pair still open: once it is joined the hand shows the next one.
        const rules::DrawLinePuzzle& puzzle = m_DrawLine->Puzzle();
        for (int pair = 0; pair < puzzle.PairCount() && !shown; ++pair) {
            const std::size_t at = static_cast<std::size_t>(2 * pair);
            if (puzzle.IsJoined(pair) || at + 1 >= m_DrawLine->listBallDraw.size()) continue;
            from = m_DrawLine->listBallDraw[at]->GetNode().Position();
            to = m_DrawLine->listBallDraw[at + 1]->GetNode().Position();
            shown = true;
        }
    }
    SetShown(handTutorial, shown);
    if (!shown) return;
    // A left-handed player is shown a left hand, its fingertip on the same point.
    const bool left = _BaseBehaviour::Player().leftHanded;
    m_Hand->flipX = left;
    engine::Vector3& offset = m_Hand->GetNode().localPosition;
    offset.x = left ? -std::abs(offset.x) : std::abs(offset.x);
    // A press, a slide along the way, a rest at its end while the hand fades.
    constexpr float kPress = 0.25f;
    constexpr float kSlide = 1.35f;
    const float slide = SmoothStep((t - kPress) / kSlide);
    handTutorial->SetPosition(Lerp(from, to, slide));
    const float pressed = t < kPress ? 1.0f - 0.12f * std::sin(t / kPress * 3.14159265f) : 1.0f;
    handTutorial->localScale = {pressed, pressed, 1.0f};
    const float rest = (t - kPress - kSlide) / (kHandPeriod - kPress - kSlide);
    m_Hand->color.a = rest > 0.0f ? 1.0f - SmoothStep(rest) : 1.0f;
}

bool TutorialControl::GridUnchanged() const {
    // Compared in place: the guide plays every frame of level 1 and need not allocate there.
    const rules::BoardState& state = m_Board->State();
    if (static_cast<int>(m_Kinds.size()) != state.Rows()) return false;
    for (int r = 0; r < state.Rows(); ++r) {
        const std::vector<int>& row = m_Kinds[static_cast<std::size_t>(r)];
        if (static_cast<int>(row.size()) != state.Columns()) return false;
        for (int c = 0; c < state.Columns(); ++c) {
            if (row[static_cast<std::size_t>(c)] != static_cast<int>(state.Kind({r, c})))
                return false;
        }
    }
    return true;
}

void TutorialControl::Update(float deltaTime) {
    if (m_Board == nullptr) return;
    const rules::TutorialStep step = Step();
    if (step == rules::TutorialStep::None) {
        // A rebuilt board plays no step: whatever was shown goes with it.
        if (panelTutorial->ActiveSelf() || handTutorial->ActiveSelf()) Close();
        return;
    }
    if (step == rules::TutorialStep::FirstLink && m_Board->PlayState() == StatePlayGame::IsPlay &&
        m_Board->Link().empty() && !GridUnchanged()) {
        ApplyFirstLinkLock();
        if (Step() == rules::TutorialStep::None) return;
    }
    m_Clock = std::fmod(m_Clock + deltaTime, kHandPeriod);
    PlaceHand(m_Clock);
}

}  // namespace linkfall
