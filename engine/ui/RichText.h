#pragma once
// The rich-text model of labels: a string with <color>, <size>, <b> and <sprite> tags becomes a
// list of runs, each with one style. Text that only looks like a tag stays text, and a closing tag
// with nothing open is dropped, so authored strings never lose characters to a typo.
//
//   <color=#RRGGBB>, <color=#RRGGBBAA>, <color=#RGB>, <color=#RGBA>, <color=red> ... </color>
//   <size=50%> (of the current size), <size=40> (canvas units) ... </size>
//   <b> ... </b>
//   <sprite=N>  an inline icon (the sprite registered as "InlineIcon/N")
//   "\n"        a line break

#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace eng {

/// One stretch of text (or one icon, or one line break) in a single style.
struct RichTextRun {
    enum class Kind { Text, Icon, LineBreak };

    Kind kind = Kind::Text;
    /// UTF-8 text of a Text run (never holds a line break).
    std::string text;
    /// Set by a <color> tag; otherwise the label's own colour applies.
    bool hasColor = false;
    glm::vec4 color{1.0f};
    /// Font size: (absoluteSize when > 0, else the label's size) × sizeScale.
    float absoluteSize = 0.0f;
    float sizeScale = 1.0f;
    bool bold = false;
    /// Icon number of an Icon run.
    int icon = -1;

    /// The run's font size for a label of this size.
    float SizeFor(float baseSize) const {
        return (absoluteSize > 0.0f ? absoluteSize : baseSize) * sizeScale;
    }
    bool SameStyle(const RichTextRun& other) const;
};

class RichText {
public:
    /// Splits tagged text into runs; neighbouring characters of one style share a run.
    static std::vector<RichTextRun> Parse(std::string_view text);
    /// The text as it is (no tags), split at line breaks only.
    static std::vector<RichTextRun> Plain(std::string_view text);
    /// Reads a colour value as the <color> tag does (#RGB, #RGBA, #RRGGBB, #RRGGBBAA or a name).
    static bool ParseColor(std::string_view value, glm::vec4& out);
    /// The text without its tags, as it would show (icons as nothing, breaks as "\n").
    static std::string StripTags(std::string_view text);
};

} // namespace eng
