// Mixer groups, exposed parameters and snapshot blending. A transition blends every parameter linearly
// in its own unit (dB, Hz) from where the blend stands to the weighted target; code overrides sit on
// top and are untouched by transitions.
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"
#include <algorithm>
#include <cmath>

namespace Engine {

// The index is the group's position in the mixer's list. Parameter slots are derived from it, so
// groups must not be reordered or removed from the middle.
AudioMixerGroup::AudioMixerGroup(AudioMixer* mixer, std::string name, AudioMixerGroup* parent, int index)
    : mMixer(mixer), mParent(parent), mIndex(index) {
    SetName(std::move(name));
}

AudioMixerSnapshot::AudioMixerSnapshot(AudioMixer* mixer, std::string name) : mMixer(mixer) {
    SetName(std::move(name));
}

void AudioMixerSnapshot::SetValue(AudioMixerGroup* group, AudioMixerParameter parameter, float value) {
    // A group of another mixer is ignored, since its slot number would address an unrelated
    // parameter here.
    if (!group || group->audioMixer() != mMixer) return;
    const int slot = AudioMixer::SlotOf(group, parameter);
    // The list grows only as far as needed; the slots in between stay unset and read as defaults
    // through ValueAt.
    if (static_cast<int>(mValues.size()) <= slot) mValues.resize(slot + 1);
    mValues[slot] = value;
    mMixer->OnSnapshotValueChanged(this, slot);
}

// The name is resolved to a slot now. Exposing the name for another parameter later does not move
// the value stored here.
bool AudioMixerSnapshot::SetFloat(std::string_view exposedName, float value) {
    const auto* exposed = mMixer->FindExposed(exposedName);
    if (!exposed) return false;
    if (static_cast<int>(mValues.size()) <= exposed->slot) mValues.resize(exposed->slot + 1);
    mValues[exposed->slot] = value;
    mMixer->OnSnapshotValueChanged(this, exposed->slot);
    return true;
}

float AudioMixerSnapshot::ValueAt(int slot) const {
    if (slot < static_cast<int>(mValues.size()) && mValues[slot]) return *mValues[slot];
    return AudioMixer::DefaultFor(slot);
}

void AudioMixerSnapshot::TransitionTo(float timeToReach) {
    // The arrays live on the stack, which is enough because the transition computes its targets
    // before it returns.
    AudioMixerSnapshot* const self[] = {this};
    const float weight[] = {1.0f};
    mMixer->TransitionToSnapshots(std::span(self), std::span(weight), timeToReach);
}

AudioMixer::AudioMixer(std::string name) {
    SetName(std::move(name));
}

std::shared_ptr<AudioMixer> AudioMixer::Create(std::string name) {
    std::shared_ptr<AudioMixer> mixer(new AudioMixer(std::move(name)));
    // Without a runtime the mixer still keeps and blends its values but has no buses. The system
    // has to be attached before the first group is added, because AddGroup allocates the bus.
    if (Runtime::current()) {
        mixer->mSystem = AudioSystem::current();
        mixer->mSystem->AddMixer(mixer.get());
    }
    mixer->AddGroup("Master");
    // The first snapshot is the start snapshot: it gives new groups their values, and editing it
    // before any transition moves the mixer itself.
    mixer->AddSnapshot("Snapshot");
    return mixer;
}

AudioMixer::~AudioMixer() {
    if (mSystem) {
        // The buses stay allocated (indices are never reused) but fall silent.
        for (auto& g : mGroups)
            if (g->mBus > 0) mSystem->core().SetBusGain(g->mBus, 0.0f);
        mSystem->RemoveMixer(this);
    }
}

// After this the mixer must not touch the system again. PushGroup then returns early, while
// overrides and blends still work on the stored values.
void AudioMixer::DetachFromSystem() {
    mSystem = nullptr;
    for (auto& g : mGroups)
        g->mBus = 0;
}

// Each group owns two neighbouring slots, volume on the even one and lowpass on the odd one: group
// 3 has slots 6 and 7. Dividing a slot by 2 gives the group back, which other methods rely on.
int AudioMixer::SlotOf(const AudioMixerGroup* group, AudioMixerParameter parameter) {
    return group->mIndex * 2 + static_cast<int>(parameter);
}

float AudioMixer::DefaultFor(int slot) {
    return slot % 2 == 0 ? DEFAULT_VOLUME_DB : DEFAULT_LOWPASS_HZ;
}

// Amplitude scale: 0 dB gives 1, -20 dB gives 0.1.
float AudioMixer::DecibelsToLinear(float db) {
    return std::pow(10.0f, db / 20.0f);
}

AudioMixerGroup* AudioMixer::AddGroup(std::string name, AudioMixerGroup* parent) {
    // Once a first group exists, a missing or foreign parent is replaced by the master group, so
    // each later group hangs below it.
    if (!mGroups.empty() && (!parent || parent->mMixer != this)) parent = master();
    const int index = static_cast<int>(mGroups.size());
    mGroups.push_back(
        std::unique_ptr<AudioMixerGroup>(new AudioMixerGroup(this, std::move(name), parent, index)));
    // The four lists grow together, so one slot number is valid in all of them. With equal from
    // and to values, a new group stands still even if it is added in the middle of a transition.
    for (int p = 0; p < 2; ++p) {
        const float value =
            mSnapshots.empty() ? DefaultFor(index * 2 + p) : mSnapshots.front()->ValueAt(index * 2 + p);
        mCurrent.push_back(value);
        mFrom.push_back(value);
        mTo.push_back(value);
        mOverride.emplace_back();
    }
    // Comes after the lists have grown, because connecting pushes the group's values and reads its
    // slots.
    ConnectGroup(*mGroups.back());
    return mGroups.back().get();
}

void AudioMixer::ConnectGroup(AudioMixerGroup& group) {
    if (!mSystem) return;
    // A parent is created before its children, so its bus is already known; a group without a
    // parent passes 0.
    group.mBus = mSystem->AllocateBus(group.mParent ? group.mParent->mBus : 0);
    PushGroup(group);
}

AudioMixerGroup* AudioMixer::FindGroup(std::string_view name) const {
    for (auto& g : mGroups)
        if (g->name() == name) return g.get();
    return nullptr;
}

std::vector<AudioMixerGroup*> AudioMixer::FindMatchingGroups(std::string_view subPath) const {
    std::vector<AudioMixerGroup*> out;
    for (auto& g : mGroups) {
        // Builds the full path from the root down, such as "Master/Music/Drums".
        std::string path = g->name();
        for (AudioMixerGroup* p = g->mParent; p; p = p->mParent)
            path = p->name() + "/" + path;
        if (path.size() < subPath.size()) continue;
        // Compares the end of the path and accepts it only at a segment boundary: "Drums" and
        // "Music/Drums" match the path above, "rums" does not.
        const size_t at = path.size() - subPath.size();
        if (path.compare(at, subPath.size(), subPath) == 0 && (at == 0 || path[at - 1] == '/'))
            out.push_back(g.get());
    }
    return out;
}

void AudioMixer::ExposeParameter(std::string name, AudioMixerGroup* group, AudioMixerParameter parameter) {
    if (!group || group->mMixer != this) return;
    const int slot = SlotOf(group, parameter);
    for (auto& e : mExposed)
        if (e.name == name) {
            // Exposing a known name again redirects it to the new slot. An override set earlier
            // belongs to the old slot and stays there.
            e.slot = slot;
            return;
        }
    mExposed.push_back({std::move(name), slot});
}

// The pointer refers into mExposed, so it must not be kept across a call to ExposeParameter, which
// may reallocate the list.
const AudioMixer::Exposed* AudioMixer::FindExposed(std::string_view name) const {
    for (auto& e : mExposed)
        if (e.name == name) return &e;
    return nullptr;
}

bool AudioMixer::SetFloat(std::string_view name, float value) {
    const Exposed* e = FindExposed(name);
    if (!e) return false;
    // The override hides the blended value without stopping it: transitions go on changing
    // mCurrent underneath.
    mOverride[e->slot] = value;
    PushGroup(*mGroups[e->slot / 2]);
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& value) const {
    const Exposed* e = FindExposed(name);
    if (!e) return false;
    value = mOverride[e->slot] ? *mOverride[e->slot] : mCurrent[e->slot];
    return true;
}

bool AudioMixer::ClearFloat(std::string_view name) {
    const Exposed* e = FindExposed(name);
    if (!e) return false;
    // The parameter jumps to where the blend stands now, not to its value from before the
    // override.
    mOverride[e->slot].reset();
    PushGroup(*mGroups[e->slot / 2]);
    return true;
}

AudioMixerSnapshot* AudioMixer::AddSnapshot(std::string name) {
    mSnapshots.push_back(std::unique_ptr<AudioMixerSnapshot>(new AudioMixerSnapshot(this, std::move(name))));
    return mSnapshots.back().get();
}

AudioMixerSnapshot* AudioMixer::FindSnapshot(std::string_view name) const {
    for (auto& s : mSnapshots)
        if (s->name() == name) return s.get();
    return nullptr;
}

void AudioMixer::OnSnapshotValueChanged(const AudioMixerSnapshot* snapshot, int slot) {
    // Authoring the start snapshot before any transition sets where the mixer stands.
    if (mTransitioned || mSnapshots.empty() || snapshot != mSnapshots.front().get()) return;
    if (slot >= static_cast<int>(mCurrent.size())) return;
    // All three are set so that the slot rests at the new value and has no distance left to blend.
    mCurrent[slot] = mFrom[slot] = mTo[slot] = snapshot->ValueAt(slot);
    PushGroup(*mGroups[slot / 2]);
}

void AudioMixer::TransitionToSnapshots(const std::vector<AudioMixerSnapshot*>& snapshots,
                                       const std::vector<float>& weights, float timeToReach) {
    TransitionToSnapshots(std::span(snapshots), std::span(weights), timeToReach);
}

void AudioMixer::TransitionToSnapshots(std::span<AudioMixerSnapshot* const> snapshots,
                                       std::span<const float> weights, float timeToReach) {
    // The weights need not add up to 1, as the sum is divided by their total: -20 dB at weight 1
    // and 0 dB at weight 3 give -20 / 4 = -5 dB.
    float total = 0.0f;
    const size_t count = std::min(snapshots.size(), weights.size());
    for (size_t i = 0; i < count; ++i)
        if (snapshots[i] && snapshots[i]->mMixer == this && weights[i] > 0.0f) total += weights[i];
    // With no usable snapshot or positive weight, a transition already under way carries on
    // undisturbed.
    if (total <= 0.0f) return;
    for (size_t slot = 0; slot < mCurrent.size(); ++slot) {
        float sum = 0.0f;
        for (size_t i = 0; i < count; ++i)
            if (snapshots[i] && snapshots[i]->mMixer == this && weights[i] > 0.0f)
                sum += weights[i] * snapshots[i]->ValueAt(static_cast<int>(slot));
        // Starts from where the blend stands, so interrupting a transition causes no jump.
        mFrom[slot] = mCurrent[slot];
        mTo[slot] = sum / total;
    }
    // Is not cleared again here: from now on, editing the start snapshot no longer moves the
    // mixer.
    mTransitioned = true;
    mTransitionElapsed = 0.0f;
    mTransitionTime = std::max(0.0f, timeToReach);
    mTransitioning = true;
    // With a time of 0 this reaches the target at once; otherwise it pushes the unchanged starting
    // values.
    Advance(0.0f);
}

void AudioMixer::Advance(float seconds) {
    if (!mTransitioning) return;
    mTransitionElapsed += seconds;
    // A time of 0 counts as finished, which also avoids dividing by it. Half a second into a 2
    // second blend, t is 0.25 and a volume going from 0 to -20 dB stands at -5 dB.
    const float t = mTransitionTime > 0.0f ? std::min(1.0f, mTransitionElapsed / mTransitionTime) : 1.0f;
    for (size_t slot = 0; slot < mCurrent.size(); ++slot)
        mCurrent[slot] = mFrom[slot] + (mTo[slot] - mFrom[slot]) * t;
    if (t >= 1.0f) mTransitioning = false;
    PushToCore();
}

float AudioMixer::EffectiveValue(const AudioMixerGroup* group, AudioMixerParameter parameter) const {
    const int slot = SlotOf(group, parameter);
    return mOverride[slot] ? *mOverride[slot] : mCurrent[slot];
}

void AudioMixer::PushToCore() const {
    for (auto& g : mGroups)
        PushGroup(*g);
}

void AudioMixer::PushGroup(const AudioMixerGroup& group) const {
    // Bus 0 marks a group that is not connected, so nothing is sent for it.
    if (!mSystem || group.mBus <= 0) return;
    MixerCore& core = mSystem->core();
    // Sends the group's own values only; the parent's volume is not multiplied in here, as the bus
    // was allocated under the parent's bus.
    core.SetBusGain(group.mBus, DecibelsToLinear(EffectiveValue(&group, AudioMixerParameter::Volume)));
    core.SetBusLowpass(group.mBus, EffectiveValue(&group, AudioMixerParameter::Lowpass));
}

} // namespace Engine
