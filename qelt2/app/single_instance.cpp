/*
 * Keeps one running instance per app id and user by means of abstract Unix sockets. The first
 * start binds a lock name and a listener name, and a background thread turns messages on the
 * listener into Activate events; a later start finds the lock taken, sends its message and is told
 * to exit. When the set-up fails the application goes on without the lock. The guard owns the lock
 * socket and the thread, so it has to live as long as the instance is to be found.
 */
#include "qelt2/app/single_instance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <system_error>
#include <vector>

#include "qelt2/app/runtime_message.h"
#include "qelt2/core/expected.h"
#include "qelt2/core/log.h"
#include "qelt2/core/thread_name.h"

namespace qelt2::app {

namespace {

using namespace std::chrono_literals;

constexpr std::string_view kMessage = "activate\n";
// Only this part is compared, so the line break in `kMessage` is not required of a sender.
constexpr std::string_view kMessageWord = "activate";
constexpr size_t kMaxRead = 32;
// Longest sleep of one poll, and so roughly how late a stop request or a passed deadline is
// noticed.
constexpr auto kIdlePause = 150ms;
constexpr auto kErrorPause = 500ms;
// A client may connect before it writes: each connection is given this long, side by side
// with the others, and at most `kMaxOpen` wait at once (the oldest gives way to a new one).
constexpr auto kReadWait = 1000ms;
constexpr size_t kMaxOpen = 64;
// How long a later instance waits for the running one to take its message.
constexpr auto kDeliveryWait = 5000ms;

std::string errno_text(int error) { return std::strerror(error); }

// Sole owner of a descriptor, with -1 for none. It can be moved but not copied, so a descriptor is
// closed once.
class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  Fd(Fd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  Fd& operator=(Fd&& other) noexcept {
    if (this != &other) {
      if (fd_ >= 0) ::close(fd_);
      fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
  }
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  // Gives the descriptor up without closing it; the caller has to.
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

struct AbstractAddress {
  sockaddr_un address{};
  // Counts the bytes in use, not the size of the struct.
  socklen_t length = 0;
};

// The address's path is a zero byte and the name, with no terminating zero.
expected<AbstractAddress, int> abstract_address(std::string_view name) {
  AbstractAddress result;
  // One byte of the path goes to the leading zero: with Linux's 108 bytes a name may have 107.
  if (name.size() > sizeof result.address.sun_path - 1) return unexpected(ENAMETOOLONG);
  if (name.find('\0') != std::string_view::npos) return unexpected(EINVAL);
  result.address.sun_family = AF_UNIX;
  std::memcpy(result.address.sun_path + 1, name.data(), name.size());
  // An abstract name ends where the length says. `app.1000` gives 2 + 1 + 8 = 11; passing the full
  // struct size would make the trailing zeros part of the name.
  result.length = static_cast<socklen_t>(sizeof result.address.sun_family + 1 + name.size());
  return result;
}

// Runs `step` (bind or connect) on a new stream socket; the error is an errno value.
template <typename Step>
expected<Fd, int> socket_at(std::string_view name, Step step) {
  auto address = abstract_address(name);
  if (!address) return unexpected(address.error());
  // Close-on-exec matters for the bound names: a program started from here would otherwise inherit
  // the socket and keep the name taken.
  Fd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (fd.get() < 0) return unexpected(errno);
  const auto* raw = reinterpret_cast<const sockaddr*>(&address->address);
  // errno is read into the result before `fd` is destroyed, as closing could change it.
  if (step(fd.get(), raw, address->length) != 0) return unexpected(errno);
  return fd;
}

expected<Fd, int> listen_abstract(std::string_view name) {
  return socket_at(name, [](int fd, const sockaddr* address, socklen_t length) {
    // listen runs only after a successful bind, so errno belongs to the call that failed.
    return ::bind(fd, address, length) == 0 ? ::listen(fd, SOMAXCONN) : -1;
  });
}

expected<Fd, int> connect_abstract(std::string_view name) {
  return socket_at(name, [](int fd, const sockaddr* address, socklen_t length) {
    int result;
    do {
      result = ::connect(fd, address, length);
    } while (result != 0 && errno == EINTR);
    return result;
  });
}

spdlog::logger& listener_log() { return log::logger("qelt2::app::single_instance::desktop"); }

// The uid comes from the kernel's record of the connection, not from anything the peer sends.
std::optional<uid_t> peer_uid(int fd) {
  ucred peer{};
  socklen_t size = sizeof peer;
  if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0) return std::nullopt;
  return peer.uid;
}

// Connections of other users are closed at once; a flood of them is told once.
class PeerCheck {
 public:
  bool same_user(int fd) {
    auto uid = peer_uid(fd);
    // An unreadable uid is an empty optional, which equals no number, so that connection is
    // refused too.
    if (uid == ::geteuid()) return true;
    if (!warned_)
      listener_log().warn("single-instance connection refused: peer uid {} is another user (further ones not logged)",
                          uid ? std::to_string(*uid) : std::string("unknown"));
    warned_ = true;
    return false;
  }

 private:
  bool warned_ = false;
};

struct Waiting {
  Fd fd;
  std::chrono::steady_clock::time_point deadline;
};

// One read decides. The full message gives 9 bytes, of which the first 8 are compared; a peer that
// closed without writing gives 0 and fails. The length is tested first because the buffer is not
// initialised.
bool is_activation(int fd) {
  char buffer[kMaxRead];
  ssize_t got;
  do {
    got = ::read(fd, buffer, sizeof buffer);
  } while (got < 0 && errno == EINTR);
  return got >= static_cast<ssize_t>(kMessageWord.size()) &&
         std::string_view(buffer, kMessageWord.size()) == kMessageWord;
}

// Takes every connection waiting on the listener; false after an error other than "none left".
bool accept_waiting(int listener, std::vector<Waiting>& waiting, PeerCheck& peers) {
  // Ends on EAGAIN, so the listener must be non-blocking; otherwise accept4 would hang here and
  // the stop flag would go unseen.
  for (;;) {
    int accepted = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (accepted < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN || errno == EWOULDBLOCK) return true;
      listener_log().warn("single-instance listener error: {}", errno_text(errno));
      return false;
    }
    Fd connection(accepted);
    if (!peers.same_user(connection.get())) continue;
    // New connections are appended, so the first is the oldest; erasing it closes its socket.
    if (waiting.size() >= kMaxOpen) waiting.erase(waiting.begin());
    waiting.push_back({std::move(connection), std::chrono::steady_clock::now() + kReadWait});
  }
}

void single_instance_listener(Fd listener, EventLoopProxy proxy, std::shared_ptr<std::atomic<bool>> stop) {
  set_current_thread_name("qelt2-single-instance");
  std::vector<Waiting> waiting;
  std::vector<pollfd> entries;
  PeerCheck peers;
  while (!*stop) {
    // Entry 0 is the listener and entry i + 1 belongs to `waiting[i]`, so `waiting` must not
    // change between here and the loop that reads the results.
    entries.assign(1, pollfd{listener.get(), POLLIN, 0});
    for (const auto& w : waiting) entries.push_back({w.fd.get(), POLLIN, 0});
    int ready = ::poll(entries.data(), entries.size(), static_cast<int>(kIdlePause.count()));
    // An interrupted poll goes on: the events are still zero from the rebuild above, so only the
    // deadlines take effect.
    if (ready < 0 && errno != EINTR) {
      listener_log().warn("single-instance listener error: {}", errno_text(errno));
      std::this_thread::sleep_for(kErrorPause);
      continue;
    }
    if (*stop) return;
    const auto now = std::chrono::steady_clock::now();
    std::vector<Waiting> still;
    for (size_t i = 0; i < waiting.size(); ++i) {
      const short events = entries[i + 1].revents;
      // Tested before the hang-up flags: a client that wrote and then closed can raise both, and
      // its message still counts.
      if (events & POLLIN) {
        if (is_activation(waiting[i].fd.get())) send_user_event(proxy, user_event::Activate{});
      } else if (!(events & (POLLHUP | POLLERR)) && now < waiting[i].deadline) {
        still.push_back(std::move(waiting[i]));
      }
    }
    // Connections not moved to `still` are closed here, and that close is the answer
    // wait_for_delivery is waiting for.
    waiting = std::move(still);
    // New connections are taken last, as they have no entry in this round.
    if (ready > 0 && (entries[0].revents & POLLIN) && !accept_waiting(listener.get(), waiting, peers))
      std::this_thread::sleep_for(kErrorPause);
  }
}

// After our half-close the listener closes its end: cleanly once it has read the message, with
// a reset when it dropped the connection unread (another user, or the process went away).
std::optional<std::string> wait_for_delivery(int fd) {
  pollfd entry{fd, POLLIN, 0};
  int ready;
  do {
    ready = ::poll(&entry, 1, static_cast<int>(kDeliveryWait.count()));
  } while (ready < 0 && errno == EINTR);
  if (ready == 0) return "no reply from the running instance";
  char byte;
  ssize_t got;
  do {
    got = ::read(fd, &byte, 1);
  } while (got < 0 && errno == EINTR);
  if (got < 0) return "the running instance did not take the message: " + errno_text(errno);
  return std::nullopt;
}

// The lock listens too, only so that a later start can ask who holds it: a name taken by
// another user is no instance of ours.
bool lock_held_by_another_user(const std::string& lock_name) {
  auto probe = connect_abstract(lock_name);
  if (!probe) return probe.error() == ECONNREFUSED;  // bound but not listening: not ours
  auto uid = peer_uid(probe->get());
  // When the uid cannot be read the holder is taken for an instance of ours.
  return uid && *uid != ::geteuid();
}

}  // namespace

SingleInstanceGuard::SingleInstanceGuard(int lock_fd, std::shared_ptr<std::atomic<bool>> stop,
                                         std::thread listener)
    : lock_fd_(lock_fd), stop_(std::move(stop)), listener_(std::move(listener)) {}

SingleInstanceGuard::SingleInstanceGuard(SingleInstanceGuard&& other) noexcept
    : lock_fd_(std::exchange(other.lock_fd_, -1)),
      stop_(std::move(other.stop_)),
      listener_(std::move(other.listener_)) {}

SingleInstanceGuard& SingleInstanceGuard::operator=(SingleInstanceGuard&& other) noexcept {
  if (this != &other) {
    // What this guard holds must end first: assigning over a joinable std::thread terminates the
    // program.
    stop();
    lock_fd_ = std::exchange(other.lock_fd_, -1);
    stop_ = std::move(other.stop_);
    listener_ = std::move(other.listener_);
  }
  return *this;
}

SingleInstanceGuard::~SingleInstanceGuard() { stop(); }

// The flag is set before the join, or the thread would not leave its loop. The lock is closed
// last, when the listener's socket is gone; otherwise a new start could get the lock and still
// find the listener name taken. A moved-from guard has nothing to stop.
void SingleInstanceGuard::stop() {
  if (stop_) *stop_ = true;
  if (listener_.joinable()) listener_.join();
  if (lock_fd_ >= 0) ::close(std::exchange(lock_fd_, -1));
}

// The uid keeps users apart: `notes` becomes `notes.1000` for uid 1000.
std::string single_instance_lock_name(std::string_view app_id) {
  return std::string(app_id) + "." + std::to_string(::geteuid());
}

std::string single_instance_listener_name(std::string_view app_id) { return single_instance_lock_name(app_id) + ".sock"; }

SingleInstanceResult single_instance_acquire(std::string_view app_id, EventLoopProxy proxy) {
  using namespace single_instance;
  const std::string lock_name = single_instance_lock_name(app_id);
  // Binding is the lock itself. The kernel gives the name to one socket and frees it when the
  // process ends, even by a crash, so no stale lock stays behind.
  auto lock = listen_abstract(lock_name);
  if (!lock) {
    if (lock.error() != EADDRINUSE) return Failed{"single-instance lock failed: new abstract addr error"};
    if (lock_held_by_another_user(lock_name))
      return Failed{"single-instance lock failed: the name " + lock_name + " is held by another user"};
    return AlreadyRunning{};
  }
  std::string listener_name = single_instance_listener_name(app_id);
  auto listener = listen_abstract(listener_name);
  // This and the later failures close the lock through its Fd, so a failed set-up leaves no name
  // taken.
  if (!listener) return Failed{"listener bind (" + listener_name + "): " + errno_text(listener.error())};
  int flags = ::fcntl(listener->get(), F_GETFL);
  if (flags < 0 || ::fcntl(listener->get(), F_SETFL, flags | O_NONBLOCK) != 0) return Failed{errno_text(errno)};

  auto stop = std::make_shared<std::atomic<bool>>(false);
  std::thread thread;
  try {
    thread = std::thread(single_instance_listener, std::move(*listener), std::move(proxy), stop);
  } catch (const std::system_error& e) {
    return Failed{e.what()};
  }
  return Acquired{SingleInstanceGuard(lock->release(), std::move(stop), std::move(thread))};
}

std::optional<std::string> single_instance_notify(std::string_view app_id) {
  auto connection = connect_abstract(single_instance_listener_name(app_id));
  if (!connection) return errno_text(connection.error());
  std::string_view rest = kMessage;
  while (!rest.empty()) {
    // MSG_NOSIGNAL turns a closed peer into an error; SIGPIPE would end the program by default.
    ssize_t sent = ::send(connection->get(), rest.data(), rest.size(), MSG_NOSIGNAL);
    if (sent < 0 && errno == EINTR) continue;
    if (sent < 0) return errno_text(errno);
    if (sent == 0) return "failed to write whole buffer";
    // A send may take only part: after 4 of 9 bytes the loop goes on with the other 5.
    rest.remove_prefix(static_cast<size_t>(sent));
  }
  ::shutdown(connection->get(), SHUT_WR);
  return wait_for_delivery(connection->get());
}

SingleInstanceCheck check_single_instance(std::string_view app_id, EventLoopProxy proxy) {
  auto result = single_instance_acquire(app_id, std::move(proxy));
  if (auto* acquired = std::get_if<single_instance::Acquired>(&result)) {
    return SingleInstanceCheck{false, std::move(acquired->guard)};
  }
  if (auto* failed = std::get_if<single_instance::Failed>(&result)) {
    print_runtime_message("single-instance setup failed, continuing without lock: " + failed->error);
    return SingleInstanceCheck{};
  }
  if (auto error = single_instance_notify(app_id)) {
    print_runtime_message("failed to notify running instance: " + *error);
  } else {
    print_runtime_notice(HANDED_OVER_NOTICE);
  }
  // Exits even when the notification failed, since the lock shows that another instance holds the
  // name.
  return SingleInstanceCheck{true, std::nullopt};
}

}  // namespace qelt2::app
