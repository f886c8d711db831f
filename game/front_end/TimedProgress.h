#pragma once
// Progress through a wait of known length (Boot's three seconds, the six of a
// level's loading): fills the Image on its object from empty to full over
// `seconds` of game time from the moment it shows, so that a player sees from
// the first frame that something is under way and how long it takes.
//
// Scene file: {"class": "TimedProgress", "fields": {"seconds": 3}}

#include <string>

#include "platform/core/registry.h"

class TimedProgress : public av::Component {
public:
    float seconds = 1.0f;

    void on_activated() override;
    void on_frame() override;
    std::string check_fields() const override;

    static void bind(av::Binder<TimedProgress>& b);

private:
    void show();

    float elapsed_ = 0.0f;
};
