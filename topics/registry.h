// The registry of topics: the identity of every program the build found in topics/ (its name,
// title, chapter and section), in course order. The modules take their identity from it, the
// menu's catalogue lists it, and the tests that play every program loop over it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "shell/shell.h"

// In course order: by chapter, then section.
const std::vector<const TopicIdentity*>& topic_registry();
// nullptr for a program the registry does not hold.
const TopicIdentity* find_registered_topic(std::string_view program);
// The title without the blanks around it.
std::string bare_title(const TopicIdentity& topic);

// The entries as the build wrote them (topics/CMakeLists.txt), in folder order.
const std::vector<const TopicIdentity*>& registered_identities();
