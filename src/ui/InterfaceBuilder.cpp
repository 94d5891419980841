/*
 * Creates interface objects in the scene and gives them the components that draw them and take
 * presses. Node and Stretch make an object with its UIRect, while Box and Picture add an Image to
 * an object that exists already. The labels, buttons, cards and ribbons are put together from
 * these, so a change to one of the basic steps shows in all of them.
 */
#include "ui/InterfaceBuilder.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/InterfaceArt.h"

using namespace InterfacePalette;

GameObject& InterfaceBuilder::Node(const std::string& name, GameObject& parent, Vector2 size, Vector2 anchor,
                                   Vector2 offset) {
  GameObject& object = scene.CreateObject(name, &parent);
  UIRect& rect = object.AddComponent<UIRect>();
  rect.size = size;
  rect.anchor = anchor;
  rect.offset = offset;
  return object;
}

GameObject& InterfaceBuilder::Stretch(const std::string& name, GameObject& parent) {
  GameObject& object = scene.CreateObject(name, &parent);
  object.AddComponent<UIRect>().stretch = true;
  return object;
}

Image& InterfaceBuilder::Box(GameObject& object, Color color, float radius, bool blocks) {
  Image& image = object.AddComponent<Image>();
  image.color = color;
  image.shape = radius > 0.0f ? Image::Shape::RoundedRectangle : Image::Shape::Rectangle;
  image.cornerRadius = radius;
  image.raycastTarget = blocks;
  return image;
}

Image& InterfaceBuilder::Picture(GameObject& object, const Sprite& sprite) {
  Image& image = object.AddComponent<Image>();
  // The image keeps the sprite's address, so the sprite must outlive it.
  image.sprite = &sprite;
  return image;
}

Text& InterfaceBuilder::Label(GameObject& parent, const std::string& name, const std::string& text, float fontSize,
                              Vector2 size, Vector2 anchor, Vector2 offset, Color color) {
  Text& label = Node(name, parent, size, anchor, offset).AddComponent<Text>();
  label.text = text;
  label.fontSize = fontSize;
  label.color = color;
  label.bold = true;
  // White text gets the dark outline here; a caller that passes another colour sets outlineColor
  // itself if it wants this one.
  if (color == kWhite) label.outlineColor = kOutline;
  label.sprites = &InterfaceArt::TextIcons();
  return label;
}

Button& InterfaceBuilder::IconButton(GameObject& parent, const std::string& name, const Sprite& icon, float size,
                                     Vector2 anchor, Vector2 offset, std::function<void()> onClick) {
  GameObject& object = Node(name, parent, {size, size}, anchor, offset);
  // Picture leaves raycastTarget alone, so it is switched on here for presses to hit the icon.
  Picture(object, icon).raycastTarget = true;
  Button& button = object.AddComponent<Button>();
  button.onClick = std::move(onClick);
  return button;
}

Button& InterfaceBuilder::WideButton(GameObject& parent, const std::string& name, const std::string& caption,
                                     Color color, Vector2 size, Vector2 offset, std::function<void()> onClick) {
  GameObject& object = Node(name, parent, size, {0.5f, 0.5f}, offset);
  // The corner radius follows the height: a button 120 high gets 48.
  Box(object, color, size.y * 0.4f, true);
  Label(object, name + " caption", caption, 64, size);
  Button& button = object.AddComponent<Button>();
  button.onClick = std::move(onClick);
  return button;
}

GameObject& InterfaceBuilder::Card(GameObject& content, Vector2 size, Vector2 offset) {
  // The edge is 24 larger in each direction, a rim of 12 on each side: a 600 by 800 card gets a
  // 624 by 824 edge. The offset moves the edge, and the card stays centred in it.
  GameObject& edge = Node("card edge", content, size + Vector2{24, 24}, {0.5f, 0.5f}, offset);
  Box(edge, kCardEdge, 70, true);
  GameObject& card = Node("card", edge, size);
  Box(card, kCard, 60);
  return card;
}

GameObject& InterfaceBuilder::Ribbon(GameObject& card, const std::string& text, Color color) {
  // Centred 10 above the card's top, the 150 high ribbon reaches 85 above it and 65 down into the
  // card.
  GameObject& ribbon = Node("ribbon", card, {720, 150}, {0.5f, 1.0f}, {0, 10});
  Box(ribbon, color, 60);
  Label(ribbon, "title", text, 84, {700, 140});
  return ribbon;
}
