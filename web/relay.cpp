/*
 * Joins one browser's WebSocket to the pseudo-terminal of one menu. Binary messages are keys and
 * go to the terminal; text messages start the menu or resize it; what the menu prints goes back as
 * binary messages. Pending operations hold a shared pointer to the session, so it lives until the
 * last of them finishes, and its destructor then settles the counts and the process. The browser's
 * side ends through fail or close, the menu's through menu_ended, and either may come first.
 * Nothing here takes a lock, so the handlers must not run at the same time.
 */
#include "web/relay.h"

#include <signal.h>

#include <boost/asio/posix/stream_descriptor.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <array>
#include <deque>
#include <functional>
#include <optional>

#include "web/http_rules.h"
#include "web/session_protocol.h"

namespace web {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using error_code = beast::error_code;
using Clock = std::chrono::steady_clock;

namespace {

constexpr auto kStartLimit = std::chrono::seconds(10);  // from the handshake to an accepted start
constexpr auto kHangUpGrace = std::chrono::seconds(5);  // then the menu is killed
constexpr auto kKillGrace = std::chrono::seconds(1);    // then its terminal is let go

// Drops fractions and has no hours: 125 s gives "2m5s", 3700 s gives "61m40s".
std::string duration_text(Clock::duration d) {
  long s = std::chrono::duration_cast<std::chrono::seconds>(d).count();
  return std::to_string(s / 60) + "m" + std::to_string(s % 60) + "s";
}

class TutorSession : public SessionHandle, public std::enable_shared_from_this<TutorSession> {
 public:
  // The server's `live` set gets a bare pointer, which the destructor must take out again. The
  // slot is held for as long as the session object exists.
  TutorSession(std::shared_ptr<ServerState> server, beast::tcp_stream stream, std::string client,
               std::unique_ptr<ConnectionSlot> slot)
      : server_(std::move(server)),
        slot_(std::move(slot)),
        client_(std::move(client)),
        ws_(std::move(stream)),
        pty_(server_->io),
        idle_(server_->io),
        start_limit_(server_->io),
        kill_(server_->io) {
    server_->live.insert(this);
  }

  ~TutorSession() override {
    server_->live.erase(this);
    // Set only once a menu has started, so a connection refused earlier does not lower counts it
    // never raised.
    if (counted_) {
      --server_->sessions;
      server_->metrics.sessions_open.Decrement();
      server_->log.event("session ended client=" + client_ + " after=" + duration_text(Clock::now() - started_at_) +
                         " how=" + (how_.empty() ? "closed" : how_));
    }
    // A menu not yet seen to exit cannot be reaped here without blocking. Its entry stays under
    // its pid with a null pointer, so that nobody calls back into this destroyed session.
    if (!process_.started() || process_.reaped) return;
    if (!process_.exited && !hung_up_) hang_up(process_);
    if (process_.exited) {
      reap_menu(process_);
      server_->menus.erase(process_.pid);
    } else {
      server_->menus[process_.pid] = nullptr;  // the reaper takes it when it ends
    }
  }

  void stop(const std::string& why) override {
    // Recorded before fail, which would otherwise note its own general reason.
    ended_how("server stopping");
    fail(why);
  }

  // May run many times for one exit, since menu_exit does not reap and reports the same end again;
  // exit_noted_ keeps the metric and the log line to one.
  void check_menu() override {
    std::optional<MenuEnd> end = menu_exit(process_);
    if (!end) return;
    if (!exit_noted_) {
      exit_noted_ = true;
      // Only death by the SIGHUP sent from here is normal. A menu that outlasts the grace period
      // and dies by SIGKILL counts as abnormal.
      bool hung_up_by_us = end->by_signal && end->code == SIGHUP && hung_up_;
      if ((end->by_signal && !hung_up_by_us) || (!end->by_signal && end->code != 0)) {
        server_->metrics.ended_abnormally.Increment();
        server_->log.error("the menu of client=" + client_ + " ended " +
                           (end->by_signal ? "by signal " + std::to_string(end->code)
                                           : "with status " + std::to_string(end->code)));
      }
    }
    // The exit may be seen before or after the terminal closes; whichever comes second lets
    // release_menu reap.
    release_menu();
  }

  std::optional<LiveSession> live_session() const override {
    if (!process_.started() || ended_) return std::nullopt;
    return LiveSession{process_.pid, static_cast<long>(std::chrono::duration_cast<std::chrono::seconds>(
                                         Clock::now() - started_at_).count())};
  }

