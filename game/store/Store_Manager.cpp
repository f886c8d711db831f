#include "game/store/Store_Manager.h"

void Store_Manager::bind(av::Binder<Store_Manager>& b) { b.shared("plane_number", &Store_Manager::plane_number); }

AV_REGISTER_COMPONENT(Store_Manager)
