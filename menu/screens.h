// The menu's screens, drawn with the window library in the colours of the programs: the name
// prompt, the list of topics with the student's place in each, and the help window. They take
// 24 rows (the menu window and its status line), so that the menu fits the 80 x 24 terminal most
// desktops open; the programs it starts need 25.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "menu/catalogue.h"
#include "menu/student_files.h"

inline constexpr int kMenuRows = 24;
// The topics the menu lists at once, from the list's first row to the chosen topic's detail.
inline constexpr int kMenuListTop = 5, kMenuDetailRow = 15;
inline constexpr size_t kMenuListRows = kMenuDetailRow - kMenuListTop;

// Asks for the student's name until one is typed; returns it as UTF-8, or nothing when the user
// leaves (Esc, confirmed). `notice` (UTF-8) is shown in the prompt, e.g. why the previous name
// could not be used. `utf8_keys`: the terminal's characters arrive as UTF-8 (else only plain
// ASCII letters can be trusted).
std::optional<std::string> ask_student_name(const std::string& notice, bool utf8_keys);

// The topics and the student's place in each. Returns the index of the chosen topic, or nothing
// when the student is done (Esc, confirmed). `highlighted` is kept between calls.
std::optional<size_t> choose_topic(const std::string& name, const std::vector<InstalledTopic>& topics,
                                   const StudentState& state, const std::string& message, size_t& highlighted);

// "level 2, set 5", "finished", "interrupted, level 2": the place in the list's last column.
std::string short_place(const TopicProgress& p);
// The detail line of the highlighted topic.
std::string topic_detail(const TopicEntry& t, const TopicProgress& p);
// What the name prompt says about a key that cannot be part of a name, and what the name then
// lacks ("a blank", "the character U+0141"); nothing for a key a name may hold.
struct KeyRefusal {
  std::string notice;
  std::string left_out;
};
std::optional<KeyRefusal> name_key_problem(int key, bool utf8_keys);
