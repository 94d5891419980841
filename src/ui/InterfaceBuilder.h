#pragma once
// Builds interface objects on the canvas in the game's look: rounded boxes, painted pictures,
// outlined labels with the coin icon set, round icon buttons, wide captioned buttons, cards
// with a ribbon title, and panels whose content is shown by the standard clips.

#include <functional>
#include <string>

#include "platform/Color.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/PanelClips.h"
#include "platform/ui/StateAnimator.h"
#include "platform/ui/UIRect.h"

class Button;
class Image;
class Text;
struct Sprite;

namespace InterfacePalette {
inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kInk = Color::Hex(0x2B2D42);
inline constexpr Color kOutline = Color::Hex(0x1B1B3A, 0.85f);
inline constexpr Color kCard = Color::Hex(0xFFF8EC);
inline constexpr Color kCardEdge = Color::Hex(0xF2A541);
inline constexpr Color kDim = Color::Hex(0x0B0B1E, 0.7f);
}  // namespace InterfacePalette

struct InterfaceBuilder {
  Scene& scene;

  GameObject& Node(const std::string& name, GameObject& parent, Vector2 size, Vector2 anchor = {0.5f, 0.5f},
                   Vector2 offset = {});
  GameObject& Stretch(const std::string& name, GameObject& parent);
  Image& Box(GameObject& object, Color color, float radius = 0.0f, bool blocks = false);
  Image& Picture(GameObject& object, const Sprite& sprite);
  Text& Label(GameObject& parent, const std::string& name, const std::string& text, float fontSize, Vector2 size,
              Vector2 anchor = {0.5f, 0.5f}, Vector2 offset = {}, Color color = InterfacePalette::kWhite);
  // A round icon button.
  Button& IconButton(GameObject& parent, const std::string& name, const Sprite& icon, float size, Vector2 anchor,
                     Vector2 offset, std::function<void()> onClick);
  // A wide rounded button with a caption.
  Button& WideButton(GameObject& parent, const std::string& name, const std::string& caption, Color color, Vector2 size,
                     Vector2 offset, std::function<void()> onClick);
  // A panel object over the whole canvas with its content as first child, shown by clips.
  template <typename Panel>
  Panel& MakePanel(const std::string& name, GameObject& parent, bool dimmed) {
    GameObject& root = Stretch(name, parent);
    GameObject& content = Stretch(name + " content", root);
    if (dimmed) Box(content, InterfacePalette::kDim, 0.0f, true);
    content.SetActive(false);
    AddPanelClips(root.AddComponent<StateAnimator>(), content);
    Panel& panel = root.AddComponent<Panel>();
    return panel;
  }
  static GameObject& Content(Component& panel) { return *panel.gameObject().children().front(); }
  // A rounded card with a coloured edge in the middle of a panel.
  GameObject& Card(GameObject& content, Vector2 size, Vector2 offset = {});
  GameObject& Ribbon(GameObject& card, const std::string& text, Color color);
};
