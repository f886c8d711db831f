/*
 * Turns the raw body into quote-separated pieces and, independently, into ten checked values, so
 * the pieces exist even when the body is not valid JSON.
 */
#include "game/ads/ad_config_reply.h"

#include <nlohmann/json.hpp>

#include "platform/log/printable.h"

namespace {

// The text before the first quote is piece 0.
std::vector<std::string> split_at_quotes(const std::string& text) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (;;) {
        const std::size_t quote = text.find('"', start);
        // Each quote ends a piece, so n quotes give n + 1 pieces: {"a":"b"} gives {, a, :, b and
        // }.
        pieces.push_back(text.substr(start, quote == std::string::npos ? std::string::npos : quote - start));
        if (quote == std::string::npos) return pieces;
        start = quote + 1;
    }
}

std::optional<std::array<std::string, kAdConfigValues>> config_values(const std::string& reply) {
    // ordered_json keeps document order; plain json would sort members by name and change the
    // positions. A parse failure yields a discarded value, which the is_object test rejects.
    const auto doc = nlohmann::ordered_json::parse(reply, nullptr, /*allow_exceptions=*/false);
    if (!doc.is_object() || doc.size() < kAdConfigValues) return std::nullopt;
    std::array<std::string, kAdConfigValues> values;
    std::size_t i = 0;
    for (const auto& member : doc.items()) {
        if (i == kAdConfigValues) break;
        if (!member.value().is_string()) return std::nullopt;
        values[i++] = member.value().get<std::string>();
    }
    return values;
}

}  // namespace

AdConfigReply read_ad_config_reply(const std::string& body) { return {split_at_quotes(body), config_values(body)}; }

std::string ad_config_log_line(const std::string& body) { return av::escape_controls(body); }
