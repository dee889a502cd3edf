// SDL backend of the input core: translates SDL events into neutral input events (pixels with the
// origin bottom-left, small finger ids, the phone's back key as Escape) and catches the trip to the
// background in an SDL event filter. Game controllers are opened as SDL announces them (hot-plug) and
// numbered by slot. No SDL header is needed to use it; tests feed it SDL_Event structs.
#pragma once
#include "engine/input/InputEvent.h"
#include <cstdint>
#include <string>
#include <vector>

union SDL_Event;

namespace Engine {

class InputSystem;

class SdlInput {
public:
    /// The window's size in SDL's mouse coordinates and its drawable size in pixels; they differ on
    /// high-density screens.
    struct Metrics {
        int windowWidth = 0;
        int windowHeight = 0;
        int pixelWidth = 0;
        int pixelHeight = 0;
    };

    /// Appends the neutral events for one SDL event. Mouse events made up from touches (which ==
    /// SDL_TOUCH_MOUSEID), touches made up from the mouse and key repeats give nothing; so do moves and
    /// lifts of fingers we never saw go down. A loss of focus forgets the fingers that are down.
    void Translate(const SDL_Event& event, const Metrics& metrics, std::vector<InputEvent>& out);
    /// Takes every event from SDL's queue and submits its translation to the system.
    void Poll(InputSystem& system);
    /// Metrics of the open window, or the headless resolution when there is none.
    static Metrics CurrentMetrics(const InputSystem& system);

    /// Installs the event filter that delivers going to the background (focus loss, then pause) while
    /// SDL reports it, before the system suspends us; from then on each frame polls SDL. Main thread,
    /// after SDL's event subsystem is up.
    static void Install();
    static void Uninstall();
    static bool installed();

    /// Pads plugged in so far (slots in use).
    int padCount() const { return static_cast<int>(mPads.size()); }

    /// Hands an address to the system's opener; false when it could not.
    static bool OpenUrl(const std::string& url);

private:
    struct Finger {
        int64_t touchId;
        int64_t fingerId;
        int id;
    };
    /// Small id of a finger, the lowest free one for a new finger; -1 when unknown and not created.
    int FingerId(int64_t touchId, int64_t fingerId, bool create);
    /// Slot of a pad by SDL's instance id; -1 when unknown and not created.
    int PadSlot(int32_t instanceId, bool create);
    void TranslatePad(const SDL_Event& event, std::vector<InputEvent>& out);
    int KnownOrNewPad(int32_t instanceId, std::vector<InputEvent>& out);
    /// Opens the controllers SDL announces and closes the ones it takes away (Poll only).
    static void OpenOrClosePad(SDL_Event& event);
    struct Pad {
        int32_t instanceId;
        int slot;
    };
    std::vector<Finger> mFingers;
    std::vector<Pad> mPads;
};

} // namespace Engine
