/*
 * Registers the marker component so that scene files can name it.
 */
#include "game/route/followLines.h"

AV_REGISTER_COMPONENT(followLines)
