#pragma once
// The arguments of the ad events a flight recording keeps, as text and back:
// an error message as it is, a reward as "AMOUNT TYPE", a video's result as
// its name. Decoding says false for text the encoding never gives.

#include <string>

#include "platform/ads/admob.h"
#include "platform/ads/video_ads.h"

namespace av {

std::string encode_ad_event_arg(const std::string& message);
std::string encode_ad_event_arg(const AdMobReward& reward);
std::string encode_ad_event_arg(VideoAdResult result);

bool decode_ad_event_arg(const std::string& text, std::string& message);
bool decode_ad_event_arg(const std::string& text, AdMobReward& reward);
bool decode_ad_event_arg(const std::string& text, VideoAdResult& result);

}  // namespace av
