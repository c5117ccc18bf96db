#include "engine/ui/RichText.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace eng {
namespace {

struct SizeState {
    float absolute = 0.0f;
    float scale = 1.0f;
};

struct NamedColor {
    std::string_view name;
    std::uint32_t rgb;
};

// The usual web values, so authored strings read the same everywhere.
constexpr NamedColor kNamedColors[] = {
    {"red", 0xFF0000},    {"green", 0x008000},  {"blue", 0x0000FF}, {"white", 0xFFFFFF}, {"black", 0x000000},
    {"yellow", 0xFFFF00}, {"orange", 0xFFA500}, {"grey", 0x808080}, {"gray", 0x808080},
};

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Tag values may be quoted: <color="#fff">.
std::string_view Unquote(std::string_view s) {
    s = Trim(s);
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
        s = s.substr(1, s.size() - 2);
    return Trim(s);
}

bool ParseNumber(std::string_view s, float& out) {
    if (s.empty() || s.size() > 32) return false;
    const std::string copy(s);
    char* end = nullptr;
    const float v = std::strtof(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

bool ParseIndex(std::string_view s, int& out) {
    if (s.empty() || s.size() > 6) return false;
    int v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    out = v;
    return true;
}

class Parser {
public:
    std::vector<RichTextRun> Run(std::string_view text) {
        std::size_t i = 0;
        while (i < text.size()) {
            const char c = text[i];
            if (c == '\n') {
                AddBreak();
                ++i;
            } else if (c == '\r') {
                ++i; // "\r\n" is one break; a lone '\r' shows nothing
            } else if (c == '<') {
                const std::size_t close = text.find('>', i + 1);
                const std::string_view body =
                    close == std::string_view::npos ? std::string_view() : text.substr(i + 1, close - i - 1);
                if (close != std::string_view::npos && body.find('<') == std::string_view::npos &&
                    body.find('\n') == std::string_view::npos && ApplyTag(body)) {
                    i = close + 1;
                } else {
                    AddText(text.substr(i, 1));
                    ++i;
                }
            } else {
                std::size_t end = i;
                while (end < text.size() && text[end] != '<' && text[end] != '\n' && text[end] != '\r') ++end;
                AddText(text.substr(i, end - i));
                i = end;
            }
        }
        return std::move(m_runs);
    }

private:
    RichTextRun Style(RichTextRun::Kind kind) const {
        RichTextRun run;
        run.kind = kind;
        if (!m_colors.empty()) {
            run.hasColor = true;
            run.color = m_colors.back();
        }
        if (!m_sizes.empty()) {
            run.absoluteSize = m_sizes.back().absolute;
            run.sizeScale = m_sizes.back().scale;
        }
        run.bold = m_bold > 0;
        return run;
    }

    void AddText(std::string_view s) {
        if (s.empty()) return;
        RichTextRun style = Style(RichTextRun::Kind::Text);
        if (!m_runs.empty() && m_runs.back().SameStyle(style)) {
            m_runs.back().text.append(s);
            return;
        }
        style.text.assign(s);
        m_runs.push_back(std::move(style));
    }

    // A break keeps the style, so an empty line is as tall as the size in force.
    void AddBreak() { m_runs.push_back(Style(RichTextRun::Kind::LineBreak)); }

    bool ApplyTag(std::string_view body) {
        // "a < b > c" is a comparison, not a tag: tags start and end without white space.
        if (body.empty() || std::isspace(static_cast<unsigned char>(body.front())) ||
            std::isspace(static_cast<unsigned char>(body.back())))
            return false;
        if (body.front() == '/') {
            const std::string_view name = body.substr(1);
            // A closing tag with nothing open is dropped, not shown.
            if (EqualsIgnoreCase(name, "color")) {
                if (!m_colors.empty()) m_colors.pop_back();
                return true;
            }
            if (EqualsIgnoreCase(name, "size")) {
                if (!m_sizes.empty()) m_sizes.pop_back();
                return true;
            }
            if (EqualsIgnoreCase(name, "b")) {
                if (m_bold > 0) --m_bold;
                return true;
            }
            return false;
        }
        if (EqualsIgnoreCase(body, "b")) {
            ++m_bold;
            return true;
        }
        const std::size_t eq = body.find('=');
        if (eq == std::string_view::npos) return false;
        const std::string_view name = body.substr(0, eq);
        const std::string_view value = Unquote(body.substr(eq + 1));
        if (EqualsIgnoreCase(name, "color")) {
            glm::vec4 color;
            if (!RichText::ParseColor(value, color)) return false;
            m_colors.push_back(color);
            return true;
        }
        if (EqualsIgnoreCase(name, "size")) return ApplySize(value);
        if (EqualsIgnoreCase(name, "sprite")) {
            int index = 0;
            if (!ParseIndex(value, index)) return false;
            RichTextRun run = Style(RichTextRun::Kind::Icon);
            run.icon = index;
            m_runs.push_back(std::move(run));
            return true;
        }
        return false;
    }

    bool ApplySize(std::string_view value) {
        const SizeState current = m_sizes.empty() ? SizeState{} : m_sizes.back();
        float number = 0.0f;
        if (!value.empty() && value.back() == '%') {
            if (!ParseNumber(Trim(value.substr(0, value.size() - 1)), number) || number <= 0.0f) return false;
            m_sizes.push_back({current.absolute, current.scale * number / 100.0f});
            return true;
        }
        if (!ParseNumber(value, number) || number <= 0.0f) return false;
        m_sizes.push_back({number, 1.0f});
        return true;
    }

    std::vector<RichTextRun> m_runs;
    std::vector<glm::vec4> m_colors;
    std::vector<SizeState> m_sizes;
    int m_bold = 0;
};

} // namespace

bool RichTextRun::SameStyle(const RichTextRun& other) const {
    return kind == other.kind && hasColor == other.hasColor && (!hasColor || color == other.color) &&
           absoluteSize == other.absoluteSize && sizeScale == other.sizeScale && bold == other.bold;
}

std::vector<RichTextRun> RichText::Parse(std::string_view text) { return Parser().Run(text); }

std::vector<RichTextRun> RichText::Plain(std::string_view text) {
    std::vector<RichTextRun> runs;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '\n') {
            runs.push_back(RichTextRun{RichTextRun::Kind::LineBreak});
            ++i;
            continue;
        }
        if (text[i] == '\r') {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && text[end] != '\n' && text[end] != '\r') ++end;
        RichTextRun run;
        run.text.assign(text.substr(i, end - i));
        runs.push_back(std::move(run));
        i = end;
    }
    return runs;
}

