#pragma once
// Loads the player record at start-up and saves it at every level end, on pause and on
// quit, through the secure stored settings.

#include <memory>
#include <string>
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
    /// Plain key under which the latest stored record that failed its check is kept,
    /// untouched. The kept files (below) hold every such record; this key only the last.
    static constexpr std::string_view kRejectedBackupKey = "PlayerData.rejected";
    /// Name the kept copies start with: a stored record that could not be used as it was
    /// (failed its check, not a JSON object, members that did not read, values out of
    /// range) is written byte for byte to a new file of the data folder,
    /// `PlayerData.kept-<UTC time>-<counter>`, before anything rewrites it. Without a
    /// writable data folder the copy goes under a plain key of that name in the store.
    static constexpr std::string_view kKeptName = "PlayerData";

    void OnAwake() override;
    void OnEventReciever(std::string_view gameEvent, const EventParams& param) override;
    void OnPauseApp(bool pause) override;
    void OnQuitApp() override;

    /// Reads the stored record (or keeps the defaults) and registers it.
    void LoadPlayerData();
    /// Writes the record, unless a data reset asked for nothing more to be saved.
    void SaveData();

private:
    /// The stored record as it reads, within its limits; null when it cannot be used at all.
    /// Anything short of a clean read keeps `stored` aside first.
    std::unique_ptr<PlayerData> ReadStoredRecord(const std::string& stored);
    /// Keeps `stored` exactly as it is where nothing overwrites it, and says so in the log.
    void KeepAside(const std::string& stored, const std::string& why);
};

}  // namespace linkfall
