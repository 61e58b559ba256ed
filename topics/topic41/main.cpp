/*
 * Starts the program by handing topic41's module to the shared tutor_main.
 */
#include "shell/program.h"
#include "topics/topic41/topic41.h"

int main(int argc, char** argv) { return tutor_main(argc, argv, topic41_module()); }
