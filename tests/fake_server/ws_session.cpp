/*
 * Serves one WebSocket connection from the upgrade request to its end. After the accept, a chain
 * of reads logs each frame and hands text to the command handler, while send() feeds a queue that
 * is written one frame at a time. The handlers of pending operations own the session, so it lives
 * as long as one of them is outstanding. A failed write or a stop of the server drops the socket,
 * and the read that fails as a result takes the session off the hub.
 */
#include "tests/fake_server/ws_session.h"

#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <deque>
#include <fmt/format.h>

#include "tests/fake_server/server_context.h"
#include "tests/fake_server/ws_commands.h"

namespace tests::fake_server {

namespace {

namespace beast = boost::beast;
namespace websocket = beast::websocket;
using boost::system::error_code;

class WsSession : public WsPeer, public std::enable_shared_from_this<WsSession> {
 public:
  WsSession(ServerContext& context, boost::asio::ip::tcp::socket socket)
      : context_(context), ws_(std::move(socket)) {}

  // Withdraws the stop callback registered in run().
  ~WsSession() override { context_.forget(closer_); }

  void run(beast::http::request<beast::http::string_body> upgrade) {
    // No idle limit: a client may stay silent for hours between pushed events.
    ws_.set_option(websocket::stream_base::timeout{std::chrono::seconds(30), websocket::stream_base::none(), false});
    // A plain this is enough, as the stream that holds the callback is a member of the session.
    ws_.control_callback([this](websocket::frame_type kind, beast::string_view payload) { log_control(kind, payload); });
    // The callback holds a weak pointer, so being registered does not keep the session alive. This
    // cannot move to the constructor, where no shared_ptr owns the object yet.
    closer_ = context_.on_stop([weak = weak_from_this()] {
      if (auto self = weak.lock()) self->drop();
    });
    // The accept refers to the request until it completes, so the request is kept in a member.
    upgrade_ = std::move(upgrade);
    ws_.async_accept(upgrade_, [self = shared_from_this()](error_code error) { self->on_accept(error); });
  }

  void send(OutFrame frame) override {
    if (dropped_) return;
    queue_.push_back(std::move(frame));
    // Beast allows one write of this kind at a time; while one is under way, its completion picks
    // up the queued frame.
    if (!writing_) write_next();
  }

 private:
  void on_accept(error_code error) {
    if (error) return;
    number_ = ++context_.websockets_accepted;
    open_ = true;
    context_.state.hub.add(shared_from_this());
    context_.log.socket_opened();
    read();
  }

  void read() {
    ws_.async_read(buffer_, [self = shared_from_this()](error_code error, std::size_t) { self->on_read(error); });
  }

  void on_read(error_code error) {
    if (error) return end();
    std::string payload = beast::buffers_to_string(buffer_.data());
    // async_read appends to the buffer, so the message just handled has to be removed first.
    buffer_.consume(buffer_.size());
    const bool text = ws_.got_text();
    context_.log.add(ClientFrame{text ? ClientFrame::Kind::Text : ClientFrame::Kind::Binary, payload, number_});
    if (text) handle_ws_command(context_.state, *this, payload);
    read();
  }

  void log_control(websocket::frame_type kind, beast::string_view payload) {
    const ClientFrame::Kind logged = kind == websocket::frame_type::ping   ? ClientFrame::Kind::Ping
                                     : kind == websocket::frame_type::pong ? ClientFrame::Kind::Pong
                                                                           : ClientFrame::Kind::Close;
    context_.log.add(ClientFrame{logged, std::string(payload), number_});
  }

  void write_next() {
    if (queue_.empty() || dropped_) {
      writing_ = false;
      return;
    }
    writing_ = true;
    current_ = std::move(queue_.front());
    queue_.pop_front();
    written_ = 0;
    write_current();
  }

