/*
 * Gives each way a video can end its fixed name; a value outside the enum reads as "Failed".
 */
#include "platform/ads/video_ads.h"

namespace av {

const char* to_string(VideoAdResult result) {
    switch (result) {
        case VideoAdResult::Failed:
            return "Failed";
        case VideoAdResult::Skipped:
            return "Skipped";
        case VideoAdResult::Finished:
            return "Finished";
    }
    return "Failed";
}

}  // namespace av
