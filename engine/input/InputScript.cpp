/*
 * Turns the text of an input script into a list of ScriptCommands in time order, or into the
 * message of its first mistake. Load reads the file and passes its text to Parse, which cuts it
 * into lines, skips blanks and comments, and gives each remaining line to a fresh LineParser. That
 * parser takes words from left to right: time, command name, arguments, then a check that nothing
 * is left over. The previous time and the set of fingers down carry over from line to line, so
 * order and touch pairing are checked across the whole script. A mistake travels as a LineError up
 * to Parse, which adds the script name and line number.
 */
#include "engine/input/InputScript.h"
#include "engine/base/FromChars.h"
#include "engine/input/KeyCode.h"
#include "engine/platform/AtomicFile.h"
#include <SDL.h>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fmt/format.h>
#include <optional>
#include <set>
#include <stdexcept>

namespace Engine {

namespace {

using Kind = ScriptCommand::Kind;

struct CommandName {
    std::string_view name;
    Kind kind;
};
// Names are compared exactly, so "Tap" is an unknown command. A new entry also needs its Kind
// handled in ParseArguments.
constexpr CommandName sCommands[] = {{"down", Kind::TouchDown},  {"move", Kind::TouchMove},
                                     {"up", Kind::TouchUp},      {"tap", Kind::Tap},
                                     {"key", Kind::Key},         {"keydown", Kind::KeyDown},
                                     {"keyup", Kind::KeyUp},     {"mousedown", Kind::MouseDown},
                                     {"mouseup", Kind::MouseUp}, {"mousemove", Kind::MouseMove},
                                     {"pad", Kind::Pad},         {"shot", Kind::Shot},
                                     {"quit", Kind::Quit}};

/// Thrown inside the parser with the text of the error; never leaves this file.
struct LineError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Times past this are mistakes: a run that waits for them would not end.
constexpr double MAX_SECONDS = 24 * 3600.0;
// Words echoed in an error are cut to this many bytes, so that a huge line does not flood the message.
constexpr size_t MAX_QUOTED = 40;

/// The word in quotes, cut short (at a character boundary) when it is long.
std::string Quoted(std::string_view word) {
    if (word.size() <= MAX_QUOTED) return fmt::format("'{}'", word);
    size_t cut = MAX_QUOTED;
    // word[cut] is the first byte to be dropped. While it is a UTF-8 continuation byte (10xxxxxx)
    // the cut would split a character, so it moves back: with a two-byte character at bytes 39 and
    // 40, cut goes from 40 to 39 and the whole character is left out.
    while (cut > 0 && (static_cast<unsigned char>(word[cut]) & 0xC0) == 0x80)
        --cut;
    return fmt::format("'{}...' ({} bytes)", word.substr(0, cut), word.size());
}

// '\n' is missing because Parse has already split the text there; '\r' is included so that lines
// ending in "\r\n" lose it in Trim.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

// A '#' that begins a word starts a comment; inside a word (a file name "a#1.png") it is text.
std::string_view StripComment(std::string_view line) {
    for (size_t i = 0; i < line.size(); ++i)
        if (line[i] == '#' && (i == 0 || IsSpace(line[i - 1]))) return line.substr(0, i);
    return line;
}

/// The words of one line, read left to right.
class Words {
public:
    // mRest is kept trimmed at both ends, here and in Next, so it is either empty or starts with a
    // word. It is a view, so the text must outlive this object.
    explicit Words(std::string_view text) : mRest(Trim(text)) {}

    bool empty() const { return mRest.empty(); }
    // Returns an empty word when nothing is left; callers that need a word test empty() first, as
    // Required does.
    std::string_view Next() {
        size_t end = 0;
        while (end < mRest.size() && !IsSpace(mRest[end]))
            ++end;
        const std::string_view word = mRest.substr(0, end);
        mRest = Trim(mRest.substr(end));
        return word;
    }
    /// Everything not read yet (names with spaces: "Left Shift", file names).
    std::string_view Rest() {
        const std::string_view rest = mRest;
        mRest = {};
        return rest;
    }

private:
    std::string_view mRest;
};

double ParseNumber(std::string_view word, std::string_view what) {
    double value = 0.0;
    const auto [end, ec] = Engine::FromChars(word.data(), word.data() + word.size(), value);
    // Comparing end with the end of the word rejects a number followed by other text, such as
    // "1.5x"; isfinite rejects infinities and NaN, which would slip through or confuse the range
    // checks that follow.
    if (ec != std::errc() || end != word.data() + word.size() || !std::isfinite(value))
        throw LineError(fmt::format("{} is not a number ({})", Quoted(word), what));
    return value;
}

// Parses one line and is then thrown away. mWords and mName point into the script's text, while
// the command it returns holds its own copies.
class LineParser {
public:
    LineParser(std::string_view text, int line) : mWords(text) { mCommand.line = line; }

