// What the reduced-motion switch takes away from the screens, effect by effect: each row
// plays one effect with the switch off and on and says what it saw.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect_transform.h"
#include "frame/motion.h"
#include "screen_fixture.h"
#include "screens/confetti_group.h"
#include "screens/end_screen_layout.h"
#include "screens/goal_counter_view.h"
#include "screens/popup_layout.h"
#include "screens/popup_reward_gift.h"
#include "screens/screen_level_lose.h"
#include "screens/screen_level_win.h"
#include "screens/skill.h"

namespace linkfall {
namespace {

using testing::ScreenFixture;

/// What an effect did: whether its flourish (a loop, a punch, an overshoot, a spin, the
/// confetti) played, and how long it took to come to rest (-1 for the loops).
struct Seen {
    bool flourish = false;
    float seconds = -1.0f;
};

// One 60 Hz step, used both to advance the tweens and to turn frame counts into seconds.
constexpr float kFrame = 1.0f / 60.0f;

// Builds the owners of all the tested effects in one scene. The rows share these objects and play
// twice each, so an effect has to be put back to a state from which it can start again.
class ReducedMotion : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        screen->AddPoolData();
        win = &BuildScreenLevelWin(scene, *canvasNode);
        lose = &BuildScreenLevelLose(scene, *canvasNode);
        BuildGroupPopup(scene, *canvasNode);
        gift = PoolData::TryGet<PopupRewardGift>();
        confetti = &BuildConfettiGroup(scene);
        confetti->AddPoolData();
        // A gift that needs 10 stars. The rows for the gift button and the gift popup fill the bar
        // to match.
        Config().GiftBoxConfigV1.listMilestones = {{1, 10, 50, 60, TypeSkill::Boom, true}};
        Game().abShop = true;
        Game().abClaimX3 = true;
        Config().shopConfigV2.listItemShop = {{NameItemShop::skinLine_2, 0, 22}};
    }

    // Steps frames for `seconds`, reading `value` after each: the peak and lowest values and
    // when it last changed (when it came to rest).
    struct Track {
        // Starting values far outside any real reading, so the first frame replaces both. The
        // reading taken before the first step counts for neither of them.
        float peak = -1e9f;
        float low = 1e9f;
        // Stays 0 when the value never changes.
        float restedAt = 0.0f;
    };
    // Calls value once before stepping and then once after each frame, so a callback runs one time
    // more than there are frames. The half added to the frame count rounds it: 3.4 seconds becomes
    // 204 frames.
    static Track Watch(float seconds, const std::function<float()>& value) {
        Track track;
        float last = value();
        const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
        for (int i = 1; i <= frames; ++i) {
            engine::TweenManager::Update(kFrame, kFrame);
            const float now = value();
            track.peak = std::max(track.peak, now);
            track.low = std::min(track.low, now);
            // Changes up to 0.00001 count as standing still. The time is overwritten at each
            // larger change, so a pause in the middle of an effect does not end it.
            if (std::abs(now - last) > 1e-5f) track.restedAt = static_cast<float>(i) * kFrame;
            last = now;
        }
        return track;
    }
    static float ScaleX(const engine::Node* node) { return node->localScale.x; }
    // The sign is dropped so that a turn in either direction counts as movement.
    static float Turned(const engine::Node* node) { return std::abs(node->localRotation.z); }

    ScreenLevelWin* win = nullptr;
    ScreenLevelLose* lose = nullptr;
    PopupRewardGift* gift = nullptr;
    ConfettiGroup* confetti = nullptr;
};

