#pragma once

namespace qelt2::async_runtime {

// Records the calling thread as the UI thread; only the first call counts.
void record_ui_thread();

// True before any UI thread is recorded, and afterwards only on the recorded thread.
bool is_ui_thread();

}  // namespace qelt2::async_runtime
