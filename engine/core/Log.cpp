#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace eng {
namespace {
bool g_enabled = true;
LogLevel g_minimum = LogLevel::Info;
Log::Sink g_sink;
// Oldest first. Never destroyed: objects that die during static destruction may still log.
std::vector<LogCapture*>& Captures() {
    static auto* captures = new std::vector<LogCapture*>();
    return *captures;
}
} // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "info";
}

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
    if (!Captures().empty()) {
        Captures().back()->m_lines.push_back({level, std::string(text)});
        return;
    }
    if (!g_enabled || static_cast<int>(level) < static_cast<int>(g_minimum)) return;
    if (g_sink) {
        g_sink(level, text);
        return;
    }
    std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(text.size()), text.data());
}

void Log::SetEnabled(bool enabled) { g_enabled = enabled; }
bool Log::Enabled() { return g_enabled; }
void Log::SetMinimumLevel(LogLevel level) { g_minimum = level; }
LogLevel Log::MinimumLevel() { return g_minimum; }
Log::Sink Log::SetSink(Sink sink) { return std::exchange(g_sink, std::move(sink)); }

LogCapture::LogCapture() { Captures().push_back(this); }

LogCapture::~LogCapture() {
    // Not always the newest: captures held by different owners can end in any order.
    auto& captures = Captures();
    captures.erase(std::find(captures.begin(), captures.end(), this));
}

bool LogCapture::Contains(std::string_view fragment) const {
    for (const auto& line : m_lines)
        if (line.text.find(fragment) != std::string::npos) return true;
    return false;
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    for (const auto& line : m_lines)
        if (line.level == level && line.text.find(fragment) != std::string::npos) return true;
    return false;
}

} // namespace eng
