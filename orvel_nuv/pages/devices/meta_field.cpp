#include "orvel_nuv/pages/devices/meta_field.h"

#include <utility>

#include "qelt2/async_runtime/ui_task_queue.h"
#include "qelt2/async_runtime/ui_thread.h"

namespace orvel_nuv::pages::devices {

std::function<void(std::string_view)> set_meta_field(std::string key, qelt2::signal::Signal<Metadata> metadata) {
  return [key = std::move(key), metadata](std::string_view text) {
    // The whole edit moves to the UI thread: the map can only be read where the signal lives.
    auto edit = [key, metadata, value = std::string(text)] {
      Metadata map = metadata.get_untracked();
      if (value.empty()) {
        map.erase(key);
      } else {
        map.insert_or_assign(key, json::Value(value));
      }
      metadata.set(std::move(map));
    };
    if (qelt2::async_runtime::is_ui_thread()) {
      edit();
    } else {
      qelt2::async_runtime::run_on_ui_thread(std::move(edit));
    }
  };
}

}  // namespace orvel_nuv::pages::devices
