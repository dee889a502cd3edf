/*
 * Turns one frame of input state into UI events, appended to the caller's list in a fixed order:
 * touches, mouse moves, button presses, button releases, wheel, then navigation and submit.
 * Between calls it keeps the last mouse position and whether one was ever recorded, so a still
 * mouse adds no move. When no switch changed in the frame, button events, navigation and submit
 * are all skipped.
 */
#include "engine/ui/PlatformUIInput.h"
#include "engine/input/Input.h"
#include "engine/input/InputState.h"
#include "engine/input/InputSystem.h"

namespace Engine {

namespace {
void Add(std::vector<UIInputEvent>& out, UIInputEvent::Type type, int id, Vector2 pos) {
    out.push_back({type, id, pos, {}, MoveDirection::None});
}
} // namespace

void PlatformUIInput::Poll(std::vector<UIInputEvent>& out) {
    using Type = UIInputEvent::Type;
    // The frame's state is read once here rather than looked up again for each of its many questions.
    const InputState& in = Input::state();
    for (const Touch& t : in.touches()) {
        switch (t.phase) {
        case TouchPhase::Began:
            Add(out, Type::PointerDown, t.fingerId, t.position);
            break;
        case TouchPhase::Moved:
            Add(out, Type::PointerMove, t.fingerId, t.position);
            break;
        // A cancelled touch gives the same up event as a lifted finger, so its id is released
        // either way.
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            Add(out, Type::PointerUp, t.fingerId, t.position);
            break;
        case TouchPhase::Stationary:
            break;
        }
    }

    Vector2 mouse = in.mousePosition();
    // The first poll enters here whatever the position, but only records it unless a button is
    // involved. Otherwise the first known position would count as a hover move.
    if (!mHasMouse || !(mouse == mLastMouse)) {
        bool anyButton = false;
        for (int b = 0; b < 3; ++b)
            anyButton =
                anyButton || in.GetMouseButton(b) || in.GetMouseButtonDown(b) || in.GetMouseButtonUp(b);
        // Hover needs the left pointer; held right or middle buttons drag with it too.
        if (mHasMouse || anyButton) {
            Add(out, Type::PointerMove, MOUSE_LEFT_ID, mouse);
            // Pointer ids are -1 - b: button 1 gives -2 (right) and button 2 gives -3 (middle). A
            // button that went down this frame gets no move, since its down event below carries
            // the same position.
            for (int b = 1; b < 3; ++b)
                if (in.GetMouseButton(b) && !in.GetMouseButtonDown(b))
                    Add(out, Type::PointerMove, -1 - b, mouse);
        }
        mLastMouse = mouse;
        mHasMouse = true;
    }
    const bool switched = in.anySwitchChanged();
    if (switched) {
        for (int b = 0; b < 3; ++b)
            if (in.GetMouseButtonDown(b)) Add(out, Type::PointerDown, -1 - b, mouse);
        // Releases follow presses, so a button pressed and released within one frame yields down
        // before up.
        for (int b = 0; b < 3; ++b)
            if (in.GetMouseButtonUp(b)) Add(out, Type::PointerUp, -1 - b, mouse);
    }
    if (Vector2 wheel = in.mouseScrollDelta(); wheel.x != 0.0f || wheel.y != 0.0f)
        out.push_back({Type::Wheel, MOUSE_LEFT_ID, mouse, wheel, MoveDirection::None});
    // Navigation and submit come from presses alone.
    if (!switched) return;

    const std::pair<KeyCode, MoveDirection> arrows[] = {{KeyCode::LeftArrow, MoveDirection::Left},
                                                        {KeyCode::RightArrow, MoveDirection::Right},
                                                        {KeyCode::UpArrow, MoveDirection::Up},
                                                        {KeyCode::DownArrow, MoveDirection::Down}};
    const std::pair<int, MoveDirection> pad[] = {{PadButton::DPadLeft, MoveDirection::Left},
                                                 {PadButton::DPadRight, MoveDirection::Right},
                                                 {PadButton::DPadUp, MoveDirection::Up},
                                                 {PadButton::DPadDown, MoveDirection::Down}};
    for (auto [key, dir] : arrows)
        if (in.GetKeyDown(key)) out.push_back({Type::Navigate, MOUSE_LEFT_ID, {}, {}, dir});
    for (auto [button, dir] : pad)
        if (in.GetPadButtonDown(button)) out.push_back({Type::Navigate, MOUSE_LEFT_ID, {}, {}, dir});
    // Tab steps to the next element, Shift+Tab to the previous one.
    if (in.GetKeyDown(KeyCode::Tab)) {
        // Shift is read as held, not as newly pressed, because it usually goes down in an earlier
        // frame than Tab.
        const bool back = in.GetKey(KeyCode::LeftShift) || in.GetKey(KeyCode::RightShift);
        out.push_back(
            {Type::Navigate, MOUSE_LEFT_ID, {}, {}, back ? MoveDirection::Previous : MoveDirection::Next});
    }
    // Alt+Enter belongs to the window (full screen), not to the focused button.
    if (InputSystem::WantsFullscreenToggle(in)) return;
    // One test covers all four inputs, so Enter and Space pressed in the same frame submit once.
    if (in.GetKeyDown(KeyCode::Return) || in.GetKeyDown(KeyCode::KeypadEnter) ||
        in.GetKeyDown(KeyCode::Space) || in.GetPadButtonDown(PadButton::A))
        out.push_back({Type::Submit, MOUSE_LEFT_ID, {}, {}, MoveDirection::None});
}

} // namespace Engine
