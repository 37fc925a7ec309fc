// resview: draws compiled resources into PNG pictures; the work is done by runResview.
#include <iostream>

#include "resview_driver.h"

int main(int argc, char* argv[]) { return runResview(argc, argv, std::cout, std::cerr); }
