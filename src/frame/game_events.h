#pragma once
// Every named event of the game. Receivers compare names with these by exact text.

#include <array>
#include <string_view>

namespace linkfall::GameEvents {

inline constexpr std::string_view NEW_GAME = "GamePlay.NEW_GAME";
inline constexpr std::string_view LEVEL_WIN = "GamePlay.LEVEL_WIN";
inline constexpr std::string_view LEVEL_LOSE = "GamePlay.LEVEL_LOSE";
inline constexpr std::string_view LEVEL_SETTING = "GamePlay.LEVEL_SETTING";
inline constexpr std::string_view LEVEL_RATING = "GamePlay.LEVEL_RATING";
inline constexpr std::string_view SHOP = "GamePlay.SHOP";
inline constexpr std::string_view END_LEVEL_ADS = "GamePlay.END_LEVEL_ADS";
/// [0] int: coins to add (negative to spend); [1] optional text: coin-label event name.
inline constexpr std::string_view ADDCOIN = "GamePlay.ADDCOIN";
inline constexpr std::string_view UPDATE_COIN = "GamePlay.UPDATE_COIN";
/// [0] 64-bit int: coin total to show.
inline constexpr std::string_view UPDATE_COIN_TEXT = "GamePlay.UPDATE_COIN_TEXT";
/// [0] 64-bit int: amount to show on the win screen.
inline constexpr std::string_view UPDATE_COIN_ENDGAME = "GamePlay.UPDATE_COIN_ENDGAME";
/// [0] 64-bit int: total to show on the win screen.
inline constexpr std::string_view UPDATE_TOTAL_COIN_ENDGAME = "GamePlay.UPDATE_TOTAL_COIN_ENDGAME";
/// [0] int: tutorial step.
inline constexpr std::string_view TUTORIAL = "GamePlay.TUTORIAL";
inline constexpr std::string_view APPLY_AB_TEST = "GamePlay.APPLY_AB_TEST";
inline constexpr std::string_view SAVE_DATA = "SAVE_DATA";
inline constexpr std::string_view INIT_AD_DONE = "Service.INIT_AD_DONE";
inline constexpr std::string_view FACEBOOK_LOADED = "Service.FACEBOOK_LOADED";
inline constexpr std::string_view FIREBASE_LOADED = "Service.FIREBASE_LOADED";
inline constexpr std::string_view UPDATE_TIME_SERVER = "Service.UPDATE_TIME_SERVER";
inline constexpr std::string_view COUNT_ONE_SEC = "Service.COUNT_ONE_SEC";

/// All of the above, for tools that take an event by name.
inline constexpr std::array kAll = {
    NEW_GAME,
    LEVEL_WIN,
    LEVEL_LOSE,
    LEVEL_SETTING,
    LEVEL_RATING,
    SHOP,
    END_LEVEL_ADS,
    ADDCOIN,
    UPDATE_COIN,
    UPDATE_COIN_TEXT,
    UPDATE_COIN_ENDGAME,
    UPDATE_TOTAL_COIN_ENDGAME,
    TUTORIAL,
    APPLY_AB_TEST,
    SAVE_DATA,
    INIT_AD_DONE,
    FACEBOOK_LOADED,
    FIREBASE_LOADED,
    UPDATE_TIME_SERVER,
    COUNT_ONE_SEC,
};

}  // namespace linkfall::GameEvents
