/*
 * Builds the test ads as UI nodes under one root and keeps them in step with a state passed in by
 * the caller. Apply is the way in: it asks Ensure for live nodes, which calls Build when something
 * must show and the old nodes are gone, then sizes the banner, fills in the texts and switches the
 * pieces on or off. Build leaves the banner, the full-screen ad and the close button inactive, so
 * nothing appears until Apply says so. The scene is held by serial number and the root by handle,
 * because either may disappear before the overlay does.
 */
#include "platform/ads/ad_overlay.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "engine/base/color.h"
#include "engine/base/vector.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_rect_transform.h"
#include "platform/ads/ad_overlay_art.h"
#include "platform/ads/desktop_ad_network.h"

namespace platform {
namespace {

using engine::Color;
using engine::Node;
using engine::Scene;
using engine::Vector2;

constexpr Vector2 kCentre{0.5f, 0.5f};
// The middle of the parent's top edge, as y goes up in UI space. Children anchored here take
// negative y values to move down.
constexpr Vector2 kTop{0.5f, 1.0f};

constexpr Color kCover = Color::FromRgb(0x120A3A, 0.94f);
constexpr Color kInk = Color::FromRgb(0x2A1B70);
constexpr Color kSoftInk = Color::FromRgb(0x2A1B70, 0.72f);
constexpr Color kViolet = Color::FromRgb(0x6447D6);
constexpr Color kEdge = Color::FromRgb(0xC9CFEA);

// The card in the middle of the cover, and the close button on its top right corner.
constexpr Vector2 kCardAt{0.0f, 20.0f};
constexpr Vector2 kCardSize{900.0f, 1380.0f};
constexpr Vector2 kCloseSize{124.0f, 124.0f};
// Measured from the centre of the cover, not of the card, so the card's own offset is added: x = 0
// + 450 - 34 = 416 and y = 20 + 690 - 34 = 676.
constexpr Vector2 kCloseAt{kCardAt.x + kCardSize.x * 0.5f - 34.0f,
                           kCardAt.y + kCardSize.y * 0.5f - 34.0f};

Node& Rect(Scene& scene, Node& parent, std::string name, Vector2 anchor, Vector2 position,
           Vector2 size) {
    Node& node = scene.CreateNode(std::move(name), &parent);
    node.AddComponent<engine::RectTransform>().SetAnchoredRect(anchor, position, size);
    return node;
}

Node& Stretch(Scene& scene, Node& parent, std::string name) {
    Node& node = scene.CreateNode(std::move(name), &parent);
    node.AddComponent<engine::RectTransform>().StretchToParent();
    return node;
}

// Only the banner strip, the cover and the close button's face pass true for `blocksTouches`. The
// decoration passes false, so a touch on it goes to what lies beneath.
engine::Image& AddImage(Node& node, const engine::Sprite& sprite, Color color, bool blocksTouches) {
    auto& image = node.AddComponent<engine::Image>();
    image.sprite = sprite;
    image.color = color;
    image.raycastTarget = blocksTouches;
    return image;
}

engine::Label& AddLabel(
    Node& node, std::string_view text, float fontSize, Color color, bool bold,
    engine::HorizontalAlignment horizontal = engine::HorizontalAlignment::Center) {
    auto& label = node.AddComponent<engine::Label>();
    label.SetText(text);
    label.fontSize = fontSize;
    label.color = color;
    label.bold = bold;
    label.wordWrap = false;
    label.horizontalAlignment = horizontal;
    label.verticalAlignment = engine::VerticalAlignment::Middle;
    return label;
}

engine::Label& Text(Scene& scene, Node& parent, std::string name, std::string_view text,
                    float fontSize, Color color, bool bold, Vector2 position, Vector2 size) {
    Node& node = Rect(scene, parent, std::move(name), kTop, position, size);
    return AddLabel(node, text, fontSize, color, bold);
}

// Places a child by its margins from the parent's edges (stretching with it).
void Margins(Node& node, float left, float right, float bottom, float top) {
    // The node must already have a RectTransform, as those from Rect and Stretch do; the pointer
    // is not checked. With a centred pivot, margins of 126 left and 250 right make the node 376
    // narrower than its parent and shift its centre by -62.
    auto& rect = *node.GetComponent<engine::RectTransform>();
    rect.anchorMin = {0.0f, 0.0f};
    rect.anchorMax = {1.0f, 1.0f};
    rect.sizeDelta = {-(left + right), -(bottom + top)};
    rect.anchoredPosition = {(left - right) * 0.5f, (bottom - top) * 0.5f};
}

void Place(Node& node, Vector2 anchor, Vector2 position, Vector2 size) {
    node.GetComponent<engine::RectTransform>()->SetAnchoredRect(anchor, position, size);
}

}  // namespace

AdOverlay::AdOverlay(Scene* scene, std::function<void()> onClose,
                     std::function<void()> onBannerClick)
    : m_SceneSerial(scene != nullptr ? scene->Serial() : 0),
      m_OnClose(std::move(onClose)),
      m_OnBannerClick(std::move(onBannerClick)) {}

// Ensure(false) only looks for existing nodes, so an overlay that never showed anything, or whose
// scene is gone, has nothing to remove here.
AdOverlay::~AdOverlay() {
    if (Parts* parts = Ensure(false)) {
        // Inactive at once, so nothing finds or taps it before the scene frees it.
        parts->root->SetActive(false);
        parts->root->GetScene().Destroy(*parts->root);
    }
}

// Looks the scene up afresh on each call, so a scene that was freed gives null instead of a
// dangling pointer. Serial 0 stands for an overlay made without a scene.
Scene* AdOverlay::LiveScene() const {
    return m_SceneSerial != 0 ? Scene::FromSerial(m_SceneSerial) : nullptr;
}

AdOverlay::Parts* AdOverlay::Ensure(bool build) {
    Scene* scene = LiveScene();
    if (scene == nullptr) return nullptr;
    // The raw pointers in m_Parts cannot tell whether their nodes still exist, so the root's
    // handle is resolved first. A root already marked for destruction counts as gone, because its
    // nodes are about to be freed.
    Node* root = m_Parts.root != nullptr ? scene->Resolve(m_Root) : nullptr;
    if (root != nullptr && !root->IsDestroying()) return &m_Parts;
    // Forgets all the stale pointers together; a later call with `build` set then starts from an
    // empty set.
    m_Parts = {};
    if (!build) return nullptr;
    Build(*scene);
    return &m_Parts;
}

void AdOverlay::Build(Scene& scene) {
    Node& root = scene.CreateNode(kRootName);
    // Keeps the root through scene loads. Without it a load would remove the nodes, and the
    // overlay would stay away until the next Apply rebuilt it.
    scene.DontDestroyOnLoad(root);
    m_Root = root.Handle();
    m_Parts.root = &root;
    m_Parts.canvas = &root.AddComponent<engine::Canvas>();
    m_Parts.canvas->sortingOrder = kSortingOrder;

    // The banner: a white strip with the made-up app's icon, two lines and an "Open" pill; a
    // tap anywhere on it is a click. Sizes follow the strip's height (LayoutBanner).
    Node& banner = Stretch(scene, root, kBannerName);
    m_Parts.banner = &banner;
    m_Parts.bannerFace = &AddImage(banner, {}, Color::White(), true);
    auto& bannerButton = banner.AddComponent<engine::Button>();
    bannerButton.targetGraphic = m_Parts.bannerFace;
    // The handler captures `this`, so the overlay must outlive the button; the destructor
    // deactivates and destroys the root for that reason. The check matters because calling an
    // empty std::function throws.
    bannerButton.onClick.AddListener([this] {
        if (m_OnBannerClick) m_OnBannerClick();
    });
    m_Parts.bannerEdge = &Stretch(scene, banner, "edge");
    AddImage(*m_Parts.bannerEdge, {}, kEdge, false);
    m_Parts.bannerIcon = &Stretch(scene, banner, "icon");
    AddImage(*m_Parts.bannerIcon, AdOverlayArt::AppIcon(), Color::White(), false);
    // The font sizes given to the banner's labels here are provisional: LayoutBanner replaces them
    // before the banner is first shown.
    m_Parts.bannerTitle = &AddLabel(Stretch(scene, banner, "title"), "Linkfall Test Network", 30.0f,
                                    kInk, true, engine::HorizontalAlignment::Left);
    m_Parts.bannerLine =
        &AddLabel(Stretch(scene, banner, "line"), "Test banner: link the balls, free!", 24.0f,
                  kSoftInk, false, engine::HorizontalAlignment::Left);
    m_Parts.bannerOpen = &Stretch(scene, banner, "open");
    AddImage(*m_Parts.bannerOpen, AdOverlayArt::Pill(), Color::White(), false);
    m_Parts.bannerOpenLabel = &AddLabel(Stretch(scene, *m_Parts.bannerOpen, "label"), "OPEN", 30.0f,
                                        Color::White(), true);
    m_Parts.bannerTag = &Stretch(scene, banner, "tag");
    AddImage(*m_Parts.bannerTag, AdOverlayArt::Badge(), Color::White(), false);
    m_Parts.bannerTagLabel =
        &AddLabel(Stretch(scene, *m_Parts.bannerTag, "label"), "Ad", 16.0f, Color::White(), true);
    // Hidden until Apply has laid it out, as the strip still stretches over the whole root at this
    // point.
    banner.SetActive(false);

    // The full-screen ad: a dark cover that takes every touch, the ad card on it.
    Node& cover = Stretch(scene, root, kFullscreenName);
    m_Parts.fullscreen = &cover;
    AddImage(cover, {}, kCover, true);
    Node& card = Rect(scene, cover, "AdCard", kCentre, kCardAt, kCardSize);
    for (const bool top : {true, false}) {
        Node& half = Rect(scene, card, top ? "faceTop" : "faceBottom", {0.5f, top ? 1.0f : 0.0f},
                          {0.0f, 0.0f}, {kCardSize.x, kCardSize.y * 0.5f});
        // The pivot moves to the same edge as the anchor, so position 0 puts each half flush with
        // its end of the card. Two halves of 690 then meet in the middle of the 1380 units.
        half.GetComponent<engine::RectTransform>()->pivot = {0.5f, top ? 1.0f : 0.0f};
        AddImage(half, AdOverlayArt::CardHalf(top), Color::White(), false);
    }

    Node& tag = Rect(scene, card, "tag", {0.0f, 1.0f}, {96.0f, -66.0f}, {88.0f, 48.0f});
    AddImage(tag, AdOverlayArt::Badge(), Color::White(), false);
    AddLabel(Stretch(scene, tag, "label"), "Ad", 30.0f, Color::White(), true);
    Text(scene, card, "network", DesktopAdNetwork::kNetworkName, 34.0f, kViolet, true,
         {0.0f, -66.0f}, {560.0f, 50.0f});
    // Left empty because the words depend on the kind of ad; Apply sets them on each full-screen
    // update. The countdown text below works the same way.
    m_Parts.title =
        &Text(scene, card, "title", "", 64.0f, kInk, true, {0.0f, -154.0f}, {800.0f, 84.0f});
    Node& picture = Rect(scene, card, "picture", kTop, {0.0f, -530.0f}, {780.0f, 640.0f});
    AddImage(picture, AdOverlayArt::Picture(), Color::White(), false);
    Text(scene, card, "tagline", "Link the balls. Clear the board.", 42.0f, kSoftInk, false,
         {0.0f, -910.0f}, {800.0f, 60.0f});
    Node& cta = Rect(scene, card, "cta", kTop, {0.0f, -1036.0f}, {480.0f, 160.0f});
    AddImage(cta, AdOverlayArt::Pill(), Color::White(), false);
    Node& ctaLabel = Stretch(scene, cta, "label");
    // Keeps the label off the pill's darker lip, which is the bottom tenth of the picture: 16 of
    // 160 units. The text so centres on the raised face, 8 units above the middle of the node.
    Margins(ctaLabel, 0.0f, 0.0f, 16.0f, 0.0f);
    AddLabel(ctaLabel, "PLAY FREE", 54.0f, Color::White(), true);

    Node& track = Rect(scene, card, "track", kTop, {0.0f, -1176.0f}, {720.0f, 40.0f});
    AddImage(track, AdOverlayArt::Track(), Color::White(), false);
    m_Parts.progress =
        &AddImage(Stretch(scene, track, "fill"), AdOverlayArt::TrackFill(), Color::White(), false);
    // The bar is uncovered from the left by its fill amount and not resized, so its rounded left
    // end keeps its shape. A progress of 0.25 shows 180 of the 720 units.
    m_Parts.progress->fillMethod = engine::FillMethod::Horizontal;
    m_Parts.progress->fillOrigin = engine::FillOrigin::Left;
    m_Parts.countdown = &Text(scene, card, kCountdownName, "", 44.0f, kInk, true, {0.0f, -1262.0f},
                              {720.0f, 64.0f});

    // A child of the cover and not of the card, which is why kCloseAt is worked out from the
    // cover's centre.
    Node& close = Rect(scene, cover, kCloseName, kCentre, kCloseAt, kCloseSize);
    m_Parts.close = &close;
    engine::Image& face = AddImage(close, AdOverlayArt::CloseButton(), Color::White(), true);
    auto& closeButton = close.AddComponent<engine::Button>();
    closeButton.targetGraphic = &face;
    closeButton.onClick.AddListener([this] {
        if (m_OnClose) m_OnClose();
    });
    close.SetActive(false);
    cover.SetActive(false);
}

// Needs live parts, so it may run only after Ensure has returned them. The pieces are sized as
// shares of the strip's height, which lets the banner keep its proportions at different heights.
void AdOverlay::LayoutBanner(const AdOverlayState& state) {
    // The height arrives in screen pixels but the nodes are laid out in canvas units: 150 pixels
    // at a scale of 1.5 give h = 100. The two lower limits prevent a division by zero and a strip
    // without height.
    const float scale = std::max(m_Parts.canvas->ScaleFactor(), 1e-3f);
    const float h = std::max(state.bannerHeightPixels, 1.0f) / scale;
    // UI space has y going up: a bottom banner hangs from anchor 0.
    const float edge = state.bannerAtTop ? 1.0f : 0.0f;
    auto& strip = *m_Parts.banner->GetComponent<engine::RectTransform>();
    // Both anchors and the pivot share one y value, so the strip grows inwards from its screen
    // edge. A width delta of 0 between anchors 0 and 1 means the full width.
    strip.anchorMin = {0.0f, edge};
    strip.anchorMax = {1.0f, edge};
    strip.pivot = {0.5f, edge};
    strip.anchoredPosition = {0.0f, 0.0f};
    strip.sizeDelta = {0.0f, h};
    // The mask drops bits above the 24 colour bits.
    m_Parts.bannerFace->color = Color::FromRgb(state.bannerRgb & 0xFFFFFFu);

    // The hairline along the edge that faces the game.
    const float hairline = std::max(2.0f, h * 0.025f);
    auto& line = *m_Parts.bannerEdge->GetComponent<engine::RectTransform>();
    line.anchorMin = {0.0f, 1.0f - edge};
    line.anchorMax = {1.0f, 1.0f - edge};
    line.pivot = {0.5f, 1.0f - edge};
    line.anchoredPosition = {0.0f, 0.0f};
    line.sizeDelta = {0.0f, hairline};

    // With h = 100 and centred pivots, the icon spans 32 to 108 from the left and the text starts
    // at 126. On the right the pill reaches 227.5 units in, and the text stops at 250.
    Place(*m_Parts.bannerIcon, {0.0f, 0.5f}, {h * 0.7f, 0.0f}, {h * 0.76f, h * 0.76f});
    const float textLeft = h * 1.26f;
    const float textRight = h * 2.5f;
    // The title takes the band from 50 to 90 percent of the height and the line below it from 12
    // to 50, so they meet without overlapping.
    Margins(m_Parts.bannerTitle->GetNode(), textLeft, textRight, h * 0.5f, h * 0.1f);
    m_Parts.bannerTitle->fontSize = h * 0.28f;
    Margins(m_Parts.bannerLine->GetNode(), textLeft, textRight, h * 0.12f, h * 0.5f);
    m_Parts.bannerLine->fontSize = h * 0.23f;
    Place(*m_Parts.bannerOpen, {1.0f, 0.5f}, {-h * 1.3f, h * 0.02f}, {h * 1.95f, h * 0.65f});
    // Again a tenth of the pill's height, 0.1 * 0.65h, to lift the label off the lip.
    Margins(m_Parts.bannerOpenLabel->GetNode(), 0.0f, 0.0f, h * 0.065f, 0.0f);
    m_Parts.bannerOpenLabel->fontSize = h * 0.28f;
    Place(*m_Parts.bannerTag, {0.0f, 1.0f}, {h * 0.2f, -h * 0.15f}, {h * 0.3f, h * 0.18f});
    m_Parts.bannerTagLabel->fontSize = h * 0.13f;
}

void AdOverlay::Apply(const AdOverlayState& state) {
    const bool fullscreen = state.fullscreen != AdOverlayState::Fullscreen::None;
    // Asks for a build only when something should show. A null result therefore means that there
    // is no live scene, or that nothing is built and nothing needs hiding.
    Parts* parts = Ensure(fullscreen || state.bannerVisible);
    if (parts == nullptr) return;

    // Runs before the strip is activated, so it does not appear with an old size, and again on
    // each update while visible, so changes of height, edge, colour or canvas scale are followed.
    if (state.bannerVisible) LayoutBanner(state);
    if (parts->banner->ActiveSelf() != state.bannerVisible) {
        parts->banner->SetActive(state.bannerVisible);
    }

    if (fullscreen) {
        const bool rewarded = state.fullscreen == AdOverlayState::Fullscreen::Rewarded;
        parts->title->SetText(rewarded ? "Test rewarded ad" : "Test interstitial");
        parts->countdown->SetText(state.countdown);
        parts->progress->SetFillAmount(state.progress);
    }
    // The close button needs both flags: `closeVisible` without a full-screen ad leaves it off.
    // Comparing with the present state first avoids needless SetActive calls.
    if (parts->close->ActiveSelf() != (fullscreen && state.closeVisible)) {
        parts->close->SetActive(fullscreen && state.closeVisible);
    }
    if (parts->fullscreen->ActiveSelf() != fullscreen) parts->fullscreen->SetActive(fullscreen);
}

}  // namespace platform
