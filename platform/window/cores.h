#pragma once
// The cores the game may use, for picking how much to draw and how many
// threads to draw with.

namespace av {

/// The cores this process may run on, at least 1: on the desktop its CPU
/// affinity (fewer than the machine's under taskset or a container's
/// cpuset); in the browser the cores the browser reports
/// (navigator.hardwareConcurrency).
unsigned usable_cores();

}  // namespace av
