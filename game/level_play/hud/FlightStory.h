#pragma once
// The flight's story on the complete and failed dialogs: height, speed and
// fuel over the run, drawn on a LineChart with a mark at each ring passed and
// one at the outcome, and a line of text under it ("2:39 · 4 RINGS ·
// COMPLETE"). The run is sampled every `sample_seconds` of game time while
// it is flown; a long run keeps at most `max_samples`, evenly spread. The
// chart shows with either dialog once the run has ended and the dialog comes
// in (not during a crash's play-out, nor on the low-fuel card, which borrows
// the failed dialog). Its REPLAY button asks for the run
// to be played back (`replay`); the window mode does that, in a window of
// its own, and clears the request.
//
// Scene file: {"class": "FlightStory", "fields": {"chart": "HUD/FlightChart",
//              "summary": "HUD/FlightChart/Summary", "completeDialogue": "HUD/CompleteDialogue",
//              "failedDialogue": "HUD/FailedDialogue"}}

#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/core/registry.h"
#include "platform/ui/label.h"
#include "platform/ui/line_chart.h"

class FlightStory : public av::Component {
public:
    av::Ref<av::LineChart> chart;
    av::Ref<av::Label> summary;
    av::Ref<av::SceneObject> completeDialogue;
    av::Ref<av::SceneObject> failedDialogue;
    float sample_seconds = 0.5f;
    int max_samples = 240;
    glm::vec4 height_color{0.45f, 0.78f, 1.0f, 1.0f};
    glm::vec4 speed_color{1.0f, 0.84f, 0.3f, 1.0f};
    glm::vec4 fuel_color{0.4f, 0.9f, 0.45f, 1.0f};
    glm::vec4 ring_color{1.0f, 1.0f, 1.0f, 0.45f};
    glm::vec4 complete_color{0.35f, 1.0f, 0.5f, 1.0f};
    glm::vec4 failed_color{1.0f, 0.35f, 0.3f, 1.0f};

    /// Set by `replay`; the window mode takes it.
    static inline bool replay_requested = false;

    void on_frame() override;
    void replay() { replay_requested = true; }

    static void bind(av::Binder<FlightStory>& b);

private:
    struct Sample {
        float height = 0.0f;  // metres
        float speed = 0.0f;   // the speed read-out's value
        float fuel = 0.0f;    // gauge marks left
    };
    void take_sample();
    void tell(bool complete);

    std::vector<Sample> samples_;
    std::vector<float> ring_times_;  // seconds into the run
    float elapsed_ = 0.0f;           // game seconds flown
    float since_sample_ = 0.0f;
    float interval_ = 0.0f;          // seconds between samples now (doubles when thinned)
    int rings_ = 0;
    bool told_ = false;
};

/// "2:39 · 4 RINGS · COMPLETE".
std::string flight_story_text(float seconds, int rings, bool complete);
