#pragma once

// Test support: counts of GL calls made while an object of `GlCallCounts` lives, through
// libepoxy's function pointers.

#include <epoxy/gl.h>

#include <cstdint>
#include <type_traits>

namespace qelt2::gpu::testing {

template <auto* Pointer, typename Function = std::remove_cvref_t<decltype(*Pointer)>>
struct CountedCall;

template <auto* Pointer, typename R, typename... Args>
struct CountedCall<Pointer, R (*)(Args...)> {
  static inline R (*forward)(Args...) = nullptr;
  static inline std::uint64_t calls = 0;

  static R call(Args... args) {
    ++calls;
    // epoxy resolves a function at its first call and writes the driver's into the pointer:
    // counting goes on through that.
    struct Rehook {
      ~Rehook() {
        if (*Pointer == &call) return;
        forward = *Pointer;
        *Pointer = &call;
      }
    } rehook;
    return forward(args...);
  }
  static void install() {
    calls = 0;
    forward = *Pointer;
    *Pointer = &call;
  }
  static void remove() { *Pointer = forward; }
};

// The state calls a frame's draws make, counted from construction to destruction.
class GlCallCounts {
 public:
  GlCallCounts() { each([](auto call) { decltype(call)::install(); }); }
  ~GlCallCounts() { each([](auto call) { decltype(call)::remove(); }); }
  GlCallCounts(const GlCallCounts&) = delete;
  GlCallCounts& operator=(const GlCallCounts&) = delete;

  using UseProgram = CountedCall<&epoxy_glUseProgram>;
  using BlendFunc = CountedCall<&epoxy_glBlendFuncSeparate>;
  using BindTexture = CountedCall<&epoxy_glBindTexture>;
  using BindSampler = CountedCall<&epoxy_glBindSampler>;
  using BindBufferRange = CountedCall<&epoxy_glBindBufferRange>;
  using BindVertexArray = CountedCall<&epoxy_glBindVertexArray>;
  using GenBuffers = CountedCall<&epoxy_glGenBuffers>;
  using BindFramebuffer = CountedCall<&epoxy_glBindFramebuffer>;
  using Viewport = CountedCall<&epoxy_glViewport>;
  using DrawElements = CountedCall<&epoxy_glDrawElementsInstanced>;

 private:
  template <typename F>
  static void each(F f) {
    f(UseProgram{});
    f(BlendFunc{});
    f(BindTexture{});
    f(BindSampler{});
    f(BindBufferRange{});
    f(BindVertexArray{});
    f(GenBuffers{});
    f(BindFramebuffer{});
    f(Viewport{});
    f(DrawElements{});
  }
};

}  // namespace qelt2::gpu::testing
