// The dialogs drawn over a screen or the game: earn lives, the high-score table, the quit prompt and
// the message box, each a shaded layer with a card, hidden until shown. Build them under an object
// with an OverlaysManager inside a canvas.
#pragma once

namespace Engine {
class GameObject;
}

namespace Plonkett::UI::Overlays {
class EarnLivesOverlay;
class HighScoresOverlay;
class QuitOverlay;
class SimpleMessageOverlay;
} // namespace Plonkett::UI::Overlays

namespace Plonkett::Scenes {

UI::Overlays::EarnLivesOverlay* BuildEarnLivesDialog(Engine::GameObject* overlays);
UI::Overlays::HighScoresOverlay* BuildHighScoresDialog(Engine::GameObject* overlays);
UI::Overlays::QuitOverlay* BuildQuitDialog(Engine::GameObject* overlays);
UI::Overlays::SimpleMessageOverlay* BuildMessageDialog(Engine::GameObject* overlays);
/// The message box that says, once per run, that progress cannot be saved.
void BuildStorageWarning(Engine::GameObject* overlays);
/// A canvas over everything else under `parent` with a dialogs object (OverlaysManager) in it.
Engine::GameObject* BuildDialogsCanvas(Engine::GameObject* parent);

} // namespace Plonkett::Scenes
