/*
 * Assembles four popups from InterfaceBuilder parts and returns each as a reference to its panel
 * component. Each builder takes the same path: make the panel under the canvas, put a card with a
 * ribbon into its content, add labels and buttons, then store in the panel's fields the objects
 * its own methods work on later. The button handlers capture the panel by reference, so the panel
 * must live as long as its buttons do. BuildRate needs the finished thank-you popup, so BuildThank
 * has to run before it.
 */
#include "ui/PopupInterface.h"

#include <string>

#include "audio/MusicButton.h"
#include "audio/SoundButton.h"
#include "audio/VibrateButton.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/BackKey.h"
#include "ui/InterfaceArt.h"
#include "ui/InterfaceBuilder.h"
#include "ui/RateButton.h"
#include "ui/RatePanel.h"
#include "ui/RequirePopup.h"
#include "ui/SettingPanel.h"
#include "ui/ThankPopup.h"

namespace {

constexpr Vector2 kSwitchSize{240, 110};

// A labelled row with a switch that shows ON or OFF; pressing it runs `press`.
template <typename Switch>
Switch& BuildSwitchRow(InterfaceBuilder& ui, GameObject& card, const std::string& name, const std::string& caption,
                       float y, std::function<void()> press) {
  // Label and switch share the anchor and `y`, so a row moves as one; the callers space the rows
  // 150 apart.
  ui.Label(card, name + " label", caption, 64, {420, 110}, {0.5f, 1}, {-170, y}, InterfacePalette::kInk);
  GameObject& toggle = ui.Node(name + " switch", card, kSwitchSize, {0.5f, 1}, {210, y});
  // Both faces have the full size of the switch and lie in the same place, so just one should be
  // on at a time. The switch component receives them below as its two status objects.
  GameObject& on = ui.Node(name + " on", toggle, kSwitchSize);
  ui.Box(on, Color::Hex(0x43C35E), 55);
  ui.Label(on, "on", "ON", 56, kSwitchSize);
  GameObject& off = ui.Node(name + " off", toggle, kSwitchSize);
  ui.Box(off, Color::Hex(0x8D99AE), 55);
  ui.Label(off, "off", "OFF", 56, kSwitchSize);
  toggle.AddComponent<Button>().onClick = std::move(press);
  // `Switch` can be any component that has the fields `activeStatusObject` and
  // `deactiveStatusObject`.
  Switch& button = toggle.AddComponent<Switch>();
  button.activeStatusObject = &on;
  button.deactiveStatusObject = &off;
  return button;
}

}  // namespace

SettingPanel& BuildSettings(InterfaceBuilder& ui, GameObject& canvas, BasePanel* home) {
  SettingPanel& panel = ui.MakePanel<SettingPanel>("SettingPanel", canvas, true);
  GameObject& card = ui.Card(InterfaceBuilder::Content(panel), {860, 820});
  ui.Ribbon(card, "SETTINGS", Color::Hex(0x4FA3F7));
  // A press goes to the panel, not straight to the switch; the panel keeps the switch's address
  // for that.
  panel.soundButton = &BuildSwitchRow<SoundButton>(ui, card, "sound", "SOUND", -170, [&panel] { panel.ButtonSound(); });
  panel.musicButton = &BuildSwitchRow<MusicButton>(ui, card, "music", "MUSIC", -320, [&panel] { panel.ButonMusic(); });
  panel.vibrateButton =
      &BuildSwitchRow<VibrateButton>(ui, card, "vibrate", "VIBRATE", -470, [&panel] { panel.ButtonVibrate(); });
  panel.versionText = &ui.Label(card, "version", "VERSION", 44, {600, 70}, {0.5f, 0}, {0, 70}, InterfacePalette::kInk);
  // Registering the close button with BackKey makes the back key take the same way out as a tap on
  // the cross.
  BackKey::PressesButton(panel, {&ui.IconButton(card, "settings close", InterfaceArt::Close(), 120, {1, 1}, {-20, -20},
                                                 [&panel] { panel.ButtonClose(); })});
  // Stored unchecked, so a null `home` reaches the panel as null.
  panel.homePanel = home;
  return panel;
}

