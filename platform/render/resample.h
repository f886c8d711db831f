#pragma once
// Resizing RGBA images on the CPU, for textures drawn one texel to a screen
// pixel.

#include <vector>

namespace av {

/// `rgba` (`width` × `height`, rows from the top) at `to_width` × `to_height`
/// (each dimension at least 1). Along a dimension that shrinks, each pixel is
/// the average of the source it covers (by area); along one that grows, it is
/// interpolated linearly between the two nearest source pixels, the edges
/// held. Colours are averaged weighted by their opacity, so that transparent
/// pixels lend an edge no colour of their own.
std::vector<unsigned char> resample(const unsigned char* rgba, int width, int height, int to_width, int to_height);

}  // namespace av
