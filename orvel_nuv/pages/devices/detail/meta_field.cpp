/*
 * Changes a metadata map held in a signal by copying it, editing the copy and setting it back
 * whole. The read and the write sit in one task on the UI thread.
 */
#include "orvel_nuv/pages/devices/detail/meta_field.h"

#include <utility>

#include "qelt2/async_runtime/ui_task_queue.h"
#include "qelt2/async_runtime/ui_thread.h"

namespace orvel_nuv::pages::devices {

void edit_metadata(qelt2::signal::Signal<Metadata> metadata, std::function<void(Metadata&)> edit) {
  auto run = [metadata, edit = std::move(edit)] {
    Metadata map = metadata.get_untracked();
    edit(map);
    metadata.set(std::move(map));
  };
  if (qelt2::async_runtime::is_ui_thread()) {
    run();
  } else {
    qelt2::async_runtime::run_on_ui_thread(std::move(run));
  }
}

std::function<void(std::string_view)> set_meta_field(std::string key, qelt2::signal::Signal<Metadata> metadata) {
  return [key = std::move(key), metadata](std::string_view text) {
    // The text is copied into a string because a posted edit can run after the view's characters
    // are gone.
    edit_metadata(metadata, [key, value = std::string(text)](Metadata& map) {
      if (value.empty()) {
        map.erase(key);
      } else {
        map.insert_or_assign(key, json::Value(value));
      }
    });
  };
}

}  // namespace orvel_nuv::pages::devices
