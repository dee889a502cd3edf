// Sequences, patterns and songs to notes. A pattern line is read once into step marks; sections and the
// arrangement then place those marks in time, so a piece costs parsing in proportion to what is written,
// not to how often it repeats.
#include "engine/audio/SynthScore.h"
#include "engine/audio/Synthesizer.h"
#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

namespace Engine::Synth {

namespace {

using nlohmann::json;

// Converts the "sequence", "pattern" and "song" objects of a recipe into timed notes appended to a
// Score. Track texts become Lines of Marks counted in steps, and Place turns those marks into
// seconds through Timing. A song resolves names in layers, instruments, then patterns, sections
// and arrangement entries, each looked up in the table built before it. Patterns and songs work
// out and check their loop length before placing a note; a sequence keeps a running time instead
// and leaves the loop length alone. Faults are thrown as RecipeError and may leave the Score
// partly filled.
constexpr int MAX_LINE_STEPS = 4096;
constexpr int MAX_SECTION_STEPS = 16384;
constexpr int MAX_REPEATS = 256;
constexpr int MAX_ARRANGEMENT = 1024;
constexpr int MAX_TRANSPOSE = 48;
constexpr int MAX_LIKE_DEPTH = 8;

/// One mark that sounds: its step, how many further marks it is held, its pitch (0 for a hit, which
/// keeps the instrument's own) and its level.
struct Mark {
    int step = 0;
    int ties = 0;
    float frequency = 0.0f;
    float accent = 1.0f;
};

// A parsed track. While it is being read, `steps` and the marks' positions count marks; ReadLine
// then scales both to real steps. Marks stay in ascending step order, which Place relies on.
struct Line {
    std::string name;
    std::string instrumentName;
    Instrument instrument;
    // Set for "notes" tracks. It tells Place to use the marks' frequencies; hits carry 0 there and
    // keep the instrument's pitch.
    bool pitched = false;
    float gate = 1.0f;
    int stepsPerMark = 1;
    int steps = 0;
    std::vector<Mark> marks;
};

// The length of a step in seconds, and the fraction of a step by which odd steps come late.
struct Timing {
    double step = 0.125;
    float swing = 0.0f;
    // With a step of 0.125 s and swing 0.5, step 3 starts at 3.5 * 0.125 = 0.4375 s while step 4
    // stays at 0.5 s. Oddness is judged on the step counted from the start of the piece, not of
    // the pattern.
    double StartOf(int64_t step) const {
        return (static_cast<double>(step) + ((step & 1) ? swing : 0.0)) * this->step;
    }
};

// Refuses unknown keys, so that a misspelt optional setting is reported instead of silently
// falling back to its default.
void CheckKeys(const json& j, std::initializer_list<const char*> allowed, const std::string& what) {
    for (const auto& item : j.items()) {
        const std::string& key = item.key();
        if (std::none_of(allowed.begin(), allowed.end(), [&](const char* a) { return key == a; }))
            throw RecipeError(fmt::format("{} has an unknown setting '{}'", what, key));
    }
}

Timing ReadTiming(const json& j) {
    const float tempo = NumberAt(j, "tempo", 120.0f, 1.0f, 1000.0f);
    const int stepsPerBeat = CountAt(j, "stepsPerBeat", 4, 1, 64);
    // At 120 bpm and 4 steps a beat a step lasts 60 / 120 / 4 = 0.125 s. Swing stays below 1, so
    // an odd step never reaches the even step after it.
    return Timing{60.0 / tempo / stepsPerBeat, NumberAt(j, "swing", 0.0f, 0.0f, 0.75f)};
}

// Each character is one step except '|', which takes no time: "x.|X" gives marks on steps 0 and 2
// and a length of 3. Texts read in turn into the same line continue where the last one ended.
void ReadHits(const std::string& hits, Line& line) {
    for (char c : hits) {
        if (c == '|') continue;
        if (c == 'x' || c == 'X')
            line.marks.push_back(Mark{line.steps, 0, 0.0f, c == 'X' ? 1.0f : 0.7f});
        else if (c != '.' && c != '-' && c != ' ')
            throw RecipeError(fmt::format("'{}' is not a step mark", c));
        if (++line.steps > MAX_LINE_STEPS)
            throw RecipeError(fmt::format("a track has more than {} steps", MAX_LINE_STEPS));
    }
}

// Reads one mark at position `line.steps` and then advances by one, whether it was a note, a
// chord, a tie or a rest.
void ReadNoteMark(const std::string& mark, Line& line) {
    if (mark == "~") {
        // A tie lengthens each mark whose span ends on the position just before it, so all notes
        // of a chord are held together. In "C4+E4 ~" both marks start at 0 with no ties, match
        // held = 0 and get one tie. In "C4 . ~" held is 1 while the note ended at 0, so the tie is
        // refused, as is one at the very start.
        const int held = line.steps - 1;
        bool tied = false;
        for (Mark& m : line.marks)
            if (m.step + m.ties == held) m.ties++, tied = true;
        if (!tied) throw RecipeError(fmt::format("'~' on step {} holds no note", line.steps + 1));
    } else if (!mark.empty() && mark != "." && mark != "-") {
        // Splits a chord at '+', each name becoming a mark on the same step. The bound is
        // inclusive so that a trailing '+', as in "C4+", yields an empty last name, which
        // ParseNote refuses. After the last name `from` is one past the size and the loop ends.
        size_t from = 0;
        while (from <= mark.size()) {
            const size_t plus = std::min(mark.find('+', from), mark.size());
            line.marks.push_back(Mark{line.steps, 0, ParseNote(mark.substr(from, plus - from)), 1.0f});
            from = plus + 1;
        }
    }
    if (++line.steps > MAX_LINE_STEPS)
        throw RecipeError(fmt::format("a track has more than {} steps", MAX_LINE_STEPS));
}

// Any run of whitespace separates marks here, so unlike in hits a space is not a rest.
void ReadMarks(const std::string& text, Line& line) {
    std::istringstream in(text);
    for (std::string mark; in >> mark;)
        if (mark != "|") ReadNoteMark(mark, line);
}

// A text of marks, or a list of such texts (a bar or a phrase each); an entry without spaces is one mark,
// so that a plain list of note names, with "" for a rest, reads as before.
void ReadNotes(const json& notes, Line& line) {
    line.pitched = true;
    if (notes.is_string()) return ReadMarks(notes.get<std::string>(), line);
    if (!notes.is_array()) throw RecipeError("'notes' must be an array of note names or a text of marks");
    for (const json& n : notes) {
        if (!n.is_string()) throw RecipeError("pattern notes are note names or \"\"");
        const std::string text = n.get<std::string>();
        // An entry without spaces goes straight to ReadNoteMark because extracting words from ""
        // would yield none, and the rest it stands for would be lost.
        if (text.find_first_of(" \t") == std::string::npos) {
            if (text != "|") ReadNoteMark(text, line);
        } else {
            ReadMarks(text, line);
        }
    }
}

using InstrumentTable = std::map<std::string, Instrument, std::less<>>;

// Reads one track into a Line. `named` is the song's instrument table; a plain pattern passes
// null, and then an instrument given by name is refused by ParseInstrument because it is not an
// object. When a track has both "hits" and "notes", only the hits are read.
Line ReadLine(const json& t, const InstrumentTable* named) {
    if (!t.is_object()) throw RecipeError("a track must be an object");
    Line line;
    const json instrument = t.value("instrument", json::object());
    if (instrument.is_string() && named) {
        line.instrumentName = instrument.get<std::string>();
        auto it = named->find(line.instrumentName);
        if (it == named->end())
            throw RecipeError(fmt::format("unknown instrument '{}'", line.instrumentName));
        line.instrument = it->second;
    } else {
        line.instrument = ParseInstrument(instrument);
    }
    line.gate = NumberAt(t, "gate", 1.0f, 0.01f, 64.0f);
    if (t.contains("hits")) {
        const json& hits = t["hits"];
        // A single text is wrapped in a list of one so that both forms share the loop.
        for (const json& h : hits.is_array() ? hits : json::array({hits})) {
            if (!h.is_string()) throw RecipeError("'hits' must be a text of x, X and . (or a list of them)");
            ReadHits(h.get<std::string>(), line);
        }
    } else if (t.contains("notes")) {
        ReadNotes(t["notes"], line);
    } else {
        throw RecipeError("a pattern track needs 'hits' or 'notes'");
    }
    // Long notes are written one mark a bar (or a beat) rather than as runs of holds.
    line.stepsPerMark = CountAt(t, "stepsPerMark", 1, 1, 256);
    // Only positions are scaled. Ties stay counted in marks, and Place multiplies them by
    // stepsPerMark when it works out the duration.
    for (Mark& m : line.marks)
        m.step *= line.stepsPerMark;
    // "steps" can add silence at the end but never cuts marks off. The product is at most 4096 *
    // 256 = 1048576, so it fits an int before the limit is checked.
    line.steps = std::max(line.steps * line.stepsPerMark, CountAt(t, "steps", 0, 0, MAX_LINE_STEPS));
    if (line.steps > MAX_LINE_STEPS)
        throw RecipeError(fmt::format("a track has more than {} steps", MAX_LINE_STEPS));
    return line;
}

/// Plays `line` from step `base`, its marks up to `until` steps in, `transpose` semitones up.
void Place(const Line& line, int64_t base, int until, int transpose, const Timing& timing, Score& score) {
    // Twelve semitones double the frequency: a transpose of 12 gives 2, one of -12 gives 0.5.
    const float shift = transpose ? std::exp2(static_cast<float>(transpose) / 12.0f) : 1.0f;
    for (const Mark& m : line.marks) {
        // Marks are in step order, so the first one past the limit ends the loop. A mark that
        // starts before the limit keeps its full length even if it sounds beyond it.
        if (m.step >= until) break;
        // An instrument with its own duration ignores ties and gate. Otherwise one tie, gate 1, 4
        // steps a mark and a 0.125 s step give (1 + 1) * 4 * 0.125 = 1 s.
        Note note{line.instrument, timing.StartOf(base + m.step),
                  line.instrument.duration.value_or((m.ties + line.gate) * line.stepsPerMark * timing.step)};
        if (line.pitched) note.instrument.frequency = m.frequency * shift;
        note.instrument.gain *= m.accent;
        AddNote(score, std::move(note));
    }
}

// Resolves each instrument on its own by walking up its "like" chain in the raw JSON, so the order
// of the table does not matter. Parsing comes last, when defaults can no longer hide an inherited
// setting.
InstrumentTable ReadInstruments(const json& table) {
    if (!table.is_object()) throw RecipeError("'instruments' must map names to instruments");
    InstrumentTable out;
    for (const auto& [name, spec] : table.items()) {
        // "like" starts from another instrument's settings and overrides some of them.
        json merged = spec;
        for (int depth = 0; merged.is_object() && merged.contains("like"); ++depth) {
            // Copied, not referenced, because the erase below removes the member from `merged`.
            const json like = merged["like"];
            if (!like.is_string() || !table.contains(like.get<std::string>()))
                throw RecipeError(fmt::format("instrument '{}' is like an unknown instrument", name));
            // Up to eight links are followed. A cycle never runs out of "like" members, so this
            // limit is also what ends it.
            if (depth >= MAX_LIKE_DEPTH)
                throw RecipeError(fmt::format("instrument '{}' is like itself", name));
            // The link just followed must go before the merge; otherwise it would overwrite the
            // base's own "like" and the walk could not move on to the next ancestor.
            merged.erase("like");
            json base = table[like.get<std::string>()];
            // Nested objects merge key by key, so overriding only the envelope's "release" keeps
            // the inherited "attack". A null removes the inherited setting, which then takes its
            // default.
            base.merge_patch(merged);
            merged = std::move(base);
        }
        try {
            out.emplace(name, ParseInstrument(merged));
        } catch (const RecipeError& e) {
            throw RecipeError(fmt::format("instrument '{}': {}", name, e.what()));
        }
    }
    return out;
}

/// A pattern as one section plays it: perhaps on another instrument, shifted in pitch or later in time
/// (an echo is the same pattern on a softer instrument a few steps late).
struct Part {
    // A copy of the pattern's line, so that a part can change instrument without affecting other
    // uses of the pattern.
    Line line;
    int transpose = 0;
    int delay = 0;
};
// ReadSection returns it with at least one part and a positive number of steps.
struct Section {
    int steps = 0;
    std::vector<Part> parts;
};

Section ReadSection(const std::string& name, const json& spec,
                    const std::map<std::string, Line, std::less<>>& lines,
                    const InstrumentTable& instruments) {
    // A bare list is short for an object with only "patterns". If that key is missing, the value
    // is null and the array check refuses it.
    const json& list = spec.is_object() ? spec.value("patterns", json()) : spec;
    if (spec.is_object()) CheckKeys(spec, {"patterns", "steps"}, fmt::format("section '{}'", name));
    if (!list.is_array() || list.empty())
        throw RecipeError(fmt::format("section '{}' needs a list of patterns", name));
    const std::string where = fmt::format("a part of section '{}'", name);
    Section section;
    for (const json& ref : list) {
        const json& id = ref.is_object() ? ref.value("pattern", json()) : ref;
        if (!id.is_string()) throw RecipeError(fmt::format("section '{}' names its patterns by text", name));
        auto it = lines.find(id.get<std::string>());
        if (it == lines.end())
            throw RecipeError(
                fmt::format("section '{}' plays unknown pattern '{}'", name, id.get<std::string>()));
        Part part{it->second};
        if (ref.is_object()) {
            CheckKeys(ref, {"pattern", "transpose", "delay", "instrument"}, where);
            part.transpose = CountAt(ref, "transpose", 0, -MAX_TRANSPOSE, MAX_TRANSPOSE);
            part.delay = CountAt(ref, "delay", 0, 0, MAX_LINE_STEPS);
            if (ref.contains("instrument")) {
                const json& as = ref["instrument"];
                // A value that is not text is treated like an unknown name, so both give the same
                // error.
                auto in = as.is_string() ? instruments.find(as.get<std::string>()) : instruments.end();
                if (in == instruments.end())
                    throw RecipeError(fmt::format("{} plays on unknown instrument {}", where, as.dump()));
                part.line.instrument = in->second;
                // The name changes with the instrument because muting matches on it; the pattern's
                // own name in `line.name` stays.
                part.line.instrumentName = in->first;
            }
        }
        // A delay does not count towards the length, so a late part spills into what follows
        // instead of stretching the section.
        section.steps = std::max(section.steps, part.line.steps);
        section.parts.push_back(std::move(part));
    }
    if (spec.is_object() && spec.contains("steps")) {
        const int steps = CountAt(spec, "steps", 0, 1, MAX_SECTION_STEPS);
        if (steps < section.steps)
            throw RecipeError(
                fmt::format("section '{}' is {} steps, shorter than its patterns", name, steps));
        section.steps = steps;
    }
    if (section.steps <= 0) throw RecipeError(fmt::format("section '{}' has no steps", name));
    return section;
}

// `section` points into the map built by CollectSong, which must outlive the entries. Adding to a
// std::map does not move its elements.
struct Entry {
    const Section* section;
    int repeats;
    int transpose;
    std::vector<std::string> mute;
};

// A bare name plays the section once, untransposed and with nothing muted.
Entry ReadEntry(const json& e, const std::map<std::string, Section, std::less<>>& sections) {
    const json& id = e.is_object() ? e.value("section", json()) : e;
    if (!id.is_string())
        throw RecipeError("an arrangement entry is a section name or {\"section\": name, …}");
    const std::string name = id.get<std::string>();
    auto it = sections.find(name);
    if (it == sections.end())
        throw RecipeError(fmt::format("the arrangement names unknown section '{}'", name));
    Entry entry{&it->second, 1, 0, {}};
    if (!e.is_object()) return entry;
    CheckKeys(e, {"section", "repeats", "transpose", "mute"}, fmt::format("the entry for '{}'", name));
    entry.repeats = CountAt(e, "repeats", 1, 1, MAX_REPEATS);
    entry.transpose = CountAt(e, "transpose", 0, -MAX_TRANSPOSE, MAX_TRANSPOSE);
    for (const json& m : e.value("mute", json::array())) {
        // A muted name must match a pattern or instrument that the section plays, so a misspelling
        // is reported rather than having no effect.
        const bool known =
            m.is_string() &&
            std::any_of(it->second.parts.begin(), it->second.parts.end(), [&](const Part& p) {
                return p.line.name == m.get<std::string>() || p.line.instrumentName == m.get<std::string>();
            });
        if (!known)
            throw RecipeError(
                fmt::format("the entry for '{}' mutes {}, which it does not play", name, m.dump()));
        entry.mute.push_back(m.get<std::string>());
    }
    return entry;
}

bool Muted(const Entry& entry, const Line& line) {
    return std::any_of(entry.mute.begin(), entry.mute.end(),
                       [&](const std::string& m) { return m == line.name || m == line.instrumentName; });
}

// Returns a reference into `j`, not a copy, so callers can loop over its items() without a
// temporary dying under them.
const json& Member(const json& j, const char* key, const char* what) {
    if (!j.contains(key) || !j[key].is_object())
        throw RecipeError(fmt::format("a song needs '{}': {}", key, what));
    return j[key];
}

} // namespace

// Plays notes one after another, with `at` holding the onset of the next one in seconds.
void CollectSequence(const json& s, Score& score) {
    if (!s.is_object()) throw RecipeError("a sequence must be an object");
    const Instrument in = ParseInstrument(s.value("instrument", json::object()));
    const float tempo = NumberAt(s, "tempo", 120.0f, 1.0f, 1000.0f);
    const float gate = NumberAt(s, "gate", 0.9f, 0.01f, 4.0f);
    // At 120 bpm a beat is 0.5 s, so a note of 2 beats with gate 0.9 sounds for 0.9 s and the next
    // starts after 1 s.
    const double beat = 60.0 / tempo;
    double at = NumberAt(s, "start", 0.0f, 0.0f, Synthesizer::MAX_SECONDS);
    if (!s.contains("notes") || !s["notes"].is_array()) throw RecipeError("a sequence needs a 'notes' array");
    for (const json& n : s["notes"]) {
        if (!n.is_array() || n.size() != 2 || !n[0].is_string() || !n[1].is_number())
            throw RecipeError("each sequence note is [name, beats]");
        const std::string name = n[0].get<std::string>();
        const double beats = n[1].get<double>();
        // Written as a negated range so that NaN is refused; the upper bound keeps the time sums
        // finite.
        if (!(beats > 0 && beats < 1e6)) throw RecipeError("note lengths must be positive");
        // A rest makes no note but still moves the time on below.
        if (name != "-") {
            Note note{in, at, beats * beat * gate};
            note.instrument.frequency = ParseNote(name);
            AddNote(score, std::move(note));
        }
        at += beats * beat;
        if (at > Synthesizer::MAX_SECONDS)
            throw RecipeError(fmt::format("the sequence lasts more than {} s", Synthesizer::MAX_SECONDS));
    }
}

// All tracks share the length of the longest, or "steps" if that is more. A shorter track plays
// once per repeat and then rests, whereas in a song it would repeat to fill the section.
void CollectPattern(const json& p, Score& score) {
    if (!p.is_object()) throw RecipeError("a pattern must be an object");
    const Timing timing = ReadTiming(p);
    const int repeats = CountAt(p, "repeats", 1, 1, MAX_REPEATS);
    if (!p.contains("tracks") || !p["tracks"].is_array())
        throw RecipeError("a pattern needs a 'tracks' array");
    int steps = CountAt(p, "steps", 0, 0, MAX_LINE_STEPS);
    std::vector<Line> lines;
    for (const json& t : p["tracks"]) {
        lines.push_back(ReadLine(t, nullptr));
        steps = std::max(steps, lines.back().steps);
    }
    if (steps <= 0) throw RecipeError("a pattern needs at least one step");
    // 16 steps repeated 4 times at 0.125 s make a loop of 8 s. A positive loop length also tells
    // the renderer to wrap note tails.
    score.loopLength = static_cast<double>(steps) * repeats * timing.step;
    if (score.loopLength > Synthesizer::MAX_SECONDS)
        throw RecipeError(
            fmt::format("it lasts {} s, more than {} s", score.loopLength, Synthesizer::MAX_SECONDS));
    for (int r = 0; r < repeats; ++r)
        for (const Line& line : lines)
            Place(line, static_cast<int64_t>(r) * steps, line.steps, 0, timing, score);
}

void CollectSong(const json& s, Score& score) {
    if (!s.is_object()) throw RecipeError("a song must be an object");
    CheckKeys(s, {"tempo", "stepsPerBeat", "swing", "instruments", "patterns", "sections", "arrangement"},
              "the song");
    const Timing timing = ReadTiming(s);
    const InstrumentTable instruments = ReadInstruments(s.value("instruments", json::object()));
    std::map<std::string, Line, std::less<>> lines;
    for (const auto& [name, spec] : Member(s, "patterns", "names to tracks").items()) {
        try {
            Line line = ReadLine(spec, &instruments);
            line.name = name;
            lines.emplace(name, std::move(line));
        } catch (const RecipeError& e) {
            throw RecipeError(fmt::format("pattern '{}': {}", name, e.what()));
        }
        // The placing loop at the end advances by the pattern's steps, so a pattern of none would
        // never finish.
        if (lines.at(name).steps <= 0) throw RecipeError(fmt::format("pattern '{}' has no steps", name));
    }
    std::map<std::string, Section, std::less<>> sections;
    for (const auto& [name, spec] : Member(s, "sections", "names to lists of patterns").items())
        sections.emplace(name, ReadSection(name, spec, lines, instruments));
    if (!s.contains("arrangement") || !s["arrangement"].is_array() || s["arrangement"].empty())
        throw RecipeError("a song needs an 'arrangement': a list of sections");
    if (s["arrangement"].size() > MAX_ARRANGEMENT)
        throw RecipeError(fmt::format("the arrangement has more than {} entries", MAX_ARRANGEMENT));
    // All entries are read and their lengths summed before any is placed. The sum needs 64 bits:
    // 1024 entries of 256 repeats of 16384 steps come to 2^32.
    std::vector<Entry> entries;
    int64_t total = 0;
    for (const json& e : s["arrangement"]) {
        entries.push_back(ReadEntry(e, sections));
        total += static_cast<int64_t>(entries.back().repeats) * entries.back().section->steps;
    }
    score.loopLength = static_cast<double>(total) * timing.step;
    if (score.loopLength > Synthesizer::MAX_SECONDS)
        throw RecipeError(
            fmt::format("it lasts {} s, more than {} s", score.loopLength, Synthesizer::MAX_SECONDS));
    int64_t base = 0;
    // `base` is the first step of the current repeat, counted from the start of the piece. It
    // advances by the whole section even when parts are muted, so muting leaves silence and shifts
    // nothing.
    for (const Entry& entry : entries)
        for (int r = 0; r < entry.repeats; ++r, base += entry.section->steps)
            for (const Part& part : entry.section->parts) {
                if (Muted(entry, part.line)) continue;
                // A 48-step pattern in a 64-step section is placed at 0 and again at 48, where
                // only its marks before step 16 are played. The delay is added after that cut, so
                // it moves marks later without dropping them.
                for (int at = 0; at < entry.section->steps; at += part.line.steps)
                    Place(part.line, base + at + part.delay, entry.section->steps - at,
                          entry.transpose + part.transpose, timing, score);
            }
}

} // namespace Engine::Synth
