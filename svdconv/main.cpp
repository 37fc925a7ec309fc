// svdconv: compiles vector documents into packages; the work is done by runSvdconv.
#include <iostream>

#include "svd_driver.h"

int main(int argc, char* argv[]) { return runSvdconv(argc, argv, std::cout, std::cerr); }
