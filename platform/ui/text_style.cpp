/*
 * Translates text alignments between the enum and the lower-case words of scene files, and
 * registers TextStyle with its fields.
 */
#include "platform/ui/text_style.h"

namespace av {
namespace {

constexpr TextStyle::Align kAligns[] = {TextStyle::Align::Left, TextStyle::Align::Center, TextStyle::Align::Right};

}  // namespace

const char* align_name(TextStyle::Align align) {
    switch (align) {
        case TextStyle::Align::Left: return "left";
        case TextStyle::Align::Center: return "center";
        case TextStyle::Align::Right: return "right";
    }
    return "center";
}

std::string FieldCodec<TextStyle::Align>::from_json(const nlohmann::json& j, TextStyle::Align& out,
                                                    const RefResolver&) {
    if (j.is_string()) {
        const std::string name = j.get<std::string>();
        // Comparing against align_name keeps reading and writing on one set of words; a new
        // alignment must be added to kAligns too, or it could be written but not read back.
        for (TextStyle::Align a : kAligns) {
            if (name == align_name(a)) {
                out = a;
                return {};
            }
        }
    }
    // Reached for an unknown word as well as for a non-string; out is left untouched.
    return detail::expected("a text alignment (\"left\", \"center\" or \"right\")", j);
}

void TextStyle::bind(Binder<TextStyle>& b) {
    b.field("color", &TextStyle::color);
    b.field("align", &TextStyle::align);
    b.field("bold", &TextStyle::bold);
    b.field("shadow", &TextStyle::shadow);
}

}  // namespace av

AV_REGISTER_COMPONENT_AS(av::TextStyle, "TextStyle")