TEST_F(ReducedMotion, EachEffectDropsItsFlourishAndKeepsItsTimeOrFallsFaster) {
    // One effect with its expected outcomes: off belongs to the switch being off (full motion), on
    // to reduced motion.
    struct Row {
        const char* effect;
        std::function<Seen()> play;
        Seen off;  ///< what the effect does for a player who did not ask for less motion
        Seen on;
    };
    engine::Node& shop = screen->btnShop->GetNode();
    GoalCounterView& counter = *screen->colorTargetView.front();
    Skill& bomb = *screen->listSkill.front();
    const Row rows[] = {
        {"gift button hop",
         [&] {
             Player().expGiftBox = 10;
             screen->LoadDataProgressReward();
             auto* rect = screen->btnGiftBox->GetNode().GetComponent<engine::RectTransform>();
             // The resting place is read after the call that may start the hop, and the height is
             // measured from there, so the button's position in the layout does not matter.
             const engine::Vector2 rest = rect->anchoredPosition;
             const Track track = Watch(3.4f, [&] { return rect->anchoredPosition.y - rest.y; });
             // Either sign is enough: a sequence still running, or a button that rose at all.
             return Seen{screen->mySequence.IsActive() || track.peak > 1e-3f, -1.0f};
         },
         {true, -1.0f},
         {false, -1.0f}},
        {"shop wobble",
         [&] {
             screen->ShowAnimIconShop();
             const Track track = Watch(0.5f, [&] { return Turned(&shop); });
             // A live tween counts even if the icon has not turned yet, so a wobble that is merely
             // waiting would still be noticed.
             return Seen{screen->tweerIconShop.IsActive() || track.peak > 0.0f, -1.0f};
         },
         {true, -1.0f},
         {false, -1.0f}},
        {"goal tick punch",
         [&] {
             counter.tick->SetActive(true);
             counter.PunchTick();
             const Track track = Watch(0.5f, [&] { return ScaleX(counter.tick); });
             // The tick rests at scale 1, and the extra 0.001 keeps rounding errors from passing
             // for a punch.
             return Seen{track.peak > 1.001f, -1.0f};
         },
         {true, -1.0f},
         {false, -1.0f}},
        {"goal icon punch and flash on an arrival",
         [&] {
             counter.PlayFxTarget();
             // Read before any frame is stepped, because the flash may be over by the end of the
             // watch.
             const bool flashed = counter.fxTarget->GetNode().ActiveSelf();
             const Track track = Watch(0.5f, [&] { return ScaleX(&counter.icon->GetNode()); });
             return Seen{flashed || track.peak > 1.001f, -1.0f};
         },
         {true, -1.0f},
         {false, -1.0f}},
        {"armed booster pulse",
         [&] {
             bomb.StartPulse();
             const Track track = Watch(0.6f, [&] { return ScaleX(bomb.unlockSkill); });
             // With reduced motion the booster stays at the pulse scale instead of swinging, so an
             // armed booster can still be told apart.
             const bool held = std::abs(ScaleX(bomb.unlockSkill) - Skill::kPulseScale) < 1e-4f;
             const bool pulsing = bomb.tweenerUnlock.IsActive() && track.peak > track.low;
             // Disarmed only after both readings are taken, since they describe the armed state.
             bomb.ResetStateSkill();
             // The seconds field serves as a marker here: 0 means the scale was held at
             // kPulseScale, -1 means it was not.
             return Seen{pulsing, held ? 0.0f : -1.0f};
         },
         {true, -1.0f},
         {false, 0.0f}},
        {"continue panel pop",
         [&] {
             Player().isFree3Move = false;
             screen->ShowPanelcontinue();
             const Track track = Watch(1.0f, [&] { return ScaleX(screen->contentContinue); });
             // Closed by hand so that the second run opens the panel from the hidden state again.
             screen->popupcontinue->SetActive(false);
             // Both runs must come to rest after 0.5 seconds. Only the overshoot above scale 1 may
             // differ.
             return Seen{track.peak > 1.001f, track.restedAt};
         },
         {true, 0.5f},
         {false, 0.5f}},
        {"+3 moves flying text",
         [&] {
             screen->PlayAdd3MovesFx();
             const Track track = Watch(1.5f, [&] { return ScaleX(screen->txtFxAdd3Moves); });
             // The text is measured against scale 2, not 1, so growing to that size is no flourish
             // and only going past it is.
             return Seen{track.peak > 2.001f, track.restedAt};
         },
         {true, 1.2f},
         {false, 1.2f}},
        {"goal bar rising in the intro",
         [&] {
             screen->ShowGoal([] {});
             const float start = screen->topGoal->anchoredPosition.y;
             const Track track = Watch(1.0f, [&] { return screen->topGoal->anchoredPosition.y; });
             // The flourish is a dip of more than one unit below the starting height before the
             // bar rises. Reduced motion has to go up without it.
             return Seen{track.low < start - 1.0f, track.restedAt};
         },
         {true, 0.5f},
         {false, 0.5f}},
        {"win screen intro",
         [&] {
             win->Show();
             int frames = 0;
             int readyAfter = -1;
             const Track track = Watch(2.0f, [&] {
                 // Watch also calls this once before its first step, so the count runs one ahead
                 // of the frames stepped. That single frame fits within the tolerance of 1.5
                 // frames used below.
                 ++frames;
                 if (readyAfter < 0 && win->IsReady()) readyAfter = frames;
                 // The title's overshoot lies on the negative side of its x scale, so it is
                 // negated to be compared with the board's as one peak.
                 return std::max(win->board->localScale.y, -win->title->localScale.x);
             });
             win->GetNode().SetActive(false);
             // The buttons take a press after the same intro, so a script's wait still fits.
             return Seen{track.peak > 1.001f, static_cast<float>(readyAfter) * kFrame};
         },
         {true, 1.7f},
         {false, 1.7f}},
        {"win screen light and sparkles",
         [&] {
             win->Show();
             const Track track =
                 Watch(1.0f, [&] { return std::max(Turned(win->glowLight), Turned(win->effWin)); });
             // Hidden again so that the run with the switch on starts from a screen that is not
             // showing.
             win->GetNode().SetActive(false);
             return Seen{track.peak > 0.0f, -1.0f};
         },
         {true, -1.0f},
         {false, -1.0f}},
        {"lose screen light",
         [&] {
             lose->Show();
             // Only the light is watched here. The panel's pop has a row of its own, so a failure
             // names the effect that broke.
             const Track track = Watch(1.0f, [&] { return Turned(lose->glowLight); });
             lose->GetNode().SetActive(false);
             return Seen{track.peak > 0.0f, -1.0f};
         },
         {true, -1.0f},
         {false, -1.0f}},
        {"lose screen panel pop",
         [&] {
             lose->Show();
             const Track track = Watch(1.0f, [&] { return lose->board->localScale.y; });
             lose->GetNode().SetActive(false);
             return Seen{track.peak > 1.001f, -1.0f};
         },
         {true, -1.0f},
         {false, -1.0f}},
        {"gift popup light",
         [&] {
             // The popup opens only with a full bar. The gift is never claimed, so level 1 serves
             // both runs.
             Player().expGiftBox = 10;
             gift->Show();
             const Track track = Watch(0.5f, [&] { return Turned(gift->light); });
             gift->Hide();
             return Seen{track.peak > 0.0f, -1.0f};
         },
         {true, -1.0f},
         {false, -1.0f}},
        {"confetti over the win",
         [&] {
             confetti->ShowConfetti();
             int most = 0;
             // Watch is used only to step the frames. The callback counts confetti instances on
             // the side and returns a constant, so the track is ignored.
             Watch(2.5f, [&] {
                 most = std::max(most, confetti->ActiveInstances());
                 return 0.0f;
             });
             // Stopped before the next run, otherwise pieces left over from full motion would be
             // counted under reduced motion.
             confetti->StopConfetti();
             return Seen{most > 0, -1.0f};
         },
         {true, -1.0f},
         {false, -1.0f}},
    };
    for (const Row& row : rows) {
        for (const bool reduced : {false, true}) {
            const std::string what = std::string(row.effect) + (reduced ? ", reduced" : ", full");
            // Set before the effect is played, because the choice between full and reduced motion
            // has to be in force when it starts.
            Player().reducedMotion = reduced;
            ASSERT_EQ(Motion::IsReduced(), reduced);
            const Seen seen = row.play();
            const Seen& want = reduced ? row.on : row.off;
            EXPECT_EQ(seen.flourish, want.flourish) << what;
            // Times are whole frames, so one frame early or late is accepted and two are not. Rows
            // that are not timed compare -1 with -1.
            EXPECT_NEAR(seen.seconds, want.seconds, 1.5f * kFrame) << what;
            // Loops would otherwise run on into the next play and move nodes that it is measuring.
            engine::TweenManager::KillAll();
        }
    }
}

}  // namespace
}  // namespace linkfall
