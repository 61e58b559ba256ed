// What the folder layer's own files share, and nothing else includes.
#pragma once

#include <string>

namespace platform {

// Writes all of `text` through the write call tests may replace; false with errno set.
bool write_all(int fd, const std::string& text);
// A name of one entry of the folder, nothing that leads elsewhere.
bool plain_name(const std::string& name);

}  // namespace platform
