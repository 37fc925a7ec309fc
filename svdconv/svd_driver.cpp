// The svdconv driver: argument table, single-file and directory modes, extension dispatch,
// output naming, and how failures end up in the exit status.
#include "svd_driver.h"

#include <cerrno>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

#include <dirent.h>
#include <sys/stat.h>

#include "package/cereal_config.h"
#include "package/svd_package.h"
#include "svd_compiler.h"

#include "path_text.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kDefaultInput = "./input.svg";

constexpr const char* kUsage =
    "Usage: svdconv [input [output]]\n"
    "Compiles \".svg\" documents into \".svd\" packages, and vector drawables and animated\n"
    "vectors (\".xml\") into \".asvd\" packages.\n"
    "  input   a file, or a directory whose files are each converted (default ./input.svg)\n"
    "  output  where the package goes; its extension is replaced. For a directory input, an\n"
    "          existing output directory receives one package per input file.\n"
    "Without output, each package is written beside its input.\n";

// Paths are handled as strings in the conversion loop (extensionOf, withExtension): a
// std::filesystem::path splits itself into components whenever it is built or changed, which
// costs more than a small conversion.

// What one input file turned into.
enum class Outcome {
    Skipped,  // an extension that is not converted
    Written,
    Failed,  // reported; the run goes on
};

// Thrown when a package cannot be written: it ends the run.
struct WriteFailure {
    std::string message;
};

class Converter {
public:
    explicit Converter(std::ostream& errors) : errors_(errors) {}

    // Converts `input` by its extension into `output` with the extension replaced. `listed`:
    // the input was found in a directory, where ".xml" files that are no vector drawable
    // (layouts, colours, ...) are passed over silently.
    Outcome convert(const std::string& input, const std::string& output, bool listed) {
        const std::string_view extension = extensionOf(input);
        // The one place that maps input extensions to conversions.
        if (extension == ".svg") {
            return finish(input, withExtension(output, ".svd", outputPath_), compiler_.compileSVG(input, package_));
        }
        if (extension == ".xml") {
            return finish(
                input, withExtension(output, ".asvd", outputPath_), compiler_.compileXML(input, package_, listed));
        }
        return Outcome::Skipped;
    }

private:
    // Writes the compiled package, or reports why there is none.
    Outcome finish(const std::string& input, const std::string& output, const SVDCompileResult& result) {
        switch (result.status) {
        case SVDCompileResult::PassedOver:
            return Outcome::Skipped;
        case SVDCompileResult::Failed:
            return fail(input, result.reason);
        case SVDCompileResult::Compiled:
            break;
        }
        return write(output);
    }

    Outcome write(const std::string& output) {
        try {
            package_.serializeToFile(output);
        } catch (const cereal::Exception& error) {
            package_.clear();
            throw WriteFailure{"svdconv: " + output + ": " + error.what()};
        }
        package_.clear();
        return Outcome::Written;
    }

    Outcome fail(const std::string& input, const char* why) {
        package_.clear();
        errors_ << "svdconv: " << input << ": " << why << '\n';
        return Outcome::Failed;
    }

    std::ostream& errors_;
    SVDCompiler compiler_;
    SVDPackage package_;      // emptied after every input, so that each package holds only its own
    std::string outputPath_;  // the package path of the input being converted
};

bool isDirectory(const std::string& path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

struct DirectoryCloser {
    void operator()(DIR* directory) const { closedir(directory); }
};

// Ends the run, as any other file-system error does, with the reason errno holds.
[[noreturn]] void throwListingError(const std::string& folder) {
    throw fs::filesystem_error("cannot list the directory", folder, std::error_code(errno, std::generic_category()));
}

int convertDirectory(Converter& converter, const std::string& input, const std::string& output) {
    std::unique_ptr<DIR, DirectoryCloser> directory(opendir(input.c_str()));
    if (!directory) {
        throwListingError(input);
    }
    int status = kSvdconvSuccess;
    // The run creates no directories, so whether the output is one is asked once.
    const bool outputIsDirectory = isDirectory(output);
    const std::string outputFolder = !output.empty() && output.back() == '/' ? output : output + '/';
    // The paths of each entry are written over the folder part, keeping their storage.
    std::string path = input + '/';
    const size_t pathFolderLength = path.size();
    std::string target = outputFolder;
    // One level, in the order the file system gives; sub-directories (links followed) are not
    // entered.
    errno = 0;
    while (const dirent* entry = readdir(directory.get())) {
        const std::string_view name = entry->d_name;
        path.resize(pathFolderLength);
        path += name;
        const bool maybeDirectory = entry->d_type == DT_DIR || entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN;
        if (name == "." || name == ".." || (maybeDirectory && isDirectory(path))) {
            continue;
        }
        if (outputIsDirectory) {
            target.resize(outputFolder.size());
            target += name;
        }
        if (converter.convert(path, outputIsDirectory ? target : output, true) == Outcome::Failed) {
            status = kSvdconvFailed;
        }
        errno = 0;
    }
    if (errno != 0) {
        throwListingError(input);
    }
    return status;
}

bool isHelpRequest(const char* argument) {
    const std::string text = argument;
    std::error_code error;
    return (text == "-h" || text == "--help") && !fs::exists(fs::status(text, error));
}

}  // namespace

int runSvdconv(int argc, const char* const argv[], std::ostream& out, std::ostream& errors) {
    if (argc > 1 && isHelpRequest(argv[1])) {
        out << kUsage;
        return kSvdconvSuccess;
    }
    std::string input = argc > 1 ? argv[1] : kDefaultInput;
    const std::string output = argc > 2 ? argv[2] : input;

    Converter converter(errors);
    try {
        std::error_code error;
        if (!fs::exists(fs::status(input, error))) {
            // This program's own lower-case words, not strerror's: the line stays as it is.
            errors << "svdconv: " << input << ": no such file or directory\n";
            return kSvdconvMissingInput;
        }
        input = fs::canonical(input).string();
        if (isDirectory(input)) {
            return convertDirectory(converter, input, output);
        }
        return converter.convert(input, output, false) == Outcome::Failed ? kSvdconvFailed : kSvdconvSuccess;
    } catch (const WriteFailure& failure) {
        errors << failure.message << '\n';
    } catch (const fs::filesystem_error& error) {
        errors << "svdconv: " << error.what() << '\n';
    }
    return kSvdconvFailed;
}
