/*
 * Assembles the board's node tree in code and records its parts in the fields of one
 * GamePlayGroup. The base node comes first because the grids, control, line, rocket and badge hang
 * beneath it, while the draw-line root is its sibling under the board node. Several helpers
 * receive the partly filled board, so creation order decides which fields are already set when
 * they run, and at equal sorting order it also decides what is drawn on top.
 */
#include "board/scene/board_setup.h"

#include "board/drawline/draw_line.h"
#include "board/effects/board_effects.h"
#include "board/scene/ball_art.h"
#include "board/scene/board_game_control.h"
#include "board/scene/board_scale_grid.h"
#include "board/scene/game_play_group.h"
#include "board/scene/group_ball.h"
#include "board/scene/link_badge.h"
#include "board/sound/sound_effect_manager.h"
#include "board/tutorial/tutorial_control.h"
#include "engine/render/draw_list.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace linkfall {
namespace {

// The board sits a little below the middle, leaving the top for the goal bar.
constexpr engine::Vector3 kBoardCentre{0.0f, -0.3f, 0.0f};

engine::Node& Child(engine::Node& parent, const char* name) {
    return parent.GetScene().CreateNode(name, &parent);
}

// Both grids get the same centre and the same kind of scaler, so they stay aligned as long as
// their scales are updated together. SetScale is not called here.
GroupBall& AddGrid(engine::Node& parent, const char* name) {
    engine::Node& node = Child(parent, name);
    node.localPosition = kBoardCentre;
    node.AddComponent<ScaleGrid>();
    return node.AddComponent<GroupBall>();
}

}  // namespace

GamePlayGroup& BuildGamePlayGroup(engine::Node& node) {
    auto& board = node.AddComponent<GamePlayGroup>();

    engine::Node& background = Child(node, "background");
    board.background = &background.AddComponent<engine::SpriteRenderer>();
    board.background->sortingLayer = engine::SortingLayer::Background;
    // No sprite has been assigned at this point, and the node is left inactive.
    background.SetActive(false);

    engine::Node& base = Child(node, "gamePlayBase");
    board.gamePlayBase = &base;

    engine::Node& backdrop = Child(base, "bgBoard");
    auto& backdropSprite = backdrop.AddComponent<engine::SpriteRenderer>();
    backdropSprite.sprite = BallArt::GetSprite(BallArt::kBackdrop);
    backdropSprite.color = {1.0f, 1.0f, 1.0f, 0.18f};
    backdropSprite.sortingLayer = engine::SortingLayer::Board;
    backdropSprite.sortingOrder = -10;
    backdrop.SetActive(false);
    board.bgBoard = &backdrop;

    board.groupBoard = &AddGrid(base, "groupBoard");
    board.groupBall = &AddGrid(base, "groupBall");

    engine::Node& control = Child(base, "gameControl");
    board.gameControl = &control.AddComponent<GameControl>();
    engine::Node& panel = Child(control, "panelSelectBall");
    panel.localScale = {40.0f, 40.0f, 1.0f};
    auto& panelSprite = panel.AddComponent<engine::SpriteRenderer>();
    panelSprite.sprite = BallArt::GetSprite(BallArt::kPanel);
    panelSprite.color = {0.0f, 0.0f, 0.0f, 0.55f};
    panelSprite.sortingLayer = engine::SortingLayer::Board;
    // Order 1 puts the panel above the backdrop at -10 and above Board-layer sprites at 0, which
    // its black tint at alpha 0.55 then darkens.
    panelSprite.sortingOrder = 1;
    panel.SetActive(false);
    board.gameControl->panelSelectBall = &panel;
    // Before the line in the tree, so the line drawn at the overlay's order lies over it.
    TutorialControl& tutorial = TutorialControl::Create(node, base, board);
    board.tutorial.Set(&tutorial);

    // After the grids in the tree, so at equal drawing order the line lies over the balls'
    // highlight rings; linking puts it under their pictures (link_input.cpp).
    engine::Node& line = Child(base, "lineRender");
    board.lineRender = &line.AddComponent<engine::LineRenderer>();
    // Equal start and end widths keep the line from tapering.
    board.lineRender->startWidth = 0.15f;
    board.lineRender->endWidth = 0.15f;
    board.lineRender->sortingLayer = engine::SortingLayer::Board;

    engine::Node& rocket = Child(base, "iconRocket");
    rocket.localScale = {0.3f, 0.3f, 1.0f};
    auto& rocketSprite = rocket.AddComponent<engine::SpriteRenderer>();
    rocketSprite.sprite = BallArt::GetSprite(BallArt::kRocketIcon);
    rocketSprite.sortingLayer = engine::SortingLayer::Effects;
    rocket.SetActive(false);
    board.iconRocket = &rocket;
    board.linkBadge = &LinkBadge::Create(base, board);

    engine::Node& twoDot = Child(node, "gamePlayTwoDot");
    twoDot.AddComponent<ScaleGrid>();
    twoDot.SetActive(false);
    board.gamePlayTwoDot = &twoDot;
    // Runs after the other parts are stored, since Build is handed the board, and under a root
    // that is already inactive.
    DrawLine& drawLine = DrawLine::Build(twoDot, board);
    board.drawDot.Set(&drawLine);
    // The tutorial had to be created before the draw line existed, so the two are joined here,
    // once both are there.
    tutorial.SetDrawLine(&drawLine);

    // On the board's own node: the draw-line root hides gamePlayBase, and stars fly there too.
    board.effects.Set(&BuildBoardEffects(node));
    board.sound.Set(&BuildSoundEffectManager(node));
    return board;
}

// Nothing checks for an existing board, so a second call on the same node would build a second set
// of children.
void AttachGamePlayGroup(engine::Node& node) {
    BuildGamePlayGroup(node);
}

}  // namespace linkfall
