#pragma once
// The loading screen's objects: a full-screen backdrop with the game's title and the hero
// playing its entrance, the progress bar with the rocket riding it, the percentage and the
// "Loading" caption, driven by a LoadingScene on the root.

class LoadingScene;
class Scene;

// The caller gives the LoadingScene its steps and its hand-over before the next frame.
LoadingScene& BuildLoadingScreen(Scene& scene);
