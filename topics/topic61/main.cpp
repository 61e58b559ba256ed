/*
 * Runs topic61 as a program of its own through tutor_main.
 */
#include "shell/program.h"
#include "topics/topic61/topic61.h"

int main(int argc, char** argv) { return tutor_main(argc, argv, topic61_module()); }
