/*
 * Passes the command line and topic63's module to tutor_main, whose result is the exit status.
 */
#include "shell/program.h"
#include "topics/topic63/topic63.h"

int main(int argc, char** argv) { return tutor_main(argc, argv, topic63_module()); }
