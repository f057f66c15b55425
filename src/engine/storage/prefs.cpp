/*
 * Holds the process's current store in a function-local static, created on first use.
 */
#include "engine/storage/prefs.h"

namespace engine {
namespace {

std::unique_ptr<KeyValueStore>& Current() {
    static std::unique_ptr<KeyValueStore> store = KeyValueStore::CreateInMemory();
    return store;
}

}  // namespace

KeyValueStore& Prefs::Store() {
    return *Current();
}

// Destroys the previous store: references from Store() dangle and its unsaved changes are lost.
void Prefs::Install(std::unique_ptr<KeyValueStore> store) {
    Current() = store ? std::move(store) : KeyValueStore::CreateInMemory();
}

}  // namespace engine
