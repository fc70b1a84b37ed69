#include "code-host/entry.hpp"

int main(int argc, char** argv) { return codehost::run_program(argc, argv); }