    ScriptCommand Parse(double previousTime, std::set<int>& fingersDown) {
        mCommand.time = ParseNumber(mWords.Next(), "the time in seconds");
        if (mCommand.time < 0.0) throw LineError(fmt::format("the time {:g} is negative", mCommand.time));
        if (mCommand.time > MAX_SECONDS)
            throw LineError(fmt::format("the time {:g} is beyond a day of game time ({:g} seconds)",
                                        mCommand.time, MAX_SECONDS));
        // Equal times are allowed, so several commands can share a moment and keep their order in
        // the file.
        if (mCommand.time < previousTime)
            throw LineError(fmt::format("the time {:g} comes before the previous command's {:g}",
                                        mCommand.time, previousTime));
        if (mWords.empty()) throw LineError("a command must follow the time");
        const std::string_view name = mWords.Next();
        const auto* found = std::find_if(std::begin(sCommands), std::end(sCommands),
                                         [name](const CommandName& c) { return c.name == name; });
        if (found == std::end(sCommands)) throw LineError(fmt::format("unknown command {}", Quoted(name)));
        // Set before the arguments are parsed, since Required and ParseKey put the name in their
        // messages.
        mName = name;
        mCommand.kind = found->kind;
        ParseArguments(fingersDown);
        // Catches surplus words, as in "1 quit now". Key and shot commands take the whole rest of
        // the line, so they leave nothing here.
        if (!mWords.empty())
            throw LineError(fmt::format("unexpected {} after {}", Quoted(mWords.Rest()), mName));
        return mCommand;
    }

private:
    void ParseArguments(std::set<int>& fingersDown) {
        switch (mCommand.kind) {
        case Kind::TouchDown:
        case Kind::TouchMove:
        case Kind::TouchUp:
            ParseFinger(fingersDown);
            ParsePosition("<finger> <x> <y>");
            return;
        case Kind::Tap:
        case Kind::MouseMove:
            ParsePosition("<x> <y>");
            return;
        case Kind::MouseDown:
        case Kind::MouseUp:
            ParseMouseButton();
            ParsePosition("left|right <x> <y>");
            return;
        case Kind::Key:
        case Kind::KeyDown:
        case Kind::KeyUp:
            ParseKey();
            return;
        case Kind::Pad:
            ParsePadButton();
            return;
        case Kind::Shot:
            ParseShotFile();
            return;
        case Kind::Quit:
            return;
        }
    }

    std::string_view Required(std::string_view usage) {
        if (mWords.empty()) throw LineError(fmt::format("{} needs {}", mName, usage));
        return mWords.Next();
    }

    // Follows each finger through the script: down adds it to the set, move and up need it there,
    // and up removes it. The same number can therefore go down again after an up. The set changes
    // before the position is read, which does no harm because a bad position ends the whole parse.
    void ParseFinger(std::set<int>& fingersDown) {
        const std::string_view word = Required("<finger> <x> <y>");
        int finger = -1;
        const auto [end, ec] = Engine::FromChars(word.data(), word.data() + word.size(), finger);
        if (ec != std::errc() || end != word.data() + word.size() || finger < 0)
            throw LineError(fmt::format("{} is not a finger number (0, 1, 2, ...)", Quoted(word)));
        mCommand.finger = finger;
        const bool down = fingersDown.contains(finger);
        if (mCommand.kind == Kind::TouchDown) {
            if (down) throw LineError(fmt::format("finger {} is already down", finger));
            fingersDown.insert(finger);
        } else {
            if (!down) throw LineError(fmt::format("finger {} is not down", finger));
            if (mCommand.kind == Kind::TouchUp) fingersDown.erase(finger);
        }
    }

    void ParsePosition(std::string_view usage) {
        mCommand.x = Fraction(Required(usage), "x");
        mCommand.y = Fraction(Required(usage), "y");
    }

    static float Fraction(std::string_view word, std::string_view axis) {
        const double v = ParseNumber(word, fmt::format("{} as a fraction of the screen", axis));
        // Both edges count as inside, so 0 and 1 are valid. The test is made on the double, before
        // it is narrowed to float.
        if (v < 0.0 || v > 1.0)
            throw LineError(fmt::format("{} {:g} is outside the screen (0 to 1 from the top-left)", axis, v));
        return static_cast<float>(v);
    }

