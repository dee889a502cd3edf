// Engine log: debug, info, warning and error lines with an optional context object, written to stderr
// or an echo sink put in its place (from the echo level up; debug lines are hidden unless asked for) and
// to any capture sinks (tests read every line).
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Object;

enum class LogLevel { Debug, Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string message;
    std::string context; ///< Name of the context object, empty when none.
};

class Log {
public:
    static void Debug(std::string_view message, const Object* context = nullptr);
    static void Info(std::string_view message, const Object* context = nullptr);
    static void Warning(std::string_view message, const Object* context = nullptr);
    static void Error(std::string_view message, const Object* context = nullptr);
    static void Write(LogLevel level, std::string_view message, const Object* context = nullptr);
    /// Whether a line of this level would reach stderr or a capture; lines nobody hears cost nothing,
    /// and a caller can skip formatting one.
    static bool Heard(LogLevel level);

    /// Turns writing to stderr on or off (captures still see every line).
    static void SetEcho(bool echo);
    /// Messages below this level are not echoed to stderr (Info unless set).
    static void SetEchoLevel(LogLevel level);
    /// The level named "debug", "info", "warning" or "error"; false for any other name.
    static bool ParseLevel(std::string_view name, LogLevel& level);

    /// Receives the echoed lines ("[level] message (context)") in place of stderr; null goes back to
    /// stderr. The browser build hands each level to the console's own level.
    using EchoSink = void (*)(LogLevel level, const char* line);
    static void SetEchoSink(EchoSink sink);

    /// Names a context object for a log line; the scene layer installs it, so the log needs no Object.
    using ContextNamer = std::string (*)(const Object* context);
    static void SetContextNamer(ContextNamer namer);
};

/// Records every log line written while it lives; tests assert on it.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& entries() const { return mEntries; }
    /// Number of lines of this level whose text contains the fragment.
    int Count(LogLevel level, std::string_view fragment = {}) const;
    bool Contains(std::string_view fragment) const;
    void Clear() { mEntries.clear(); }

private:
    friend class Log;
    std::vector<LogEntry> mEntries;
};

} // namespace Engine
