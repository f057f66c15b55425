/*
 * Builds the pill button, the white card and the title ribbon out of UiFactory nodes and ScreenArt
 * panels, and returns each by reference so that the caller can hang more on it. Nothing is kept
 * here between calls. The panel art is requested at the widget's own size, and the parts inside
 * are placed from the widget's centre.
 */
#include "screens/panel_widgets.h"

#include <utility>

#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "screens/ui_factory.h"

namespace linkfall {
namespace {

constexpr engine::Vector2 kCentre{0.5f, 0.5f};
constexpr engine::Vector2 kRibbonSize{760.0f, 150.0f};

}  // namespace

engine::Button& PillButton(engine::Scene& scene, engine::Node& parent, std::string name,
                           PanelStyle style, engine::Vector2 anchor, engine::Vector2 position,
                           engine::Vector2 size, std::string_view text, std::string_view icon) {
    engine::Button& button = UiFactory::Button(
        scene, parent, std::move(name),
        ScreenArt::Panel(style, static_cast<int>(size.x), static_cast<int>(size.y)), anchor,
        position, size);
    LabelStyle label;
    label.fontSize = size.y * 0.42f;
    label.autoSize = true;
    // The icon is 0.58 of the height, and the label moves right by half the icon plus 8. A 380 by
    // 150 button gets an icon 87 wide centred at x -112.5 and a label centred at 51.5.
    const float iconSide = size.y * 0.58f;
    const float shift = icon.empty() ? 0.0f : iconSide * 0.5f + 8.0f;
    if (!icon.empty()) {
        UiFactory::Picture(scene, button.GetNode(), "icon", ScreenArt::Icon(icon), kCentre,
                           {-size.x * 0.5f + iconSide * 0.5f + 34.0f, 5.0f}, {iconSide, iconSide})
            .preserveAspect = true;
    }
    // The width gives up twice the shift and 60 more, which leaves 30 free at the right end and 12
    // between icon and label. At 380 by 150 that is 217 with an icon and 320 without.
    UiFactory::Text(scene, button.GetNode(), "label", text, label, kCentre, {shift, 5.0f},
                    {size.x - 2.0f * shift - 60.0f, size.y * 0.7f});
    return button;
}

engine::Node& PanelCard(engine::Scene& scene, engine::Node& parent, engine::Vector2 position,
                        engine::Vector2 size) {
    engine::Node& board = UiFactory::Rect(scene, parent, "board", kCentre, position, size);
    UiFactory::AddImage(
        board,
        ScreenArt::Panel(PanelStyle::Popup, static_cast<int>(size.x), static_cast<int>(size.y)),
        engine::Color::White(), true);
    return board;
}

engine::Node& TitleRibbon(engine::Scene& scene, engine::Node& parent, std::string name,
                          std::string_view text, engine::Vector2 position) {
    engine::Node& ribbon =
        UiFactory::Rect(scene, parent, std::move(name), kCentre, position, kRibbonSize);
    UiFactory::AddImage(ribbon,
                        ScreenArt::Panel(PanelStyle::PillPurple, static_cast<int>(kRibbonSize.x),
                                         static_cast<int>(kRibbonSize.y)));
    LabelStyle label;
    label.fontSize = 70.0f;
    label.autoSize = true;
    UiFactory::Text(scene, ribbon, "label", text, label, kCentre, {0.0f, 6.0f}, {700.0f, 110.0f});
    return ribbon;
}

}  // namespace linkfall