ThankPopup& BuildThank(InterfaceBuilder& ui, GameObject& canvas) {
  ThankPopup& popup = ui.MakePanel<ThankPopup>("ThankPopup", canvas, true);
  GameObject& card = ui.Card(InterfaceBuilder::Content(popup), {820, 560});
  ui.Ribbon(card, "THANK YOU!", Color::Hex(0x43C35E));
  Text& message = ui.Label(card, "thank text", "Thanks for your rating!", 60, {720, 160}, {0.5f, 0.5f}, {0, 40},
                           InterfacePalette::kInk);
  message.wrap = true;
  BackKey::PressesButton(popup, {&ui.WideButton(card, "thank ok", "OK", Color::Hex(0x43C35E), {360, 140}, {0, -170},
                                                 [&popup] { popup.ButtonOK(); })});
  return popup;
}

RatePanel& BuildRate(InterfaceBuilder& ui, GameObject& canvas, ThankPopup& thank) {
  RatePanel& panel = ui.MakePanel<RatePanel>("RatePanel", canvas, true);
  GameObject& card = ui.Card(InterfaceBuilder::Content(panel), {900, 720});
  ui.Ribbon(card, "RATE US", Color::Hex(0xF2A541));
  Text& question = ui.Label(card, "rate text", "Do you enjoy the game?", 60, {780, 120}, {0.5f, 1}, {0, -150},
                            InterfacePalette::kInk);
  question.wrap = true;
  panel.checkSprite = &InterfaceArt::Star();
  panel.unCheckSprite = &InterfaceArt::EmptyStar();
  panel.unCheckSpriteSpecial = &InterfaceArt::EmptyStar();
  for (int star = 1; star <= 5; ++star) {
    // Slots lie 160 apart around the middle star: star 1 at x = -320, star 3 at 0, star 5 at 320.
    // At 150 wide they leave gaps of 10.
    GameObject& slot = ui.Node("rate star " + std::to_string(star), card, {150, 150}, {0.5f, 0.5f},
                               {(star - 3) * 160.0f, 10});
    RateButton& button = slot.AddComponent<RateButton>();
    // Without `img`, ChangeSprite would return at once and the star could never light up.
    button.img = &ui.Picture(slot, InterfaceArt::EmptyStar());
    // `star` is captured by value because the loop goes on changing it; ClickRate receives 1 to 5.
    slot.AddComponent<Button>().onClick = [&panel, star] { panel.ClickRate(star); };
    // The push order matters: ClickRate lights the list from its front, so star 1 must be element
    // 0.
    panel.listRateButton.push_back(&button);
  }
  // The panel keeps this button to lock it on opening and unlock it at the first tapped star.
  panel.OkButton = &ui.WideButton(card, "rate ok", "OK", Color::Hex(0x43C35E), {360, 140}, {0, -220},
                                  [&panel] { panel.ButtonOk(); });
  BackKey::PressesButton(panel, {&ui.IconButton(card, "rate close", InterfaceArt::Close(), 120, {1, 1}, {-20, -20},
                                                 [&panel] { panel.ButtonClose(); })});
  panel.thankPopup = &thank;
  return panel;
}

// Leaves `pressStart` empty; until it is set, PLAY merely closes the popup.
RequirePopup& BuildRequire(InterfaceBuilder& ui, GameObject& canvas) {
  RequirePopup& popup = ui.MakePanel<RequirePopup>("RequirePopup", canvas, true);
  GameObject& card = ui.Card(InterfaceBuilder::Content(popup), {860, 640});
  ui.Ribbon(card, "RESCUE MODE", Color::Hex(0xE5484D));
  // The level number is fixed text, so a change to the unlocking rule has to be repeated here.
  Text& message = ui.Label(card, "require text", "Pass level 20 to open the rescue mode!", 58, {760, 200},
                           {0.5f, 0.5f}, {0, 60}, InterfacePalette::kInk);
  message.wrap = true;
  ui.WideButton(card, "require play", "PLAY", Color::Hex(0x43C35E), {400, 140}, {0, -180},
                [&popup] { popup.ButtonPLay(); });
  BackKey::PressesButton(popup, {&ui.IconButton(card, "require close", InterfaceArt::Close(), 120, {1, 1}, {-20, -20},
                                                 [&popup] { popup.ButtonClose(); })});
  return popup;
}
