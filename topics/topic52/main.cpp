/*
 * Hands the command line and topic52's module to tutor_main, whose result becomes the exit status.
 */
#include "shell/program.h"
#include "topics/topic52/topic52.h"

int main(int argc, char** argv) { return tutor_main(argc, argv, topic52_module()); }