  void accept(http::request<http::empty_body> request) {
    // The stream's own timeout must be off before the WebSocket layer applies its timeouts, or the
    // two would interfere.
    beast::get_lowest_layer(ws_).expires_never();
    ws_.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
    ws_.read_message_max(kMaxMessageBytes);
    ws_.async_accept(request, [self = shared_from_this()](error_code e) {
      if (e) return;
      // Until its start is accepted a connection is no session: it may not wait long.
      self->start_limit_.expires_after(kStartLimit);
      // The weak pointer keeps this timer from holding a closed connection in memory for the rest
      // of its ten seconds. The check of started() covers a timer that had already fired when the
      // start cancelled it.
      self->start_limit_.async_wait([weak = self->weak_from_this()](error_code e) {
        auto session = weak.lock();
        if (e || !session || session->process_.started()) return;
        session->refuse(Refusal::kNotStarted);
        session->fail(says::kNotStarted);
      });
      self->read_message();
    });
  }

 private:
  // One read is pending at a time, and the next is issued only after take has accepted the
  // message, so messages are handled in order and none after a refusal.
  void read_message() {
    ws_.async_read(incoming_, [self = shared_from_this()](error_code e, size_t) {
      if (e) {
        self->ended_how("tab closed");
        self->close();
        return;
      }
      std::string message = beast::buffers_to_string(self->incoming_.data());
      self->incoming_.consume(self->incoming_.size());
      self->touch();
      if (!self->take(message, self->ws_.got_text())) return;
      self->read_message();
    });
  }

  // False when the session is over.
  bool take(const std::string& message, bool text) {
    if (!text) {
      if (!process_.started()) {
        refuse(Refusal::kBadMessage, "keys-before-start");
        return fail(says::kStartFirst), false;
      }
      server_->metrics.keys_relayed.Increment();
      server_->metrics.key_bytes.Increment(static_cast<double>(message.size()));
      // Marks only the first key since the last output: keys at 0 and 20 ms with output at 30 ms
      // give one observation of 0.03 s.
      if (!key_since_) key_since_ = Clock::now();
      to_menu_.append(message);
      // Bounds what piles up while a menu does not read its input. The chunk already being written
      // is not counted, since write_to_menu has moved it out.
      if (to_menu_.size() > 4 * kMaxMessageBytes) {
        refuse(Refusal::kBadMessage, "too-much-typed");
        return fail(says::kTooMuchTyped), false;
      }
      write_to_menu();
      return true;
    }
    PageMessage parsed = parse_page_message(message);
    // A start counts only before the menu runs and a resize only after. A second start or an early
    // resize falls through to the refusal below, like a message that does not parse.
    if (auto* start = std::get_if<StartMessage>(&parsed); start && !process_.started()) {
      return start_checked(*start);
    }
    if (auto* resize = std::get_if<ResizeMessage>(&parsed); resize && process_.started()) {
      resize_terminal(process_.master, resize->rows, resize->cols);
      return true;
    }
    refuse(Refusal::kBadMessage);
    return fail(says::kNotUnderstood), false;
  }

  // The order matters: the wait comes before the code is compared, and the class size is checked
  // last, so that only someone with the right code learns that the class is full. An empty
  // class_code means none is asked for.
  bool start_checked(const StartMessage& start) {
    const std::string& code = server_->options.class_code;
    if (!code.empty()) {
      std::string group = address_group(client_);
      auto now = Clock::now();
      // While the address must wait, a try is not even looked at: guessing gains nothing.
      if (auto wait = server_->class_code_attempts.wait_for(group, now); wait.count() > 0) {
        refuse(Refusal::kCodeWait, "wait=" + std::to_string(wait.count()) + "s");
        return fail(says::wait_for_code(wait)), false;
      }
      if (!codes_match(start.code, code)) {
        int failures = server_->class_code_attempts.failed(group, now);
        server_->metrics.code_failures.Increment();
        refuse(Refusal::kWrongCode, "failures=" + std::to_string(failures));
        return fail(says::kWrongCode), false;
      }
      server_->class_code_attempts.succeeded(group);
    }
    // A session counts until its object is destroyed, so one whose menu is still saving after the
    // tab closed holds its place. With a maximum of 30, the 31st is refused.
    if (server_->sessions >= server_->options.max_sessions) {
      refuse(Refusal::kClassFull);
      return fail(says::class_full(server_->options.max_sessions)), false;
    }
    return start_menu(start.rows, start.cols);
  }

