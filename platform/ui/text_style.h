#pragma once
// How the Label on the same object is drawn. A label without a TextStyle is
// white, regular, centred in its rectangle, with a soft shadow. Lines break
// at "\n" and, where a line is wider than the rectangle, between words; the
// block of lines is centred vertically.
//
// Scene file: {"class": "TextStyle", "fields": {"color": [1, 0.85, 0.2, 1],
//              "align": "left", "bold": true, "shadow": false}}

#include <glm/vec4.hpp>

#include "platform/core/registry.h"

namespace av {

class TextStyle : public Component {
public:
    /// In scene files: "left", "center", "right".
    enum class Align { Left, Center, Right };

    /// RGBA in 0..1.
    glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
    Align align = Align::Center;
    bool bold = false;
    bool shadow = true;

    static void bind(Binder<TextStyle>& b);
};

const char* align_name(TextStyle::Align align);

template <>
struct FieldCodec<TextStyle::Align> {
    static const char* type_name() { return "text alignment"; }
    static nlohmann::json to_json(TextStyle::Align v) { return align_name(v); }
    static std::string from_json(const nlohmann::json& j, TextStyle::Align& out, const RefResolver&);
    static RefTarget target(TextStyle::Align, int) { return {}; }
};

}  // namespace av