  void write_current() {
    // Shared by all kinds of frame; the default size lets it also serve pings and closes, which
    // report only an error.
    auto done = [self = shared_from_this()](error_code error, std::size_t = 0) {
      if (error) return self->drop();
      // The count includes the write just finished: a repeat of 3 goes to 2, 1 and 0, which makes
      // three writes. The deadline is checked only between writes, so the first one takes place
      // regardless.
      if (--self->current_.repeat > 0 && !self->dropped_ && std::chrono::steady_clock::now() < self->current_.until)
        return self->write_current();
      self->write_next();
    };
    switch (current_.kind) {
      case OutFrame::Kind::Text:
        ws_.text(true);
        // The text stays in a member because the write reads from it until completion. With a
        // repeat of 3, "{n}" becomes 3, then 2, then 1.
        numbered_ = numbered(next_text(), current_.repeat);
        return ws_.async_write(boost::asio::buffer(numbered_), done);
      case OutFrame::Kind::Fragment:
        ws_.text(true);
        // false leaves the message unfinished, so the peer keeps waiting for more of it.
        return ws_.async_write_some(false, boost::asio::buffer(current_.payload), done);
      case OutFrame::Kind::Ping:
        // The protocol limits the payload of a control frame to 125 bytes.
        return ws_.async_ping(websocket::ping_data(current_.payload.substr(0, 125).c_str()),
                              [done](error_code error) { done(error); });
      case OutFrame::Kind::Close:
        // The close code takes two of the 125 bytes, which leaves 123 for the reason.
        return ws_.async_close(websocket::close_reason(static_cast<websocket::close_code>(current_.code), current_.payload.substr(0, 123)),
                               [done](error_code error) { done(error); });
      case OutFrame::Kind::Drop:
        return drop();
    }
  }

  // The payload and its turns in order, round and round.
  const std::string& next_text() {
    // With two turns the remainder runs 0, 1, 2, 0: the payload, both turns, then the payload
    // again.
    const std::size_t turn = written_++ % (current_.turns.size() + 1);
    return turn == 0 ? current_.payload : current_.turns[turn - 1];
  }

  static std::string numbered(const std::string& text, std::size_t number) {
    std::string out = text;
    replace_all(out, "{n}", std::to_string(number));
    // Twelve hexadecimal digits complete the UUID form: 26 ends in 00000000001a.
    replace_all(out, "{id}", fmt::format("00000000-0000-4000-8000-{:012x}", number));
    return out;
  }

  static void replace_all(std::string& text, std::string_view mark, const std::string& by) {
    // The search goes on behind the inserted text, so a replacement is not searched again.
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + by.size()))
      text.replace(at, mark.size(), by);
  }

  // Ends the connection without a close frame and discards what is queued. The hub and the log are
  // updated in end(), once the pending read has failed.
  void drop() {
    dropped_ = true;
    queue_.clear();
    error_code ignored;
    beast::get_lowest_layer(ws_).socket().shutdown(boost::asio::ip::tcp::socket::shutdown_both, ignored);
    beast::get_lowest_layer(ws_).socket().close(ignored);
  }

  void end() {
    // Only a session that on_accept registered is taken off, and only once, so opened and closed
    // stay paired in the log.
    if (!open_) return;
    open_ = false;
    context_.state.hub.remove(this);
    context_.log.socket_closed();
  }

  ServerContext& context_;
  websocket::stream<beast::tcp_stream> ws_;
  beast::http::request<beast::http::string_body> upgrade_;
  beast::flat_buffer buffer_;
  std::deque<OutFrame> queue_;
  OutFrame current_;
  // The text being written: the current frame's with its number filled in.
  std::string numbered_;
  // Texts of the current frame written so far.
  std::size_t written_ = 0;
  std::uint64_t number_ = 0;
  std::uint64_t closer_ = 0;
  bool writing_ = false;
  bool open_ = false;
  bool dropped_ = false;
};

}  // namespace

void serve_websocket(ServerContext& context, boost::asio::ip::tcp::socket socket,
                     beast::http::request<beast::http::string_body> upgrade) {
  // The temporary pointer is gone after this statement; from then on the pending accept handler
  // keeps the session alive.
  std::make_shared<WsSession>(context, std::move(socket))->run(std::move(upgrade));
}

}  // namespace tests::fake_server
