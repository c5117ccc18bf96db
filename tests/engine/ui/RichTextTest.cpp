// The rich-text model: tags become styled runs; anything that is not a well-formed known tag
// shows as text, and closing tags with nothing open vanish.

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/RichText.h"

namespace {

using eng::RichText;
using eng::RichTextRun;

std::string Hex(const glm::vec4& c) {
    char buf[16];
    auto b = [](float v) { return static_cast<unsigned>(std::lround(v * 255.0f)); };
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", b(c.r), b(c.g), b(c.b), b(c.a));
    return buf;
}

std::string Number(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}

// One line per run list: T'text' #RRGGBBAA @absolute x scale b | I3 | /
std::string Describe(const std::vector<RichTextRun>& runs) {
    std::string out;
    for (const RichTextRun& run : runs) {
        if (!out.empty()) out += " | ";
        switch (run.kind) {
        case RichTextRun::Kind::Text: out += "T'" + run.text + "'"; break;
        case RichTextRun::Kind::Icon: out += "I" + std::to_string(run.icon); break;
        case RichTextRun::Kind::LineBreak: out += "/"; break;
        }
        if (run.hasColor) out += " " + Hex(run.color);
        if (run.absoluteSize > 0.0f) out += " @" + Number(run.absoluteSize);
        if (run.sizeScale != 1.0f) out += " x" + Number(run.sizeScale);
        if (run.bold) out += " b";
    }
    return out;
}

TEST(RichTextParse, TagsBecomeStyledRuns) {
    struct Case {
        const char* name;
        const char* input;
        const char* expected;
    };
    const Case cases[] = {
        {"plain", "Coins 120", "T'Coins 120'"},
        {"empty", "", ""},
        {"bold", "<b>Win</b> now", "T'Win' b | T' now'"},
        {"tag names ignore case", "<B>x</B><COLOR=RED>y</Color>", "T'x' b | T'y' #FF0000FF"},
        {"nested colours restore the outer one", "<color=red>a<color=#00FF00>b</color>c</color>d",
         "T'a' #FF0000FF | T'b' #00FF00FF | T'c' #FF0000FF | T'd'"},
        {"#RRGGBBAA", "<color=#11223380>x</color>", "T'x' #11223380"},
        {"#RGB and #RGBA", "<color=#f80>x</color><color=#0f08>y</color>", "T'x' #FF8800FF | T'y' #00FF0088"},
        {"lower-case hex", "<color=#a0b0c0>x</color>", "T'x' #A0B0C0FF"},
        {"quoted value", "<color=\"#0000FF\">x</color>", "T'x' #0000FFFF"},
        {"named colours",
         "<color=white>a</color><color=black>b</color><color=yellow>c</color><color=orange>d</color>"
         "<color=grey>e</color><color=green>f</color><color=blue>g</color>",
         "T'a' #FFFFFFFF | T'b' #000000FF | T'c' #FFFF00FF | T'd' #FFA500FF | T'e' #808080FF | "
         "T'f' #008000FF | T'g' #0000FFFF"},
        {"size percent", "<size=50%>x</size>y", "T'x' x0.5 | T'y'"},
        {"absolute size", "<size=40>x</size>", "T'x' @40"},
        {"percent of an absolute size", "<size=40>a<size=50%>b</size>c</size>",
         "T'a' @40 | T'b' @40 x0.5 | T'c' @40"},
        {"absolute inside percent resets the scale", "<size=200%><size=30>a</size>b</size>",
         "T'a' @30 | T'b' x2"},
        {"percents multiply", "<size=50%><size=50%>a</size></size>", "T'a' x0.25"},
        {"sprite", "a<sprite=3>b", "T'a' | I3 | T'b'"},
        {"sprite keeps the style in force", "<size=200%><sprite=0></size>", "I0 x2"},
        {"line breaks", "a\nb\r\nc", "T'a' | / | T'b' | / | T'c'"},
        {"a break keeps the size for empty lines", "<size=20>\n</size>", "/ @20"},
        {"crossed tags close by kind", "<b><color=red>x</b>y</color>z",
         "T'x' #FF0000FF b | T'y' #FF0000FF | T'z'"},
        {"unclosed tag lasts to the end", "<b>x\ny", "T'x' b | / b | T'y' b"},
        {"unbalanced closing tags vanish", "x</b>y</color>z</size>", "T'xyz'"},
        {"unknown tags show as text", "<i>x</i>", "T'<i>x</i>'"},
        {"unknown closing tag shows as text", "a</i>", "T'a</i>'"},
        {"bad colour shows as text", "<color=nope>x</color>", "T'<color=nope>x'"},
        {"bad hex length shows as text", "<color=#12345>x", "T'<color=#12345>x'"},
        {"bad size shows as text", "<size=abc>x<size=0>y<size=-5%>z", "T'<size=abc>x<size=0>y<size=-5%>z'"},
        {"bad sprite shows as text", "<sprite=x><sprite=-1>", "T'<sprite=x><sprite=-1>'"},
        {"a lone angle bracket", "a < b > c", "T'a < b > c'"},
        {"unterminated tag", "x<b", "T'x<b'"},
        {"bracket before a real tag", "1<2<b>3</b>", "T'1<2' | T'3' b"},
        {"empty tag", "<>", "T'<>'"},
        {"UTF-8 passes through", "<b>é€</b>", "T'é€' b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Describe(RichText::Parse(c.input)), c.expected);
    }
}

TEST(RichTextParse, PlainTextKeepsTagsAndSplitsLines) {
    EXPECT_EQ(Describe(RichText::Plain("<b>x</b>\ny")), "T'<b>x</b>' | / | T'y'");
    EXPECT_EQ(RichText::StripTags("<color=red>Hello</color>\n<b>you</b><sprite=1>"), "Hello\nyou");
}

TEST(RichTextParse, ColourValuesOutsideTags) {
    glm::vec4 c{0.0f};
    ASSERT_TRUE(RichText::ParseColor("  #FF000080 ", c));
    EXPECT_EQ(Hex(c), "#FF000080");
    for (const char* bad : {"", "#", "#GG0000", "#1234567", "purple-ish", "red!"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(RichText::ParseColor(bad, c));
    }
}

} // namespace
