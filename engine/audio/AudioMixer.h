// A mixer asset: a tree of groups (Master at the root), parameters in dB and Hz per group, exposed names
// for them, and named snapshots with timed, weighted transitions. Values live on the main thread; the
// audio system pushes the resulting gains and cut-offs to the mixer core each frame.
#pragma once
#include "engine/scene/Object.h"
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class AudioMixer;
class AudioSystem;

/// Which value of a group a parameter drives: its volume in dB or its low-pass cut-off in Hz.
enum class AudioMixerParameter { Volume = 0, Lowpass = 1 };

/// A node of a mixer's group tree; owned by its mixer. Sources route to it (hold it as a Ref).
class AudioMixerGroup final : public Object {
public:
    AudioMixer* audioMixer() const { return mMixer; }
    /// The group this one sums into; null for Master.
    AudioMixerGroup* parent() const { return mParent; }
    /// The mixer core's bus for this group; 0 (the output) when the mixer has no audio system.
    int busIndex() const { return mBus; }

private:
    friend class AudioMixer;
    AudioMixerGroup(AudioMixer* mixer, std::string name, AudioMixerGroup* parent, int index);
    AudioMixer* mMixer;
    AudioMixerGroup* mParent;
    int mIndex;
    int mBus = 0;
};

/// A named set of parameter values of one mixer; owned by its mixer.
class AudioMixerSnapshot final : public Object {
public:
    AudioMixer* audioMixer() const { return mMixer; }
    /// Authoring: the value this snapshot gives a group parameter (dB for volume, Hz for low-pass).
    void SetValue(AudioMixerGroup* group, AudioMixerParameter parameter, float value);
    /// Authoring by exposed name; false when the mixer exposes no such parameter.
    bool SetFloat(std::string_view exposedName, float value);
    /// The value for a slot: the authored one, else the parameter's default.
    float ValueAt(int slot) const;
    /// Blends the mixer to this snapshot alone over the given seconds of real time.
    void TransitionTo(float timeToReach);

private:
    friend class AudioMixer;
    AudioMixerSnapshot(AudioMixer* mixer, std::string name);
    AudioMixer* mMixer;
    std::vector<std::optional<float>> mValues;
};

class AudioMixer final : public Object {
public:
    static constexpr float DEFAULT_VOLUME_DB = 0.0f;
    static constexpr float DEFAULT_LOWPASS_HZ = 22000.0f;

    /// Makes a mixer with a "Master" group and a start snapshot "Snapshot", connected to the current
    /// runtime's audio system (if any). The caller shares ownership; groups and snapshots die with it.
    static std::shared_ptr<AudioMixer> Create(std::string name);
    ~AudioMixer() override;

    AudioMixerGroup* master() const { return mGroups.front().get(); }
    /// Adds a group under the parent (Master when null).
    AudioMixerGroup* AddGroup(std::string name, AudioMixerGroup* parent = nullptr);
    /// The first group of that name, or null.
    AudioMixerGroup* FindGroup(std::string_view name) const;
    /// Groups whose path from Master ("Master/Music") ends with the given sub-path.
    std::vector<AudioMixerGroup*> FindMatchingGroups(std::string_view subPath) const;
    const std::vector<std::unique_ptr<AudioMixerGroup>>& groups() const { return mGroups; }

    /// Gives a group parameter a name for SetFloat/GetFloat; replaces an earlier exposure of the name.
    void ExposeParameter(std::string name, AudioMixerGroup* group, AudioMixerParameter parameter);
    /// Sets an exposed parameter from code; it then ignores snapshots until ClearFloat. False when the
    /// name is not exposed.
    bool SetFloat(std::string_view name, float value);
    /// The current value of an exposed parameter (the code override, else the snapshot blend).
    bool GetFloat(std::string_view name, float& value) const;
    /// Returns an exposed parameter to snapshot control.
    bool ClearFloat(std::string_view name);

    /// Adds a snapshot; the first one is where the mixer starts.
    AudioMixerSnapshot* AddSnapshot(std::string name);
    AudioMixerSnapshot* FindSnapshot(std::string_view name) const;
    /// Blends towards the weighted mean of the snapshots over the given seconds of real time. Weights of 0
    /// or less do not count; with no positive weight nothing changes.
    void TransitionToSnapshots(const std::vector<AudioMixerSnapshot*>& snapshots,
                               const std::vector<float>& weights, float timeToReach);
    void TransitionToSnapshots(std::span<AudioMixerSnapshot* const> snapshots, std::span<const float> weights,
                               float timeToReach);

    /// Advances a running transition; the audio system calls it each frame with unscaled time.
    void Advance(float seconds);
    /// The value of a group parameter that reaches the mix now.
    float EffectiveValue(const AudioMixerGroup* group, AudioMixerParameter parameter) const;
    /// Converts dB to a linear gain factor.
    static float DecibelsToLinear(float db);

    // Used by the audio system.
    void DetachFromSystem();

private:
    struct Exposed {
        std::string name;
        int slot;
    };
    explicit AudioMixer(std::string name);
    static int SlotOf(const AudioMixerGroup* group, AudioMixerParameter parameter);
    static float DefaultFor(int slot);
    const Exposed* FindExposed(std::string_view name) const;
    void ConnectGroup(AudioMixerGroup& group);
    void PushToCore() const;
    void PushGroup(const AudioMixerGroup& group) const;
    friend class AudioMixerSnapshot;
    void OnSnapshotValueChanged(const AudioMixerSnapshot* snapshot, int slot);

    std::vector<std::unique_ptr<AudioMixerGroup>> mGroups;
    std::vector<std::unique_ptr<AudioMixerSnapshot>> mSnapshots;
    std::vector<Exposed> mExposed;
    // Per slot (group index × 2 + parameter): snapshot blend now, transition ends, code overrides.
    std::vector<float> mCurrent;
    std::vector<float> mFrom;
    std::vector<float> mTo;
    std::vector<std::optional<float>> mOverride;
    float mTransitionTime = 0.0f;
    float mTransitionElapsed = 0.0f;
    bool mTransitioning = false;
    bool mTransitioned = false;
    AudioSystem* mSystem = nullptr;
};

} // namespace Engine
