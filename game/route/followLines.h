#pragma once
// A marker the route's line objects carry; it has no fields and does nothing.

#include "platform/core/registry.h"

class followLines : public av::Component {};
