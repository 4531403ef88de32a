#pragma once
// Holds one reference to a GObject and drops it when it goes. Whether the
// reference is taken over or added is said where the holder is made.
#include <glib-object.h>

#include <utility>

namespace divozar::desktop {

template <typename T>
class GObjectPtr {
 public:
  GObjectPtr() = default;

  // Takes over a reference the caller owns (a result "transfer full").
  static GObjectPtr Adopt(T* object) { return GObjectPtr(object); }
  // Adds a reference of its own; the caller keeps whatever it holds.
  static GObjectPtr Ref(T* object) {
    if (object != nullptr) g_object_ref(object);
    return GObjectPtr(object);
  }
  // Takes over a new object's floating reference (or adds one when it has none).
  static GObjectPtr Sink(T* object) {
    if (object != nullptr) g_object_ref_sink(object);
    return GObjectPtr(object);
  }

  GObjectPtr(GObjectPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  GObjectPtr& operator=(GObjectPtr&& other) noexcept {
    if (this != &other) Drop(std::exchange(other.object_, nullptr));
    return *this;
  }
  GObjectPtr(const GObjectPtr&) = delete;
  GObjectPtr& operator=(const GObjectPtr&) = delete;
  ~GObjectPtr() { Drop(nullptr); }

  T* get() const { return object_; }
  explicit operator bool() const { return object_ != nullptr; }
  void reset() { Drop(nullptr); }
  // Hands the reference to the caller.
  [[nodiscard]] T* release() { return std::exchange(object_, nullptr); }

 private:
  explicit GObjectPtr(T* object) : object_(object) {}
  void Drop(T* replacement) {
    if (T* old = std::exchange(object_, replacement)) g_object_unref(old);
  }

  T* object_ = nullptr;
};

}  // namespace divozar::desktop
