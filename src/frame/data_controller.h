#pragma once
// Loads the player record at start-up and saves it at every level end, on pause and on
// quit, through the secure stored settings.

#include <string_view>

#include "frame/base_behaviour.h"
#include "frame/life_cycle.h"

namespace linkfall {

class GameData;
class PlayerData;

class DataController : public _BaseBehaviour,
                       public IEventReciever,
                       public IBaseAwake,
                       public IBasePauseApp,
                       public IBaseQuitApp {
public:
    /// Secure key of the player record.
    static constexpr std::string_view kPlayerDataKey = "PlayerData";
    /// Plain key under which a stored record that failed its check is kept, untouched, so
    /// the save that follows does not destroy the player's only copy.
    static constexpr std::string_view kRejectedBackupKey = "PlayerData.rejected";

    void OnAwake() override;
    void OnEventReciever(std::string_view gameEvent, const EventParams& param) override;
    void OnPauseApp(bool pause) override;
    void OnQuitApp() override;

    /// Reads the stored record (or keeps the defaults) and registers it.
    void LoadPlayerData();
    /// Writes the record, unless a data reset asked for nothing more to be saved.
    void SaveData();
};

}  // namespace linkfall