  bool start_menu(int rows, int cols) {
    std::string error;
    process_ = start_menu_process(server_->menu, rows, cols, server_->menu_files, &error);
    if (!process_.started()) {
      server_->log.error("cannot start " + server_->menu.argv[0] + " for client=" + client_ + ": " + error);
      return fail(says::kCannotStart), false;
    }
    start_limit_.cancel();
    // From here the destructor must erase or null this entry, as it points to this object.
    server_->menus[process_.pid] = this;
    counted_ = true;
    started_at_ = Clock::now();
    ++server_->sessions;
    server_->metrics.sessions_open.Increment();
    server_->metrics.sessions_started.Increment();
    server_->log.event("session started client=" + client_ + " sessions=" + std::to_string(server_->sessions));
    // The stream descriptor now owns the master side and closes it; nothing else may close that
    // number.
    pty_.assign(process_.master);
    read_menu();
    return true;
  }

  void read_menu() {
    pty_.async_read_some(asio::buffer(from_menu_), [self = shared_from_this()](error_code e, size_t n) {
      if (e) {  // EIO: the menu and everything it started have closed the terminal
        // An aborted read comes from menu_ended closing the terminal, so the end has been dealt
        // with already.
        if (e != asio::error::operation_aborted) self->menu_ended();
        return;
      }
      self->server_->metrics.screen_bytes.Increment(static_cast<double>(n));
      if (self->key_since_) {
        std::chrono::duration<double> latency = Clock::now() - *self->key_since_;
        self->server_->metrics.key_to_screen.Observe(latency.count());
        self->key_since_.reset();
      }
      // The next read waits until this output has gone out: a slow browser slows the menu down.
      // With the browser gone, the output is dropped, so the menu can still finish writing.
      if (self->ws_dead_) return self->read_menu();
      // The bytes are copied, and reading resumes only from the callback, so at most one chunk of
      // output, up to 16384 bytes, waits for the browser.
      self->send(std::string(self->from_menu_.data(), n), false, [self] { self->read_menu(); });
    });
  }

  // Keeps a single write in flight, so keys reach the menu in the order typed. Keys arriving
  // meanwhile collect in to_menu_ and go out together in the next chunk.
  void write_to_menu() {
    if (writing_to_menu_ || to_menu_.empty() || !pty_.is_open()) return;
    writing_to_menu_ = true;
    // The shared string keeps the buffer in place until the write ends; to_menu_ is then cleared
    // because a moved-from string has no defined content.
    auto chunk = std::make_shared<std::string>(std::move(to_menu_));
    to_menu_.clear();
    // The error is ignored here: a closed terminal shows itself in read_menu, which ends the
    // session.
    asio::async_write(pty_, asio::buffer(*chunk), [self = shared_from_this(), chunk](error_code, size_t) {
      self->writing_to_menu_ = false;
      self->write_to_menu();
    });
  }

  struct Outgoing {
    std::string bytes;
    bool text;
    std::function<void()> then;
  };

  void send(std::string bytes, bool text, std::function<void()> then = {}) {
    if (ws_dead_) {
      // The continuation still runs, or reading from the menu would stop for good. It is posted so
      // that it does not run inside the caller.
      if (then) asio::post(server_->io, std::move(then));
      return;
    }
    outgoing_.push_back({std::move(bytes), text, std::move(then)});
    // A size of 1 means no write was in progress. The entry being written stays at the front, as
    // its bytes are the write's buffer, and adding to the back of a deque does not move it.
    if (outgoing_.size() == 1) send_next();
  }

  void send_next() {
    if (outgoing_.empty()) return;
    ws_.text(outgoing_.front().text);
    ws_.async_write(asio::buffer(outgoing_.front().bytes), [self = shared_from_this()](error_code e, size_t) {
      Outgoing done = std::move(self->outgoing_.front());
      self->outgoing_.pop_front();
      if (e) {
        self->ended_how("tab closed");
        self->close();
        // What waited on these writes goes on without them.
        if (done.then) done.then();
        for (Outgoing& rest : self->outgoing_) {
          if (rest.then) asio::post(self->server_->io, std::move(rest.then));
        }
        self->outgoing_.clear();
        return;
      }
      // A continuation must not call send directly: with the queue empty, send would begin one
      // write and send_next below a second, and the WebSocket allows only one at a time.
      if (done.then) done.then();
      // Closing waits for an empty queue, so the page receives the final message before the close
      // frame.
      if (self->closing_after_send_ && self->outgoing_.empty()) {
        self->ws_.async_close(websocket::close_code::normal, [self](error_code) {});
        return;
      }
      self->send_next();
    });
  }

