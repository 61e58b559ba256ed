/*
 * Runs the shared tutor program with topic44's module and returns its result.
 */
#include "shell/program.h"
#include "topics/topic44/topic44.h"

int main(int argc, char** argv) { return tutor_main(argc, argv, topic44_module()); }
