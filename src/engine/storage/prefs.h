#pragma once
// The process's stored-settings store, as the engine offers it to the game. The app
// installs the store of the data folder at start-up; until then (and in tests that never
// install one) an in-memory store serves.

#include <memory>

#include "engine/storage/key_value_store.h"

namespace engine {

class Prefs {
public:
    /// The store in use.
    static KeyValueStore& Store();
    /// Replaces the store in use (null puts a fresh in-memory store in its place).
    static void Install(std::unique_ptr<KeyValueStore> store);
};

}  // namespace engine
