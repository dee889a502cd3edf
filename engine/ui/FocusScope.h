// A page or dialog that owns the keyboard and pad focus while it is active. The scope enabled last that
// is still active is the top one: navigation, submit and pointer presses reach only what lies under it,
// it names its first selection (the default action), and when it closes the focus goes back to what held
// it before it opened.
#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {

class Selectable;

class FocusScope : public Component {
public:
    /// The default action, selected when the scope opens (in the LateUpdate of the frame it opens, or at
    /// the first move if that comes sooner). When it is missing, inactive or cannot be
    /// pressed, the first interactable selectable under the scope in reading order is taken instead.
    Ref<Selectable> m_FirstSelected;
    /// Selects the default action as soon as the scope opens; off for a page that selects it itself once
    /// it accepts input (SelectFirst), such as a screen at the end of its in-transition.
    bool m_SelectOnEnable = true;

    /// The scope enabled last that is still active; null when none is.
    static FocusScope* Top();
    /// True when no scope is open or `go` lies under the top one.
    static bool Admits(const GameObject* go);

    /// True when `go` is this scope's object or under it.
    bool Contains(const GameObject* go) const;
    /// Selects the default action; does nothing unless this is the top scope. From then on the scope
    /// keeps a selection: a focus that is lost (its button turned off or disabled) returns to the default.
    void SelectFirst();
    /// The selectable SelectFirst would select, or null.
    Selectable* FirstSelectable() const;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    Ref<GameObject> mPrevious;
    bool mArmed = false;
};

} // namespace Engine
