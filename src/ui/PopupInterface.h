#pragma once
// Builds the settings panel with its three switches and version line, the rate panel with its
// five stars, the thank-you popup and the rescue mode's require popup.

class BasePanel;
class GameObject;
class RatePanel;
class RequirePopup;
class SettingPanel;
class ThankPopup;
struct InterfaceBuilder;

// `home`: shown when the settings close.
SettingPanel& BuildSettings(InterfaceBuilder& ui, GameObject& canvas, BasePanel* home);
ThankPopup& BuildThank(InterfaceBuilder& ui, GameObject& canvas);
// `thank`: shown after OK.
RatePanel& BuildRate(InterfaceBuilder& ui, GameObject& canvas, ThankPopup& thank);
RequirePopup& BuildRequire(InterfaceBuilder& ui, GameObject& canvas);
