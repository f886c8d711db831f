#pragma once
// Checked handles to engine-owned things (scene objects, components).
//
// Everything a handle can point at derives from `Tracked`, which takes a slot
// in a process-wide generation table when it is made and frees it when it is
// destroyed. A `Ref` remembers the slot and generation, so a handle kept past
// the end of its target (a timed call aimed at a removed object, a reference
// into an unloaded scene) reads as empty instead of touching freed memory.

#include <cstdint>
#include <type_traits>

namespace av {

class Tracked {
public:
    Tracked();
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;
    virtual ~Tracked();

    std::uint32_t tracking_slot() const { return slot_; }
    std::uint32_t tracking_generation() const { return generation_; }

    /// True while a thing with this slot and generation exists.
    static bool is_alive(std::uint32_t slot, std::uint32_t generation);

private:
    std::uint32_t slot_;
    std::uint32_t generation_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { reset(target); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) { reset(other.get()); }

    void reset(T* target = nullptr) {
        ptr_ = target;
        slot_ = target ? target->tracking_slot() : 0;
        generation_ = target ? target->tracking_generation() : 0;
    }

    /// The target, or nullptr when unset or already destroyed.
    T* get() const { return ptr_ && Tracked::is_alive(slot_, generation_) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    T* ptr_ = nullptr;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

}  // namespace av
