#pragma once

// For network code built directly on Asio (in .cpp files only): the runtime's I/O context,
// so that its sockets and timers run on the runtime's workers.

namespace boost::asio {
class io_context;
}

namespace qelt2::async_runtime {

// Creates the runtime on first use, like `spawn`.
boost::asio::io_context& runtime_io_context();

}  // namespace qelt2::async_runtime
