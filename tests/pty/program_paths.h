// Where the build put each topic program; nullptr for one it did not build.
#pragma once

#include <string_view>

const char* program_path(std::string_view program);
