#include "frame/pool_data.h"

#include <vector>

namespace linkfall {

std::unordered_map<std::type_index, PoolData::Entry>& PoolData::Dict() {
    // Never destroyed at exit: an owned behaviour's destructor forgets itself here, which
    // must not run inside the map's own destructor. Clear() empties it for tests.
    static auto& dict = *new std::unordered_map<std::type_index, Entry>();
    return dict;
}

void PoolData::LogNullSet() {
    engine::Log::Error("Cannot set null object to Pool");
}

void PoolData::Forget(const engine::Component* component) {
    if (component == nullptr) return;
    std::erase_if(Dict(),
                  [component](const auto& item) { return item.second.component == component; });
}

void PoolData::Clear() {
    // Move out first: destroying an owned object must not run while the map is mid-change.
    auto old = std::move(Dict());
    Dict().clear();
}

}  // namespace linkfall
