#include "support/ExpectedLog.h"

#include <algorithm>

namespace testing_support {

ExpectedLog::ExpectedLog(std::vector<std::string> fragments)
    : m_fragments(std::move(fragments)), m_capture(std::make_unique<eng::LogCapture>()) {}

ExpectedLog::~ExpectedLog() {
    const std::vector<eng::LogCapture::Line> lines = m_capture->Lines();
    m_capture.reset();
    for (const auto& line : lines) {
        const bool expected = std::any_of(m_fragments.begin(), m_fragments.end(), [&](const std::string& f) {
            return line.text.find(f) != std::string::npos;
        });
        if (!expected) eng::Log::Write(line.level, line.text);
    }
}

} // namespace testing_support
