#include "qelt2/app/system_clipboard.h"

#include <SDL.h>

namespace qelt2::app {

expected<std::shared_ptr<SystemClipboard>, std::string> SystemClipboard::open() {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return unexpected(std::string("the window system is not initialised"));
  return std::shared_ptr<SystemClipboard>(new SystemClipboard());
}

expected<std::string, std::string> SystemClipboard::text() {
  // The library gives an empty text both for an empty clipboard and for a failure; only a
  // failure leaves an error behind.
  SDL_ClearError();
  char* text = SDL_GetClipboardText();
  std::string result = text ? text : "";
  SDL_free(text);
  if (result.empty() && *SDL_GetError() != '\0') return unexpected(std::string(SDL_GetError()));
  return result;
}

expected<void, std::string> SystemClipboard::set_text(std::string_view text) {
  const std::string copy(text);
  if (SDL_SetClipboardText(copy.c_str()) != 0) return unexpected(std::string(SDL_GetError()));
  return {};
}

}  // namespace qelt2::app