    void ParseMouseButton() {
        const std::string_view word = Required("left|right <x> <y>");
        if (word == "left")
            mCommand.button = MouseButton::Left;
        else if (word == "right")
            mCommand.button = MouseButton::Right;
        else
            throw LineError(fmt::format("{} is not a mouse button (left or right)", Quoted(word)));
    }

    void ParseKey() {
        if (mWords.empty())
            throw LineError(fmt::format("{} needs an SDL key name (Escape, Return, A, ...)", mName));
        // The rest of the line is the name, because key names can contain spaces. The copy gives
        // SDL the terminated string it needs.
        const std::string name(mWords.Rest());
        mCommand.key = SDL_GetKeyFromName(name.c_str());
        if (mCommand.key == SDLK_UNKNOWN)
            throw LineError(fmt::format("unknown key {} (SDL key names: Escape, Return, Space, A, Left, ...)",
                                        Quoted(name)));
        // The name's own scan code comes first; only when SDL knows none by that name is one
        // looked up from the key code.
        mCommand.scancode = SDL_GetScancodeFromName(name.c_str());
        if (mCommand.scancode == SDL_SCANCODE_UNKNOWN)
            mCommand.scancode = SDL_GetScancodeFromKey(mCommand.key);
    }

    void ParsePadButton() {
        const std::string name(Required("a pad button (a, b, x, y, back, start, dpup, ...)"));
        const SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(name.c_str());
        if (button == SDL_CONTROLLER_BUTTON_INVALID)
            throw LineError(fmt::format(
                "unknown pad button {} (a, b, x, y, back, start, dpup, dpdown, dpleft, ...)", Quoted(name)));
        // Keeps SDL's own button number, with no mapping to another numbering.
        mCommand.button = static_cast<int>(button);
    }

    void ParseShotFile() {
        const std::string_view file = mWords.Rest();
        // The length test keeps end() - 4 inside the name and also refuses a bare ".png". Only the
        // file's characters are lowered, so "a.PNG" passes; the cast is there because tolower is
        // undefined for negative char values.
        const bool png =
            file.size() > 4 && std::equal(file.end() - 4, file.end(), ".png", [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) == b;
            });
        if (!png) throw LineError("shot needs a file name ending in .png");
        mCommand.file = std::string(file);
    }

    Words mWords;
    ScriptCommand mCommand;
    std::string_view mName;
};

} // namespace

InputScript::Result InputScript::Parse(std::string_view text, std::string_view name) {
    Result result;
    std::set<int> fingersDown;
    double previousTime = 0.0;
    int line = 0;
    // The condition is <= so that a last line without a newline is read too. For "a\nb" (size 3)
    // the first line ends at 1 and start becomes 2; the second finds no newline, ends at 3, and
    // start becomes 4, which stops the loop. Skipped lines still pass through ++line, so reported
    // numbers match the file.
    for (size_t start = 0; start <= text.size(); ++line) {
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view content = Trim(StripComment(text.substr(start, end - start)));
        // Must come before the continue below, or a blank line would be read again without end.
        start = end + 1;
        if (content.empty()) continue;
        try {
            ScriptCommand command = LineParser(content, line + 1).Parse(previousTime, fingersDown);
            previousTime = command.time;
            result.script.mCommands.push_back(std::move(command));
        } catch (const LineError& e) {
            result.error = fmt::format("input script {}:{}: {}", name, line + 1, e.what());
            // Drops the commands already parsed, so a failed result carries no partial script.
            result.script.mCommands.clear();
            return result;
        }
    }
    return result;
}

InputScript::Result InputScript::Load(const std::string& path) {
    std::error_code ec;
    // With an error code, a missing path gives false instead of an exception. Directories and
    // other non-regular files are turned away without being opened, and end in the same message as
    // a failed read.
    const std::optional<std::string> text =
        std::filesystem::is_regular_file(path, ec) ? Platform::ReadWholeFile(path) : std::nullopt;
    if (!text) {
        Result result;
        result.error = fmt::format("input script {}: cannot be read", path);
        return result;
    }
    return Parse(*text, path);
}

bool InputScript::takesShots() const {
    return std::any_of(mCommands.begin(), mCommands.end(),
                       [](const ScriptCommand& c) { return c.kind == Kind::Shot; });
}

} // namespace Engine
