// The file-system work of svdconv in directory mode and nothing else: list one folder, read
// every ".svg" and ".xml" file whole, and write as many bytes under the package's name through
// AtomicOutput, as svdconv writes its packages. Its time is the floor under svdconv's for
// the same folder; what svdconv needs beyond it is parsing, building the tree and encoding.
// Usage: svd_io_floor <folder>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "atomic_output.h"
#include "path_text.h"

namespace {

struct DirectoryCloser {
    void operator()(DIR* directory) const { closedir(directory); }
};

// One open, fstat, read and close, as svdconv reads a document.
bool readFile(const std::string& path, std::vector<char>& buffer) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    struct stat status;
    bool ok = fstat(fd, &status) == 0;
    if (ok) {
        buffer.resize(static_cast<size_t>(status.st_size) + 1);
        const ssize_t got = read(fd, buffer.data(), buffer.size());
        ok = got >= 0;
        buffer.resize(ok ? static_cast<size_t>(got) : 0);
    }
    close(fd);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: svd_io_floor <folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    std::unique_ptr<DIR, DirectoryCloser> directory(opendir(folder.c_str()));
    if (!directory) {
        std::perror(argv[1]);
        return 1;
    }
    std::vector<char> buffer;
    std::string target;
    while (const dirent* entry = readdir(directory.get())) {
        const std::string input = folder + '/' + entry->d_name;
        const std::string_view extension = extensionOf(input);
        if (entry->d_type == DT_DIR || (extension != ".svg" && extension != ".xml")) {
            continue;
        }
        if (!readFile(input, buffer)) {
            std::perror(input.c_str());
            return 1;
        }
        AtomicOutput output(withExtension(input, extension == ".svg" ? ".svd" : ".asvd", target));
        if (output.write(buffer.data(), buffer.size()) != buffer.size() || !output.commit()) {
            std::perror(input.c_str());
            return 1;
        }
    }
    return 0;
}