  void refuse(Refusal why, const std::string& detail = "") {
    server_->metrics.refused(why).Increment();
    server_->log.refused(client_, why, detail);
  }

  // Tells the page why, then ends the connection (and the menu, which saves the student's place).
  void fail(const std::string& why) {
    ended_how("refused or failed");
    end_menu();
    // Just one farewell goes out, the error or the exit message, whichever comes first; menu_ended
    // makes the same check.
    if (closing_after_send_) return;
    closing_after_send_ = true;
    send(error_message(why), true);
  }

  void ended_how(const std::string& how) {
    // The first reason stands: after "idle", the "refused or failed" that fail adds is dropped.
    if (how_.empty()) how_ = how;
  }

  // Reached when reading the terminal fails or when the kill grace runs out. ended_ is set first
  // because check_menu reaps only when the terminal counts as closed. If the process has not
  // exited by then, a later check or the destructor finishes the work.
  void menu_ended() {
    ended_how("menu ended");
    ended_ = true;
    idle_.cancel();
    kill_.cancel();
    if (pty_.is_open()) pty_.close();
    check_menu();
    if (closing_after_send_) return;
    closing_after_send_ = true;
    send(kExitMessage, true);
  }

  // The menu is reaped once it has exited and its terminal is closed: until then its number
  // stays taken and a signal to its group cannot go astray.
  void release_menu() {
    if (!ended_ || !process_.exited || process_.reaped) return;
    reap_menu(process_);
    server_->menus.erase(process_.pid);
  }

  // Restarts the idle limit on each message from the browser; output from the menu does not count.
  // Setting a new expiry aborts the earlier wait, whose handler then sees an error and returns.
  void touch() {
    idle_.expires_after(server_->options.idle_limit);
    idle_.async_wait([weak = weak_from_this()](error_code e) {
      auto self = weak.lock();
      if (e || !self || !self->process_.started()) return;
      self->ended_how("idle");
      self->fail(says::idle(self->server_->options.idle_limit));
    });
  }

  // Hangs the menu up (it saves and exits); kills it if it has not gone after a grace period.
  void end_menu() {
    // Both fail and close come here, and hung_up_ lets only the first send the signal. A stubborn
    // menu gets SIGHUP at once, SIGKILL after 5 s, and loses its terminal after 6 s.
    idle_.cancel();
    start_limit_.cancel();
    if (!process_.started() || ended_ || hung_up_) return;
    hung_up_ = true;
    hang_up(process_);
    kill_.expires_after(kHangUpGrace);
    // Unlike the idle and start timers, this one holds the session itself, so the kill still
    // happens when the browser has long gone.
    kill_.async_wait([self = shared_from_this()](error_code e) {
      if (e || self->ended_) return;
      kill_menu(self->process_);
      // Something outside its group may still hold the terminal: it is let go all the same.
      self->kill_.expires_after(kKillGrace);
      self->kill_.async_wait([self](error_code e) {
        if (!e && !self->ended_) self->menu_ended();
      });
    });
  }

  // The browser has gone: the menu is hung up; its last output is read and dropped.
  void close() {
    // The terminal stays open and read_menu goes on, as a menu blocked on writing its last output
    // could not exit.
    ws_dead_ = true;
    end_menu();
  }

  std::shared_ptr<ServerState> server_;
  std::unique_ptr<ConnectionSlot> slot_;
  std::string client_;
  websocket::stream<beast::tcp_stream> ws_;
  asio::posix::stream_descriptor pty_;
  asio::steady_timer idle_, start_limit_, kill_;
  beast::flat_buffer incoming_;
  std::array<char, 16384> from_menu_{};
  std::string to_menu_;
  bool writing_to_menu_ = false;
  std::deque<Outgoing> outgoing_;
  bool closing_after_send_ = false;
  bool ws_dead_ = false;
  MenuProcess process_;
  bool counted_ = false;
  bool hung_up_ = false;
  bool ended_ = false;  // the terminal is closed
  bool exit_noted_ = false;
  std::optional<Clock::time_point> key_since_;
  Clock::time_point started_at_;
  std::string how_;
};

}  // namespace

void start_session(std::shared_ptr<ServerState> server, beast::tcp_stream stream, http::request<http::empty_body> request,
                   std::string client, std::unique_ptr<ConnectionSlot> slot) {
  // Nobody keeps the returned pointer: the handler of the handshake holds the session. If the
  // handshake fails, that handler returns and the session and its slot are released.
  std::make_shared<TutorSession>(std::move(server), std::move(stream), std::move(client), std::move(slot))
      ->accept(std::move(request));
}

}  // namespace web
