#include "engine/render/texture.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "engine/base/log.h"

namespace engine {
namespace {

struct Entry {
    std::string name;
    TextureSize size;
    Bitmap bitmap;
    TextureRegistry::Painter paint;  // kept, so forgotten pixels can be painted again
    bool painted = false;
    std::uint32_t revision = 1;
};

struct Registry {
    std::vector<Entry> entries;  // id - 1
    std::unordered_map<std::string, TextureId> byName;
    std::size_t paints = 0;
    bool paintOnRegister = false;
    std::size_t aheadFrom = 0;  // every entry before it is painted
};

Registry& State() {
    static Registry registry;
    return registry;
}

Entry* EntryOf(TextureId id) {
    Registry& registry = State();
    if (id == 0 || id > registry.entries.size()) return nullptr;
    return &registry.entries[id - 1];
}

void Paint(TextureId id) {
    Entry* entry = EntryOf(id);
    // No painter: it is running (a painter reading its own pixels gets none).
    if (entry == nullptr || entry->painted || !entry->paint) return;
    // Taken out first: a painter may register other art, which can move the entries, or
    // register its own name again, which would replace the painter while it runs.
    TextureRegistry::Painter paint = std::move(entry->paint);
    const std::uint32_t revision = entry->revision;
    Bitmap bitmap = paint();
    ++State().paints;
    entry = EntryOf(id);
    // Registered again while painting: the newer registration wins.
    if (entry == nullptr || entry->revision != revision) return;
    entry->paint = std::move(paint);
    entry->painted = true;
    if (bitmap.width != entry->size.width || bitmap.height != entry->size.height) {
        // Sprites were cut to the registered size; the pixels win so uploads stay whole.
        Log::Error("TextureRegistry: '" + entry->name + "' was registered at " +
                   std::to_string(entry->size.width) + "x" + std::to_string(entry->size.height) +
                   " but painted at " + std::to_string(bitmap.width) + "x" +
                   std::to_string(bitmap.height));
        entry->size = {bitmap.width, bitmap.height};
    }
    entry->bitmap = std::move(bitmap);
}

TextureId Store(std::string name, TextureSize size, Bitmap bitmap, TextureRegistry::Painter paint) {
    Registry& registry = State();
    TextureId id = 0;
    const bool painted = !paint;
    if (auto it = registry.byName.find(name); it != registry.byName.end()) {
        id = it->second;
        Entry& entry = registry.entries[id - 1];
        entry.size = size;
        entry.bitmap = std::move(bitmap);
        entry.paint = std::move(paint);
        entry.painted = painted;
        ++entry.revision;
        registry.aheadFrom = std::min(registry.aheadFrom, std::size_t(id - 1));
    } else {
        registry.entries.push_back(
            Entry{name, size, std::move(bitmap), std::move(paint), painted, 1});
        id = static_cast<TextureId>(registry.entries.size());
        registry.byName.emplace(std::move(name), id);
    }
    if (registry.paintOnRegister) Paint(id);
    return id;
}

}  // namespace

TextureId TextureRegistry::Register(std::string name, Bitmap bitmap) {
    const TextureSize size{bitmap.width, bitmap.height};
    return Store(std::move(name), size, std::move(bitmap), nullptr);
}

TextureId TextureRegistry::Register(std::string name, int width, int height, Painter paint) {
    if (!paint) return Register(std::move(name), Bitmap(width, height));
    return Store(std::move(name), {width, height}, Bitmap(), std::move(paint));
}

const Bitmap* TextureRegistry::Get(TextureId id) {
    Entry* entry = EntryOf(id);
    if (entry == nullptr) return nullptr;
    if (!entry->painted) {
        Paint(id);
        entry = EntryOf(id);
    }
    return &entry->bitmap;
}

TextureSize TextureRegistry::Size(TextureId id) {
    const Entry* entry = EntryOf(id);
    return entry != nullptr ? entry->size : TextureSize{};
}

bool TextureRegistry::Contains(TextureId id) {
    return EntryOf(id) != nullptr;
}

bool TextureRegistry::IsPainted(TextureId id) {
    const Entry* entry = EntryOf(id);
    return entry != nullptr && entry->painted;
}

void TextureRegistry::ForgetPixels(TextureId id) {
    Entry* entry = EntryOf(id);
    if (entry == nullptr || !entry->painted || !entry->paint) return;
    entry->bitmap = Bitmap();
    entry->painted = false;
    State().aheadFrom = std::min(State().aheadFrom, std::size_t(id - 1));
    // The uploaded copy goes too: the next draw paints and uploads again.
    ++entry->revision;
}

TextureId TextureRegistry::Find(const std::string& name) {
    Registry& registry = State();
    auto it = registry.byName.find(name);
    return it == registry.byName.end() ? 0 : it->second;
}

void TextureRegistry::PaintAll() {
    // By index: painting may register more art, which is painted too.
    for (std::size_t i = 0; i < State().entries.size(); ++i) {
        Paint(static_cast<TextureId>(i + 1));
    }
}

bool TextureRegistry::PaintAhead(std::size_t texelBudget) {
    Registry& registry = State();
    std::size_t spent = 0;
    bool first = true;
    // By index: painting may register more art, which is painted too.
    for (std::size_t& i = registry.aheadFrom; i < registry.entries.size(); ++i) {
        const Entry& entry = registry.entries[i];
        if (entry.painted) continue;
        const std::size_t texels = std::size_t(std::max(0, entry.size.width)) *
                                   std::size_t(std::max(0, entry.size.height));
        if (!first && spent + texels > texelBudget) return true;
        first = false;
        spent += texels;
        Paint(static_cast<TextureId>(i + 1));
    }
    return false;
}

std::size_t TextureRegistry::PaintCount() {
    return State().paints;
}

void TextureRegistry::SetPaintOnRegister(bool on) {
    State().paintOnRegister = on;
}

std::uint32_t TextureRegistry::Revision(TextureId id) {
    const Entry* entry = EntryOf(id);
    return entry != nullptr ? entry->revision : 0;
}

void TextureRegistry::Clear() {
    Registry& registry = State();
    registry.entries.clear();
    registry.byName.clear();
    registry.paints = 0;
    registry.aheadFrom = 0;
}

Sprite WholeSprite(TextureId id) {
    if (!TextureRegistry::Contains(id)) return {};
    const TextureSize size = TextureRegistry::Size(id);
    Sprite sprite;
    sprite.texture = id;
    sprite.width = size.width;
    sprite.height = size.height;
    return sprite;
}

}  // namespace engine
