// What the page and the server say to each other over the WebSocket, without the network.
//
// From the page: first a text "start ROWS COLS" or "start ROWS COLS CODE" (the code is the rest
// of the message, blanks and all), then binary messages (typed bytes) and texts
// "resize ROWS COLS". From the server: binary messages (what the menu writes to its terminal)
// and texts "error MESSAGE" (shown, then the connection ends) and "exit" (the menu has ended).
// The page asks for the code again when an error's message mentions "class code".
#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <variant>

namespace web {

inline constexpr size_t kMaxMessageBytes = 64 * 1024;
inline constexpr int kMaxRows = 200, kMaxCols = 400;  // a terminal larger than a wall of text is a mistake

struct StartMessage {
  int rows = 0, cols = 0;
  std::string code;  // empty when none was sent
};
struct ResizeMessage {
  int rows = 0, cols = 0;
};
struct UnknownMessage {};
using PageMessage = std::variant<UnknownMessage, StartMessage, ResizeMessage>;

// One text message of the page. Numbers are plain decimal digits within the size limits, words
// are parted by one blank; anything else is an UnknownMessage.
PageMessage parse_page_message(std::string_view text);

// The texts the server sends.
std::string error_message(std::string_view why);  // "error " + why
inline constexpr char kExitMessage[] = "exit";

// "1 student", "2 students".
std::string count_of(long n, std::string_view one, std::string_view many);

namespace says {
inline constexpr char kWrongCode[] = "That is not the class code. Ask your teacher for it.";
inline constexpr char kStartFirst[] = "Please start the session first.";
inline constexpr char kTooMuchTyped[] = "Too much typed at once.";
inline constexpr char kNotUnderstood[] = "The page sent something this server does not understand. Please start again.";
inline constexpr char kCannotStart[] = "The tutor could not be started on the server.";
inline constexpr char kNotStarted[] = "The session was not started in time. Please start again.";
inline constexpr char kStopping[] = "The server is stopping. Your place is saved.";
std::string class_full(int max_sessions);
std::string idle(std::chrono::seconds limit);
std::string wait_for_code(std::chrono::seconds wait);
}  // namespace says

}  // namespace web
