/*
 * Converts ad event arguments to text and back through one overload pair per type, so that
 * decoding an encoded value restores it.
 */
#include "platform/ads/ad_event_args.h"

#include <charconv>
#include <cmath>

namespace av {

std::string encode_ad_event_arg(const std::string& message) { return message; }

std::string encode_ad_event_arg(const AdMobReward& reward) {
    char amount[32];
    // to_chars writes no terminating null, so the string is built from the returned end; its
    // shortest form reads back as the same double.
    const auto end = std::to_chars(amount, amount + sizeof amount, reward.amount).ptr;
    return std::string(amount, end) + " " + reward.type;
}

std::string encode_ad_event_arg(VideoAdResult result) { return to_string(result); }

bool decode_ad_event_arg(const std::string& text, std::string& message) {
    message = text;
    return true;
}

bool decode_ad_event_arg(const std::string& text, AdMobReward& reward) {
    // Only the first space separates, so "10 gold coins" gives 10 and "gold coins".
    const std::size_t space = text.find(' ');
    if (space == std::string::npos) return false;
    double amount = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + space, amount);
    // Rejects partly read numbers such as "5x", and "inf" or "nan", before reward is touched.
    if (error != std::errc() || end != text.data() + space || !std::isfinite(amount)) return false;
    reward.amount = amount;
    reward.type = text.substr(space + 1);
    return true;
}

bool decode_ad_event_arg(const std::string& text, VideoAdResult& result) {
    for (const VideoAdResult r : {VideoAdResult::Failed, VideoAdResult::Skipped, VideoAdResult::Finished}) {
        if (text == to_string(r)) {
            result = r;
            return true;
        }
    }
    return false;
}

}  // namespace av
