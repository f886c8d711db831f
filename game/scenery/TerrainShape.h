#pragma once
// Shapes the heightfield of the TerrainCollider on the same object from a few
// scene parameters, so that a level's landscape is data, not a height table:
// rolling ground from value noise, hills and basins, and flat pads (runways,
// landing zones) blended softly into the land around them.
//
// Scene file: {"class": "TerrainShape", "fields": {"base_height": -4, "noise_amplitude": 6,
//   "noise_scale": 120, "seed": 7, "hills": [[400, 900, 250, 60]],
//   "flats": [[0, 0, 40, 300, 1.2]]}}
//   hills: [x, z, radius, height] (a negative height digs a basin);
//   flats: [x, z, half width (x), half length (z), height].

#include <vector>

#include <glm/vec4.hpp>

#include "platform/core/registry.h"

class TerrainShape : public av::Component {
public:
    float base_height = 0.0f;
    float noise_amplitude = 0.0f;
    float noise_scale = 100.0f;
    int seed = 1;
    std::vector<glm::vec4> hills;
    std::vector<std::vector<float>> flats;
    float flat_blend = 40.0f;  // width of the soft edge around a flat pad (m)

    void on_created() override;

    /// The shaped height at world (x, z), before the collider's corner height is added.
    float height_at(float x, float z) const;

    static void bind(av::Binder<TerrainShape>& b);
};
