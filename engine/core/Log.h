#pragma once
// The engine's log: plain text lines on standard error, switchable off or down to warnings,
// capturable in tests.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Info, Warning, Error };

/// Name of a level as it appears in a log line ("info", "warning", "error").
const char* LogLevelName(LogLevel level);

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    /// Writes an informational line.
    static void Info(std::string_view text);
    /// Writes a warning line.
    static void Warning(std::string_view text);
    /// Writes an error line.
    static void Error(std::string_view text);
    /// Writes a line at the given level.
    static void Write(LogLevel level, std::string_view text);

    /// Switches all logging on or off (for tools and benchmarks that want silence).
    static void SetEnabled(bool enabled);
    static bool Enabled();
    /// Drops lines below this level (release start-up keeps warnings and errors only); Info, the
    /// default, keeps everything.
    static void SetMinimumLevel(LogLevel level);
    static LogLevel MinimumLevel();

    /// Replaces where lines go and returns the sink it replaced; an empty sink restores standard
    /// error. A live LogCapture still comes first.
    static Sink SetSink(Sink sink);
};

/// Captures every log line while it lives, even when logging is switched off; the sink never
/// sees them. Captures may nest or overlap: the newest live one takes the lines, and one that
/// ends hands them back to the one before it (or to the sink). For tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    struct Line {
        LogLevel level;
        std::string text;
    };
    const std::vector<Line>& Lines() const { return m_lines; }
    /// True when some captured line contains the fragment.
    bool Contains(std::string_view fragment) const;
    /// True when some captured line at this level contains the fragment.
    bool Contains(LogLevel level, std::string_view fragment) const;
    void Clear() { m_lines.clear(); }

private:
    friend class Log;
    std::vector<Line> m_lines;
};

} // namespace eng
