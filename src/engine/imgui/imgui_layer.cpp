#include "engine/imgui/imgui_layer.h"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

#include "engine/base/file_read.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/input/input.h"
#include "engine/input/keyboard.h"
#include "engine/render/screen.h"

namespace engine {
namespace {

std::filesystem::path& FontFile() {
    static std::filesystem::path file;
    return file;
}

// The interface's own font is drawn 13 pixels high; sizes scale from that.
constexpr float kBuiltInFontPixels = 13.0f;

constexpr std::array<std::pair<ImGuiKey_, Key>, 11> kKeyMap = {{
    {ImGuiKey_LeftArrow, Key::Left},
    {ImGuiKey_RightArrow, Key::Right},
    {ImGuiKey_UpArrow, Key::Up},
    {ImGuiKey_DownArrow, Key::Down},
    {ImGuiKey_Home, Key::Home},
    {ImGuiKey_End, Key::End},
    {ImGuiKey_Backspace, Key::Backspace},
    {ImGuiKey_Delete, Key::Delete},
    {ImGuiKey_Enter, Key::Enter},
    {ImGuiKey_Escape, Key::Escape},
    {ImGuiKey_Tab, Key::Tab},
}};

}  // namespace

void ImGuiLayer::SetFontFile(std::filesystem::path file) {
    FontFile() = std::move(file);
}

ImGuiLayer::ImGuiLayer() {
    ImGuiContext* previous = ImGui::GetCurrentContext();
    m_Context = ImGui::CreateContext();
    ImGui::SetCurrentContext(m_Context);
    ImGuiIO& io = ImGui::GetIO();
    // Nothing of the interface is written to disk.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    for (const auto& [imguiKey, key] : kKeyMap) io.KeyMap[imguiKey] = static_cast<int>(key);
    if (previous != nullptr) ImGui::SetCurrentContext(previous);
}

ImGuiLayer::~ImGuiLayer() {
    if (m_Context == nullptr) return;
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::DestroyContext(m_Context);
    if (previous != m_Context) ImGui::SetCurrentContext(previous);
}

void ImGuiLayer::MakeCurrent() const {
    ImGui::SetCurrentContext(m_Context);
}

void ImGuiLayer::BuildFont(float fontPixels) {
    ImGuiIO& io = ImGui::GetIO();
    io.Fonts->Clear();
    ImFont* font = nullptr;
    const std::filesystem::path& file = FontFile();
    std::optional<std::string> bytes;
    if (!file.empty()) bytes = ReadContentFile(file, nullptr);
    if (bytes && !bytes->empty()) {
        // The atlas frees the data it is given with its own allocator.
        void* data = ImGui::MemAlloc(bytes->size());
        std::memcpy(data, bytes->data(), bytes->size());
        font = io.Fonts->AddFontFromMemoryTTF(data, static_cast<int>(bytes->size()), fontPixels);
        if (font == nullptr) Log::Warning("ImGuiLayer: font " + file.string() + " did not load");
    }
    if (font == nullptr) {
        ImFontConfig config;
        config.SizePixels = fontPixels;
        io.Fonts->AddFontDefault(&config);
    }
    unsigned char* alpha = nullptr;
    int width = 0;
    int height = 0;
    io.Fonts->GetTexDataAsAlpha8(&alpha, &width, &height);
    Bitmap bitmap(width, height);
    for (std::size_t i = 0; i < bitmap.pixels.size(); ++i) {
        bitmap.pixels[i] = (std::uint32_t{alpha[i]} << 24) | 0x00FFFFFFu;
    }
    m_FontTexture = TextureRegistry::Register("imgui.font", std::move(bitmap));
    io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(m_FontTexture)));
    io.Fonts->ClearTexData();

    ImGuiStyle& style = ImGui::GetStyle();
    style = ImGuiStyle();
    ImGui::StyleColorsDark(&style);
    style.ScaleAllSizes(fontPixels / kBuiltInFontPixels);
    m_FontPixels = fontPixels;
}

void ImGuiLayer::FeedInput() {
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize =
        ImVec2(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
    io.DeltaTime = std::max(Time::UnscaledDeltaTime(), 1.0f / 1000.0f);

    // The first touch is the pointer; where it lifted it stays one more frame, so the release
    // lands on what it pressed, then it leaves, so nothing stays hovered on a touch screen.
    const auto touches = Input::Touches();
    if (!touches.empty()) {
        const Touch& touch = touches.front();
        io.MousePos = ImVec2(touch.position.x, touch.position.y);
        io.MouseDown[0] = touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Canceled;
        m_PointerSeen = true;
    } else {
        io.MouseDown[0] = false;
        if (!m_PointerSeen) io.MousePos = ImVec2(-FLT_MAX, -FLT_MAX);
        m_PointerSeen = false;
    }
    io.MouseWheel = Keyboard::Wheel();

    for (const auto& [imguiKey, key] : kKeyMap) {
        // A key that went down and up between two frames still counts as pressed once.
        io.KeysDown[static_cast<int>(key)] = Keyboard::IsDown(key) || Keyboard::WasPressed(key);
    }
    m_Text.assign(Keyboard::Text());
    if (!m_Text.empty()) io.AddInputCharactersUTF8(m_Text.c_str());
}

void ImGuiLayer::Update(float) {
    if (!m_FrameOpen) m_Rendered = false;
}

void ImGuiLayer::BeginFrame(float fontPixels) {
    MakeCurrent();
    if (m_FrameOpen) ImGui::EndFrame();
    fontPixels = std::clamp(fontPixels, 6.0f, 256.0f);
    if (fontPixels != m_FontPixels) BuildFont(fontPixels);
    FeedInput();
    ImGui::NewFrame();
    m_FrameOpen = true;
}

void ImGuiLayer::Draw(DrawList& list, const RenderContext&) {
    MakeCurrent();
    if (m_FrameOpen) {
        m_FrameOpen = false;
        ImGui::Render();
        m_Rendered = true;
    }
    // A frame drawn again (a screenshot after it) shows the same interface; a later frame
    // that opened none shows none.
    if (!m_Rendered) return;
    if (const ImDrawData* data = ImGui::GetDrawData()) {
        AppendImGuiDrawData(*data, list, layer, 0, m_Scratch);
    }
}

}  // namespace engine
