// The svdconv driver: argument table, single-file and directory modes, extension dispatch,
// output naming, the lines on lost content, and how failures end up in the exit status.
#include "svd_driver.h"

#include <cerrno>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <dirent.h>
#include <sys/stat.h>

#include "package/cereal_config.h"
#include "package/svd_package.h"
#include "resource_dependencies.h"
#include "svd_compiler.h"

#include "path_text.h"
#include "progress_line.h"
#include "restools_version.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kDefaultInput = "./input.svg";

constexpr const char* kUsage =
    "Usage: svdconv [--strict] [--quiet] [--depfile FILE] [input [output]]\n"
    "       svdconv -h | --help | --version\n"
    "Compiles \".svg\" documents into \".svd\" packages, and vector drawables and animated\n"
    "vectors (\".xml\") into \".asvd\" packages.\n"
    "  input     a file, or a directory whose files are each converted (default ./input.svg)\n"
    "  output    where the package goes; its extension is replaced. For a directory input, an\n"
    "            existing output directory receives one package per input file.\n"
    "Without output, each package is written beside its input.\n"
    "An input whose package cannot hold all of it gets one line on standard error,\n"
    "\"svdconv: FILE: warning: \" and what was lost; a directory run ends with\n"
    "\"svdconv: N of M files lost content\" (M: the files converted or failed, not skipped).\n"
    "  --strict  an input that loses content gets no package, and the run ends with status 3\n"
    "  --quiet   no lines on lost content\n"
    "  --depfile FILE\n"
    "            one input file only: also writes FILE, a dependency file for Make and\n"
    "            Ninja naming the input and the resource files its references lead to\n"
    "Options may come anywhere; an argument naming an existing file is never one.\n"
    "A directory run shows its progress on standard error when that is a terminal.\n";

constexpr std::string_view kStrictOption = "--strict";
constexpr std::string_view kQuietOption = "--quiet";
constexpr std::string_view kDepfileOption = "--depfile";

// Paths are handled as strings in the conversion loop (extensionOf, withExtension): a
// std::filesystem::path splits itself into components whenever it is built or changed, which
// costs more than a small conversion.

// What one input file turned into.
enum class Outcome {
    Skipped,  // an extension that is not converted
    Written,
    Failed,       // reported; the run goes on
    LostContent,  // with --strict: reported, no package written; the run goes on
};

// What the options ask about lost content.
struct LossPolicy {
    bool strict = false;  // content lost fails the input
    bool quiet = false;   // no lines on it
};

// Thrown when a package cannot be written: it ends the run.
struct WriteFailure {
    std::string message;
};

class Converter {
public:
    Converter(std::ostream& errors, LossPolicy policy) : errors_(errors), policy_(policy), progress_("svdconv") {}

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

    // The package path of the latest input converted.
    const std::string& lastOutput() const { return outputPath_; }
    // Inputs that lost content so far, whether their package was written or not.
    size_t inputsLosingContent() const { return inputsLosingContent_; }
    const LossPolicy& policy() const { return policy_; }
    // The line of a directory run, wiped by every message on standard error.
    ProgressLine& progress() { return progress_; }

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
        const ConversionLosses& losses = compiler_.getLosses();
        if (!losses.empty()) {
            ++inputsLosingContent_;
            if (!policy_.quiet) {
                errors_ << "svdconv: " << input << ": warning: " << losses.summary() << '\n';
            }
            if (policy_.strict) {
                package_.clear();
                return Outcome::LostContent;
            }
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
    const LossPolicy policy_;
    size_t inputsLosingContent_ = 0;
    SVDCompiler compiler_;
    SVDPackage package_;      // emptied after every input, so that each package holds only its own
    std::string outputPath_;  // the package path of the input being converted
    ProgressLine progress_;
};

// Files a directory run may convert, by the extensions Converter::convert dispatches on.
bool mayConvert(std::string_view name) {
    const std::string_view extension = extensionOf(name);
    return extension == ".svg" || extension == ".xml";
}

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

// The status of a run in which nothing stopped it: a failure outweighs lost content.
int runStatus(bool failed, const Converter& converter) {
    if (failed) {
        return kSvdconvFailed;
    }
    return converter.policy().strict && converter.inputsLosingContent() > 0 ? kSvdconvLostContent : kSvdconvSuccess;
}

// How many entries of `directory` may be converted; the directory is read again from its start
// afterwards. Asked only for the progress line, so that runs without one list the folder once.
size_t countCandidates(DIR* directory, const std::string& folder) {
    size_t count = 0;
    std::string path;
    while (const dirent* entry = readdir(directory)) {
        const std::string_view name = entry->d_name;
        if (mayConvert(name)) {
            path = folder;
            path += name;
            count += isDirectory(path) ? 0 : 1;
        }
    }
    rewinddir(directory);
    return count;
}

int convertDirectory(Converter& converter, const std::string& input, const std::string& output, std::ostream& errors) {
    std::unique_ptr<DIR, DirectoryCloser> directory(opendir(input.c_str()));
    if (!directory) {
        throwListingError(input);
    }
    ProgressLine& progress = converter.progress();
    if (progress.active()) {
        progress.setTotal(countCandidates(directory.get(), input + '/'));
    }
    size_t candidatesDone = 0;
    bool failed = false;
    size_t converted = 0;  // written, failed or refused for lost content: not skipped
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
        if (mayConvert(name)) {
            progress.show(candidatesDone++, path);
        }
        const Outcome outcome = converter.convert(path, outputIsDirectory ? target : output, true);
        failed = failed || outcome == Outcome::Failed;
        converted += outcome == Outcome::Skipped ? 0 : 1;
        errno = 0;
    }
    if (errno != 0) {
        throwListingError(input);
    }
    if (converter.inputsLosingContent() > 0 && !converter.policy().quiet) {
        errors << "svdconv: " << converter.inputsLosingContent() << " of " << converted << " files lost content\n";
    }
    return runStatus(failed, converter);
}

