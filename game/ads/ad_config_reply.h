#pragma once
// The ad-configuration server's reply, read without trusting it: split at its
// double quotes, its ten identifiers when it is the expected document, and a
// line to log it by, with control characters escaped so that the reply cannot
// drive the terminal or forge lines of its own.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

constexpr std::size_t kAdConfigValues = 10;

struct AdConfigReply {
    std::vector<std::string> pieces;  // every piece between double quotes, empty ones too
    /// The text values of the document's first ten members, in order; none
    /// unless the reply is a JSON object whose first ten members are all texts.
    std::optional<std::array<std::string, kAdConfigValues>> values;
};

AdConfigReply read_ad_config_reply(const std::string& body);

/// The reply as one log line.
std::string ad_config_log_line(const std::string& body);
