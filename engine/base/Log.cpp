/*
 * Turns each log call into one line for the echo and one entry for every live capture. The level
 * shortcuts all go through Write, which drops a line nobody would receive, names its context, then
 * echoes it and appends it to the captures. Echo settings, sinks and the list of captures are
 * shared by the whole process.
 */
#include "engine/base/Log.h"
#include <algorithm>
#include <cstdio>

namespace Engine {

namespace {
// A function-local static is built on first use, so a LogCapture made during another file's static
// initialisation still finds a constructed list.
std::vector<LogCapture*>& Captures() {
    static std::vector<LogCapture*> captures;
    return captures;
}
bool sEcho = true;
LogLevel sEchoLevel = LogLevel::Info;
Log::ContextNamer sContextNamer = nullptr;
Log::EchoSink sEchoSink = nullptr;

const char* LevelName(LogLevel l) {
    switch (l) {
    case LogLevel::Debug:
        return "debug";
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "";
}
} // namespace

void Log::Debug(std::string_view m, const Object* c) {
    Write(LogLevel::Debug, m, c);
}
void Log::Info(std::string_view m, const Object* c) {
    Write(LogLevel::Info, m, c);
}
void Log::Warning(std::string_view m, const Object* c) {
    Write(LogLevel::Warning, m, c);
}
void Log::Error(std::string_view m, const Object* c) {
    Write(LogLevel::Error, m, c);
}
void Log::SetEcho(bool echo) {
    sEcho = echo;
}
void Log::SetEchoLevel(LogLevel level) {
    sEchoLevel = level;
}
void Log::SetEchoSink(EchoSink sink) {
    sEchoSink = sink;
}
void Log::SetContextNamer(ContextNamer namer) {
    sContextNamer = namer;
}

bool Log::ParseLevel(std::string_view name, LogLevel& level) {
    for (LogLevel l : {LogLevel::Debug, LogLevel::Info, LogLevel::Warning, LogLevel::Error})
        if (name == LevelName(l)) {
            level = l;
            return true;
        }
    return false;
}

bool Log::Heard(LogLevel level) {
    // Levels compare by their order in the enum: with echo at Info and no capture, Debug gives
    // false; one live capture makes it true.
    return (sEcho && level >= sEchoLevel) || !Captures().empty();
}

void Log::Write(LogLevel level, std::string_view message, const Object* context) {
    if (!Heard(level)) return;
    std::string ctx = context && sContextNamer ? sContextNamer(context) : std::string();
    // Tested again because Heard may have passed only on account of a capture.
    if (sEcho && level >= sEchoLevel) {
        std::string line = std::string("[") + LevelName(level) + "] ";
        line.append(message);
        if (!ctx.empty()) line += " (" + ctx + ")";
        if (sEchoSink)
            sEchoSink(level, line.c_str());
        else
            std::fprintf(stderr, "%s\n", line.c_str());
    }
    for (LogCapture* c : Captures())
        c->mEntries.push_back({level, std::string(message), ctx});
}

LogCapture::LogCapture() {
    Captures().push_back(this);
}
LogCapture::~LogCapture() {
    // The list holds raw pointers, so this must go before the object does; captures may end in any
    // order.
    std::erase(Captures(), this);
}

int LogCapture::Count(LogLevel level, std::string_view fragment) const {
    return static_cast<int>(std::count_if(mEntries.begin(), mEntries.end(), [&](const LogEntry& e) {
        // An empty fragment is found at position 0 of any message, so the default counts every
        // line of the level.
        return e.level == level && e.message.find(fragment) != std::string::npos;
    }));
}

bool LogCapture::Contains(std::string_view fragment) const {
    return std::any_of(mEntries.begin(), mEntries.end(),
                       [&](const LogEntry& e) { return e.message.find(fragment) != std::string::npos; });
}

} // namespace Engine
