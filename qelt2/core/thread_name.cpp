/*
 * Names the calling thread through pthreads, cutting to 15 bytes because Linux rejects names over
 * 16 with the terminator.
 */
#include "qelt2/core/thread_name.h"

#include <pthread.h>

namespace qelt2 {

void set_current_thread_name(std::string_view name) {
  std::string kept(name.substr(0, 15));
  pthread_setname_np(pthread_self(), kept.c_str());
}

std::string current_thread_name() {
  char name[16] = {};
  pthread_getname_np(pthread_self(), name, sizeof name);
  return name;
}

}  // namespace qelt2
