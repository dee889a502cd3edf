// Readers that turn the timed parts of a recipe into notes: a "sequence" (one instrument playing note
// lengths in beats), a "pattern" (one loop of step tracks) and a "song" (a piece in sections).
//
// A song names its parts once and arranges them:
//   "song": {"tempo" bpm, "stepsPerBeat" (4), "swing" (0: odd steps late by this fraction of a step),
//     "instruments": {"bass": {instrument…}, "bass2": {"like": "bass", "gain": 0.2}},
//     "patterns": {"walk": {"instrument": "bass" or {instrument…}, "notes": "A2 ~ . E3 | C3+E3 . ~ .",
//                           "gate" marks (1), "stepsPerMark" (1), "steps" (the marks' span)},
//                  "kick": {"instrument": "kick", "hits": "x...|x...|X..."}},
//     "sections": {"A": ["kick", "walk"], "B": {"patterns": ["kick", {"pattern": "walk", "transpose": 5},
//                  {"pattern": "walk", "instrument": "bass2", "delay": 3}], "steps": 64}},
//     "arrangement": ["A", {"section": "A", "repeats": 2, "transpose": -2, "mute": ["kick"]}, "B"]}
// Note marks: a name ("C#4"), a chord ("C4+E4+G4"), "." or "-" a rest, "~" holds the note before one
// more mark, "|" only reads as a bar line; each mark lasts "stepsPerMark" steps. Hit marks: x, X (an
// accent), "." "-" " " rests, "|" a bar line. "notes" and "hits" may also be lists of such texts, one a
// bar or a phrase (a list entry without spaces is one mark, as in a plain list of note names).
// A section lasts its longest pattern unless "steps" says more; a shorter pattern repeats to fill it.
// Transposing moves notes, never hits. A delayed part sounds that many steps late, into what follows. A
// muted name is a pattern or an instrument of that section. Tails of notes past the end of the piece
// wrap onto its start, so the piece loops seamlessly.
// Limits, beyond which the recipe is refused with the reason: 4096 steps a pattern, 16384 a section, 256
// repeats, 1024 arrangement entries, 48 semitones of transposition, 8 instruments in a "like" chain,
// 200000 notes and 120 s in all.
#pragma once
#include "engine/audio/SynthRecipe.h"

namespace Engine::Synth {

/// Adds the notes of a "sequence" object.
void CollectSequence(const nlohmann::json& sequence, Score& score);
/// Adds the notes of a "pattern" object and sets the loop length.
void CollectPattern(const nlohmann::json& pattern, Score& score);
/// Adds the notes of a "song" object and sets the loop length; the length is checked before any note
/// is made, so that an absurd arrangement is refused without allocating for it.
void CollectSong(const nlohmann::json& song, Score& score);

} // namespace Engine::Synth
