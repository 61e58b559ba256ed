/*
 * Runs topic51's module under the shell's graphics main and returns its exit status.
 */
#include "shell/graphics_program.h"
#include "topics/topic51/topic51.h"

int main(int argc, char** argv) { return graphics_tutor_main(argc, argv, topic51_module()); }
