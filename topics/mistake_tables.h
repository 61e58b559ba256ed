// Every topic's table of mistakes, for those who read the answers without running a topic:
// the menu, the report and the teacher's page.
#pragma once

#include <span>
#include <string_view>

#include "shell/mistakes.h"

// The table of a program ("topic53"), or nothing.
const TopicMistakes* topic_mistakes(std::string_view program);
std::span<const TopicMistakes* const> all_topic_mistakes();

// The text of a mistake of a program for people: the table's text, else the key itself.
std::string_view mistake_text(std::string_view program, std::string_view key);
