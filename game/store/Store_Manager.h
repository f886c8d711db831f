#pragma once
// The aircraft store and the balances in the menu.

#include "platform/core/registry.h"

class Store_Manager : public av::Component {
public:
    static inline int plane_number = 0;  // the selected aircraft

    static void bind(av::Binder<Store_Manager>& b);
};
