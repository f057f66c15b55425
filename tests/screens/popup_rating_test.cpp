/*
 * Checks the rating prompt: what each of its three answers saves and whether it opens the store
 * review. The fixture builds the popups over the in-game screen and puts a counting service in the
 * pool, so a click can be judged by the player record, the count of reviews and the save events in
 * the log.
 */
#include "screens/popup_rating.h"

#include <gtest/gtest.h>

#include "engine/ui/ui_button.h"
#include "frame/game_events.h"
#include "frame/group_popup.h"
#include "frame/ui_group.h"
#include "screen_fixture.h"
#include "screens/popup_layout.h"

namespace linkfall {
namespace {

class RatingServices : public testing::FakeServices {
public:
    // Counts the requests, so a doubled one shows up where a flag would hide it.
    int reviews = 0;
    void RateUs() override { ++reviews; }
};

class PopupRatingTest : public testing::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        // Registered before the popups are built, so the prompt works with this counter.
        PoolData::Add<IScreenServices>(&hub);
        BuildGroupPopup(scene, *canvasNode);
        popup = PoolData::TryGet<PopupRating>();
        ASSERT_NE(popup, nullptr);
        // The prompt must be reachable by its interface as well as its own type, and both must
        // give the same object.
        ASSERT_EQ(PoolData::TryGet<IRatingPopup>(), popup);
    }
    RatingServices hub;
    PopupRating* popup = nullptr;
};

TEST_F(PopupRatingTest, RateAndNeverStopTheQuestionLaterLetsItComeBack) {
    struct Row {
        const char* button;
        bool rated;
        int reviews;
    };
    // An answer is saved at once; "later" changes nothing worth saving.
    for (const Row& row : {Row{"rate", true, 1}, Row{"never", true, 0}, Row{"later", false, 0}}) {
        // The rows share one player and one log, so the answer and the review count are reset, and
        // saves are measured as a difference.
        Player().isRate = false;
        hub.reviews = 0;
        const int savesBefore = log->Count(GameEvents::SAVE_DATA);
        popup->Show();
        ASSERT_TRUE(popup->IsShown()) << row.button;
        engine::Button* button = std::string_view(row.button) == "rate"    ? popup->btnRate
                                 : std::string_view(row.button) == "never" ? popup->btnNever
                                                                           : popup->btnLater;
        button->Click();
        // The second tap must be ignored: "rate" still ends with one review and one save, not two.
        button->Click();  // a fast second tap on the way out
        EXPECT_FALSE(popup->IsShown()) << row.button;
        // "never" also sets isRate, with no review asked for, so the flag means that the question
        // is settled and not that a rating was given.
        EXPECT_EQ(Player().isRate, row.rated) << row.button;
        EXPECT_EQ(hub.reviews, row.reviews) << row.button;
        EXPECT_EQ(log->Count(GameEvents::SAVE_DATA) - savesBefore, row.rated ? 1 : 0) << row.button;
    }
}

TEST_F(PopupRatingTest, TheRatingStateShowsThePromptOverTheInGameScreen) {
    UIGroup& ui = canvasNode->AddComponent<UIGroup>();
    ui.ShowScreen(GameState::Rating);
    EXPECT_TRUE(popup->IsShown());
    EXPECT_EQ(ui.GroupPopup()->PopupRating(), popup);
    // The in-game screen must stay active beneath the prompt, and the list is compared in order.
    EXPECT_EQ(ui.ActiveScreenNames(), (std::vector<std::string>{"ScreenInGame", "PopupRating"}));
}

}  // namespace
}  // namespace linkfall
