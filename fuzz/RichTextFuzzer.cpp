// The rich-text parser of labels: any text splits into runs without a crash, and the runs show
// exactly what the tag-free text says.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "FuzzQuiet.h"
#include "engine/ui/RichText.h"

using eng::RichText;
using eng::RichTextRun;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::QuietLog();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string shown;
    for (const RichTextRun& run : RichText::Parse(text)) {
        if (run.kind == RichTextRun::Kind::Text) shown += run.text;
        if (run.kind == RichTextRun::Kind::LineBreak) shown += '\n';
    }
    if (shown != RichText::StripTags(text)) std::abort();
    RichText::Plain(text);
    glm::vec4 colour;
    RichText::ParseColor(text, colour);
    return 0;
}
