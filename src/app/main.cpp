/*
 * Runs Launcher on the standard streams and exits with its result.
 */
#include <iostream>

#include "app/Launcher.h"

int main(int argc, char** argv) { return lexiloop::Launcher::Run(argc, argv, std::cout, std::cerr); }
