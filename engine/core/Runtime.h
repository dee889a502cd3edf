// The engine's frame loop and the owner of all per-run state: clocks, components to update, routines,
// scenes, deferred destroys and subsystems. One runtime is current at a time; tests make one each.
// The frame order of Step is in engine/README.md.
#pragma once
#include "engine/core/FrameTimeSnap.h"
#include "engine/core/LiveList.h"
#include "engine/core/System.h"
#include "engine/scene/Ref.h"
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace Engine {

class Component;
class GameObject;
class RoutineScheduler;
class SceneManager;

class Runtime {
public:
    struct Config {
        /// Seconds per frame for Step(); 0 reads the real clock.
        float fixedFrameTime = 1.0f / 60.0f;
        /// Seed of the global random generator.
        uint32_t seed = 1;
        /// Real time advances by the frame time (deterministic runs) instead of the wall clock.
        bool virtualRealtime = true;
    };

    Runtime();
    explicit Runtime(Config config);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    /// The runtime that owns the current frame; null when none exists. Inline: asked many times a frame.
    static Runtime* current() { return sCurrent; }

    /// Frame times read from the real clock are whole ticks of this many per second (FrameTimeSnap), so
    /// that a recorded frame time can be given back exactly.
    static constexpr int FRAME_TICKS_PER_SECOND = FrameTimeSnap::TICKS_PER_SECOND;
    /// Runs one frame with the configured frame time (or the real clock, or the frame clock below).
    void Step();
    /// While set and returning a value, Step() runs frames of that length instead (a replay sets its
    /// recorded frame times and time scale here); empty gives the frame back to the other clocks.
    void SetFrameClock(std::function<std::optional<float>()> clock) { mFrameClock = std::move(clock); }
    /// Frames Step() runs each time while a frame clock is set (a replay played faster), at least one.
    void SetFramesPerStep(int frames) { mFramesPerStep = frames < 1 ? 1 : frames; }
    /// While set and returning false, Step() runs no frame: only the frame-start hooks (input) and the
    /// drawing of the frame as it stands, so that a paused replay still hears its controls.
    void SetFrameGate(std::function<bool()> gate) { mFrameGate = std::move(gate); }
    /// Scaled time gathered towards the next fixed step; a replay restores it where its recording began.
    double fixedAccumulator() const { return mFixedAccumulator; }
    void SetFixedAccumulator(double seconds) { mFixedAccumulator = seconds; }
    /// Runs one frame of the given length in seconds.
    void Step(float frameSeconds);
    void RunFrames(int count);
    /// Runs frames until the predicate holds or the limit is reached; true when it held.
    template <typename Pred> bool RunUntil(Pred pred, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (pred()) return true;
            Step();
        }
        return pred();
    }

    /// The subsystem of this type, created on first use.
    template <typename T> T& GetSystem() {
        if (T* found = FindSystem<T>()) return *found;
        auto owned = std::make_unique<T>();
        T& ref = *owned;
        AddSystem(std::move(owned));
        return ref;
    }
    /// The subsystem of this type, or null. Cached per type: input, physics and rendering are asked
    /// for many times a frame.
    template <typename T> T* FindSystem() const {
        const size_t slot = SystemSlot<T>();
        if (System* cached = mSystemCache[slot]) [[likely]]
            return static_cast<T*>(cached);
        return FindSystemUncached<T>(slot);
    }
    /// Takes the system; the runtime calls only the hooks that T overrides (all of them when the
    /// system is of a type derived from T).
    template <typename T> void AddSystem(std::unique_ptr<T> system) {
        static_assert(std::is_base_of_v<System, T>);
        const uint8_t hooks =
            system && typeid(*system) == typeid(T) ? System::HooksOf<T>() : System::ALL_HOOKS;
        AddSystem(std::unique_ptr<System>(std::move(system)), hooks);
    }

    RoutineScheduler& routines() { return *mRoutines; }
    SceneManager& scenes() { return *mScenes; }
    const Config& config() const { return mConfig; }

    /// Sends focus or pause to every component that has woken.
    void SendApplicationFocus(bool hasFocus);
    void SendApplicationPause(bool paused);
    void RequestQuit() { mQuitRequested = true; }
    bool quitRequested() const { return mQuitRequested; }

    // Component registry, used by GameObject.
    void RegisterComponent(Component* c);
    void UnregisterComponent(Component* c);
    /// A component became active and enabled, or stopped being so.
    void NoteLive(Component* c, bool live);
    void QueueDestroy(GameObject* g);
    void QueueDestroy(Component* c);
    /// Runs the deferred destroys now (the runtime also does it at the end of each frame).
    void FlushDestroys();

private:
    // Out of line, so that the cached path stays a few instructions where it is inlined.
    template <typename T> [[gnu::noinline]] T* FindSystemUncached(size_t slot) const {
        for (auto& s : mSystems)
            if (auto* t = dynamic_cast<T*>(s.system.get())) {
                mSystemCache[slot] = t;
                return t;
            }
        return nullptr;
    }
    static inline Runtime* sCurrent = nullptr;
    /// Distinct system types that can be asked for; a fixed table keeps the cached look-up to a load.
    static constexpr size_t SYSTEM_SLOTS = 64;
    /// The next free slot; aborts when more types than SYSTEM_SLOTS are asked for.
    static size_t NextSystemSlot();
    template <typename T> static size_t SystemSlot() {
        static const size_t slot = NextSystemSlot();
        return slot;
    }
    void AddSystem(std::unique_ptr<System> system, uint8_t hooks);
    void RunFixedSteps(float scaledDelta);
    void StartPending();
    // The registry: every component, and one list per frame hook of those that have it, each in the
    // order the components were added and marked live while the component is active and enabled.
    enum ComponentList : size_t { ALL_COMPONENTS, UPDATERS, FIXED_UPDATERS, LATE_UPDATERS, LIST_COUNT };
    template <typename F> void ForEachStarted(ComponentList list, F&& f);

    Config mConfig;
    std::unique_ptr<RoutineScheduler> mRoutines;
    std::unique_ptr<SceneManager> mScenes;
    struct OwnedSystem {
        std::unique_ptr<System> system;
        uint8_t hooks;
    };
    std::vector<OwnedSystem> mSystems;
    // Per hook, in order, the systems that override it: most systems leave most hooks empty, and the
    // frame would otherwise make a virtual call into each of those.
    std::array<std::vector<System*>, System::HOOK_COUNT> mHooked;
    template <typename Call> void ForEachHooked(System::Hook hook, Call&& call);
    mutable std::array<System*, SYSTEM_SLOTS> mSystemCache{};
    std::array<LiveList<Component>, LIST_COUNT> mLists;
    // Components awaiting Start; an inactive one leaves and comes back when it becomes live.
    std::vector<Component*> mPendingStart;
    std::vector<Ref<GameObject>> mDestroyObjects;
    std::vector<Ref<Component>> mDestroyComponents;
    double mFixedAccumulator = 0.0;
    double mLastWallClock = -1.0;
    FrameTimeSnap mWallFrames;
    std::function<std::optional<float>()> mFrameClock;
    std::function<bool()> mFrameGate;
    int mFramesPerStep = 1;
    /// The frame that a closed gate runs instead of a frame, `realSeconds` after the last one.
    void StepHeld(float realSeconds);
    double mStartWallClock = 0.0;
    bool mQuitRequested = false;
    Runtime* mPrevious = nullptr;
};

} // namespace Engine
