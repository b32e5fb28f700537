#pragma once

namespace engine {
class RectTransform;
}

class HeaderUI;
class MainMenuUI;
class QuitGameUI;
class UIManager;

// The widget trees of the main menu and what lies over it, built under the menu scene's
// canvas element. Each returns its component with every reference set; the caller wires them
// into the UI manager.

// The hub: the title band, the big Play button, the offers, the small link pills and the
// icon buttons, sliding in each time the menu shows.
MainMenuUI& BuildMainMenu(engine::RectTransform& canvas);
// The coin pill at the top right, with its "+" into the store.
HeaderUI& BuildHeader(engine::RectTransform& canvas);
// A dark veil and a panel popping open with NO and YES; starts hidden.
QuitGameUI& BuildQuitGameUI(engine::RectTransform& canvas);
// The shared "watch an advert?" panel, wired into manager (adConfirmationPanel, adYesButton,
// adText); its decline button closes it. Starts hidden.
void BuildAdConfirmationPanel(engine::RectTransform& canvas, UIManager& manager);
