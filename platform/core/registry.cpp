/*
 * Resolves names to classes, fields and methods through hash indexes that registration fills,
 * giving null for an unknown name, and runs the stored resets of shared fields.
 */
#include "platform/core/registry.h"

namespace av {

const FieldInfo* ClassInfo::find_field(std::string_view field_name) const {
    const auto it = field_index_.find(field_name);
    return it == field_index_.end() ? nullptr : &fields_[it->second];
}

const MethodInfo* ClassInfo::find_method(std::string_view method_name) const {
    const auto it = method_index_.find(method_name);
    return it == method_index_.end() ? nullptr : &methods_[it->second];
}

void ClassInfo::add_field(FieldInfo f) {
    // The size before the push is the new element's position, and the name is read before the move
    // empties it. A repeated name finds the later field.
    field_index_[f.name] = fields_.size();
    fields_.push_back(std::move(f));
}

void ClassInfo::add_method(MethodInfo m) {
    method_index_[m.name] = methods_.size();
    methods_.push_back(std::move(m));
}

ClassRegistry& ClassRegistry::instance() {
    static ClassRegistry registry;
    return registry;
}

const ClassInfo* ClassRegistry::find(std::string_view class_name) const {
    const auto it = by_name_.find(class_name);
    return it == by_name_.end() ? nullptr : it->second;
}

ClassInfo& ClassRegistry::entry_for(std::type_index type) {
    auto& slot = by_type_[type];
    // Entries live on the heap so their address survives a rehash; by_name_ and the factories keep
    // it.
    if (!slot) slot = std::make_unique<ClassInfo>();
    return *slot;
}

void ClassRegistry::reset_shared_state() {
    for (const auto& reset : shared_resets_) reset();
}

}  // namespace av
