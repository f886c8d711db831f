// The ad-configuration reply: split and read it, and make its log line,
// which must hold no control character.

#include <cstddef>
#include <cstdint>
#include <string>

#include "game/ads/ad_config_reply.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string body(reinterpret_cast<const char*>(data), size);
    const AdConfigReply reply = read_ad_config_reply(body);
    if (reply.pieces.empty()) __builtin_trap();
    for (const char c : ad_config_log_line(body)) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) __builtin_trap();
    }
    return 0;
}
