// The baseline of the first-frame measurement: a bare SDL2 window with an OpenGL context that
// clears, reads its frame back (as the program's capture does) and presents once.
// Prints "first_frame_ms N peak_rss_kb N", the time counted from BENCH_T0 (ns, CLOCK_REALTIME).

#include <SDL.h>
#include <epoxy/gl.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "qelt2/perf/first_frame_report.h"

int main() {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
    return 1;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1280, 800,
                                        SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
  SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
  if (!context) {
    std::fprintf(stderr, "window: %s\n", SDL_GetError());
    return 1;
  }
  glClearColor(0.19f, 0.2f, 0.22f, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  std::vector<unsigned char> pixels(std::size_t{1280} * 800 * 4);
  glReadPixels(0, 0, 1280, 800, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  SDL_GL_SwapWindow(window);
  qelt2::perf::first_frame_report();
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