// True when `argument` names no file or directory: only then is it read as an option.
bool namesNoPath(const char* argument) {
    std::error_code error;
    return !fs::exists(fs::status(argument, error));
}

bool isHelpRequest(const char* argument) {
    const std::string_view text = argument;
    return (text == "-h" || text == "--help") && namesNoPath(argument);
}

bool isVersionRequest(const char* argument) {
    return std::string_view(argument) == "--version" && namesNoPath(argument);
}

// One input file converted; when asked for, `depfile` gets the document and the files its
// references lead to.
int convertFile(Converter& converter,
                const std::string& input,
                const std::string& output,
                const char* depfile,
                std::ostream& errors) {
    const Outcome outcome = converter.convert(input, output, false);
    if (outcome == Outcome::Failed || !depfile) {
        return runStatus(outcome == Outcome::Failed, converter);
    }
    // The document itself comes first, as compilers list their source: build tools may drop a
    // dependency file that names nothing.
    std::vector<std::string> dependencies{input};
    for (std::string& file : referencedResourceFiles(input))
        dependencies.push_back(std::move(file));
    if (!writeDependencyFile(depfile, converter.lastOutput(), dependencies)) {
        errors << "svdconv: " << depfile << ": cannot write the dependency file\n";
        return kSvdconvFailed;
    }
    return runStatus(false, converter);
}

}  // namespace

int runSvdconv(int argc, const char* const argv[], std::ostream& out, std::ostream& errors) {
    LossPolicy policy;
    const char* depfile = nullptr;
    std::vector<const char*> positional;  // the arguments that are no option, in order
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == kStrictOption && namesNoPath(argv[i])) {
            policy.strict = true;
        } else if (argument == kQuietOption && namesNoPath(argv[i])) {
            policy.quiet = true;
        } else if (argument == kDepfileOption && namesNoPath(argv[i])) {
            if (i + 1 == argc) {
                errors << "svdconv: --depfile needs a file name\n";
                return kSvdconvFailed;
            }
            depfile = argv[++i];
        } else {
            positional.push_back(argv[i]);
        }
    }
    // Help only in the first place: after an input, "-h" stays the output path it always was.
    if (!positional.empty() && isHelpRequest(positional[0])) {
        out << kUsage;
        return kSvdconvSuccess;
    }
    if (!positional.empty() && isVersionRequest(positional[0])) {
        out << "svdconv " << kRestoolsVersion << '\n';
        return kSvdconvSuccess;
    }
    std::string input = !positional.empty() ? positional[0] : kDefaultInput;
    const std::string output = positional.size() > 1 ? positional[1] : input;

    Converter converter(errors, policy);
    try {
        std::error_code error;
        if (!fs::exists(fs::status(input, error))) {
            // This program's own lower-case words, not strerror's: the line stays as it is.
            errors << "svdconv: " << input << ": no such file or directory\n";
            return kSvdconvMissingInput;
        }
        input = fs::canonical(input).string();
        if (isDirectory(input)) {
            if (depfile) {
                errors << "svdconv: --depfile needs one input file, not a directory\n";
                return kSvdconvFailed;
            }
            return convertDirectory(converter, input, output, errors);
        }
        return convertFile(converter, input, output, depfile, errors);
    } catch (const WriteFailure& failure) {
        errors << failure.message << '\n';
    } catch (const fs::filesystem_error& error) {
        errors << "svdconv: " << error.what() << '\n';
    }
    return kSvdconvFailed;
}
