#pragma once
// The ring the player is to fly through next: the first ring of the route
// that is on show and not yet flown through.

namespace av {
class SceneObject;
}
class Follow_Checkpoints;

const av::SceneObject* next_ring(const Follow_Checkpoints& route);
