/*
 * Works out which tutorial guide applies and which cells it leaves open, as free functions over
 * records and a board passed in. Player and feature flags are first copied into TutorialInputs,
 * and the due checks read that copy alone; the reverse path, marking a booster as used, writes
 * straight to the player record. On the board side, a run found in row 0 decides whether a
 * CellLock is built, and the link search takes such a lock so that it reports only moves the
 * finger can make.
 */
#include "board/rules/tutorial_rules.h"

#include "frame/game_data.h"
#include "frame/player_data.h"

namespace linkfall::rules {

const char* TutorialStepName(TutorialStep step) {
    switch (step) {
        case TutorialStep::None:
            return "none";
        case TutorialStep::FirstLink:
            return "firstLink";
        case TutorialStep::Booster:
            return "booster";
        case TutorialStep::DrawLine:
            return "drawLine";
    }
    return "none";
}

TutorialInputs ReadTutorialInputs(const PlayerData& player, const GameData& game,
                                  bool isDrawLineLevel) {
    TutorialInputs in;
    in.level = player.level;
    in.abTutorial = game.abTutorial;
    in.abGamePlayTwoDotV2 = game.abGamePlayTwoDotV2;
    in.levelStartTwoDotV2 = game.levelStartTwoDotV2;
    in.isDrawLineLevel = isDrawLineLevel;
    in.isUsedSkillBoom = player.isUsedSkillBoom;
    in.isUsedSkillRocket = player.isUsedSkillRocket;
    return in;
}

TutorialStep GuideDue(const TutorialInputs& in) {
    // The draw-line guide's level number alone does not make a draw-line level (the schedule
    // and abGamePlayTwoDot decide that): on a ball board it would lock every row but one.
    if (in.isDrawLineLevel) {
        // Draw-line levels return here, so level 1 played in draw-line mode gets no FirstLink
        // guide even with the tutorial on.
        return in.abGamePlayTwoDotV2 && in.level == in.levelStartTwoDotV2 ? TutorialStep::DrawLine
                                                                          : TutorialStep::None;
    }
    return in.abTutorial && in.level == 1 ? TutorialStep::FirstLink : TutorialStep::None;
}

bool BoosterHintDue(const TutorialInputs& in, TypeSkill kind) {
    if (!in.abTutorial) return false;
    if (kind == TypeSkill::Boom) return !in.isUsedSkillBoom;
    if (kind == TypeSkill::Direction4) return !in.isUsedSkillRocket;
    return false;
}

bool RememberBoosterFired(PlayerData& player, const GameData& game, TypeSkill kind) {
    // A shot fired with the tutorial off leaves no mark, so the hint can still come once the
    // tutorial is on.
    if (!game.abTutorial) return false;
    bool* flag = kind == TypeSkill::Boom         ? &player.isUsedSkillBoom
                 : kind == TypeSkill::Direction4 ? &player.isUsedSkillRocket
                                                 : nullptr;
    if (flag == nullptr || *flag) return false;
    *flag = true;
    return true;
}

bool CellLock::Allows(Cell cell) const {
    if (LocksNothing()) return true;
    // Must come before the index: with 6 columns, row 1 column -1 would give 5, the last cell of
    // row 0.
    if (cell.row < 0 || cell.row >= rows || cell.column < 0 || cell.column >= columns) return false;
    return open[static_cast<std::size_t>(cell.row * columns + cell.column)] != 0;
}

std::vector<Cell> FindLinkOfThree(const BoardState& state, const CellLock& lock) {
    // A link of three is a middle ball with two same-coloured neighbours, and any longer link
    // starts with one, so that is all there is to look for.
    for (int r = 0; r < state.Rows(); ++r) {
        for (int c = 0; c < state.Columns(); ++c) {
            const Cell middle{r, c};
            if (!state.CanStartLink(middle) || !lock.Allows(middle)) continue;
            std::vector<Cell> partners;
            // Both loop headers stop at two partners, taken from the top-left neighbour onwards,
            // diagonals included. The partners need not touch each other, because the returned
            // order puts the middle ball between them.
            for (int dr = -1; dr <= 1 && partners.size() < 2; ++dr) {
                for (int dc = -1; dc <= 1 && partners.size() < 2; ++dc) {
                    const Cell next{r + dr, c + dc};
                    if ((dr == 0 && dc == 0) || !state.InRange(next) || !lock.Allows(next))
                        continue;
                    if (state.Kind(next) == state.Kind(middle)) partners.push_back(next);
                }
            }
            if (partners.size() == 2) return {partners[0], middle, partners[1]};
        }
    }
    return {};
}

bool HasLegalLink(const BoardState& state, const CellLock& lock) {
    return !FindLinkOfThree(state, lock).empty();
}

std::vector<Cell> FirstLinkPath(const BoardState& state) {
    std::vector<Cell> best;
    std::vector<Cell> run;
    for (int c = 0; c < state.Columns(); ++c) {
        const Cell cell{0, c};
        if (!run.empty() &&
            (!state.CanStartLink(cell) || state.Kind(cell) != state.Kind(run.front()))) {
            // Strictly longer wins, so of two equal runs the left one stays. With colours A A A B
            // B B the result is columns 0 to 2.
            if (run.size() > best.size()) best = run;
            run.clear();
        }
        if (state.CanStartLink(cell)) run.push_back(cell);
    }
    // A run that reaches the right edge meets no cell that would close it, so it is compared here.
    if (run.size() > best.size()) best = run;
    if (best.size() < 3) best.clear();
    return best;
}

CellLock FirstLinkLock(const BoardState& state) {
    // A default CellLock has an empty open list, which Allows reads as nothing locked.
    if (FirstLinkPath(state).empty()) return {};
    CellLock lock;
    lock.rows = state.Rows();
    lock.columns = state.Columns();
    lock.open.assign(static_cast<std::size_t>(state.CellCount()), 0);
    // Cells are stored row by row, so the first Columns() entries are exactly row 0.
    for (int c = 0; c < state.Columns(); ++c) lock.open[static_cast<std::size_t>(c)] = 1;
    return lock;
}

std::string FirstLinkGuideFault(const BoardState& state) {
    // Size is tested first, so a board that is too narrow is reported as such and not as lacking a
    // run.
    if (state.Rows() < 1 || state.Columns() < 3) {
        return "the board is " + std::to_string(state.Columns()) + " x " +
               std::to_string(state.Rows()) + ", too small for a link along row 0";
    }
    if (FirstLinkPath(state).empty()) {
        return "row 0 holds no three neighbouring balls of one colour to guide";
    }
    return {};
}

}  // namespace linkfall::rules
