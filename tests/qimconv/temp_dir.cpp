// TempDir: mkdtemp on creation, recursive removal on destruction.
#include "temp_dir.h"

#include <stdlib.h>

#include <stdexcept>
#include <system_error>

// mkdtemp fills in the XXXXXX in place through pattern.data(), so pattern then names the created
// directory. canonical resolves any symbolic links in the temporary path.
TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qimconv_tests.XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed for " + pattern);
    path_ = std::filesystem::canonical(pattern);
}

// Errors are swallowed so that the destructor never throws.
TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}
