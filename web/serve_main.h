// `tutor serve ARGS...`: runs the class server until SIGINT or SIGTERM. The exit status.
#pragma once

#include <string>
#include <vector>

namespace web {
int serve_main(const std::vector<std::string>& args);
}