bool RichText::ParseColor(std::string_view value, glm::vec4& out) {
    value = Trim(value);
    if (value.empty()) return false;
    if (value.front() == '#') {
        const std::string_view hex = value.substr(1);
        const std::size_t n = hex.size();
        if (n != 3 && n != 4 && n != 6 && n != 8) return false;
        for (char c : hex)
            if (HexDigit(c) < 0) return false;
        float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        const bool shortForm = n <= 4;
        const std::size_t count = shortForm ? n : n / 2;
        for (std::size_t k = 0; k < count; ++k) {
            int v = 0;
            if (shortForm) {
                v = HexDigit(hex[k]) * 17; // #f80 = #ff8800
            } else {
                v = HexDigit(hex[2 * k]) * 16 + HexDigit(hex[2 * k + 1]);
            }
            channels[k] = static_cast<float>(v) / 255.0f;
        }
        out = glm::vec4(channels[0], channels[1], channels[2], channels[3]);
        return true;
    }
    for (const NamedColor& named : kNamedColors) {
        if (EqualsIgnoreCase(value, named.name)) {
            out = glm::vec4(static_cast<float>((named.rgb >> 16) & 0xFF) / 255.0f,
                            static_cast<float>((named.rgb >> 8) & 0xFF) / 255.0f,
                            static_cast<float>(named.rgb & 0xFF) / 255.0f, 1.0f);
            return true;
        }
    }
    return false;
}

std::string RichText::StripTags(std::string_view text) {
    std::string out;
    for (const RichTextRun& run : Parse(text)) {
        if (run.kind == RichTextRun::Kind::Text) out += run.text;
        if (run.kind == RichTextRun::Kind::LineBreak) out += '\n';
    }
    return out;
}

} // namespace eng
