// Event list upkeep and sequenced playback.
#include "audio/AudioEventPlayer.h"
#include "audio/Audio.h"
#include <algorithm>

namespace Halverd::AudioSystem {

namespace {
// Keeps a list of audio events beside a name index and plays them by name or by stepping through
// the list. The list and the index are changed together, so an edit made directly to m_Events
// needs OnAfterDeserialize before lookups by name follow it. Named and sequenced plays meet in
// PlayEvent, which records the source that Stop later acts on.
const std::string& NameOf(const AudioEvent& ev) {
    return ev.gameObject()->name();
}
} // namespace

void AudioEventPlayer::OnAfterDeserialize() {
    mEventsByName.clear();
    for (const auto& entry : m_Events)
        if (AudioEvent* ev = entry.get()) mEventsByName[NameOf(*ev)] = ev;
}

// Null and events already listed are ignored. A different event with a name already in use is
// still appended, but the name now leads to the newcomer; the older one is reached only through
// the sequence.
void AudioEventPlayer::AddEvent(AudioEvent* ev) {
    if (!ev || Contains(ev)) return;
    m_Events.emplace_back(ev);
    mEventsByName[NameOf(*ev)] = ev;
}

void AudioEventPlayer::RemoveEvent(AudioEvent* ev) {
    if (!ev) return;
    auto it = std::find_if(m_Events.begin(), m_Events.end(), [&](const auto& e) { return e.get() == ev; });
    if (it == m_Events.end()) return;
    m_Events.erase(it);
    auto named = mEventsByName.find(NameOf(*ev));
    // The name may meanwhile belong to another event in the list, so the entry goes only if it
    // refers to the one removed.
    if (named != mEventsByName.end() && named->second.get() == ev) mEventsByName.erase(named);
}

void AudioEventPlayer::Clear() {
    m_Events.clear();
    mEventsByName.clear();
}

bool AudioEventPlayer::Contains(const AudioEvent* ev) const {
    return ev && std::any_of(m_Events.begin(), m_Events.end(), [&](const auto& e) { return e.get() == ev; });
}

bool AudioEventPlayer::Contains(const std::string& name) const {
    if (name.empty()) return false;
    return std::any_of(m_Events.begin(), m_Events.end(),
                       [&](const auto& e) { return e && NameOf(*e.get()) == name; });
}

AudioEvent* AudioEventPlayer::GetEvent(const std::string& name) const {
    auto it = mEventsByName.find(name);
    return it == mEventsByName.end() ? nullptr : it->second.get();
}

void AudioEventPlayer::Play(const std::string& name, float delay) {
    AudioEvent* ev = GetEvent(name);
    if (!ev) return;
    auto it = std::find_if(m_Events.begin(), m_Events.end(), [&](const auto& e) { return e.get() == ev; });
    // Moves the sequence position to the named event, so PlayNext and PlayPrevious carry on from
    // here.
    if (it != m_Events.end()) mIndex = static_cast<int>(it - m_Events.begin());
    PlayEvent(ev, delay);
}

void AudioEventPlayer::PlayNext(float delay) {
    if (m_Events.empty()) return;
    // Removing or clearing events leaves mIndex alone, so it can point past the end by now.
    if (mIndex < 0 || mIndex >= Count()) mIndex = 0;
    AudioEvent* ev = m_Events[static_cast<size_t>(mIndex)].get();
    // With three entries, position 2 plays the last one and leaves 0. An empty entry still uses up
    // its turn but makes no sound.
    mIndex = (mIndex + 1) % Count();
    PlayEvent(ev, delay);
}

void AudioEventPlayer::PlayPrevious(float delay) {
    if (m_Events.empty()) return;
    --mIndex;
    // With three entries, stepping back from 0 gives -1 and so 2. A position left too high by
    // removals lands on the last entry as well.
    if (mIndex < 0 || mIndex >= Count()) mIndex = Count() - 1;
    PlayEvent(m_Events[static_cast<size_t>(mIndex)].get(), delay);
}

void AudioEventPlayer::StopAndPlay(const std::string& name, float delay) {
    Stop();
    Play(name, delay);
}

void AudioEventPlayer::PlayEvent(AudioEvent* ev, float delay) {
    if (!ev) return;
    if (Engine::AudioSource* fixed = m_AudioSource.get()) {
        mCurrentSource = fixed;
        ev->Play(fixed, delay);
        return;
    }
    const Engine::Vector3 position = transform().position();
    mCurrentSource = delay > 0.0f ? Audio::PlayDelayedAt(ev, position, delay) : Audio::PlayAt(ev, position);
}

void AudioEventPlayer::Stop() {
    if (Engine::AudioSource* source = mCurrentSource.get()) Audio::Stop(source);
    mCurrentSource.Reset();
}

void AudioEventPlayer::SetPlayIndex(int index) {
    // An empty list needs its own case, since std::clamp is undefined when the upper bound, here
    // -1, lies below the lower.
    mIndex = m_Events.empty() ? 0 : std::clamp(index, 0, Count() - 1);
}

std::vector<AudioEvent*> AudioEventPlayer::GetEvents() const {
    std::vector<AudioEvent*> list;
    GetEvents(list, true);
    return list;
}

void AudioEventPlayer::GetEvents(std::vector<AudioEvent*>& list, bool clear) const {
    if (clear) list.clear();
    // Empty entries come through as null, so without clearing or earlier contents the positions
    // match m_Events; GetEventNames skips them instead.
    for (const auto& e : m_Events)
        list.push_back(e.get());
}

std::vector<std::string> AudioEventPlayer::GetEventNames() const {
    std::vector<std::string> names;
    GetEventNames(names, true);
    return names;
}

void AudioEventPlayer::GetEventNames(std::vector<std::string>& list, bool clear) const {
    if (clear) list.clear();
    for (const auto& e : m_Events)
        if (e) list.push_back(NameOf(*e.get()));
}

} // namespace Halverd::AudioSystem
