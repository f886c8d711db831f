#pragma once
// The models of a run by name: "sparrow" is content/models/sparrow.glb, read
// on first use and kept for the run. A model that is missing or damaged is
// remembered too and logged once ("MODEL: cannot load ...: <the fault>"), so
// whatever asked for it draws nothing and the run goes on.

#include <string_view>

#include "platform/render/gltf_model.h"

namespace av {

/// The model of that name, or null when it cannot be had (logged once).
const Model* find_model(std::string_view name);

}  // namespace av
