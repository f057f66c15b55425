#include "engine/render/texture.h"

#include <unordered_map>

namespace engine {
namespace {

struct Entry {
    std::string name;
    Bitmap bitmap;
    std::uint32_t revision = 1;
};

struct Registry {
    std::vector<Entry> entries;  // id - 1
    std::unordered_map<std::string, TextureId> byName;
};

Registry& State() {
    static Registry registry;
    return registry;
}

}  // namespace

TextureId TextureRegistry::Register(std::string name, Bitmap bitmap) {
    Registry& registry = State();
    if (auto it = registry.byName.find(name); it != registry.byName.end()) {
        Entry& entry = registry.entries[it->second - 1];
        entry.bitmap = std::move(bitmap);
        ++entry.revision;
        return it->second;
    }
    registry.entries.push_back(Entry{name, std::move(bitmap), 1});
    TextureId id = static_cast<TextureId>(registry.entries.size());
    registry.byName.emplace(std::move(name), id);
    return id;
}

const Bitmap* TextureRegistry::Get(TextureId id) {
    Registry& registry = State();
    if (id == 0 || id > registry.entries.size()) return nullptr;
    return &registry.entries[id - 1].bitmap;
}

TextureId TextureRegistry::Find(const std::string& name) {
    Registry& registry = State();
    auto it = registry.byName.find(name);
    return it == registry.byName.end() ? 0 : it->second;
}

std::uint32_t TextureRegistry::Revision(TextureId id) {
    Registry& registry = State();
    if (id == 0 || id > registry.entries.size()) return 0;
    return registry.entries[id - 1].revision;
}

void TextureRegistry::Clear() {
    Registry& registry = State();
    registry.entries.clear();
    registry.byName.clear();
}

Sprite WholeSprite(TextureId id) {
    const Bitmap* bitmap = TextureRegistry::Get(id);
    if (bitmap == nullptr) return {};
    Sprite sprite;
    sprite.texture = id;
    sprite.width = bitmap->width;
    sprite.height = bitmap->height;
    return sprite;
}

}  // namespace engine
