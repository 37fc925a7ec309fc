// Growing the buffer a package is laid out in.
#include "package/package_output_archive.h"

#include <algorithm>

char* PackageOutputArchive::grow(std::vector<char>& buffer, size_t needed) {
    buffer.resize(std::max(2 * buffer.size(), needed));
    return buffer.data();
}
