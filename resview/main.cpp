// resview: draws compiled resources into PNG pictures; the work is done by runResview.
#include <cstring>
#include <iostream>

#include "restools_version.h"
#include "resview_driver.h"

int main(int argc, char* argv[]) {
    // Answered before the drawing options are read, as every program of the toolchain does.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::cout << "resview " << kRestoolsVersion << '\n';
        return 0;
    }
    return runResview(argc, argv, std::cout, std::cerr);
}
