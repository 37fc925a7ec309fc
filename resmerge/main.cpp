// resmerge: packs, extracts, diffs and patches resource union files.
#include "driver.h"

int main(int argc, char* argv[]) { return runResMerge(argc, argv); }
